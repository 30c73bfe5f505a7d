/*
 * Lays out, draws and operates a row of tabs. ReadKey stores the style keys and passes captions to
 * AddItem; drawing and the focus frame derive their rectangles from GetTabRect, so no coordinates
 * are kept per tab. Mouse and keyboard both end in SelectTab, which changes the selection and
 * notifies. Selection and keyboard focus are separate indices: the arrow keys move just the focus,
 * which OnKillFocus resets to -1.
 */
#include "dialogs/controls/tab_control.h"

#include <cstring>
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

void DrawPicture(TEXTURE_DESC& picture, const CONTROL& c, const RECT& r) {
    picture.DrawUnits(c.ClientToScreen(r));
}

}  // namespace

TAB_CONTROL::TAB_CONTROL(int registerIt) : CONTROL(registerIt) {
    Init();
    // A control built by name skips these two and keeps the zeros of the header until ItemColor
    // and SelItemColor are read.
    itemColour = 0xFF000000u;
    selectedItemColour = 0xFFFFFFFFu;
}

TAB_CONTROL::TAB_CONTROL(const char* controlName) : CONTROL(controlName) {
    Init();
}

void TAB_CONTROL::Init() {
    colour = 0;
}

int TAB_CONTROL::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                         DEFINE_TABLE& defines) {
    if (Is(key, "FontNumber")) {
        fontNumber = ArgInt(args[0]);
    } else if (Is(key, "TextColorNumber")) {
        textColour = ArgInt(args[0]);
    } else if (Is(key, "SelTextColorNumber")) {
        selectedTextColour = ArgInt(args[0]);
    } else if (Is(key, "Thickness")) {
        // A negative thickness becomes 0, and Draw then leaves out the frame and the separators.
        thickness = ArgInt(args[0]) < 0 ? 0 : ArgInt(args[0]);
    } else if (Is(key, "BorderColor")) {
        borderColourArgb = ArgColour(args);
    } else if (Is(key, "ItemColor")) {
        itemColour = ArgColour(args);
    } else if (Is(key, "SelItemColor")) {
        selectedItemColour = ArgColour(args);
    } else if (Is(key, "Items")) {
        for (int i = 0; i < args.count; ++i) {
            // The carets are replaced in place, so this works on a copy of the argument.
            std::string caption = args[i];
            ReplaceCaretsWithSpaces(caption.data());
            AddItem(caption.c_str());
        }
    } else {
        return CONTROL::ReadKey(key, args, reader, defines);
    }
    return 1;
}

// Copies the current text colour numbers into the tab, so a TextColorNumber read after Items does
// not reach existing tabs. Draw uses these copies only while perItemColours is set.
void TAB_CONTROL::AddItem(const char* caption) {
    TAB_ITEM item;
    item.caption = caption;
    item.textColour = textColour;
    item.selectedTextColour = selectedTextColour;
    items.Add(item);
}

RECT TAB_CONTROL::GetTabRect(int i) const {
    const int n = items.Count();
    if (n == 0 || i < 0 || i >= n)
        return RECT{};
    // 64-bit products keep i * span from overflowing. Both edges round by the same formula, so
    // each tab ends where the next begins: width 100 with 3 tabs gives 0-33, 33-66 and 66-100.
    const long long span = right - left;
    return RECT{left + static_cast<int>(i * span / n), top, left + static_cast<int>(span * (i + 1) / n),
                bottom};
}

RECT TAB_CONTROL::GetTabInnerRect(int i) const {
    RECT r = GetTabRect(i);
    const int t = thickness;
    const int half = t / 2;
    const int n = items.Count();
    r.top += t;
    r.bottom -= t;
    r.left += i == 0 ? t : half;
    r.right -= i == n - 1 && i != 0 ? t : half;
    return r;
}

int TAB_CONTROL::HitTestTab(int x, int y) const {
    const int n = items.Count();
    // Points on the edges count as inside. The zero width test also protects the division below.
    if (n == 0 || x < left || x > right || y < top || y > bottom || right == left)
        return -1;
    const int i = static_cast<int>(static_cast<long long>(x - left) * n / (right - left));
    // With left 0, right 100 and 4 tabs, x = 60 gives 2, while x = 100 gives 4 and is brought back
    // to 3.
    return i >= n ? n - 1 : i;
}

RECT TAB_CONTROL::GetFocusRect() const {
    return focusIndex >= 0 ? GetTabRect(focusIndex) : RECT{};
}

void TAB_CONTROL::Draw() {
    CONTROL::Draw();
    for (int i = 0; i < items.Count(); ++i) {
        TAB_ITEM& item = items[i];
        const bool isSelected = i == selected;
        const RECT inner = GetTabInnerRect(i);
        // The first picture present wins: the tab's own, the selected one, the common one. A
        // selected tab without selectedItemPicture thus falls back to itemPicture before any
        // colour.
        if (item.picture.HasFile())
            DrawPicture(item.picture, *this, inner);
        else if (isSelected && selectedItemPicture.HasFile())
            DrawPicture(selectedItemPicture, *this, inner);
        else if (itemPicture.HasFile())
            DrawPicture(itemPicture, *this, inner);
        else
            FillRectUnits(isSelected ? selectedItemColour : itemColour, ClientToScreenX(inner.left),
                          ClientToScreenY(inner.top), ClientToScreenX(inner.right),
                          ClientToScreenY(inner.bottom));
        const RECT r = GetTabRect(i);
        const int normal = perItemColours ? item.textColour : textColour;
        const int chosen = perItemColours ? item.selectedTextColour : selectedTextColour;
        DrawTextInRect(fontNumber, isSelected ? chosen : normal, ClientToScreenX(r.left),
                       ClientToScreenY(r.top), item.caption.c_str(), ClientToScreenX(r.right),
                       ClientToScreenY(r.bottom), kAlignCenter);
    }
    const int t = thickness;
    if (t != 0) {
        const int half = t / 2;
        const int l = ClientToScreenX(left), r = ClientToScreenX(right);
        const int tp = ClientToScreenY(top), b = ClientToScreenY(bottom);
        const std::uint32_t c = borderColourArgb;
        FillRectUnits(c, l, tp, r, tp + t - 1);
        FillRectUnits(c, l, tp, l + t - 1, b);
        FillRectUnits(c, r - t + 1, tp, r, b);
        const int n = items.Count();
        // The bottom line stays open under the selected tab; without a valid selection it runs
        // unbroken.
        if (selected < 0 || selected >= n) {
            FillRectUnits(c, l, b - t + 1, r, b);
        } else {
            const RECT s = GetTabRect(selected);
            if (selected != 0)
                FillRectUnits(c, l, b - t + 1, ClientToScreenX(s.left) - half, b);
            if (selected != n - 1)
                FillRectUnits(c, ClientToScreenX(s.right) + half, b - t + 1, r, b);
        }
        for (int i = 1; i < n; ++i) {
            const int x = ClientToScreenX(GetTabRect(i).left) - half;
            FillRectUnits(c, x, tp, x + t - 1, b);
        }
    }
    RequestRedraw(0);
}

int TAB_CONTROL::SelectTab(int i) {
    // Set before the calls, so a handler already sees the new index. A 0 from OnSelectTab skips
    // OnChanged.
    selected = i;
    if (OnSelectTab(i) == 0)
        return 0;
    return OnChanged() == 0 ? 0 : 1;
}

int TAB_CONTROL::OnLeftButtonDown(int x, int y) {
    const int i = HitTestTab(ScreenToClientX(x), ScreenToClientY(y));
    if (i < 0 || i == selected || !items[i].enabled)
        return 1;
    return SelectTab(i);
}

// Focus starts on the selected tab even if that is disabled, otherwise on the first enabled one.
// With none enabled focusIndex is left alone, and OnKeyDown ignores keys while it is negative.
int TAB_CONTROL::OnSetFocus() {
    if (selected >= 0 && selected < items.Count()) {
        focusIndex = selected;
        return 1;
    }
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].enabled) {
            focusIndex = i;
            break;
        }
    return 1;
}

int TAB_CONTROL::OnKillFocus() {
    focusIndex = -1;
    return 1;
}

// These are the codes that move the focus in OnKeyDown; keep the two lists in step.
int TAB_CONTROL::IsRepeatKey(int code) const {
    return code == 75 || code == 194 || code == 77 || code == 195 ? 1 : 0;
}

int TAB_CONTROL::NextEnabled(int step) const {
    const int n = items.Count();
    for (int k = 1; k < n; ++k) {
        // The second modulo handles negative sums: focus 0, step -1 and 4 tabs give -1, then 3.
        // The focused tab itself is not tried, and is returned when no other is enabled.
        const int i = ((focusIndex + step * k) % n + n) % n;
        if (items[i].enabled)
            return i;
    }
    return focusIndex;
}

int TAB_CONTROL::OnKeyDown(int code, int isKey) {
    if (CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    if (!InTabNavigation() || focusIndex < 0 || focusIndex >= items.Count())
        return 1;
    // This branch returns at once, so 13 and 32 select only when isKey is 0.
    if (isKey) {
        if (code == 75 || code == 194)
            focusIndex = NextEnabled(-1);
        else if (code == 77 || code == 195)
            focusIndex = NextEnabled(1);
        return 1;
    }
    if ((code == 13 || code == 32) && focusIndex != selected && items[focusIndex].enabled)
        return SelectTab(focusIndex);
    return 1;
}

}  // namespace UI
