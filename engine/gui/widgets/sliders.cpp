/*
 * Turns dragging, arrow keys and text parameters into a slider position, and lets scrollers and
 * buttons act on a linked window. Position requests go through SetPosition, which stores them as
 * text; SetTextParameter then rounds, clamps and reports the change to the bound variables. The
 * scroller wraps this in a sync: it takes step and position from the linked window before drawing
 * and writes the position back if drawing moved it.
 */
#include "gui/widgets/sliders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/widgets/editable_text.h"
#include "gui/widgets/static_texts.h"
#include "input/console_input_handlers.h"
#include "input/peripherals.h"
#include "vfs/exceptions.h"

namespace GUI {

namespace {

// The highlight goes to the linked window when it takes the mouse.
void HighlightLinked(const GCPTR<UIWND>& linked) {
    if (linked->IsMouseControl()) {
        linked->highlighted = 1;
        linked->pressed = 0;
        linked->OnMouseEnter();
        linked->FireEvent("onMouseEnter", 1);
    }
}

// The focus, and the highlight, go to the linked window.
void MoveFocusTo(const GCPTR<UIWND>& linked) {
    // A linked window that takes no keyboard is replaced by an empty pointer, so the focus is
    // never asked to go to it.
    SetKeyboardFocus(linked->IsKeyboardControl() ? linked : GCPTR<UIWND>());
    HighlightLinked(linked);
}

// Leaves out untouched when the parameter is missing, so a default the caller put there survives.
// A text that is not a number reads as 0.
int HasNumber(const UIWND& window, const char* key, double& out) {
    CORE::STRING text;
    if (!GetParam(window.params, key, text, 0))
        return 0;
    out = std::atof(text.c_str());
    return 1;
}

}  // namespace

GCPTR<UIWND> FindLinkedWindow(const UIWND& control) {
    CORE::STRING path;
    GCPTR<UIWND> root = GetRoot();
    if (!root || !GetParam(control.params, "linkwindow", path, 0))
        return {};
    // Find reports an unresolved path by throwing; callers get an empty pointer instead and must
    // test it before use.
    try {
        return root->Find(path);
    } catch (const VFS::OpeningException&) {
        return {};
    }
}

// ---- slider ----

void UISlider::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (OfferToLooks(
            {{&frameLook, "Frame", ""}, {&frameSelectedLook, "FrameSelected", ""}, {&knobLook, "Slider", ""}},
            key, value))
        return;
    const double number = std::atof(value.c_str());
    if (key.CompareNoCase("SliderPosition") == 0) {
        // Adding half a step before truncating rounds to the nearest step: with step 0.25, 0.4
        // gives trunc(2.1) = 2 and so 0.5. Values outside the range are clamped afterwards.
        float v = step * std::trunc((step * 0.5f + static_cast<float>(number)) / step);
        v = std::clamp(v, 0.0f, 1.0f);
        const float old = position;
        position = v;
        // Writing only on a real change keeps the values that Draw reads back from the variables
        // from being written out again each time.
        if (std::fabs(position - old) >= 0.00001f)
            WriteBoundVariables(*this, "onSliderPositionChanged", CORE::STRING().Format("%6.4f", position));
    } else if (key.CompareNoCase("Step") == 0) {
        // Makes the step a whole fraction of the range: 0.3 gives N = 3 and a step of 1/3. A
        // number above 1 truncates to N = 0, whose infinite reciprocal is clamped to 1.
        const double n = std::trunc(1.0 / number);
        step = static_cast<float>(std::clamp(1.0 / n, 0.01, 1.0));
        // The negated test also catches NaN, which passes through clamp and would pass a plain
        // "less than" test too.
        if (!(step >= 0.01f))  // 1/0 and NaN
            step = 0.01f;
    } else if (key.CompareNoCase("SliderThickness") == 0) {
        // Staying below 1 keeps the divisor 1 - thickness in DrawSlider above zero.
        thickness = std::clamp(static_cast<float>(number), 0.01f, 0.99f);
    } else if (key.CompareNoCase("SliderType") == 0) {
        if (value.CompareNoCase("Horizontal") == 0)
            sliderType = 0;
        else if (value.CompareNoCase("Vertical") == 0)
            sliderType = 1;
    }
}

// The position field is not set here but when the text is applied, so it may end up rounded or
// clamped. Passing the same text again applies nothing.
void UISlider::SetPosition(float value) {
    StoreAndApply(*this, "SliderPosition", CORE::STRING().Format("%6.4f", value));
}

void UISlider::SetStep(float value) {
    StoreAndApply(*this, "Step", CORE::STRING().Format("%6.4f", value));
}

// Returns 1 when the key belongs to the slider's direction and 0 for other keys. Steps past either
// end are clamped when the position is applied.
int UISlider::OnChar(int code) {
    const int horizontal = sliderType == 0;
    if ((horizontal && code == kCodeLeft) || (!horizontal && code == kCodeDown))
        SetPosition(position - step);
    else if ((horizontal && code == kCodeRight) || (!horizontal && code == kCodeUp))
        SetPosition(position + step);  // vertical: the knob moves toward the bottom edge
    else
        return 0;
    return 1;
}

void UISlider::Draw(const MATRIX4& m, float opacity) {
    DrawSlider(m, opacity);
}

void UISlider::DrawSlider(const MATRIX4& m, float opacity) {
    // A drag starts on the highlighted control but then lasts until the button is released, even
    // when the pointer leaves the control.
    if (pressed && highlighted)
        dragging = 1;
    if (!(PERIPHERALS::g_MouseButtons & 1))
        dragging = 0;
    if (dragging) {
        VECTOR3 pointer{0, 0, 0};
        CONSOLE::GetMousePosition(pointer, 1);
        const VECTOR3 p = InverseTransformPoint(pointer, m);
        // Inverts the knob placement below, so the knob's centre follows the pointer: with
        // thickness 0.1, p.x = 0.9 gives 0.45 / 0.9 + 0.5 = 1, and p.x = -0.9 gives 0.
        if (sliderType == 0)
            SetPosition(p.x * 0.5f / (1 - thickness) + 0.5f);
        else
            SetPosition(0.5f - p.y * 0.5f / (1 - thickness));
    }
    // Read after the drag, which has already written its new position to these variables; the
    // values read here therefore do not undo it.
    ForBoundVariables(*this, "onSliderPositionChanged", [this](const CONSOLE::REGISTER_VARIABLE& entry) {
        SetPosition(static_cast<float>(std::atof(entry.GetValue().c_str())));
    });
    (highlighted ? frameSelectedLook : frameLook).Draw(m, opacity);
    // The knob travels only the part of the square it does not cover. With thickness 0.1 and
    // position 0.5, d is 0.45 and a horizontal knob spans x from -0.1 to 0.1.
    const float d = (1 - thickness) * position;
    MATRIX4 knob;
    if (sliderType == 0)
        MatrixMultiply(knob, RectSizeToMatrix(VECTOR3{2 * d - 1, 1, 0}, VECTOR3{2 * thickness, 2, 0}), m);
    else if (sliderType == 1)
        MatrixMultiply(knob, RectSizeToMatrix(VECTOR3{-1, 1 - 2 * d, 0}, VECTOR3{2, 2 * thickness, 0}), m);
    else
        return;
    knobLook.Draw(knob, opacity);
}

// ---- scroller ----

UIScroller::UIScroller(const MATRIX4& matrix, const CORE::STRING& name_, const WNDPARAMS& params_)
    : UISlider(matrix, name_, params_) {
    SetParam(params, "NoTabStop", any2(CORE::STRING()));
}

void UIScroller::Draw(const MATRIX4& m, float opacity) {
    GCPTR<UIWND> linked = FindLinkedWindow(*this);
    double range = 0;
    if (linked && HasNumber(*linked, "scroll_range", range)) {
        double scrollStep = 1.0;
        HasNumber(*linked, "scroll_step", scrollStep);
        // The step has to be set before the position, because the position is rounded to it. With
        // range 4 and scroll step 1 the step is 0.25, and scroll position 3 becomes 0.75.
        if (range > 0)
            SetStep(static_cast<float>(scrollStep / range));
        double scrollPosition = 0;
        // During a drag the linked position is not read, as it would pull the knob away from the
        // pointer.
        if (!dragging && HasNumber(*linked, "scroll_position", scrollPosition))
            SetPosition(static_cast<float>(scrollPosition * step));
    }
    // Taken after the sync, so only a move made inside DrawSlider is written back to the linked
    // window.
    const float old = position;
    DrawSlider(m, opacity);
    if (linked && position != old)
        StoreAndApply(*linked, "scroll_position", CORE::STRING().Format("%6.4f", range * position));
}

void UIScroller::OnClick() {
    if (GCPTR<UIWND> linked = FindLinkedWindow(*this))
        MoveFocusTo(linked);
}

// ---- scroll button ----

UIScrollBitmapButton::UIScrollBitmapButton(const MATRIX4& matrix, const CORE::STRING& name_,
                                           const WNDPARAMS& params_)
    : UIBitmapButton(matrix, name_, params_) {
    SetParam(params, "NoTabStop", any2(CORE::STRING()));
}

void UIScrollBitmapButton::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    // A negative "Step" makes the button scroll backwards: with a scroll step of 2, -1 gives a
    // delta of -2.
    if (key.CompareNoCase("Step") == 0)
        step = static_cast<float>(std::atof(value.c_str()));
    else
        OfferToLooks(key, value);
}

void UIScrollBitmapButton::OnClick() {
    GCPTR<UIWND> linked = FindLinkedWindow(*this);
    if (!linked)
        return;
    double delta = 1.0;
    if (HasNumber(*linked, "scroll_step", delta))
        delta *= step;  // without a scroll step the button's own step is not used
    double scrollPosition = 0;
    // A linked window without a scroll position is not scrolled, but it still receives the focus
    // below.
    if (HasNumber(*linked, "scroll_position", scrollPosition))
        StoreAndApply(*linked, "scroll_position", CORE::STRING().Format("%6.4f", scrollPosition + delta));
    MoveFocusTo(linked);
}

// ---- drop-down button ----

UIDropDownBitmapButton::UIDropDownBitmapButton(const MATRIX4& matrix, const CORE::STRING& name_,
                                               const WNDPARAMS& params_)
    : UIBitmapButton(matrix, name_, params_) {
    SetParam(params, "NoTabStop", any2(CORE::STRING()));
}

void UIDropDownBitmapButton::OnClick() {
    GCPTR<UIWND> linked = FindLinkedWindow(*this);
    if (!linked)
        return;
    // Plays a whole press and release on the linked window, each handler running before its event.
    linked->OnLButtonDown();
    linked->FireEvent("onLButton", 1);
    linked->pressed = 1;
    linked->OnLButtonUp();
    linked->FireEvent("onLButton", 0);
    // Tested again because the release handler or its event may have cleared the flag, which
    // cancels the click.
    if (linked->pressed)
        ClickSequence(*linked);
    linked->pressed = 0;
    HighlightLinked(linked);
}

}  // namespace GUI
