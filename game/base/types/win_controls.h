#pragma once

// The property-editor controls as models over abstract control windows: the
// base window with its stored position, the edit line control, the check
// box, the drop-down list, the integer spinner with its spin button, the
// roll-up pane and the path edit. The windows themselves come from the
// installed CONTROL_FACTORY; the game installs none, so no control (and no
// editing element) is ever made there. Tests drive the models through a fake
// factory.

#include <functional>
#include <memory>

#include "base/types/type_info.h"
#include "base/types/win_edit_line.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

namespace OTI {

class BASE_WIN_ELEMENT;

struct WIN_RECT {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WIN_RECT&) const = default;
};

enum class CONTROL_KIND { LABEL, EDITOR, CHECK_BOX, DROP_DOWN, BUTTON, SPIN_BUTTON, HOLDER };

// One window of a control, with the requests the models make of it.
// Destroying the object closes the window.
class CONTROL_WINDOW {
public:
    virtual ~CONTROL_WINDOW() = default;
    // In the parent's client area.
    virtual WIN_RECT GetRect() const = 0;
    virtual void SetRect(const WIN_RECT& rect) = 0;
    virtual CONTROL_WINDOW* GetParent() const = 0;
    virtual void SetParent(CONTROL_WINDOW* parent) = 0;
    virtual int ChildCount() const = 0;
    virtual CONTROL_WINDOW* GetChild(int index) const = 0;
    virtual void SetText(const CORE::STRING& text) = 0;
    virtual void Redraw() {}
    // Check box.
    virtual void SetCheck(bool) {}
    virtual bool GetCheck() const { return false; }
    // Drop-down list.
    virtual void ResetContent() {}
    virtual void AddString(const CORE::STRING&) {}
    virtual void SetCurSel(int) {}
    virtual int GetCurSel() const { return -1; }
};

class CONTROL_FACTORY {
public:
    virtual ~CONTROL_FACTORY() = default;
    // A window of the kind inside parent (null: top level); null when none
    // can be made.
    virtual std::unique_ptr<CONTROL_WINDOW> Create(CONTROL_KIND kind, CONTROL_WINDOW* parent,
                                                   const WIN_RECT& rect, const CORE::STRING& text) = 0;
};

// The installed factory (not owned); null: none, as in the game.
CONTROL_FACTORY* GetControlFactory();
void SetControlFactory(CONTROL_FACTORY* factory);

inline CONTROL_WINDOW* ToWindow(WINDOW_HANDLE handle) {
    return static_cast<CONTROL_WINDOW*>(handle);
}

// The window wrapper every control is built on.
class BASE_WIN {
public:
    // Told of a change (the change notification the parent receives).
    using CHANGE_LISTENER = std::function<void(BASE_WIN& source)>;

    BASE_WIN() = default;
    BASE_WIN(const BASE_WIN&) = delete;
    BASE_WIN& operator=(const BASE_WIN&) = delete;
    // Stores a named window's position, then closes its windows.
    virtual ~BASE_WIN();

    // A window of the kind; a non-empty name replaces x, width, y and height
    // by the stored values (the given ones are the defaults). False without
    // a window.
    bool Create(CONTROL_KIND kind, CONTROL_WINDOW* parent, int x, int y, int width, int height,
                const CORE::STRING& name = CORE::STRING());
    // The label, 14 pixels high.
    bool CreateLabel(const CORE::STRING& text, CONTROL_WINDOW* parent, int x, int y, int width);

    virtual void OnChildChanged() {}
    // The window becomes its current width plus delta.
    virtual void Widen(int delta);
    // The label goes to x and the window keeps its distance from it.
    virtual void MoveX(int x);

    // The window was moved or sized: a named window records its rectangle.
    void OnMovedOrSized();
    // The window is being destroyed: a named window stores its rectangle.
    void OnDestroy();

    void SetChangeListener(CHANGE_LISTENER listener) { listener_ = std::move(listener); }
    void NotifyParent();

    CONTROL_WINDOW* Window() const { return window_.get(); }
    CONTROL_WINDOW* Label() const { return label_.get(); }
    int GetWidth() const { return width_; }

protected:
    std::unique_ptr<CONTROL_WINDOW> window_;
    std::unique_ptr<CONTROL_WINDOW> label_;

private:
    CORE::STRING name_;
    WIN_RECT rect_;
    int width_ = 0;
    CHANGE_LISTENER listener_;
};

// An edit line bound to a string: every change stores the text at once.
class WinEdit : public BASE_WIN {
public:
    bool Create(const CORE::STRING& label, CORE::STRING* value, CONTROL_WINDOW* parent, int labelWidth, int x,
                int y, int rowWidth);
    void Bind(CORE::STRING* value);
    void Widen(int delta) override;
    // Runs an event of the edit line and stores the text when it changed.
    template <class EVENT>
    int Edit(EVENT event) {
        const int answer = event(line_);
        if (answer == WinEditLine::kChanged)
            OnChanged();
        return answer;
    }
    WinEditLine& EditLine() { return line_; }

private:
    void OnChanged();

    WinEditLine line_;
    CORE::STRING* value_ = nullptr;
};

// A check box bound to an integer flag.
class WinBool : public BASE_WIN {
public:
    bool Create(const CORE::STRING& label, int* value, CONTROL_WINDOW* parent, int labelWidth, int x, int y,
                int rowWidth);
    void Bind(int* value);
    // The box was clicked, focused or left: flag := checked.
    void OnCommand();
    void Widen(int) override {}
    CONTROL_WINDOW* CheckBox() const { return box_.get(); }

private:
    std::unique_ptr<CONTROL_WINDOW> box_;
    int* value_ = nullptr;
};

// A drop-down list whose selection the owning element applies.
class WinEnum : public BASE_WIN {
public:
    bool Create(const CORE::STRING& label, BASE_WIN_ELEMENT* owner, CONTROL_WINDOW* parent, int labelWidth,
                int x, int y, int rowWidth);
    // The user picked another row.
    void OnSelectionChange();
    void Widen(int delta) override;
    CONTROL_WINDOW* List() const { return list_.get(); }

private:
    std::unique_ptr<CONTROL_WINDOW> list_;
    BASE_WIN_ELEMENT* owner_ = nullptr;
};

class WinSpiner;

// The spin button beside a spinner: steps on click and repeat, drags by the
// pointer's vertical distance, resets on a right click.
class SpinButton {
public:
    enum STATE { NONE = 0, UP = 1, DOWN = 2, DRAG = 3 };
    static constexpr int kFirstDelay = 300;
    static constexpr int kRepeat = 50;

    explicit SpinButton(WinSpiner& target) : target_(target) {}
    // y inside the button: the upper 8 pixels step up.
    void OnLeftButtonDown(int y);
    void OnTimer();
    void OnMouseMove(int y, bool buttonHeld);
    void OnLeftButtonUp();
    void OnRightButtonUp();

    STATE GetState() const { return state_; }
    // The running timer's period in ms, 0 when stopped.
    int TimerPeriod() const { return timer_; }
    bool IsCaptured() const { return captured_; }

private:
    void Step();

    WinSpiner& target_;
    STATE state_ = NONE;
    int lastY_ = 0;
    int timer_ = 0;
    bool repeating_ = false;
    bool captured_ = false;
};

class WinSpiner : public BASE_WIN {
public:
    WinSpiner() : button_(*this) {}
    virtual void Increase(int n) = 0;
    virtual void Decrease(int n) = 0;
    virtual void Reset() = 0;
    virtual void Commit() = 0;
    void Widen(int delta) override;

    template <class EVENT>
    int Edit(EVENT event) {
        const int answer = event(line_);
        if (answer == WinEditLine::kChanged) {
            Commit();
            NotifyParent();
        }
        return answer;
    }
    WinEditLine& EditLine() { return line_; }
    SpinButton& Button() { return button_; }

protected:
    WinEditLine line_;
    SpinButton button_;
    std::unique_ptr<CONTROL_WINDOW> buttonWindow_;
};

// An integer spinner with limits, bound to an integer.
class WinSpinerInt : public WinSpiner {
public:
    bool Create(const CORE::STRING& label, CONTROL_WINDOW* parent, int labelWidth, int x, int y, int rowWidth,
                int* value, int upper, int lower);
    void Bind(int* value);
    // The text becomes the value limited to the range.
    void Show(int value);
    void Increase(int n) override;
    void Decrease(int n) override;
    void Reset() override;
    void Commit() override;

private:
    int Limit(long long value) const;
    long long TextValue() const;

    int upper_ = 0;
    int lower_ = 0;
    int* value_ = nullptr;
};

// A collapsible pane with a caption that holds a nested editor's window.
// Expanding moves the rows below it down by the held window's height + 3.
class WinRollUp : public BASE_WIN {
public:
    WinRollUp();
    ~WinRollUp() override;
    bool Create(const CORE::STRING& caption, CONTROL_WINDOW* parent, int x, int y, int rowWidth);
    // The held window moves into the inner holder, centred at its top.
    void AttachHolder(CONTROL_WINDOW* held);
    // A click on the title button.
    void Toggle();
    // The hit test: a changed held height lays out again.
    void CheckHeight();
    void Widen(int delta) override;
    bool IsExpanded() const { return expanded_; }
    CONTROL_WINDOW* Holder() const { return holder_.get(); }

private:
    void Layout();
    int HeldHeight() const;

    CORE::STRING caption_;
    std::unique_ptr<CONTROL_WINDOW> title_;
    std::unique_ptr<CONTROL_WINDOW> holder_;
    CONTROL_WINDOW* held_ = nullptr;
    bool expanded_ = false;
    int lastHeight_ = -1000;
    bool inLayout_ = false;
};

// An edit line with a Browse button, bound to a path string.
class WinPathEdit : public BASE_WIN {
public:
    bool Create(const CORE::STRING& label, CORE::STRING* value, CONTROL_WINDOW* parent, int labelWidth, int x,
                int y, int rowWidth);
    void Bind(CORE::STRING* value) { edit_.Bind(value); }
    void Widen(int delta) override;
    WinEdit& Edit() { return edit_; }

private:
    WinEdit edit_;
    std::unique_ptr<CONTROL_WINDOW> browse_;
};

// The shared base folder of the path edits' Browse: "./".
CORE::STRING GetBrowseFolder();

// Window positions of the named editor windows, in the settings store under
// "Software\Tiv\OxlinWindow\" + the program's file name, as "X_", "CX_",
// "Y_" and "CY_" + the name. Missing or unreadable values give the defaults.
CORE::STRING WindowPositionKey();
WIN_RECT LoadWindowPosition(const CORE::STRING& name, const WIN_RECT& defaults);
void StoreWindowPosition(const CORE::STRING& name, const WIN_RECT& rect);

}  // namespace OTI
