#include "dialogs/controls/sliders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogs/description_reader.h"
#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

constexpr std::uint32_t Grey(int v) {
    return 0xFF000000u | static_cast<std::uint32_t>(v) << 16 | static_cast<std::uint32_t>(v) << 8 |
           static_cast<std::uint32_t>(v);
}

// Rounded half away from zero.
int RoundAway(double v) {
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

}  // namespace

SLIDER_BASE::SLIDER_BASE(int registerIt, bool vertical) : BORDERED_CONTROL(registerIt), vertical_(vertical) {
    Init();
}

SLIDER_BASE::SLIDER_BASE(const char* controlName, bool vertical)
    : BORDERED_CONTROL(controlName), vertical_(vertical) {
    Init();
}

void SLIDER_BASE::Init() {
    borderColour = 0xFF000000u;
    thickness = 1;
    thicknessInPixels = 1;
    crawler = std::make_unique<CRAWLER>(this);
    crawler->colour = Grey(128);
    crawler->releasedColour = Grey(128);
    crawler->pressedColour = Grey(196);
}

int SLIDER_BASE::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                         DEFINE_TABLE& defines) {
    if (Is(key, "SlotWidth")) {
        slotWidth = std::max(ArgInt(args[0]), 0);
    } else if (Is(key, "CrawlerWidth")) {
        crawlerWidth = std::max(ArgInt(args[0]), 1);
    } else if (Is(key, "ScrollRange")) {
        SetRange(ArgInt(args[0]), ArgInt(args[1]), 0);
    } else if (Is(key, "PageLength")) {
        pageLength = ArgInt(args[0]);
    } else if (Is(key, "Crawler")) {
        ReadKeyLines(*crawler, reader, defines);
    } else if (Is(key, "NewCrawler")) {
        crawler = std::make_unique<CRAWLER>(this);
        ReadKeyLines(*crawler, reader, defines);
    } else if (Is(key, "DrawScale")) {
        drawScale = ArgInt(args[0]) != 0 ? 1 : 0;
    } else if (Is(key, "ScaleColor")) {
        scaleColour = ArgColour(args);
    } else {
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    }
    return 1;
}

void SLIDER_BASE::SetVisible(int flag) {
    BORDERED_CONTROL::SetVisible(flag);
    crawler->SetVisible(flag);
}

void SLIDER_BASE::Enable(int flag) {
    BORDERED_CONTROL::Enable(flag);
    crawler->Enable(flag);
}

int SLIDER_BASE::SetPosition(int value, int notify, int settle) {
    position = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
    if (notify && (OnPositionChanged() == 0 || OnChanged() == 0))
        return 0;
    if (settle && OnPositionSettled() == 0)
        return 0;
    return 1;
}

int SLIDER_BASE::SetRange(int low, int high, int notify) {
    minimum = low;
    maximum = high;
    position = std::clamp(position, std::min(minimum, maximum), std::max(minimum, maximum));
    return notify ? OnRangeChanged() : 1;
}

double SLIDER_BASE::GetStep() const {
    if (maximum == minimum)
        return 0.0;
    const int length = vertical_ ? bottom - crawlerWidth - top + 1 : right - crawlerWidth - left + 1;
    return static_cast<double>(length) / (maximum - minimum);
}

RECT SLIDER_BASE::GetSlotRect() const {
    if (vertical_) {
        const int m = (left + right) / 2;
        const int l = m - slotWidth / 2;
        return RECT{l, top, l + slotWidth - 1, bottom};
    }
    const int m = (top + bottom) / 2;
    const int t = m - slotWidth / 2;
    return RECT{left, t, right, t + slotWidth - 1};
}

RECT SLIDER_BASE::GetCrawlerRect() const {
    const int p = dragging ? startPosition : position;
    const int k = static_cast<int>(std::floor(GetStep() * (p - minimum) + 0.5));
    const int w = crawlerWidth;
    if (!vertical_) {
        int x = left + k;
        if (dragging)
            x = std::clamp(x + dragCurrent - dragStart, left, std::max(left, right - w + 1));
        return RECT{x, top, x + w - 1, bottom};
    }
    int y = bottom - k;
    if (dragging)
        y = std::clamp(y + dragCurrent - dragStart, std::min(top + w - 1, bottom), bottom);
    return RECT{left, y - w + 1, right, y};
}

RECT SLIDER_BASE::GetFocusRect() const {
    return UnionRect(GetRect(), GetCrawlerRect());
}

int SLIDER_BASE::StepBack(int notify, int settle) {
    return SetPosition(position - Direction(), notify, settle);
}

int SLIDER_BASE::StepForward(int notify, int settle) {
    return SetPosition(position + Direction(), notify, settle);
}

int SLIDER_BASE::PageBack(int notify, int settle) {
    return SetPosition(position - Direction() * pageLength, notify, settle);
}

int SLIDER_BASE::PageForward(int notify, int settle) {
    return SetPosition(position + Direction() * pageLength, notify, settle);
}

int SLIDER_BASE::MoveToStart(int notify, int settle) {
    return SetPosition(vertical_ ? maximum : minimum, notify, settle);
}

int SLIDER_BASE::MoveToEnd(int notify, int settle) {
    return SetPosition(vertical_ ? minimum : maximum, notify, settle);
}

void SLIDER_BASE::DrawScale() {
    const double step = GetStep();
    const float px = 2.0f / static_cast<float>(ScreenWidth());
    const float py = 2.0f / static_cast<float>(ScreenHeight());
    for (int i = 0; i <= maximum - minimum && i <= 10000; ++i) {
        const int along = static_cast<int>(std::floor(step * i + 0.5));
        const int x = vertical_ ? left - 2 : left + along + crawlerWidth / 2;
        const int y = vertical_ ? top + along + crawlerWidth / 2 : bottom + 2;
        const float cx = UnitsToNdcX(static_cast<float>(ClientToScreenX(x)));
        const float cy = UnitsToNdcY(static_cast<float>(ClientToScreenY(y)));
        FillRectNdc(scaleColour, cx - px, cy + py, cx + px, cy - py);
    }
}

void SLIDER_BASE::Draw() {
    const RECT screenSlot = ClientToScreen(GetSlotRect());
    FillWithBackground(screenSlot);
    if (thickness != 0)
        DrawFrameRect(borderColour, screenSlot, thickness, thickness, thicknessInPixels);
    if (drawScale)
        DrawScale();
    crawler->parent = parent;
    crawler->SetRect(GetCrawlerRect());
    crawler->Draw();
}

int SLIDER_BASE::OnWheelUp(int, int) {
    return PageBack(1, 1);
}

int SLIDER_BASE::OnWheelDown(int, int) {
    return PageForward(1, 1);
}

int SLIDER_BASE::IsRepeatKey(int code) const {
    switch (code) {
        case 72:
        case 73:
        case 75:
        case 77:
        case 80:
        case 81:
        case 192:
        case 193:
        case 194:
        case 195:
        case 197:
        case 198:
            return 1;
        default:
            return 0;
    }
}

int SLIDER_BASE::OnKeyDown(int code, int isKey) {
    if (CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    if (!isKey || !InTabNavigation())
        return 1;
    const int before = position;
    int answer = 1;
    switch (code) {
        case 71:
        case 191:
            answer = MoveToStart(1, 1);
            break;
        case 72:
        case 75:
        case 192:
        case 194:
            answer = StepBack(1, 1);
            break;
        case 73:
        case 193:
            answer = PageBack(1, 1);
            break;
        case 77:
        case 80:
        case 195:
        case 197:
            answer = StepForward(1, 1);
            break;
        case 79:
        case 196:
            answer = MoveToEnd(1, 1);
            break;
        case 81:
        case 198:
            answer = PageForward(1, 1);
            break;
        default:
            return 1;
    }
    if (answer == 0)
        return 0;
    if (position != before)
        return OnChanged() == 0 ? 0 : 1;
    return 1;
}

int SLIDER_BASE::OnPressChange(int state, int x, int y) {
    if (!state) {
        if (!dragging)
            return 1;
        dragging = 0;
        crawler->pressed = 0;
        crawler->OnPressChange(0, x, y);
        return OnPositionSettled() == 0 ? 0 : 1;
    }
    const int cx = ScreenToClientX(x);
    const int cy = ScreenToClientY(y);
    if (cx < left || cx > right || cy < top || cy > bottom)
        return 1;
    const RECT c = GetCrawlerRect();
    const int coordinate = vertical_ ? cy : cx;
    const int low = vertical_ ? c.top : c.left;
    const int high = vertical_ ? c.bottom : c.right;
    if (low <= coordinate && coordinate <= high) {
        dragging = 1;
        dragStart = dragCurrent = coordinate;
        startPosition = position;
        crawler->pressed = 1;
        crawler->OnPressChange(1, x, y);
        return 1;
    }
    const double step = GetStep();
    if (std::fabs(step) <= 0.00001)
        return 1;
    const double centre = (low + high) / 2.0;
    const int d = RoundAway((coordinate - centre) / step);
    return SetPosition(position + Direction() * d, 1, 1);
}

int SLIDER_BASE::OnMouseMove(int x, int y) {
    const double step = GetStep();
    if (!dragging || std::fabs(step) <= 0.00001)
        return 1;
    dragCurrent = Coordinate(x, y);
    const int d = RoundAway((dragCurrent - dragStart) / step);
    return SetPosition(startPosition + Direction() * d, 1, 0);
}

// ---- PROGRESS_BAR ----

PROGRESS_BAR::PROGRESS_BAR(int registerIt) : BORDERED_CONTROL(registerIt) {
    Init();
}

PROGRESS_BAR::PROGRESS_BAR(const char* controlName) : BORDERED_CONTROL(controlName) {
    Init();
}

void PROGRESS_BAR::Init() {
    borderColour = 0xFF000000u;
    thickness = 1;
    thicknessInPixels = 1;
}

int PROGRESS_BAR::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                          DEFINE_TABLE& defines) {
    if (Is(key, "ProgressRange"))
        SetRange(ArgInt(args[0]), ArgInt(args[1]));
    else if (Is(key, "FillColor"))
        fillColour = ArgColour(args);
    else
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    return 1;
}

void PROGRESS_BAR::SetRange(int low, int high) {
    minimum = low;
    maximum = high;
    SetPosition(position);
}

void PROGRESS_BAR::SetPosition(int value) {
    position = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
}

void PROGRESS_BAR::Draw() {
    CONTROL::Draw();
    if (position != minimum && maximum != minimum) {
        const RECT c = GetRect();
        const int x = position == maximum
                          ? right
                          : c.left + static_cast<int>(static_cast<double>(position - minimum) *
                                                      (c.right - c.left) / (maximum - minimum));
        FillRect(fillColour, RECT{ClientToScreenX(left), ClientToScreenY(top), ClientToScreenX(x),
                                  ClientToScreenY(bottom)});
    }
    DrawBorder();
}

}  // namespace UI
