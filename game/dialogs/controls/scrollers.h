#pragma once

// The vertical scroll bar with its up and down buttons and its draggable
// crawler. Positions are integers in [minimum, maximum]; geometry is in
// client units. The buttons are registered with the dialog so that they
// take the mouse themselves (and step while held, each reaction time); the
// crawler is not: the scroller drags it. A drag keeps the crawler while
// the mouse stays within 30 units of it.

#include <cstdint>
#include <memory>

#include "dialogs/buttons.h"

namespace UI {

class SCROLLER;

class BUTTON_FOR_SCROLLER : public BUTTON_TEXTURED {
public:
    using BUTTON_TEXTURED::BUTTON_TEXTURED;
    ~BUTTON_FOR_SCROLLER() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    int ContainsPoint(int x, int y) const override;
    CONTROL* GetOwnerControl() const override;
    // Drawn only in its scroller's pass.
    void Process(int flag) override;
    int OnPressChange(int state, int x, int y) override;
    int OnIdle(int x, int y) override;
    // -1 for the up button, +1 for the down button.
    virtual int Direction() const = 0;

    int ownedByScroller = 0;
    SCROLLER* scroller = nullptr;
    std::uint32_t lastTime = 0;
    int reactionTime = 200;
};

class UP_BUTTON_FOR_SCROLLER : public BUTTON_FOR_SCROLLER {
public:
    using BUTTON_FOR_SCROLLER::BUTTON_FOR_SCROLLER;
    int Direction() const override { return -1; }
};

class DOWN_BUTTON_FOR_SCROLLER : public BUTTON_FOR_SCROLLER {
public:
    using BUTTON_FOR_SCROLLER::BUTTON_FOR_SCROLLER;
    int Direction() const override { return 1; }
};

// The default buttons draw a black arrow over the button.
class DEFAULT_UP_BUTTON_FOR_SCROLLER : public UP_BUTTON_FOR_SCROLLER {
public:
    explicit DEFAULT_UP_BUTTON_FOR_SCROLLER(int registerIt);
    void Draw() override;
};

class DEFAULT_DOWN_BUTTON_FOR_SCROLLER : public DOWN_BUTTON_FOR_SCROLLER {
public:
    explicit DEFAULT_DOWN_BUTTON_FOR_SCROLLER(int registerIt);
    void Draw() override;
};

// A crawler (of a scroller or a slider): placed by its owner, which also
// answers for its focus; while pressed it holds every point of the dialog.
class CRAWLER : public BUTTON_TEXTURED {
public:
    explicit CRAWLER(CONTROL* owner);
    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    int ContainsPoint(int x, int y) const override;
    CONTROL* GetOwnerControl() const override { return owner_; }
    // Pressed, enabled and its owner's root focused.
    bool Dragged() const;
    // The default crawlers' look while pressed and released.
    std::uint32_t pressedColour = 0;
    std::uint32_t releasedColour = 0;
    int OnPressChange(int state, int x, int y) override;

private:
    CONTROL* owner_;
};

class SCROLLER : public BORDERED_CONTROL {
public:
    explicit SCROLLER(int registerIt);
    explicit SCROLLER(const char* controlName);
    ~SCROLLER() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void SetVisible(int flag) override;
    void Enable(int flag) override;
    int ContainsPoint(int x, int y) const override;
    RECT GetFocusRect() const override;
    void Process(int flag) override;
    int IsPressable() const override { return 1; }
    int IsTabStop() const override { return 1; }

    virtual RECT GetCrawlerRect() const { return RECT{}; }
    // Attaches a button (an owned one it replaces is deleted, another detached).
    virtual void SetUpButton(BUTTON_FOR_SCROLLER* button) = 0;
    virtual void SetDownButton(BUTTON_FOR_SCROLLER* button) = 0;
    virtual int OnPositionChanged() { return 1; }
    virtual int OnRangeChanged() { return 1; }

    // Clamped into the range; with notify OnPositionChanged then OnChanged.
    int SetPosition(int position, int notify);
    int SetRange(int minimum, int maximum, int notify);
    // The crawler, replaced by a new plain one (owned).
    void ReplaceCrawler();
    // Ends a drag (the crawler and the buttons released).
    void StopDragging();
    // Drops the pointer to a button that goes away.
    void ForgetButton(BUTTON_FOR_SCROLLER* button);

    BUTTON_FOR_SCROLLER* upButton = nullptr;
    BUTTON_FOR_SCROLLER* downButton = nullptr;
    std::unique_ptr<CRAWLER> crawler;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int pageLength = 1;
    float crawlerWidthProportion = 1.0f;
    float crawlerHeightProportion = 0.2f;
    int dragging = 0;
    VALUET<int> valueHolder;

protected:
    void ReplaceButton(BUTTON_FOR_SCROLLER*& slot, BUTTON_FOR_SCROLLER* button);
    // Whether a new default button is the scroller's to delete.
    int ownsDefaultButtons = 1;

private:
    void Init();
};

class VERTICAL_SCROLLER : public SCROLLER {
public:
    explicit VERTICAL_SCROLLER(int registerIt);
    explicit VERTICAL_SCROLLER(const char* controlName);

    // The track: the rectangle less a square at each end and the border at the sides.
    RECT GetRect() const override;
    void MoveTo(int x, int y) override;
    void SetSize(int w, int h) override;
    void Draw() override;
    int OnMouseMove(int x, int y) override;
    int OnPressChange(int state, int x, int y) override;
    RECT GetCrawlerRect() const override;
    void SetUpButton(BUTTON_FOR_SCROLLER* button) override;
    void SetDownButton(BUTTON_FOR_SCROLLER* button) override;

    virtual int GetCrawlerWidth() const;
    virtual int GetCrawlerHeight() const;
    // Units per position step (0 for an empty range).
    virtual float GetStep() const;
    // The crawler's centre for a position, and the position for a y.
    int CentreOf(int p) const;
    int PositionForY(int y) const;

    int dragY = 0;
    int grabOffset = 0;

private:
    void PlaceButtons();
    void MakeDefaultButtons();
};

}  // namespace UI
