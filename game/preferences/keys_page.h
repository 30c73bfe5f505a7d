#pragma once

// The keys page: the key bindings of flight, map screen and film player by
// category, over the keyboard-layout store, with its schemes (load, new,
// save, save as, delete, undo), the layout check and printing. The hidden
// context combo follows the category combo; the popups report back through
// the shared flags of keys_state.h.

#include <vector>

#include "preferences/keys_commands.h"
#include "preferences/keys_state.h"
#include "preferences/pref_page.h"
#include "preferences/pref_services.h"

namespace UI {

class PREF_KEYS : public PREF_PAGE {
public:
    explicit PREF_KEYS(PREF_CONTEXT& where);
    void OnShow() override;
    // The leave check from the second hiding on.
    void OnHide() override;
    bool CanLeave();
    void ReloadSchemesAndCommands();
    KEYS_PLACEMENT_STATE& State() { return KeysPlacementState(context.placement); }

    // Never shown: the context the category combo chose.
    class ContextTYPE : public PREF_COMBO {
    public:
        explicit ContextTYPE(PREF_KEYS& page);
        // The stored context clamped to 0..2, made the store's current one.
        void LoadValue() override;
        int OnSelChange(int index) override;
        PREF_KEYS& page;
    };
    class CategoryTYPE : public PREF_COMBO {
    public:
        explicit CategoryTYPE(PREF_KEYS& page);
        // Empties the placement's category item table.
        ~CategoryTYPE() override;
        void LoadValue() override;
        // A category of another context switches the context; the
        // preferences are saved at once.
        int OnSelChange(int index) override;
        PREF_KEYS& page;
    };
    class MainBoxTYPE : public SUBDIALOGS<PREF_OPTION_CONTROLS::LIST_BOX_> {
    public:
        explicit MainBoxTYPE(PREF_KEYS& page);
        void LoadValue() override;
        // The list, then a line in colour 7 two units left of each key column.
        void Draw() override;
        // Reloads when the key definition popup asks.
        int OnIdle(int x, int y) override;
        // Opens the key popup over the clicked key cell.
        int OnLeftButtonDown(int x, int y) override;
        // The key popup's cell for a row and a clicked x (dialog units);
        // false below the last row.
        bool CellAt(int x, int y, int& row, int& slot, KEY_CELL& cell) const;
        // The key columns' left edges in dialog units.
        int Key1Column() const;
        int Key2Column() const;
        PREF_KEYS& page;
        // The command of each row.
        std::vector<int> commands;
    };
    class SchemeTYPE : public PREF_COMBO {
    public:
        explicit SchemeTYPE(PREF_KEYS& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        // Loads the chosen scheme while no save warning is open.
        int OnIdle(int x, int y) override;
        PREF_KEYS& page;
    };
    enum class ACTION { CHECK, PRINT, NEW, SAVE, SAVE_AS, DELETE, UNDO };
    // The scheme buttons; their idle work only while the page is shown.
    class ACTION_BUTTON : public PREF_BUTTON {
    public:
        ACTION_BUTTON(PREF_KEYS& page, ACTION action, int textId, int x, int y, int w);
        int OnIdle(int x, int y) override;
        int OnClick() override;
        PREF_KEYS& page;

    private:
        // Released and the flag cleared when it is set; true then.
        bool ReleaseOn(int& flag, bool clear);
        ACTION action_;
    };

    ContextTYPE contextBox{*this};
    PREF_TEXT CategoryPromptTYPE;
    CategoryTYPE category{*this};
    PREF_TEXT CommandPromptTYPE;
    PREF_TEXT Key1PromptTYPE;
    PREF_TEXT Key2PromptTYPE;
    MainBoxTYPE mainBox{*this};
    ACTION_BUTTON check{*this, ACTION::CHECK, 2086, 123, 540, 140};
    ACTION_BUTTON print{*this, ACTION::PRINT, 2087, 299, 540, 140};
    PREF_TEXT SchemePromptTYPE;
    SchemeTYPE scheme{*this};
    ACTION_BUTTON newScheme{*this, ACTION::NEW, 2089, 694, 164, 84};
    ACTION_BUTTON save{*this, ACTION::SAVE, 2090, 694, 198, 84};
    ACTION_BUTTON saveAs{*this, ACTION::SAVE_AS, 2091, 694, 232, 84};
    ACTION_BUTTON deleteScheme{*this, ACTION::DELETE, 2092, 694, 266, 84};
    ACTION_BUTTON undo{*this, ACTION::UNDO, 2093, 694, 300, 84};
    SUBDIALOG_END End;
};

}  // namespace UI
