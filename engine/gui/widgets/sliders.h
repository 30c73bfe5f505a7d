#pragma once

// Value controls and the buttons that act on another window. The slider
// (looks "Frame", "FrameSelected", "Slider") has a position 0..1 in steps of
// 1/N, dragged by the mouse and moved by the arrow keys, bound both ways to
// the console variables its "onSliderPositionChanged" pattern names
// (commands matching it are never run). The scroller scrolls the window its
// "linkwindow" path names through that window's "scroll_range",
// "scroll_step" and "scroll_position"; the scroll button adds "Step" steps
// to that position; the drop-down button clicks the linked window. The three
// linked kinds carry "NoTabStop" and move the focus to the linked window.

#include "gui/widgets/bitmap_buttons.h"

namespace GUI {

class UISlider : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_SLIDER8"; }
    UIWND* Clone() const override { return new UISlider(*this); }
    int IsMouseControl() override { return 1; }
    int IsKeyboardControl() override { return 1; }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    // Only the frame and the knob; the rest stays.
    void ResetParameters() override {
        frameLook.Reset();
        knobLook.Reset();
    }
    void Draw(const MATRIX4& m, float opacity) override;
    // Horizontal: Left and Right; vertical: Up raises the position (the knob
    // goes toward the bottom edge), Down lowers it.
    int OnChar(int code) override;

    // Stores "%6.4f" of the value as "SliderPosition" / "Step" and applies it
    // when the stored text changed.
    void SetPosition(float value);
    void SetStep(float value);

    UIBitmapHolder frameLook;
    UIBitmapHolder frameSelectedLook;
    UIBitmapHolder knobLook;
    int sliderType = 1;  // 0 horizontal, 1 vertical
    // Set before any "Step", so a position given first rounds to 1/100.
    float step = 0.01f;
    float position = 0.5f;
    float thickness = 0.1f;
    int dragging = 0;

protected:
    void DrawSlider(const MATRIX4& m, float opacity);
};

class UIScroller : public UISlider {
public:
    UIScroller(const MATRIX4& matrix, const CORE::STRING& name, const WNDPARAMS& params);

    CORE::STRING GetTypeName() const override { return "GUI_SCROLLER8"; }
    UIWND* Clone() const override { return new UIScroller(*this); }
    int IsKeyboardControl() override { return 0; }
    void Draw(const MATRIX4& m, float opacity) override;
    void OnClick() override;
};

class UIScrollBitmapButton : public UIBitmapButton {
public:
    UIScrollBitmapButton(const MATRIX4& matrix, const CORE::STRING& name, const WNDPARAMS& params);

    CORE::STRING GetTypeName() const override { return "GUI_SCROLLBITMAPBUTTON8"; }
    UIWND* Clone() const override { return new UIScrollBitmapButton(*this); }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    void OnClick() override;

    float step = 1.0f;
};

class UIDropDownBitmapButton : public UIBitmapButton {
public:
    UIDropDownBitmapButton(const MATRIX4& matrix, const CORE::STRING& name, const WNDPARAMS& params);

    CORE::STRING GetTypeName() const override { return "GUI_DROPDOWNBITMAPBUTTON8"; }
    UIWND* Clone() const override { return new UIDropDownBitmapButton(*this); }
    // Clicks the linked window as the left button would.
    void OnClick() override;
};

// The window the control's "linkwindow" path names from the root, or empty
// when it has none or the path does not resolve.
GCPTR<UIWND> FindLinkedWindow(const UIWND& control);

}  // namespace GUI
