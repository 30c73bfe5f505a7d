/*
 * Models the property-editor controls on top of windows that an installed factory supplies. A
 * control is created first, then bound to a caller's variable; user events change that variable
 * and afterwards notify the listener, which therefore sees the new value. Without a factory
 * creation fails, and the later calls test for missing windows. Roll-up panes share one list of
 * live panes, through which a height change travels outwards to the enclosing panes. Named windows
 * load their rectangle from the settings store on creation and save it on destruction.
 */
#include "base/types/win_controls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/types/win_elements.h"
#include "platform/storage/settings_store.h"
#include "platform/system/process.h"

namespace OTI {

namespace {

CONTROL_FACTORY* g_factory = nullptr;

constexpr int kRowHeight = 18;

// Null when no factory is installed or the factory makes no window, so callers test the result
// before using it.
std::unique_ptr<CONTROL_WINDOW> MakeWindow(CONTROL_KIND kind, CONTROL_WINDOW* parent, const WIN_RECT& rect,
                                           const CORE::STRING& text = CORE::STRING()) {
    return g_factory != nullptr ? g_factory->Create(kind, parent, rect, text) : nullptr;
}

void Resize(CONTROL_WINDOW* window, int width, int height) {
    if (window == nullptr)
        return;
    WIN_RECT r = window->GetRect();
    r.width = width;
    r.height = height;
    window->SetRect(r);
}

void MoveBy(CONTROL_WINDOW* window, int dx, int dy) {
    if (window == nullptr)
        return;
    WIN_RECT r = window->GetRect();
    r.x += dx;
    r.y += dy;
    window->SetRect(r);
}

// The live roll-ups, so that a layout can reach the enclosing ones.
CORE::ARRAY<WinRollUp*>& RollUps() {
    // Built on first use, inside the first WinRollUp constructor, so the list outlives even a
    // roll-up with static storage duration.
    static CORE::ARRAY<WinRollUp*> list;
    return list;
}

}  // namespace

CONTROL_FACTORY* GetControlFactory() {
    return g_factory;
}
void SetControlFactory(CONTROL_FACTORY* factory) {
    g_factory = factory;
}

// --- BASE_WIN ---

BASE_WIN::~BASE_WIN() {
    // Runs while window_ and name_ still exist. The members then go in reverse order, so the child
    // windows kept by derived classes, and label_, close before window_, which is their parent in
    // some controls.
    OnDestroy();
}

bool BASE_WIN::Create(CONTROL_KIND kind, CONTROL_WINDOW* parent, int x, int y, int width, int height,
                      const CORE::STRING& name) {
    name_ = name;
    WIN_RECT rect{x, y, width, height};
    if (!name_.IsEmpty())
        rect = LoadWindowPosition(name_, rect);
    window_ = MakeWindow(kind, parent, rect);
    if (!window_)
        return false;
    // Read back from the window, because the factory may not have kept the requested rectangle.
    rect_ = window_->GetRect();
    width_ = rect_.width;
    return true;
}

bool BASE_WIN::CreateLabel(const CORE::STRING& text, CONTROL_WINDOW* parent, int x, int y, int width) {
    label_ = MakeWindow(CONTROL_KIND::LABEL, parent, WIN_RECT{x, y, width, 14}, text);
    return label_ != nullptr;
}

void BASE_WIN::Widen(int delta) {
    if (!window_)
        return;
    WIN_RECT r = window_->GetRect();
    r.width += delta;
    window_->SetRect(r);
    // Overrides call this base version first and then lay out their inner parts with GetWidth(),
    // so width_ has to be current on return.
    width_ = r.width;
    OnMovedOrSized();
}

void BASE_WIN::MoveX(int x) {
    if (!window_ || !label_)
        return;
    // Taken before the label moves. With the label at 10, the window at 110 and x = 30, the
    // distance is 100 and the window ends at 130.
    const int distance = window_->GetRect().x - label_->GetRect().x;
    MoveBy(label_.get(), x - label_->GetRect().x, 0);
    MoveBy(window_.get(), x + distance - window_->GetRect().x, 0);
    OnMovedOrSized();
}

void BASE_WIN::OnMovedOrSized() {
    if (window_)
        rect_ = window_->GetRect();
}

void BASE_WIN::OnDestroy() {
    if (!name_.IsEmpty() && window_) {
        // Stores the last rectangle recorded by OnMovedOrSized, not the window's present one.
        // Emptying the name makes a second call, such as the one from the destructor, store
        // nothing.
        StoreWindowPosition(name_, rect_);
        name_.Empty();
    }
}

void BASE_WIN::NotifyParent() {
    OnChildChanged();
    if (listener_)
        listener_(*this);
}

// --- WinEdit ---

bool WinEdit::Create(const CORE::STRING& label, CORE::STRING* value, CONTROL_WINDOW* parent, int labelWidth,
                     int x, int y, int rowWidth) {
    // The label's result is ignored: a missing label does not make the control fail.
    CreateLabel(label, parent, x, y + 2, labelWidth - 5);
    if (!BASE_WIN::Create(CONTROL_KIND::EDITOR, parent, x + labelWidth, y, rowWidth - labelWidth, kRowHeight))
        return false;
    line_.Place(WinEditLine::MODE_ANY, 0, 0, rowWidth - labelWidth, kRowHeight);
    Bind(value);
    return true;
}

// The string is not owned. It must outlive the binding, because every change writes through the
// pointer; null shows an empty line and stores nothing.
void WinEdit::Bind(CORE::STRING* value) {
    value_ = value;
    line_.SetText(value_ != nullptr ? *value_ : CORE::STRING());
}

void WinEdit::Widen(int delta) {
    BASE_WIN::Widen(delta);
    Resize(window_.get(), GetWidth(), kRowHeight);
    // Uses the width that the base call has just updated and keeps the line's current mode.
    line_.Place(line_.GetMode(), 0, 0, GetWidth(), kRowHeight);
    if (window_)
        window_->Redraw();
}

void WinEdit::OnChanged() {
    if (value_ != nullptr)
        *value_ = line_.GetText();
    NotifyParent();
}

// --- WinBool ---

bool WinBool::Create(const CORE::STRING& label, int* value, CONTROL_WINDOW* parent, int labelWidth, int x,
                     int y, int) {
    if (!BASE_WIN::Create(CONTROL_KIND::EDITOR, parent, x, y, labelWidth + 14, kRowHeight))
        return false;
    // The box and the label are children of window_, so their positions count from its corner.
    // With labelWidth 100 the label covers 0 to 95 and the box 100 to 114.
    box_ = MakeWindow(CONTROL_KIND::CHECK_BOX, window_.get(), WIN_RECT{labelWidth, 0, 14, kRowHeight});
    CreateLabel(label, window_.get(), 0, 1, labelWidth - 5);
    Bind(value);
    return true;
}

void WinBool::Bind(int* value) {
    value_ = value;
    // Binding null leaves the box showing its last state.
    if (box_ && value_ != nullptr)
        box_->SetCheck(*value_ != 0);
}

void WinBool::OnCommand() {
    if (value_ != nullptr && box_)
        *value_ = box_->GetCheck() ? 1 : 0;
    NotifyParent();
}

// --- WinEnum ---

bool WinEnum::Create(const CORE::STRING& label, BASE_WIN_ELEMENT* owner, CONTROL_WINDOW* parent,
                     int labelWidth, int x, int y, int rowWidth) {
    owner_ = owner;
    CreateLabel(label, parent, x, y + 1, labelWidth - 5);
    if (!BASE_WIN::Create(CONTROL_KIND::EDITOR, parent, x + labelWidth, y, rowWidth - labelWidth, 20))
        return false;
    list_ = MakeWindow(CONTROL_KIND::DROP_DOWN, window_.get(), WIN_RECT{0, 0, rowWidth - labelWidth, 100});
    if (!list_)
        return false;
    // The list starts without rows; they are added from outside through List().
    list_->ResetContent();
    return true;
}

void WinEnum::OnSelectionChange() {
    // The element applies the selection before the notification, so that a listener reads the new
    // value.
    if (owner_ != nullptr)
        owner_->Apply();
    NotifyParent();
}

void WinEnum::Widen(int delta) {
    BASE_WIN::Widen(delta);
    Resize(list_.get(), GetWidth(), kRowHeight);
}

// --- SpinButton ---

void SpinButton::OnLeftButtonDown(int y) {
    // Nothing steps on the press itself. The step comes from the timer or the release, once it is
    // clear that this is not a drag.
    state_ = y < 8 ? UP : DOWN;
    lastY_ = y;
    captured_ = true;
    repeating_ = false;
    timer_ = kFirstDelay;
}

void SpinButton::Step() {
    if (state_ == UP)
        target_.Increase(1);
    else if (state_ == DOWN)
        target_.Decrease(1);
}

void SpinButton::OnTimer() {
    if (state_ == DRAG || state_ == NONE) {
        timer_ = 0;
        return;
    }
    // The first tick just changes the period from 300 to 50 ms. A button held for 400 ms ticks at
    // 300, 350 and 400 and steps at the last two.
    if (!repeating_) {
        repeating_ = true;
        timer_ = kRepeat;
        return;
    }
    Step();
    target_.NotifyParent();
}

void SpinButton::OnMouseMove(int y, bool buttonHeld) {
    // A move without vertical distance is ignored, so a sideways tremble does not turn a click
    // into a drag.
    if (!buttonHeld || state_ == NONE || y == lastY_)
        return;
    state_ = DRAG;
    timer_ = 0;
    // y grows downwards, so moving up is positive. From 10 to 7 increases by 3; going on to 12
    // decreases by 5, as lastY_ follows each move.
    const int distance = lastY_ - y;
    lastY_ = y;
    if (distance > 0)
        target_.Increase(distance);
    else
        target_.Decrease(-distance);
    target_.NotifyParent();
}

void SpinButton::OnLeftButtonUp() {
    // A short click makes its single step here. After a drag or once repeating has begun, the
    // release adds none.
    if (state_ != NONE && state_ != DRAG && !repeating_) {
        Step();
        target_.NotifyParent();
    }
    timer_ = 0;
    captured_ = false;
    repeating_ = false;
    state_ = NONE;
}

void SpinButton::OnRightButtonUp() {
    target_.Reset();
    target_.NotifyParent();
}

// --- WinSpiner, WinSpinerInt ---

void WinSpiner::Widen(int delta) {
    BASE_WIN::Widen(delta);
    // The button stands beside the edit window at the row's right end, so it moves by delta and
    // keeps its size.
    MoveBy(buttonWindow_.get(), delta, 0);
    line_.Place(line_.GetMode(), 0, 0, GetWidth(), kRowHeight);
}

bool WinSpinerInt::Create(const CORE::STRING& label, CONTROL_WINDOW* parent, int labelWidth, int x, int y,
                          int rowWidth, int* value, int upper, int lower) {
    // The limits must be set before Bind, which shows the value through Limit.
    upper_ = upper;
    lower_ = lower;
    CreateLabel(label, parent, x, y + 2, labelWidth - 5);
    if (!BASE_WIN::Create(CONTROL_KIND::EDITOR, parent, x + labelWidth, y, rowWidth - labelWidth - 10,
                          kRowHeight))
        return false;
    line_.Place(WinEditLine::MODE_INTEGER, 0, 0, rowWidth - labelWidth - 10, kRowHeight);
    // With x 10, labelWidth 100 and rowWidth 200 the edit window covers 110 to 200 and the button
    // 200 to 210.
    buttonWindow_ = MakeWindow(CONTROL_KIND::SPIN_BUTTON, parent, WIN_RECT{x + rowWidth - 10, y + 1, 10, 16});
    Bind(value);
    return true;
}

void WinSpinerInt::Bind(int* value) {
    value_ = value;
    // Only the shown text is limited. A bound value of 500 with an upper limit of 100 shows 100
    // but stays 500 until a step or an edit writes it.
    Show(value_ != nullptr ? *value_ : 0);
}

// Works in long long so that a sum beyond the int range is limited instead of overflowing. The
// upper limit is applied last and wins if the two are crossed.
int WinSpinerInt::Limit(long long value) const {
    value = std::max<long long>(value, lower_);
    return static_cast<int>(std::min<long long>(value, upper_));
}

long long WinSpinerInt::TextValue() const {
    // Leading sign, then digits; saturates far outside any range.
    const CORE::STRING& text = line_.GetText();
    // strtoll sets errno on failure but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // Half of the extreme leaves room for Increase to add any int without overflowing.
    if (errno == ERANGE)
        return value < 0 ? LLONG_MIN / 2 : LLONG_MAX / 2;
    return value;
}

void WinSpinerInt::Show(int value) {
    CORE::STRING text;
    line_.SetText(text.Format("%d", Limit(value)));
}

void WinSpinerInt::Increase(int n) {
    // Steps from the displayed text, not from *value_, so it also works unbound. Text "98" plus 5
    // with an upper limit of 100 gives 100.
    const int value = Limit(TextValue() + n);
    if (value_ != nullptr)
        *value_ = value;
    Show(value);
}

void WinSpinerInt::Decrease(int n) {
    Increase(-n);
}

void WinSpinerInt::Reset() {
    if (value_ != nullptr)
        *value_ = 0;
    Show(0);
}

void WinSpinerInt::Commit() {
    const long long typed = TextValue();
    const int value = Limit(typed);
    if (value_ != nullptr)
        *value_ = value;
    // The text is rewritten only when the limits changed the number. Typing 250 with an upper
    // limit of 100 shows 100, while "007" stays as typed.
    if (typed != value)
        Show(value);
}

// --- WinRollUp ---

WinRollUp::WinRollUp() {
    RollUps().Add(this);
}

WinRollUp::~WinRollUp() {
    // Layout calls through the pointers in this list, so the pane must leave it before it is gone.
    CORE::ARRAY<WinRollUp*>& list = RollUps();
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == this) {
            list.Erase(i);
            break;
        }
}

bool WinRollUp::Create(const CORE::STRING& caption, CONTROL_WINDOW* parent, int x, int y, int rowWidth) {
    caption_ = caption;
    if (!BASE_WIN::Create(CONTROL_KIND::EDITOR, parent, x, y, rowWidth, 21))
        return false;
    title_ =
        MakeWindow(CONTROL_KIND::BUTTON, window_.get(), WIN_RECT{15, 0, rowWidth - 30, kRowHeight}, caption);
    holder_ = MakeWindow(CONTROL_KIND::HOLDER, window_.get(), WIN_RECT{2, 19, rowWidth - 4, 0});
    // The window is requested 21 high; this first layout collapses it to 18 and pulls the rows
    // below up by the difference.
    Layout();
    return true;
}

int WinRollUp::HeldHeight() const {
    return held_ != nullptr ? held_->GetRect().height : 0;
}

void WinRollUp::AttachHolder(CONTROL_WINDOW* held) {
    lastHeight_ = -1000;
    expanded_ = false;
    // Collapses while held_ is still the former window, so the rows below return before the
    // exchange. Layout reads the height of that former window, which must therefore still exist.
    // lastHeight_ then holds its height, and the next CheckHeight notices a new window of another
    // height.
    Layout();
    held_ = held;
    if (held_ == nullptr || !holder_)
        return;
    held_->SetParent(holder_.get());
    WIN_RECT r = held_->GetRect();
    // Centred: a window 180 wide in a holder 196 wide goes to x = 8. A wider one gets a negative x
    // and overhangs on both sides.
    r.x = (holder_->GetRect().width - r.width) / 2;
    r.y = 0;
    held_->SetRect(r);
}

void WinRollUp::Toggle() {
    expanded_ = !expanded_;
    Layout();
}

void WinRollUp::CheckHeight() {
    if (HeldHeight() != lastHeight_)
        Layout();
}

void WinRollUp::Layout() {
    // inLayout_ stops a nested call if setting the rectangles below leads back to this pane.
    if (inLayout_ || !window_)
        return;
    inLayout_ = true;
    const int held = HeldHeight();
    const WIN_RECT mine = window_->GetRect();
    // The holder starts at 19 and 2 pixels remain beneath it. A held height of 100 gives 121, so
    // opening from 18 moves the rows below by 103.
    const int height = expanded_ ? held + 21 : kRowHeight;
    // Rows below move by the change of this pane's height only, so that a
    // re-layout after the content grew does not move them twice.
    const int delta = height - mine.height;
    if (CONTROL_WINDOW* parent = window_->GetParent(); parent != nullptr && delta != 0) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            CONTROL_WINDOW* sibling = parent->GetChild(i);
            // Siblings with the same top as this pane belong to its row and stay put.
            if (sibling != window_.get() && sibling->GetRect().y > mine.y)
                MoveBy(sibling, 0, delta);
        }
        WIN_RECT p = parent->GetRect();
        p.height += delta;
        parent->SetRect(p);
    }
    Resize(window_.get(), mine.width, height);
    // Collapsing shrinks just the holder. The held window keeps its own size, so HeldHeight still
    // gives the height needed for opening.
    if (holder_)
        holder_->SetRect(WIN_RECT{2, 19, mine.width - 4, expanded_ ? held : 0});
    lastHeight_ = held;
    OnMovedOrSized();
    inLayout_ = false;
    // Enclosing panes re-check their contents.
    CONTROL_WINDOW* ancestor = window_->GetParent();
    // Three levels lead from a nested pane to the enclosing one: the held window it lies in, the
    // holder, then the outer pane's window. The held window was resized above, so the outer
    // CheckHeight sees a new height, lays out and passes the change on in the same way.
    for (int level = 0; level < 3 && ancestor != nullptr; ++level, ancestor = ancestor->GetParent()) {
        CORE::ARRAY<WinRollUp*>& list = RollUps();
        for (int i = 0; i < list.Count(); ++i)
            if (list[i]->Window() == ancestor)
                list[i]->CheckHeight();
    }
}

void WinRollUp::Widen(int delta) {
    BASE_WIN::Widen(delta);
    if (title_)
        title_->SetRect(WIN_RECT{15, 0, GetWidth() - 30, kRowHeight});
    // Only the width changes; the holder's height depends on the expansion and is left to Layout.
    if (holder_) {
        WIN_RECT r = holder_->GetRect();
        r.width = GetWidth() - 4;
        holder_->SetRect(r);
    }
}

// --- WinPathEdit ---

bool WinPathEdit::Create(const CORE::STRING& label, CORE::STRING* value, CONTROL_WINDOW* parent,
                         int labelWidth, int x, int y, int rowWidth) {
    if (!BASE_WIN::Create(CONTROL_KIND::EDITOR, parent, rowWidth - 55, y, 55, kRowHeight))
        return false;
    browse_ = MakeWindow(CONTROL_KIND::BUTTON, window_.get(), WIN_RECT{0, 0, 55, kRowHeight}, "Browse ...");
    // The text lives in a separate WinEdit under the same parent; this control's own window_ holds
    // just the Browse button.
    return edit_.Create(label, value, parent, labelWidth, x, y, rowWidth - 55);
}

void WinPathEdit::Widen(int delta) {
    // The button keeps its width and moves with the right end, while the edit line takes up the
    // whole delta. The base Widen would stretch the button's window instead.
    MoveBy(window_.get(), delta, 0);
    OnMovedOrSized();
    edit_.Widen(delta);
    if (browse_)
        browse_->SetRect(WIN_RECT{0, 0, 55, kRowHeight});
}

CORE::STRING GetBrowseFolder() {
    static const CORE::STRING folder("./");
    return folder;
}

// --- window positions ---

CORE::STRING WindowPositionKey() {
    const std::string path = platform::ExecutablePath();
    const std::size_t slash = path.find_last_of("/\\");
    // Both kinds of slash separate, so "dir/tool.exe" gives "tool.exe"; a path without any is used
    // whole.
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return CORE::STRING("Software\\Tiv\\OxlinWindow\\") + file.c_str();
}

namespace {

int ReadPositionValue(const std::string& key, const char* prefix, const CORE::STRING& name, int fallback) {
    const std::optional<std::string> text =
        platform::ReadSettingsValue(key, std::string(prefix) + name.c_str());
    if (!text || text->empty())
        return fallback;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text->c_str(), &end, 10);
    // The whole text must be a number in the int range. "12px" stops at the p and "3000000000"
    // exceeds INT_MAX, so both give the fallback.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}

}  // namespace

WIN_RECT LoadWindowPosition(const CORE::STRING& name, const WIN_RECT& defaults) {
    const std::string key = WindowPositionKey().c_str();
    // Each value falls back by itself, so a stored position can be combined with a default size.
    return WIN_RECT{ReadPositionValue(key, "X_", name, defaults.x),
                    ReadPositionValue(key, "Y_", name, defaults.y),
                    ReadPositionValue(key, "CX_", name, defaults.width),
                    ReadPositionValue(key, "CY_", name, defaults.height)};
}

void StoreWindowPosition(const CORE::STRING& name, const WIN_RECT& rect) {
    const std::string key = WindowPositionKey().c_str();
    const std::string n = name.c_str();
    // The prefixes and the plain decimal form must match what LoadWindowPosition reads, otherwise
    // the stored values are replaced by the defaults.
    platform::WriteSettingsValue(key, "X_" + n, std::to_string(rect.x));
    platform::WriteSettingsValue(key, "CX_" + n, std::to_string(rect.width));
    platform::WriteSettingsValue(key, "Y_" + n, std::to_string(rect.y));
    platform::WriteSettingsValue(key, "CY_" + n, std::to_string(rect.height));
}

}  // namespace OTI
