#pragma once

// The keys page: the key bindings of flight, map screen and film player by
// category, over the keyboard-layout store, with its schemes (load, new,
// save, save as, delete, undo), the layout check and printing.

#include <vector>

#include "preferences/pref_page.h"

namespace UI {

// One item of the category list: its text, key context and category.
struct KEY_CATEGORY_ITEM {
    CORE::STRING text;
    int context = 0;
    int category = 0;
};
// The items in their order: the flight groups but 619, 623 and 624; 2114;
// 624; the film player's groups (610 alone, the others after "2238: ");
// 2239.
std::vector<KEY_CATEGORY_ITEM> KeyCategoryItems();

// The print header: the scheme, the category and the context, " context"
// added unless the context's text holds it.
CORE::STRING KeysPrintHeader(const char* scheme, const char* category, const char* context);

class PREF_KEYS : public PREF_PAGE {
public:
    explicit PREF_KEYS(PREF_CONTEXT& where);
    void OnShow() override;
    // The leave check from the second hiding on.
    void OnHide() override;
    bool CanLeave();
    void ReloadSchemesAndCommands();

    // Hidden and disabled: the store's current context.
    class ContextTYPE : public PREF_COMBO {
    public:
        explicit ContextTYPE(PREF_KEYS& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        PREF_KEYS& page;
    };
    class CategoryTYPE : public PREF_COMBO {
    public:
        explicit CategoryTYPE(PREF_KEYS& page);
        void LoadValue() override;
        // A category of another context switches the context; the
        // preferences are saved at once.
        int OnSelChange(int index) override;
        PREF_KEYS& page;
        std::vector<KEY_CATEGORY_ITEM> items;
    };
    class MainBoxTYPE : public SUBDIALOGS<PREF_OPTION_CONTROLS::LIST_BOX_> {
    public:
        explicit MainBoxTYPE(PREF_KEYS& page);
        void LoadValue() override;
        PREF_KEYS& page;
        std::vector<int> commands;
    };
    class SchemeTYPE : public PREF_COMBO {
    public:
        explicit SchemeTYPE(PREF_KEYS& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        // Loads the scheme chosen when no popup is open.
        int OnIdle(int x, int y) override;
        PREF_KEYS& page;
        CORE::STRING toLoad;
    };
    enum class ACTION { CHECK, PRINT, NEW, SAVE, SAVE_AS, DELETE, UNDO };
    class ACTION_BUTTON : public PREF_BUTTON {
    public:
        ACTION_BUTTON(PREF_KEYS& page, ACTION action, int textId, int x, int y, int w);
        int OnIdle(int x, int y) override;
        int OnClick() override;
        PREF_KEYS& page;

    private:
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
