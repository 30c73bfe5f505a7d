#pragma once

// The sliders of description files: a slot (groove) along which a crawler
// moves over integer positions in [minimum, maximum], an optional scale of
// one tick per position, steps by key, page and wheel. The horizontal
// slider has its minimum at the left, the vertical one at the bottom.
// OnPositionSettled follows a final change (a click, a key, the wheel, the
// end of a drag), never the steps of a drag.

#include <cstdint>
#include <memory>

#include "dialogs/controls/scrollers.h"

namespace UI {

class SLIDER_BASE : public BORDERED_CONTROL {
public:
    SLIDER_BASE(int registerIt, bool vertical);
    SLIDER_BASE(const char* controlName, bool vertical);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void SetVisible(int flag) override;
    void Enable(int flag) override;
    void Draw() override;
    int OnWheelUp(int x, int y) override;
    int OnWheelDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int OnMouseMove(int x, int y) override;
    int OnPressChange(int state, int x, int y) override;
    int IsRepeatKey(int code) const override;
    RECT GetFocusRect() const override;
    int IsPressable() const override { return 1; }
    int IsTabStop() const override { return 1; }

    virtual void DrawScale();
    virtual RECT GetSlotRect() const;
    virtual RECT GetCrawlerRect() const;
    virtual int StepBack(int notify, int settle);
    virtual int StepForward(int notify, int settle);
    virtual int PageBack(int notify, int settle);
    virtual int PageForward(int notify, int settle);
    virtual int MoveToStart(int notify, int settle);
    virtual int MoveToEnd(int notify, int settle);
    virtual int OnPositionChanged() { return 1; }
    virtual int OnPositionSettled() { return 1; }
    virtual int OnRangeChanged() { return 1; }

    // Clamped; with notify OnPositionChanged then OnChanged, with settle
    // OnPositionSettled; 0 as soon as one answered 0.
    int SetPosition(int position, int notify, int settle);
    int SetRange(int minimum, int maximum, int notify);
    // Units per position (0 for an empty range).
    double GetStep() const;

    int slotWidth = 5;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int pageLength = 1;
    int drawScale = 0;
    std::uint32_t scaleColour = 0xFF000000u;
    std::unique_ptr<CRAWLER> crawler;
    int crawlerWidth = 15;
    int dragging = 0;
    int dragStart = 0;
    int dragCurrent = 0;
    int startPosition = 0;
    VALUET<int> valueHolder;

private:
    void Init();
    // Back is towards the left (top): a horizontal step back lowers the
    // position, a vertical one raises it.
    int Direction() const { return vertical_ ? -1 : 1; }
    int Coordinate(int x, int y) const { return vertical_ ? ScreenToClientY(y) : ScreenToClientX(x); }

    bool vertical_;
};

class SLIDER_HORIZONTAL : public SLIDER_BASE {
public:
    explicit SLIDER_HORIZONTAL(int registerIt) : SLIDER_BASE(registerIt, false) {}
    explicit SLIDER_HORIZONTAL(const char* controlName) : SLIDER_BASE(controlName, false) {}
};

class SLIDER_VERTICAL : public SLIDER_BASE {
public:
    explicit SLIDER_VERTICAL(int registerIt) : SLIDER_BASE(registerIt, true) {}
    explicit SLIDER_VERTICAL(const char* controlName) : SLIDER_BASE(controlName, true) {}
};

// A bar filled from its left in proportion to a position in [minimum, maximum].
class PROGRESS_BAR : public BORDERED_CONTROL {
public:
    explicit PROGRESS_BAR(int registerIt);
    explicit PROGRESS_BAR(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;

    // Both keep the position in the range.
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);

    int minimum = 0;
    int maximum = 1;
    int position = 0;
    std::uint32_t fillColour = 0xFF000000u;

private:
    void Init();
};

}  // namespace UI
