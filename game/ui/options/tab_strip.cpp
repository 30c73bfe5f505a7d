/*
 * Switches the pages of a dialog through tab buttons that add themselves to the strip under
 * construction. The strip passes visibility, enabling and looks on to its tabs, so a setter
 * reaches just the tabs registered by then. Showing a page hides those of all tabs, stores the
 * page's type in rememberedPage and calls Show. Selected compares against that same variable, so a
 * strip without one draws no tab as selected. Each tab needs its page pointer before
 * SelectInitialPage runs.
 */
#include "ui/options/tab_strip.h"

#include <typeinfo>

namespace UI {
namespace {

// SUBDIALOG is polymorphic, so typeid gives the page's most derived class. Two pages of the same
// class count as the same page.
std::type_index PageType(const SUBDIALOG& page) {
    return std::type_index(typeid(page));
}

}  // namespace

TAB_* TAB_::s_building = nullptr;

TAB_::TAB_() : CONTROL(RECT{0, 0, 0, 0}, 1) {
    // Stays set until this strip is destroyed or another is constructed, so the tab buttons
    // constructed in between join this one.
    s_building = this;
}

TAB_::~TAB_() {
    // A strip constructed later may have taken the place; its registration must survive this
    // destructor.
    if (s_building == this)
        s_building = nullptr;
}

void TAB_::SetVisible(int flag) {
    CONTROL::SetVisible(flag);
    for (TAB_BUTTON* tab : buttons) tab->SetVisible(flag);
    if (flag != 0) {
        // Becoming visible chooses the page again from the memory instead of showing them all.
        SelectInitialPage();
    } else {
        for (TAB_BUTTON* tab : buttons) tab->HidePage();
    }
}

void TAB_::Enable(int flag) {
    CONTROL::Enable(flag);
    for (TAB_BUTTON* tab : buttons) tab->Enable(flag);
}

int TAB_::OnMouseMove(int x, int y) {
    for (TAB_BUTTON* tab : buttons) {
        const RECT r = tab->ScreenRect();
        // All four edges belong to the tab: with left 10 and right 19, x from 10 to 19 hovers.
        tab->hover = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom ? 1 : 0;
    }
    return 1;
}

void TAB_::SelectInitialPage() {
    // Hiding a page that is already hidden changes nothing, so its recorded control states survive
    // repeated calls.
    for (TAB_BUTTON* tab : buttons) tab->HidePage();
    if (rememberedPage == nullptr || !rememberedPage->has_value()) {
        if (!buttons.empty())
            buttons.front()->ShowPage();
        return;
    }
    // When no tab has a page of the remembered type, every page stays hidden.
    for (TAB_BUTTON* tab : buttons) {
        if (tab->page != nullptr && PageType(*tab->page) == **rememberedPage) {
            tab->ShowPage();
            return;
        }
    }
}

void TAB_::SetTabsBackColor(std::uint32_t colour) {
    for (TAB_BUTTON* tab : buttons) tab->colour = colour;
}

void TAB_::SetTabsBorder(int thickness, int inPixels) {
    for (TAB_BUTTON* tab : buttons) {
        tab->thickness = thickness;
        tab->thicknessInPixels = inPixels;
    }
}

void TAB_::SetTabsTexture(const char* texture, const char* alpha, float u0, float v0, float u1, float v1) {
    for (TAB_BUTTON* tab : buttons) {
        tab->background.Release();
        tab->background.file = texture != nullptr ? texture : "";
        tab->background.alphaFile = alpha != nullptr ? alpha : "";
        tab->background.leftU = u0, tab->background.topV = v0;
        tab->background.rightU = u1, tab->background.bottomV = v1;
    }
}

void TAB_::SetSelectedBackColor(std::uint32_t colour) {
    for (TAB_BUTTON* tab : buttons) tab->selectedBackColor = colour;
}

void TAB_::SetHighlightTextColor(int colour) {
    for (TAB_BUTTON* tab : buttons) tab->highlightTextColor = colour;
}

void TAB_::SetTabsTextColor(int colour) {
    for (TAB_BUTTON* tab : buttons) tab->textColour = colour;
}

void TAB_::SetTabsFont(int font) {
    for (TAB_BUTTON* tab : buttons) tab->fontNumber = font;
}

void TAB_::SetSelectedFont(int font) {
    for (TAB_BUTTON* tab : buttons) tab->selectedFont = font;
}

// A tab constructed while no strip is registered keeps a null strip; its ShowPage then hides no
// other page and remembers nothing.
TAB_::TAB_BUTTON::TAB_BUTTON() : BUTTON(1), strip(TAB_::s_building) {
    if (strip != nullptr)
        strip->buttons.push_back(this);
}

bool TAB_::TAB_BUTTON::Selected() const {
    return strip != nullptr && strip->rememberedPage != nullptr && strip->rememberedPage->has_value() &&
           page != nullptr && PageType(*page) == **strip->rememberedPage;
}

void TAB_::TAB_BUTTON::ShowPage() {
    if (strip != nullptr)
        for (TAB_BUTTON* tab : strip->buttons) tab->HidePage();
    // A tab without a page still hides the others but leaves the memory as it was.
    if (page == nullptr)
        return;
    // Stored before Show, so OnShow already finds this tab selected.
    if (strip != nullptr && strip->rememberedPage != nullptr)
        *strip->rememberedPage = PageType(*page);
    page->Show();
}

void TAB_::TAB_BUTTON::HidePage() {
    if (page != nullptr)
        page->Hide();
}

CORE::STRING TAB_::TAB_BUTTON::SetCaption(const char* caption) {
    if (caption != nullptr)
        SetText(caption);
    return text;
}

void TAB_::TAB_BUTTON::Draw() {
    const bool selected = Selected();
    // The pressed state is brought in line with the selection at each drawing. While the flag is
    // 0, OnPressChange ignores such a change, so drawing cannot turn the page.
    reactToPress = 0;
    SetPressed(selected ? 1 : 0, 0, 0);
    reactToPress = 1;
    const std::uint32_t keptColour = colour;
    const int keptText = textColour;
    const int keptFont = fontNumber;
    if (hover != 0)
        textColour = highlightTextColor;
    // Comes after the hover test, so a selected tab looks the same with or without the pointer
    // over it.
    if (selected) {
        colour = selectedBackColor;
        textColour = highlightTextColor;
        fontNumber = selectedFont;
    }
    STATIC_TEXT::Draw();
    // The fields were replaced for one drawing only; without restoring them the selected look
    // would stick to the tab after another is chosen.
    colour = keptColour;
    textColour = keptText;
    fontNumber = keptFont;
}

int TAB_::TAB_BUTTON::OnPressChange(int state, int, int) {
    // Releases (state 0) and presses on the selected tab do nothing, so the shown page is not
    // hidden and shown again.
    if (reactToPress == 1 && state != 0 && !Selected())
        ShowPage();
    return 1;
}

}  // namespace UI
