#pragma once

// The keys page's scheme popups: the name popups that save the layouts
// under a typed name (Save as; New, which never overwrites; and the one a
// click on a key of the default scheme opens, which goes on to the key
// definition popup), the delete question, the layout check (chords shared
// by several commands, commands without a key) and the load error. They
// report to the page through the shared flags of keys_state.h.

#include <cstdint>

#include "core/text/strings.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/formatted_list_box.h"
#include "preferences/key_popups_look.h"
#include "preferences/pref_services.h"

namespace UI {

// A typed scheme name the popups save: a plain name of the store, at most
// 23 characters, none of the twelve refused characters, no control
// characters, not "." or "..", no blank at either end.
bool TypedSchemeNameAllowed(const char* name);
// The twelve characters a scheme name never takes.
bool IsRefusedNameCharacter(int character);

class SAVE_KEYBOARD_DIALOG : public KEY_POPUP_DIALOG {
public:
    static constexpr int kMaxNameLength = 23;
    SAVE_KEYBOARD_DIALOG();
    // The popup closes on the name-popup done flag.
    void OnClose() override;
    // True when the layouts were saved under the typed name.
    bool TrySave();
    void ShowStatus(const char* text) { StatusTYPE.SetText(text); }

    class NAME_INPUT : public EDIT_BOX {
    public:
        explicit NAME_INPUT(SAVE_KEYBOARD_DIALOG& dialog);
        int OnKeyDown(int code, int isKey) override;
        int OnChanged() override { return 1; }

    private:
        SAVE_KEYBOARD_DIALOG& dialog_;
    };
    class DO_TYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        explicit DO_TYPE(SAVE_KEYBOARD_DIALOG& dialog) : dialog_(dialog) {}
        int OnClick() override;
        // Enabled while a name is typed.
        int OnIdle(int x, int y) override;

    private:
        SAVE_KEYBOARD_DIALOG& dialog_;
    };

    CORE::STRING existsMessage;
    int noOverwrite = 0;
    int confirmation = 0;
    CORE::STRING typedName;
    PREF_OPTION_CONTROLS::TEXT NameInputPromptTYPE;
    NAME_INPUT NameInputTYPE{*this};
    PREF_OPTION_CONTROLS::TEXT StatusTYPE;
    POPUP_BUTTON EscapeTYPE{0};
    POPUP_BUTTON CancelTYPE{0};
    DO_TYPE DoTYPE{*this};
};

class NEW_KEYBOARD_DIALOG : public SAVE_KEYBOARD_DIALOG {
public:
    NEW_KEYBOARD_DIALOG();
};

class DEFAULT_KEYBOARD_EDIT_DIALOG : public SAVE_KEYBOARD_DIALOG {
public:
    DEFAULT_KEYBOARD_EDIT_DIALOG(const CORE::STRING& defaultName, int command, std::uint32_t oldChord,
                                 const KEY_CELL& cell);
    // After a save, the key definition popup on the kept cell.
    void OnClose() override;

    int command = 0;
    std::uint32_t oldChord = 0;
    KEY_CELL cell;
};

class DELETE_KEYBOARD_DIALOG : public KEY_POPUP_DIALOG {
public:
    explicit DELETE_KEYBOARD_DIALOG(const CORE::STRING& scheme);
    void OnClose() override;

    class DO_TYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        int OnClick() override;
    };

    PREF_OPTION_CONTROLS::TEXT PromptTYPE;
    PREF_OPTION_CONTROLS::TEXT NameTYPE;
    PREF_OPTION_CONTROLS::TEXT Prompt_TYPE;
    DO_TYPE DoTYPE;
    POPUP_BUTTON EscTYPE{0};
};

// Closed by any typed character or key but Ctrl, Alt and the Shifts.
class KEY_REPORT_DIALOG : public KEY_POPUP_DIALOG {
public:
    using KEY_POPUP_DIALOG::KEY_POPUP_DIALOG;
    int OnKeyDown(int code, int isKey) override;
};

class CHECK_KEYBOARD_DIALOG : public KEY_REPORT_DIALOG {
public:
    CHECK_KEYBOARD_DIALOG();
    void OnClose() override;
    void FillLists();

    PREF_OPTION_CONTROLS::TEXT TitleTYPE;
    PREF_OPTION_CONTROLS::TEXT MuliplePromptTYPE;
    TEXT_BOX MultipleTYPE{12, 30, 1};
    PREF_OPTION_CONTROLS::TEXT MissedPromptTYPE;
    TEXT_BOX MissedTYPE{12, 30, 1};
    POPUP_BUTTON OkTYPE{0};
};

class LOAD_KEYBOARD_ERROR_DIALOG : public KEY_REPORT_DIALOG {
public:
    // The scheme's name over a text: 2098 for a load, 2113 for a save.
    explicit LOAD_KEYBOARD_ERROR_DIALOG(const CORE::STRING& scheme, int textId = kLoadFailedText);

    PREF_OPTION_CONTROLS::TEXT NameTYPE;
    PREF_OPTION_CONTROLS::TEXT TextTYPE;
    POPUP_BUTTON OkTYPE{0};
};

}  // namespace UI
