#pragma once

// The key definition popup: opened over a key cell of the keys page, it
// highlights the cell and captures a chord (keys, mouse buttons, joystick
// buttons, hat) through the keyboard service. Escape or a click on Esc
// cancels, a click on Del removes the cell's chord, a click elsewhere waits
// on; any other chord replaces the cell's. A chord then bound to several
// commands opens the multi-action warning, which keeps or undoes it. Both
// work on the current context's live layout; nothing is written to a file.

#include <cstdint>

#include "core/containers/array.h"
#include "dialogs/controls/formatted_list_box.h"
#include "preferences/key_popups_look.h"
#include "preferences/pref_services.h"

namespace UI {

class KEY_DEFINITION_DIALOG : public KEY_POPUP_DIALOG {
public:
    // Built while the default scheme is current it closes at once.
    KEY_DEFINITION_DIALOG(int command, std::uint32_t oldChord, const KEY_CELL& cell);
    // A capture still running ends with the popup, so that the key
    // bindings work again whoever closed it.
    ~KEY_DEFINITION_DIALOG() override;
    int OnIdlePre(int x, int y) override;
    int OnEscape() override { return 0; }

    // The binding (command, old) takes the new chord (or it is added);
    // false when the full layout cannot take it (reported, nothing changed).
    static bool AssignKey(int command, std::uint32_t oldChord, std::uint32_t newChord);
    static void DeleteKey(int command, std::uint32_t oldChord);
    // Opens the multi-action warning when the chord has several commands.
    static void WarnIfShared(int command, std::uint32_t newChord, std::uint32_t oldChord);

    // Draws its text, then the edited cell in half-transparent green.
    class TEXT_TYPE : public PREF_OPTION_CONTROLS::TEXT {
    public:
        explicit TEXT_TYPE(KEY_DEFINITION_DIALOG& dialog) : dialog_(dialog) {}
        void Draw() override;
        int GetFontNumber() const override { return enabled != 0 ? fontNumber : 16; }

    private:
        KEY_DEFINITION_DIALOG& dialog_;
    };

    int editingDefault = 0;
    int command = 0;
    std::uint32_t oldChord = 0;
    KEY_CELL cell;
    TEXT_TYPE TextTYPE{*this};
    POPUP_BUTTON EscTYPE{1};
    POPUP_BUTTON DelTYPE{1};
};

class MULTI_ACTION_WARNING_DIALOG : public KEY_POPUP_DIALOG {
public:
    MULTI_ACTION_WARNING_DIALOG(int command, std::uint32_t newChord, std::uint32_t oldChord,
                                const CORE::ARRAY<int>& commands);
    // Undoes the assignment unless Ok was clicked.
    void OnClose() override;
    void Revert();

    class OK_TYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        explicit OK_TYPE(MULTI_ACTION_WARNING_DIALOG& dialog) : dialog_(dialog) {}
        int OnClick() override;

    private:
        MULTI_ACTION_WARNING_DIALOG& dialog_;
    };
    class CANCEL_TYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        explicit CANCEL_TYPE(MULTI_ACTION_WARNING_DIALOG& dialog) : dialog_(dialog) {}
        int OnClick() override;

    private:
        MULTI_ACTION_WARNING_DIALOG& dialog_;
    };

    int command = 0;
    std::uint32_t newChord = 0;
    std::uint32_t oldChord = 0;
    int revert = 1;
    PREF_OPTION_CONTROLS::TEXT TitleTYPE;
    PREF_OPTION_CONTROLS::TEXT Title_TYPE;
    TEXT_BOX ListTYPE{8, 30, 1};
    OK_TYPE OkTYPE{*this};
    CANCEL_TYPE CancelTYPE{*this};
};

}  // namespace UI
