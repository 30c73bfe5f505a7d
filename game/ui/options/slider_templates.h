#pragma once

// The slider family of the option pages over the toolkit's BASE_SLIDER:
// the parts (the grooved track panel, the shadowed thumb, the step mark) and
// the templates that combine a track panel and a thumb class with the
// horizontal geometry, the discrete one adding a mark under every step and
// snapping to the nearest step when the pointer leaves, the left button
// goes up or the focus goes. The parts are free-standing members placed
// relative to the slider; the slider draws them and routes nothing to them.

#include <cstdint>

#include "dialogs/controls/base_slider.h"

namespace UI {

// The groove: a light band two screen pixels high under a black one-pixel
// line, from 5 units right of the left edge to 3 left of the right edge,
// at half height.
class HORIZONTAL_SLIDER_PANEL : public CONTROL {
public:
    explicit HORIZONTAL_SLIDER_PANEL(int linked) : CONTROL(linked) {}
    void Draw() override;
};

// The thumb: light grey (or its texture) over a shadow offset by a unit.
class SLIDER_CRAWLER : public CONTROL {
public:
    explicit SLIDER_CRAWLER(int linked) : CONTROL(linked) { colour = 0xFFC8C8C8u; }
    void Draw() override;
    virtual void DrawShadow();

    std::uint32_t shadowColour = 0x7F000000u;
};

// A step mark; the toolkit's plain drawing.
class SLIDER_MARK : public CONTROL {
public:
    explicit SLIDER_MARK(int linked) : CONTROL(linked) {}
};

template <class P, class C>
class BASE_SLIDER_TEMPLATE : public BASE_SLIDER {
public:
    explicit BASE_SLIDER_TEMPLATE(int linked) : BASE_SLIDER(linked), panel(this), crawler(this) {
        panel.MoveTo(0, 0);
    }

    void DrawPanel() override {
        panel.SetSize(right - left + 1, bottom - top + 1);
        panel.Draw();
    }
    void DrawCrawler() override {
        crawler.SetRect(RECT{thumbFrame.left, thumbFrame.top, thumbFrame.right, thumbFrame.bottom});
        crawler.Draw();
    }

    SUB_CONTROL<P> panel;
    SUB_CONTROL<C> crawler;
};

template <class P, class C>
class HORIZONTAL_SLIDER_TEMPLATE : public BASE_SLIDER_TEMPLATE<P, C> {
public:
    explicit HORIZONTAL_SLIDER_TEMPLATE(int linked) : BASE_SLIDER_TEMPLATE<P, C>(linked) {
        HORIZONTAL_SLIDER_TEMPLATE::SetPlacement(100, 16);
        this->thumbFrame.SetSize(7, 16);
        HORIZONTAL_SLIDER_TEMPLATE::LayoutTrack();
    }

    void BeginDrag(int grab, int) override {
        this->dragging = 1;
        this->grabOffset = grab;
    }
    void DragTo(int x, int, int grab) override { this->DragToPoint(x, grab); }
    void PlaceCrawler() override {
        const int halfThumb = ThumbWidth() / 2;
        const int x = static_cast<int>(this->trackStart +
                                       (this->trackEnd - this->trackStart) * this->position - halfThumb);
        const int h = this->bottom - this->top + 1;
        const int th = this->thumbFrame.bottom - this->thumbFrame.top + 1;
        this->thumbFrame.MoveTo(x, (h - th) / 2 + this->crawlerOffset);
    }
    // The thumb's centre runs from half a thumb and 3 units in from each end.
    void LayoutTrack() override {
        const int halfThumb = ThumbWidth() / 2;
        this->trackStart = halfThumb + 3;
        this->trackEnd = (this->right - this->left + 1) - halfThumb - 3;
    }

private:
    int ThumbWidth() const { return this->thumbFrame.right - this->thumbFrame.left + 1; }
};

template <class P, class M, class C>
class HORIZONTAL_DISCRETE_SLIDER_TEMPLATE : public HORIZONTAL_SLIDER_TEMPLATE<P, C> {
public:
    explicit HORIZONTAL_DISCRETE_SLIDER_TEMPLATE(int linked)
        : HORIZONTAL_SLIDER_TEMPLATE<P, C>(linked), mark(this) {
        mark.SetSize(3, 3);
        mark.colour = 0xFF000000u;
    }

    int OnMouseLeave(int, int) override { return Snap(); }
    int OnLeftButtonUp(int, int) override { return Snap(); }
    int OnKillFocus() override { return Snap(); }
    void DrawPanel() override {
        HORIZONTAL_SLIDER_TEMPLATE<P, C>::DrawPanel();
        const int steps = StepCount();
        for (int i = 0; i <= steps; ++i) DrawMark(i);
    }
    // The mark of step i under the groove.
    virtual void DrawMark(int i) {
        const int x = static_cast<int>((this->trackEnd - this->trackStart) * this->step * i) -
                      (mark.right - mark.left + 1) / 2 + this->trackStart;
        const int y = (this->bottom - this->top + 1) / 2 + markOffset + this->crawlerOffset + 1;
        mark.MoveTo(x, y);
        mark.Draw();
    }

    // The highest step index.
    int StepCount() const { return static_cast<int>(1.0 / this->step + 0.001); }
    // The step the position stands for; rounds up only from a fraction of 0.6.
    int StepIndex() const { return static_cast<int>(this->position / this->step + 0.4); }
    // The position moved onto its step; nobody is told.
    int Snap() {
        this->SetNormalizedPosition(StepIndex() * this->step);
        return 1;
    }

    SUB_CONTROL<M> mark;
    int markOffset = 10;
};

}  // namespace UI
