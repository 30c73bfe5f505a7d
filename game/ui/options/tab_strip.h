#pragma once

// The tab strip of tabbed option dialogs: TAB_ groups its tabs (its own
// rectangle is 1 x 1 and draws nothing); each TAB_BUTTON shows one page.
// Pressing a tab hides every page and shows the tab's page. A strip may
// remember the page shown last in a variable of its dialog class, which
// outlives the dialog, so that the dialog opens again on that page.
//
// The construction stack (TAB_::s_building) is process-wide: one strip is
// built at a time, on the game thread.

#include <cstdint>
#include <optional>
#include <typeindex>
#include <vector>

#include "dialogs/buttons.h"
#include "ui/options/subdialog.h"

namespace UI {

// One per dialog class: the type of the page shown last (none before the
// first showing, when the strip starts on its first tab).
using REMEMBERED_PAGE = std::optional<std::type_index>;

class TAB_ : public CONTROL {
public:
    class TAB_BUTTON : public BUTTON {
    public:
        TAB_BUTTON();

        void Draw() override;
        int OnPressChange(int state, int x, int y) override;
        // Hides every page of the strip, then shows this tab's.
        virtual void ShowPage();
        virtual void HidePage();
        // Sets the caption when text is not null; answers a copy of it.
        CORE::STRING SetCaption(const char* text);
        // Whether the tab's page is the remembered one.
        bool Selected() const;

        TAB_* strip;
        SUBDIALOG* page = nullptr;
        std::uint32_t selectedBackColor = 0;
        int highlightTextColor = 0;
        int selectedFont = 1;
        int hover = 0;
        int reactToPress = 1;
    };

    TAB_();
    TAB_(const TAB_&) = delete;
    TAB_& operator=(const TAB_&) = delete;
    ~TAB_() override;

    void Draw() override {}
    void SetVisible(int flag) override;
    void Enable(int flag) override;
    int OnMouseMove(int x, int y) override;

    // Once, after the pages and the strip were built: every page hidden,
    // then the remembered one (the first without memory) shown.
    void SelectInitialPage();

    void SetTabsBackColor(std::uint32_t colour);
    void SetTabsBorder(int thickness, int inPixels);
    void SetTabsTexture(const char* texture, const char* alpha, float u0, float v0, float u1, float v1);
    void SetSelectedBackColor(std::uint32_t colour);
    void SetHighlightTextColor(int colour);
    void SetTabsTextColor(int colour);
    void SetTabsFont(int font);
    void SetSelectedFont(int font);

    REMEMBERED_PAGE* rememberedPage = nullptr;
    std::vector<TAB_BUTTON*> buttons;  // not owned

    static TAB_* s_building;
};

}  // namespace UI
