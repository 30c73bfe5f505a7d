#include "dialogs/controls/scrollers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogs/description_reader.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/toolkit_host.h"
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

// The client point lies inside the dialog of the control.
bool InsideDialog(const CONTROL& control, int x, int y) {
    const DIALOG* d = control.GetDialog();
    if (d == nullptr)
        return true;
    return d->ContainsPoint(control.ClientToScreenX(x), control.ClientToScreenY(y)) != 0;
}

int Round(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

// ---- CRAWLER ----

CRAWLER::CRAWLER(CONTROL* owner) : BUTTON_TEXTURED(0), owner_(owner) {
    parent = owner->parent;
}

int CRAWLER::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                     DEFINE_TABLE& defines) {
    if (Is(key, "Position"))
        return 1;
    return BUTTON_TEXTURED::ReadKey(key, args, reader, defines);
}

bool CRAWLER::Dragged() const {
    return pressed && enabled && owner_->GetRootControl()->hasFocus;
}

int CRAWLER::ContainsPoint(int x, int y) const {
    if (Dragged())
        return InsideDialog(*this, x, y) ? 1 : 0;
    return BASE_CNTR::ContainsPoint(x, y);
}

int CRAWLER::OnPressChange(int state, int, int) {
    if (pressedColour != 0)
        colour = state ? pressedColour : releasedColour;
    return 1;
}

// ---- BUTTON_FOR_SCROLLER ----

BUTTON_FOR_SCROLLER::~BUTTON_FOR_SCROLLER() {
    if (scroller != nullptr)
        scroller->ForgetButton(this);
}

int BUTTON_FOR_SCROLLER::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                                 DEFINE_TABLE& defines) {
    if (Is(key, "Position"))
        return 1;
    if (Is(key, "PressReactionTime")) {
        reactionTime = std::max(ArgInt(args[0]), 0);
        return 1;
    }
    return BUTTON_TEXTURED::ReadKey(key, args, reader, defines);
}

int BUTTON_FOR_SCROLLER::ContainsPoint(int x, int y) const {
    if (scroller != nullptr && scroller->crawler != nullptr && scroller->crawler->Dragged())
        return 0;
    return BUTTON_TEXTURED::ContainsPoint(x, y);
}

CONTROL* BUTTON_FOR_SCROLLER::GetOwnerControl() const {
    return scroller;
}

void BUTTON_FOR_SCROLLER::Process(int flag) {
    if (flag == 0)
        BUTTON_TEXTURED::Process(flag);
}

int BUTTON_FOR_SCROLLER::OnPressChange(int state, int, int) {
    if (!state || scroller == nullptr)
        return 1;
    lastTime = Host().Milliseconds();
    return scroller->SetPosition(scroller->position + Direction(), 1);
}

int BUTTON_FOR_SCROLLER::OnIdle(int x, int y) {
    if (BUTTON_TEXTURED::OnIdle(x, y) == 0)
        return 0;
    if (!pressed || scroller == nullptr || reactionTime <= 0)
        return 1;
    const std::uint32_t now = Host().Milliseconds();
    if (now - lastTime < static_cast<std::uint32_t>(reactionTime))
        return 1;
    lastTime = now;
    return scroller->SetPosition(scroller->position + Direction(), 1);
}

namespace {

void DefaultButtonLook(BUTTON_TEXTURED& button) {
    button.colour = Grey(160);
    button.thickness = 1;
    button.thicknessInPixels = 1;
    button.borderColour = 0xFF000000u;
}

// A black triangle in the button's client rectangle, pointing up or down.
void DrawArrow(const BUTTON_TEXTURED& button, bool up) {
    const RECT c = button.GetRect();
    const RECT r{button.ClientToScreenX(c.left), button.ClientToScreenY(c.top),
                 button.ClientToScreenX(c.right), button.ClientToScreenY(c.bottom)};
    const int dx = (r.right - r.left) / 5;
    const int dy = (r.bottom - r.top) / 5;
    const int mid = (r.left + r.right) / 2;
    if (up)
        FillTriangleUnits(0xFF000000u, r.left + dx, r.bottom - dy, mid, r.top + dy, r.right - dx,
                          r.bottom - dy);
    else
        FillTriangleUnits(0xFF000000u, r.left + dx, r.top + dy, mid, r.bottom - dy, r.right - dx, r.top + dy);
}

}  // namespace

DEFAULT_UP_BUTTON_FOR_SCROLLER::DEFAULT_UP_BUTTON_FOR_SCROLLER(int registerIt)
    : UP_BUTTON_FOR_SCROLLER(registerIt) {
    DefaultButtonLook(*this);
}

void DEFAULT_UP_BUTTON_FOR_SCROLLER::Draw() {
    UP_BUTTON_FOR_SCROLLER::Draw();
    DrawArrow(*this, true);
}

DEFAULT_DOWN_BUTTON_FOR_SCROLLER::DEFAULT_DOWN_BUTTON_FOR_SCROLLER(int registerIt)
    : DOWN_BUTTON_FOR_SCROLLER(registerIt) {
    DefaultButtonLook(*this);
}

void DEFAULT_DOWN_BUTTON_FOR_SCROLLER::Draw() {
    DOWN_BUTTON_FOR_SCROLLER::Draw();
    DrawArrow(*this, false);
}

// ---- SCROLLER ----

SCROLLER::SCROLLER(int registerIt) : BORDERED_CONTROL(registerIt) {
    ownsDefaultButtons = registerIt ? 1 : 0;
    Init();
}

SCROLLER::SCROLLER(const char* controlName) : BORDERED_CONTROL(controlName) {
    Init();
}

void SCROLLER::Init() {
    colour = Grey(196);
    borderColour = 0xFF000000u;
    thickness = 1;
    thicknessInPixels = 1;
    crawler = std::make_unique<CRAWLER>(this);
    crawler->thickness = 1;
    crawler->thicknessInPixels = 1;
    crawler->borderColour = 0xFF000000u;
    crawler->colour = Grey(128);
}

SCROLLER::~SCROLLER() {
    ReplaceButton(upButton, nullptr);
    ReplaceButton(downButton, nullptr);
}

void SCROLLER::ForgetButton(BUTTON_FOR_SCROLLER* button) {
    if (upButton == button)
        upButton = nullptr;
    if (downButton == button)
        downButton = nullptr;
}

void SCROLLER::ReplaceButton(BUTTON_FOR_SCROLLER*& slot, BUTTON_FOR_SCROLLER* button) {
    BUTTON_FOR_SCROLLER* old = slot;
    slot = button;
    if (old != nullptr && old != button) {
        old->scroller = nullptr;
        if (old->ownedByScroller)
            delete old;
    }
    if (button != nullptr)
        button->scroller = this;
}

void SCROLLER::ReplaceCrawler() {
    crawler = std::make_unique<CRAWLER>(this);
    crawler->thickness = 0;
}

int SCROLLER::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                      DEFINE_TABLE& defines) {
    if (Is(key, "CrawlerProportSize")) {
        crawlerHeightProportion = std::clamp(ArgFraction(args[0]), 0.0f, 1.0f);
        crawlerWidthProportion = args[1] != nullptr ? std::clamp(ArgFraction(args[1]), 0.0f, 1.0f) : 1.0f;
    } else if (Is(key, "Crawler")) {
        ReadKeyLines(*crawler, reader, defines);
    } else if (Is(key, "NewCrawler")) {
        ReplaceCrawler();
        ReadKeyLines(*crawler, reader, defines);
    } else if (Is(key, "ButtonUp") || Is(key, "ButtonDown")) {
        BUTTON_FOR_SCROLLER* button = Is(key, "ButtonUp") ? upButton : downButton;
        if (button != nullptr) {
            ReadKeyLines(*button, reader, defines);
        } else {
            // No button to take the block: it is read and dropped.
            CRAWLER sink(this);
            ReadKeyLines(sink, reader, defines);
        }
    } else if (Is(key, "NewButtonUp") || Is(key, "NewButtonDown")) {
        const bool up = Is(key, "NewButtonUp");
        BUTTON_FOR_SCROLLER* button = up ? static_cast<BUTTON_FOR_SCROLLER*>(new UP_BUTTON_FOR_SCROLLER(1))
                                         : static_cast<BUTTON_FOR_SCROLLER*>(new DOWN_BUTTON_FOR_SCROLLER(1));
        button->ownedByScroller = 1;
        button->reactionTime = 200;
        if (up)
            SetUpButton(button);
        else
            SetDownButton(button);
        ReadKeyLines(*button, reader, defines);
    } else {
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    }
    return 1;
}

void SCROLLER::SetVisible(int flag) {
    BORDERED_CONTROL::SetVisible(flag);
    for (CONTROL* c : {static_cast<CONTROL*>(upButton), static_cast<CONTROL*>(downButton),
                       static_cast<CONTROL*>(crawler.get())})
        if (c != nullptr)
            c->SetVisible(flag);
}

void SCROLLER::StopDragging() {
    dragging = 0;
    pressed = 0;
    crawler->pressed = 0;
    crawler->OnPressChange(0, 0, 0);
    if (upButton != nullptr)
        upButton->pressed = 0;
    if (downButton != nullptr)
        downButton->pressed = 0;
}

void SCROLLER::Enable(int flag) {
    BORDERED_CONTROL::Enable(flag);
    for (CONTROL* c : {static_cast<CONTROL*>(upButton), static_cast<CONTROL*>(downButton),
                       static_cast<CONTROL*>(crawler.get())})
        if (c != nullptr)
            c->Enable(flag);
    if (!flag)
        StopDragging();
}

int SCROLLER::ContainsPoint(int x, int y) const {
    if (crawler->Dragged() && InsideDialog(*this, x, y)) {
        const RECT c = GetCrawlerRect();
        if (c.left - 30 <= x && x <= c.right + 30 && c.top - 30 <= y && y <= c.bottom + 30)
            return 1;
    }
    const RECT r = GetRect();
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom ? 1 : 0;
}

RECT SCROLLER::GetFocusRect() const {
    return UnionRect(BASE_CNTR::GetRect(), GetCrawlerRect());
}

void SCROLLER::Process(int flag) {
    if (visible)
        Draw();
    DIALOG* dialog = GetDialog();
    if (dialog == nullptr || !dialog->enabled || dialog != TopDialog())
        StopDragging();
    if (upButton != nullptr && upButton->visible)
        upButton->Process(0);
    if (downButton != nullptr && downButton->visible)
        downButton->Process(0);
    (void)flag;
}

int SCROLLER::SetPosition(int value, int notify) {
    position = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
    if (!notify)
        return 1;
    if (OnPositionChanged() == 0)
        return 0;
    return OnChanged() == 0 ? 0 : 1;
}

int SCROLLER::SetRange(int low, int high, int notify) {
    minimum = low;
    maximum = high;
    position = std::clamp(position, std::min(minimum, maximum), std::max(minimum, maximum));
    return notify ? OnRangeChanged() : 1;
}

// ---- VERTICAL_SCROLLER ----

VERTICAL_SCROLLER::VERTICAL_SCROLLER(int registerIt) : SCROLLER(registerIt) {
    MakeDefaultButtons();
}

VERTICAL_SCROLLER::VERTICAL_SCROLLER(const char* controlName) : SCROLLER(controlName) {
    MakeDefaultButtons();
}

void VERTICAL_SCROLLER::MakeDefaultButtons() {
    auto* up = new DEFAULT_UP_BUTTON_FOR_SCROLLER(1);
    auto* down = new DEFAULT_DOWN_BUTTON_FOR_SCROLLER(1);
    up->ownedByScroller = ownsDefaultButtons;
    down->ownedByScroller = ownsDefaultButtons;
    SetUpButton(up);
    SetDownButton(down);
}

RECT VERTICAL_SCROLLER::GetRect() const {
    const int t = GetThicknessUnitsX();
    const int side = right - left;
    return RECT{left + t, top + side, right - t, bottom - side};
}

void VERTICAL_SCROLLER::PlaceButtons() {
    const int side = right - left;
    if (upButton != nullptr)
        upButton->SetRect(RECT{left, top, right, top + side});
    if (downButton != nullptr)
        downButton->SetRect(RECT{left, bottom - side, right, bottom});
}

void VERTICAL_SCROLLER::MoveTo(int x, int y) {
    SCROLLER::MoveTo(x, y);
    PlaceButtons();
}

void VERTICAL_SCROLLER::SetSize(int w, int h) {
    SCROLLER::SetSize(w, h);
    PlaceButtons();
}

void VERTICAL_SCROLLER::SetUpButton(BUTTON_FOR_SCROLLER* button) {
    ReplaceButton(upButton, button);
    PlaceButtons();
}

void VERTICAL_SCROLLER::SetDownButton(BUTTON_FOR_SCROLLER* button) {
    ReplaceButton(downButton, button);
    PlaceButtons();
}

int VERTICAL_SCROLLER::GetCrawlerWidth() const {
    const RECT t = GetRect();
    return static_cast<int>(static_cast<float>(t.right - t.left + 1) * crawlerWidthProportion);
}

int VERTICAL_SCROLLER::GetCrawlerHeight() const {
    const RECT t = GetRect();
    return static_cast<int>(static_cast<float>(t.bottom - t.top + 1) * crawlerHeightProportion);
}

float VERTICAL_SCROLLER::GetStep() const {
    if (maximum == minimum)
        return 0.0f;
    const RECT t = GetRect();
    return static_cast<float>(t.bottom + 1 - t.top - GetCrawlerHeight()) /
           static_cast<float>(maximum - minimum);
}

int VERTICAL_SCROLLER::CentreOf(int p) const {
    const RECT t = GetRect();
    return static_cast<int>(static_cast<double>(t.top) +
                            Round(static_cast<double>(GetStep()) * (p - minimum)) + GetCrawlerHeight() / 2.0);
}

int VERTICAL_SCROLLER::PositionForY(int y) const {
    if (maximum == minimum)
        return maximum;
    const RECT t = GetRect();
    const double half = GetCrawlerHeight() / 2.0;
    const int top2 = static_cast<int>(t.top + half);
    const int bottom2 = static_cast<int>(t.bottom - half);
    if (bottom2 < top2)
        return 0;
    if (bottom2 == top2)
        return minimum;
    const int p = minimum + Round(static_cast<double>(y - top2) / (bottom2 - top2) * (maximum - minimum));
    return std::clamp(p, std::min(minimum, maximum), std::max(minimum, maximum));
}

RECT VERTICAL_SCROLLER::GetCrawlerRect() const {
    const RECT t = GetRect();
    const int cw = GetCrawlerWidth();
    const int ch = GetCrawlerHeight();
    const int inset = (t.right - t.left - cw + 1) / 2;
    RECT r;
    r.left = t.left + inset;
    r.right = t.right - inset;
    if (!dragging) {
        r.top = CentreOf(position) - ch / 2;
        r.bottom = r.top + ch - 1;
        return r;
    }
    r.top = std::max(dragY - grabOffset - ch / 2, t.top);
    r.bottom = r.top + ch - 1;
    if (r.bottom > t.bottom) {
        r.bottom = t.bottom;
        r.top = r.bottom - ch + 1;
    }
    return r;
}

void VERTICAL_SCROLLER::Draw() {
    FillWithBackground(ClientToScreen(GetRect()));
    if (thickness != 0)
        DrawFrameRect(borderColour, ScreenRect(), thickness, 0, thicknessInPixels);
    crawler->parent = parent;
    crawler->SetRect(GetCrawlerRect());
    crawler->Draw();
}

int VERTICAL_SCROLLER::OnPressChange(int state, int x, int y) {
    if (!state) {
        if (crawler->pressed) {
            dragging = 0;
            crawler->pressed = 0;
            crawler->OnPressChange(0, x, y);
        }
        return 1;
    }
    const int cx = ScreenToClientX(x);
    const int cy = ScreenToClientY(y);
    const RECT t = GetRect();
    if (cx < t.left || cx > t.right || cy < t.top || cy > t.bottom)
        return 1;
    const RECT c = GetCrawlerRect();
    if (cy < c.top)
        return SetPosition(position - pageLength, 1);
    if (cy > c.bottom)
        return SetPosition(position + pageLength, 1);
    grabOffset = cy - CentreOf(position);
    dragY = cy;
    dragging = 1;
    crawler->pressed = 1;
    crawler->OnPressChange(1, x, y);
    return 1;
}

int VERTICAL_SCROLLER::OnMouseMove(int, int y) {
    if (!dragging)
        return 1;
    dragY = ScreenToClientY(y);
    return SetPosition(PositionForY(dragY - grabOffset), 1);
}

}  // namespace UI
