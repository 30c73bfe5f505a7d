#pragma once

// SUB_CONTROL: a control placed relative to its owner control (its client
// coordinates add the left and top of every owner up the chain; without an
// owner they are screen units). And the base of the sliders the option
// pages build in code: a normalised position from 0 to 1, a track from
// start to end (units) along which a thumb frame moves, a key step.
// Pressing the thumb drags it; pressing beside it jumps there and drags;
// keys step, page or jump to the ends (no repeat). The slider templates
// place and draw the thumb and fill the abstract steps.

#include "dialogs/control.h"
#include "dialogs/value.h"

namespace UI {

template <class BASE>
class SUB_CONTROL : public BASE {
public:
    explicit SUB_CONTROL(CONTROL* owner) : BASE(0), owner_(owner) {
        if (owner != nullptr)
            this->parent = owner->parent;
    }

    CONTROL* GetOwnerControl() const override { return owner_; }
    int ClientToScreenX(int x) const override {
        return owner_ != nullptr ? owner_->ClientToScreenX(x + owner_->left) : x;
    }
    int ClientToScreenY(int y) const override {
        return owner_ != nullptr ? owner_->ClientToScreenY(y + owner_->top) : y;
    }
    int ScreenToClientX(int x) const override {
        return owner_ != nullptr ? owner_->ScreenToClientX(x) - owner_->left : x;
    }
    int ScreenToClientY(int y) const override {
        return owner_ != nullptr ? owner_->ScreenToClientY(y) - owner_->top : y;
    }

private:
    CONTROL* owner_;
};

class BASE_SLIDER : public CONTROL {
public:
    // With linked set, the slider joins the dialog being built.
    explicit BASE_SLIDER(int linked);

    void Draw() override;
    int OnPressChange(int state, int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int IsPressable() const override { return 1; }
    int IsTabStop() const override { return 1; }
    // Keys reach the slider before the dialog's hooks until it holds the focus.
    int WantsKeyboard() const override { return hasFocus == 0 ? 1 : 0; }
    int IsRepeatKey(int) const override { return 0; }

    // Any resize lays the track out again.
    void SetSize(int w, int h) override { SetPlacement(w, h); }
    // The size, then the track laid out again.
    virtual void SetPlacement(int w, int h);
    // Starts a drag with the press's offset from the thumb's centre line.
    virtual void BeginDrag(int grabOffset, int ignored) = 0;
    // The position for a slider-local point less the grab offset.
    virtual void DragTo(int x, int y, int grabOffset) = 0;
    // Moves the thumb frame to the position.
    virtual void PlaceCrawler() = 0;
    virtual double GetMinimum() const { return 0.0; }
    virtual double GetMaximum() const { return 1.0; }
    // Stored clamped into 0 .. 1; neither notifies nor redraws.
    virtual void SetNormalizedPosition(double t);
    // A value of the slider's range mapped into 0 .. 1.
    virtual void SetValue(double v);
    // The track's ends from the size.
    virtual void LayoutTrack() = 0;
    virtual void DrawPanel() = 0;
    virtual void DrawCrawler() = 0;

    // Step 0.1, no crawler offset, position 0, no drag.
    void Reset();
    // The position under a track point less the grab offset (0 on an empty track).
    void DragToPoint(int x, int grab);

    double position = 0.0;
    double step = 0.1;
    int trackStart = 0;
    int trackEnd = 0;
    int crawlerOffset = 0;
    int dragging = 0;
    int grabOffset = 0;
    // Read and written by the slider's owner only.
    VALUET<double> valueHolder;
    // The thumb's place and size (slider-local), for hit tests and drawing.
    SUB_CONTROL<CONTROL> thumbFrame;
};

}  // namespace UI
