/*
 * Turns presses, mouse moves and keys into one normalised position, from which derived classes
 * place and draw the thumb. Screen points become slider-local through thumbFrame and go to the
 * abstract DragTo; OnChanged then reports the move, and its answer becomes the handler's. Points
 * are mapped against trackStart and trackEnd, so SetPlacement runs LayoutTrack after each new
 * size.
 */
#include "dialogs/controls/base_slider.h"

namespace UI {

BASE_SLIDER::BASE_SLIDER(int linked) : CONTROL(linked), thumbFrame(this) {
    thumbFrame.SetSize(7, 16);
    Reset();
}

void BASE_SLIDER::Reset() {
    step = 0.1;
    crawlerOffset = 0;
    SetNormalizedPosition(0.0);
    dragging = 0;
    grabOffset = 0;
}

void BASE_SLIDER::SetPlacement(int w, int h) {
    CONTROL::SetSize(w, h);
    LayoutTrack();
}

void BASE_SLIDER::Draw() {
    DrawPanel();
    PlaceCrawler();
    DrawCrawler();
}

void BASE_SLIDER::SetNormalizedPosition(double t) {
    position = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
}

void BASE_SLIDER::SetValue(double v) {
    const double span = GetMaximum() - GetMinimum();
    // An empty range gives 0 instead of dividing by zero. In a range of 20 to 60, the value 30
    // gives 10 / 40 = 0.25.
    SetNormalizedPosition(span == 0.0 ? 0.0 : (v - GetMinimum()) / span);
}

void BASE_SLIDER::DragToPoint(int x, int grab) {
    if (trackEnd == trackStart) {
        SetNormalizedPosition(0.0);
        return;
    }
    SetNormalizedPosition((static_cast<double>(x) - trackStart - grab) /
                          (static_cast<double>(trackEnd) - trackStart));
}

int BASE_SLIDER::OnPressChange(int state, int x, int y) {
    if (!state) {
        dragging = 0;
        grabOffset = 0;
        return 1;
    }
    const int lx = thumbFrame.ScreenToClientX(x);
    const int ly = thumbFrame.ScreenToClientY(y);
    if (thumbFrame.ContainsPoint(lx, ly)) {
        // With a track from 10 to 110 and position 0.25 the centre is 35. A press at 38 gives a
        // grab offset of 3, which DragToPoint takes off again: (38 - 10 - 3) / 100 is still 0.25,
        // so the thumb does not jump when grabbed.
        const int centre = static_cast<int>(trackStart + (trackEnd - trackStart) * position);
        BeginDrag(lx - centre, 0);
        return 1;
    }
    DragTo(lx, ly, 0);
    dragging = 1;
    grabOffset = 0;
    return OnChanged();
}

int BASE_SLIDER::OnMouseMove(int x, int y) {
    if (!dragging)
        return 1;
    DragTo(thumbFrame.ScreenToClientX(x), thumbFrame.ScreenToClientY(y), grabOffset);
    return OnChanged();
}

int BASE_SLIDER::OnKeyDown(int code, int isKey) {
    if (isKey) {
        bool known = true;
        double next = position;
        switch (code) {
            case 0x47:
            case 0xBF:
            case 0x51:
            case 0xC6:
                next = 0.0;
                break;
            case 0x48:
            case 0xC0:
            case 0x4D:
            case 0xC3:
                next = position + step;
                break;
            case 0x49:
            case 0xC1:
            case 0x4F:
            case 0xC4:
                next = 1.0;
                break;
            case 0x4B:
            case 0xC2:
            case 0x50:
            case 0xC5:
                next = position - step;
                break;
            default:
                known = false;
        }
        if (known) {
            // The clamp absorbs overshoot: 0.95 plus a step of 0.1 ends at 1.
            SetNormalizedPosition(next);
            if (OnChanged() == 0)
                return 0;
        }
    }
    return CONTROL::OnKeyDown(code, isKey);
}

}  // namespace UI
