#pragma once

// A row of equally wide tabs with captions, one selected. A click on a tab,
// or the arrow keys moving the keyboard focus along the enabled tabs and
// Enter or Space, selects it and notifies the owner (OnSelectTab, then
// OnChanged); the selected and the disabled tabs notify nothing.

#include <cstdint>

#include "core/containers/array.h"
#include "dialogs/control.h"
#include "dialogs/value.h"

namespace UI {

struct TAB_ITEM {
    CORE::STRING caption;
    TEXTURE_DESC picture;
    int enabled = 1;
    int textColour = 15;
    int selectedTextColour = 0;
};

class TAB_CONTROL : public CONTROL {
public:
    explicit TAB_CONTROL(int registerIt);
    explicit TAB_CONTROL(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    int OnLeftButtonDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    RECT GetFocusRect() const override;
    int IsTabStop() const override { return 1; }
    int IsRepeatKey(int code) const override;
    // 0 has the dialog closed.
    virtual int OnSelectTab(int) { return 1; }

    // Appends a tab with the control's colour numbers.
    void AddItem(const char* caption);
    // Client units: tab i from L + i(R - L)/n to L + (R - L)(i + 1)/n.
    RECT GetTabRect(int i) const;
    RECT GetTabInnerRect(int i) const;
    // The tab under a client point, or -1.
    int HitTestTab(int x, int y) const;

    CORE::ARRAY<TAB_ITEM> items;
    int selected = 0;
    int focusIndex = -1;
    int thickness = 2;
    std::uint32_t itemColour = 0;
    std::uint32_t selectedItemColour = 0;
    int fontNumber = 1;
    int textColour = 15;
    int selectedTextColour = 0;
    std::uint32_t borderColourArgb = 0xFF000000u;
    TEXTURE_DESC itemPicture;
    TEXTURE_DESC selectedItemPicture;
    int perItemColours = 0;
    VALUET<int> valueHolder;

private:
    void Init();
    int SelectTab(int i);
    // The next enabled tab from the focus in the direction, wrapping.
    int NextEnabled(int step) const;
};

}  // namespace UI
