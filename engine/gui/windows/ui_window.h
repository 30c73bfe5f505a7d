#pragma once

// The engine's window base: counted windows in a tree, each placed in its
// parent by a matrix that maps its unit square (x and y from -1 to 1) into
// the parent's space. Windows react to input through virtual operations and
// run the console lines their descriptions attach to named events
// ("onLButtonClick", "onKeyboardFocus" ...).
//
// Four program-wide slots hold the root, the button window (the target of
// mouse button 0), the keyboard focus and the mouse capture; an input flag
// tells the console whether keys and characters go to the windows.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "gui/windows/window_params.h"

namespace GUI {

class UIWND : public REFERENCEABLE, public MATRIX4 {
public:
    UIWND(const MATRIX4& matrix, const CORE::STRING& name, const WNDPARAMS& params);
    UIWND(const UIWND& other) = default;
    ~UIWND() override;

    CORE::STRING GetName() const { return name; }

    // ---- class-specific ----
    // The factory name of the class ("GUI_STATICTEXT8" ...).
    virtual CORE::STRING GetTypeName() const = 0;
    // A copy of every field; the children are shared, not copied.
    virtual UIWND* Clone() const = 0;
    // The window under a point of the parent's space, or empty.
    virtual GCPTR<UIWND> HitTest(const VECTOR3& point);
    virtual int IsMouseControl() { return 0; }
    virtual int IsKeyboardControl() { return 0; }
    virtual void RemoveChild(int index) { children.Erase(index); }
    // Hands text values to SetTextParameter; other values are ignored.
    virtual void SetParameter(const CORE::STRING& name, const any2& value);
    virtual void SetTextParameter(const CORE::STRING&, const CORE::STRING&) {}
    virtual void ResetParameters() {}
    // ResetParameters, then SetParameter for every parameter in order.
    virtual void LoadProperties();
    virtual void Draw(const MATRIX4&, float) {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void SetMousePoint(const VECTOR3&) {}
    virtual void OnLButtonDown() {}
    virtual void OnLButtonUp() {}
    virtual void OnClick() {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnCaptureGained() {}
    virtual void OnCaptureLost() {}
    virtual int OnChar(int) { return 0; }
    virtual int OnKey(int, unsigned, int) { return 0; }
    virtual CORE::STRING GetButtonName() const { return "mouse0"; }

    // Runs the event's parameter text as a console line with state as its
    // key state; nothing when the window has no such parameter.
    void FireEvent(const CORE::STRING& eventName, int state);
    // Focus to this window when it takes the keyboard, else to nobody.
    void TakeFocus();
    void AddChild(const GCPTR<UIWND>& child) { children.Add(child); }
    // SetParameter with the window's folder as the current search folder.
    void SetParameterInFolder(const CORE::STRING& name, const any2& value);
    // LoadProperties with the window's folder as the current search folder.
    void ApplyParametersInFolder();

    // The window at a path from this one: "" and "." are this window, "/"
    // starts at the root, ".." goes up, other steps name children (the last
    // of equal names wins). VFS::OpeningException when a step is missing.
    GCPTR<UIWND> Find(const CORE::STRING& path);
    // The path of a descendant from this window (beginning with this
    // window's name), or "" when target is not below it.
    CORE::STRING GetPathOf(const UIWND* target) const;

    // Highlight on (1) or off (0): OnMouseEnter or OnMouseLeave, then "onMouseEnter".
    void SetHighlight(int on);

    int visible = 0;
    int highlighted = 0;
    int pressed = 0;
    int hasFocus = 0;
    int hasCapture = 0;
    WNDPARAMS params;
    CORE::ARRAY<GCPTR<UIWND>> children;
    CORE::STRING name;
    int uniqueId = 0;
    MATRIX4 spareMatrix = MATRIX4::Identity;
    double spareDouble = 1000000.0;
    float spareFloat = 1.0f;
    CORE::STRING folder;

private:
    GCPTR<UIWND> FindStep(const CORE::STRING& head, const CORE::STRING& tail, const CORE::STRING& path);
};

// ---- the slots ----
GCPTR<UIWND> GetRoot();
GCPTR<UIWND> GetButtonWindow();
GCPTR<UIWND> GetKeyboardFocus();
GCPTR<UIWND> GetMouseCapture();
// Hosting setters: the window system itself never fills these two slots.
void SetRoot(const GCPTR<UIWND>& window);
void SetButtonWindow(const GCPTR<UIWND>& window);
// Focus and capture changes: the old holder loses it (flag, OnKillFocus or
// OnCaptureLost, event state 0) while it is still in the slot, then the new
// one gains it (flag, OnSetFocus or OnCaptureGained, event state 1). Giving
// it to the window that has it does nothing.
void SetKeyboardFocus(const GCPTR<UIWND>& window);
void ClearKeyboardFocus();
void SetMouseCapture(const GCPTR<UIWND>& window);
int IsInputActive();
void SetInputActive(int active);

// ---- input, as the console hands it on ----
// Mouse button 0 (key 224) goes to the button window when there is one
// (press and release, with the click after a press); other keys to the
// focused window's OnKey. Non-zero when taken.
int RouteKey(int key, int released, unsigned modifiers);
// "onChar <code>" and OnChar of the focused window; 0 without one.
int RouteChar(int character);
// Focus, selection in the top dialog, OnClick and "onLButtonClick".
void ClickSequence(UIWND& window);

// ---- geometry ----
// The point (row vector, w = 1) times m, and times the inverse of m.
VECTOR3 TransformPoint(const VECTOR3& p, const MATRIX4& m);
VECTOR3 InverseTransformPoint(const VECTOR3& p, const MATRIX4& m);
// The matrix that maps the unit square onto the rectangle between two
// corners (topLeft has the larger y).
MATRIX4 RectToMatrix(const VECTOR3& topLeft, const VECTOR3& bottomRight);
MATRIX4 RectSizeToMatrix(const VECTOR3& topLeft, const VECTOR3& size);
// 1 when every element differs by strictly less than tolerance.
int MatrixNearlyEquals(const MATRIX4& a, const MATRIX4& b, float tolerance);

}  // namespace GUI
