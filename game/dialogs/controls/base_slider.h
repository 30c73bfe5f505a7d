#pragma once

// SUB_CONTROL: a control placed relative to its owner control (its client
// coordinates add the left and top of every owner up the chain). And the
// base of the sliders the option pages build in code: a value from 0 to 1,
// a track from start to end (units) along which an embedded crawler moves,
// a key step. Pressing the crawler drags it; pressing beside it jumps
// there and drags; keys step, page or jump to the ends (no repeat). The
// concrete sliders place and draw the crawler and fill the abstract steps.

#include "dialogs/control.h"
#include "dialogs/value.h"

namespace UI {

template <class BASE>
class SUB_CONTROL : public BASE {
public:
    explicit SUB_CONTROL(CONTROL* owner) : BASE(0), owner_(owner) { this->parent = owner->parent; }

    CONTROL* GetOwnerControl() const override { return owner_; }
    int ClientToScreenX(int x) const override { return owner_->ClientToScreenX(x + owner_->left); }
    int ClientToScreenY(int y) const override { return owner_->ClientToScreenY(y + owner_->top); }
    int ScreenToClientX(int x) const override { return owner_->ScreenToClientX(x) - owner_->left; }
    int ScreenToClientY(int y) const override { return owner_->ScreenToClientY(y) - owner_->top; }

private:
    CONTROL* owner_;
};

class BASE_SLIDER : public CONTROL {
public:
    explicit BASE_SLIDER(int id);

    int OnPressChange(int state, int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int IsPressable() const override { return 1; }
    int IsTabStop() const override { return 1; }

    // Starts a drag with the press's offset from the crawler.
    virtual void BeginDrag(int dx, int dy) = 0;
    // The value for a point of the track (crawler client units).
    virtual void MoveToPoint(int x, int y, int grabOffset) = 0;
    virtual void PlaceCrawler() = 0;
    virtual double GetMinimum() const { return 0.0; }
    virtual double GetMaximum() const { return 1.0; }
    // Stored clamped into 0 .. 1.
    virtual void SetValue(double v);
    // A value of the user's range mapped into 0 .. 1.
    virtual void SetUserValue(double x);
    // Runs after the size changes.
    virtual void Layout() = 0;

    // Step 0.1, no cross offset, value 0, no drag.
    void Reset();
    // The value under a track point less the grab offset (0 on an empty track).
    void SetValueFromPoint(int p, int grab);

    double value = 0.0;
    double step = 0.1;
    int trackStart = 0;
    int trackEnd = 0;
    int crossOffset = 0;
    int dragging = 0;
    int grabOffset = 0;
    SUB_CONTROL<CONTROL> crawler;
    VALUET<double> valueHolder;
};

}  // namespace UI
