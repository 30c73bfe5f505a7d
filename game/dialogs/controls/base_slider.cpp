#include "dialogs/controls/base_slider.h"

namespace UI {

BASE_SLIDER::BASE_SLIDER(int id) : CONTROL(1), crawler(this) {
    (void)id;
    Reset();
}

void BASE_SLIDER::Reset() {
    step = 0.1;
    crossOffset = 0;
    SetValue(0.0);
    dragging = 0;
    grabOffset = 0;
}

void BASE_SLIDER::SetValue(double v) {
    value = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
}

void BASE_SLIDER::SetUserValue(double x) {
    const double span = GetMaximum() - GetMinimum();
    SetValue(span == 0.0 ? 0.0 : (x - GetMinimum()) / span);
}

void BASE_SLIDER::SetValueFromPoint(int p, int grab) {
    if (trackEnd == trackStart) {
        SetValue(0.0);
        return;
    }
    SetValue((static_cast<double>(p) - trackStart - grab) / (static_cast<double>(trackEnd) - trackStart));
}

int BASE_SLIDER::OnPressChange(int state, int x, int y) {
    if (!state) {
        dragging = 0;
        grabOffset = 0;
        return 1;
    }
    const int cx = crawler.ScreenToClientX(x);
    const int cy = crawler.ScreenToClientY(y);
    if (crawler.ContainsPoint(cx, cy)) {
        const int c = static_cast<int>((trackEnd - trackStart) * value) + trackStart;
        BeginDrag(cx - c, cy - c);
        return 1;
    }
    MoveToPoint(cx, cy, 0);
    dragging = 1;
    grabOffset = 0;
    return OnChanged();
}

int BASE_SLIDER::OnMouseMove(int x, int y) {
    if (!dragging)
        return 1;
    MoveToPoint(crawler.ScreenToClientX(x), crawler.ScreenToClientY(y), grabOffset);
    return OnChanged();
}

int BASE_SLIDER::OnKeyDown(int code, int isKey) {
    if (isKey) {
        bool known = true;
        double next = value;
        switch (code) {
            case 71:
            case 191:
            case 81:
            case 198:
                next = 0.0;
                break;
            case 72:
            case 192:
            case 77:
            case 195:
                next = value + step;
                break;
            case 73:
            case 193:
            case 79:
            case 196:
                next = 1.0;
                break;
            case 75:
            case 194:
            case 80:
            case 197:
                next = value - step;
                break;
            default:
                known = false;
        }
        if (known) {
            SetValue(next);
            if (OnChanged() == 0)
                return 0;
        }
    }
    return CONTROL::OnKeyDown(code, isKey);
}

}  // namespace UI
