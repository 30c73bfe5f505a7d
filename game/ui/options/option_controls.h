#pragma once

// The option control kinds of the preferences dialogs and their looks: the
// label, the combo box, the check box, the push button with its key plates
// chosen by size, the sliders (a value from 0 to 1 shown beside them, the
// discrete one in levels with words at both ends) and the list box. The
// preferences dialog derives from PREF_OPTION_CONTROLS, so they are named
// as its nested classes (PREF_MN_DIALOG::TEXT, ...); each page wraps them
// in SUBDIALOGS<T>.

#include <cstdint>

#include "core/text/strings.h"
#include "dialogs/buttons.h"
#include "dialogs/controls/check_boxes.h"
#include "dialogs/static_text.h"
#include "dialogs/texture_desc.h"
#include "dialogs/value.h"
#include "ui/options/slider_templates.h"
#include "ui/widgets/hq_controls.h"

namespace UI {

// The key plates of the preferences buttons, by the button's size.
enum class KEY_SKIN { SMALL, MEDIUM, WIDE, TALL };
struct KEY_SKIN_FILES {
    const char* normal;
    const char* highlight;
    const char* disabled;
};
// Tall from 48 units high; else small below 140 wide, medium below 270, wide.
KEY_SKIN KeySkinForSize(int width, int height);
const KEY_SKIN_FILES& KeySkinFiles(KEY_SKIN skin);

// The combo boxes' look in the dialog being built: the arena's game parts,
// or the toolkit's plain drop button and list of the lobby.
enum class OPTION_LOOK { ARENA, LOBBY };
void SetOptionLook(OPTION_LOOK look);
OPTION_LOOK OptionLook();

// Game texts of the discrete sliders' ends.
constexpr int kDiscreteLowText = 2193;
constexpr int kDiscreteHighText = 2194;

struct PREF_OPTION_CONTROLS {
    class TEXT;
    class COMBO_BOX_;
    class CHECK_BOX_;
    class BUTTON_;
    class HORIZONTAL_SLIDER_;
    class NARROW_SLIDER;
    class HORIZONTAL_DISCRETE_SLIDER_;
    class LIST_BOX_;
};

// A label; text colour 16 while disabled.
class PREF_OPTION_CONTROLS::TEXT : public STATIC_TEXT {
public:
    TEXT() : STATIC_TEXT(1) {}
    int GetTextColorNumber() const override { return enabled != 0 ? textColour : 16; }
    // Sets the text when not null; answers a copy of the current one.
    CORE::STRING SetCaption(const char* caption);
};

// Darkened while disabled; on losing the focus AfterKillFocus runs too. In
// the lobby look it has the toolkit's parts and colours.
class PREF_OPTION_CONTROLS::COMBO_BOX_ : public MN_COMBO_BOX {
public:
    COMBO_BOX_();
    void Draw() override;
    void Enable(int flag) override;
    int OnKillFocus() override;
    virtual int AfterKillFocus() { return 1; }

    int plainLook = 0;
};

// 20 x 20 on a light plate, two units below the row; writes its state to a
// bound int when one is bound.
class PREF_OPTION_CONTROLS::CHECK_BOX_ : public CHECK_BOX {
public:
    CHECK_BOX_();
    void Draw() override;
    void MoveTo(int x, int y) override;
    int OnChanged() override;

    std::int32_t* bound = nullptr;
};

// An up-reaction button whose key plate is chosen by its size at the first draw.
class PREF_OPTION_CONTROLS::BUTTON_ : public BUTTON_UP_REACTION {
public:
    BUTTON_();
    void Draw() override;
    int OnMouseEnter(int x, int y) override;
    int OnMouseLeave(int x, int y) override;
    // The plates for the current size, once.
    void ApplySkin();
    // The plate and text colour of the current state.
    TEXTURE_DESC& StateTexture();
    int StateTextColour() const;

    TEXTURE_DESC normalTexture;
    TEXTURE_DESC highlightTexture;
    TEXTURE_DESC disabledTexture;
    int skinLoaded = 0;
    int hover = 0;
};

// The continuous look: the slider's value (minimum + position x (maximum -
// minimum)) printed with its format 10 units right of it and 10 below its
// top, in colour 16 while disabled; no format, no text.
class PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_
    : public HORIZONTAL_SLIDER_TEMPLATE<HORIZONTAL_SLIDER_PANEL, SLIDER_CRAWLER> {
public:
    HORIZONTAL_SLIDER_() : HORIZONTAL_SLIDER_TEMPLATE(1) {}

    void Draw() override;
    virtual int ShowValueText() const { return 1; }
    // The text drawn beside the slider, formatted into out (no heap use:
    // it is drawn every frame).
    using VALUE_TEXT = char[64];
    const char* FormatValueText(VALUE_TEXT& out) const;
    CORE::STRING ValueText() const;

    double GetPosition() const { return position; }
    void SetPosition(double p) { SetNormalizedPosition(p); }
    double GetValue() const { return GetMinimum() + position * (GetMaximum() - GetMinimum()); }

    const char* format = "%.2f";
};

// The controls page's slider: its rectangle 5 units narrower at the top and bottom.
class PREF_OPTION_CONTROLS::NARROW_SLIDER : public HORIZONTAL_SLIDER_ {
public:
    RECT GetRect() const override;
};

// The discrete look: steps of `step` from 0 to 1 with a mark under each; the
// text beside it shows text 2193 at the lowest step, 2194 at the highest and
// the step + NumberBase between (every step numbered without end words).
class PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_
    : public HORIZONTAL_DISCRETE_SLIDER_TEMPLATE<HORIZONTAL_SLIDER_PANEL, SLIDER_MARK, SLIDER_CRAWLER> {
public:
    HORIZONTAL_DISCRETE_SLIDER_() : HORIZONTAL_DISCRETE_SLIDER_TEMPLATE(1) {}

    void Draw() override;
    virtual int UseEndWords() const { return 1; }
    virtual int NumberBase() const { return 1; }
    // The text drawn beside the slider: an end word, or the step formatted into out.
    using VALUE_TEXT = char[32];
    const char* FormatValueText(VALUE_TEXT& out) const;
    CORE::STRING ValueText() const;

    double GetPosition() const { return position; }
    void SetPosition(double p) { SetNormalizedPosition(p); }
    // 1/N for N steps; anything outside (0, 1] makes a single step.
    void SetStep(double notch) { step = notch > 0.0 && notch <= 1.0 ? notch : 1.0; }
    int Level() const { return StepIndex(); }
    void SetLevel(int level) { SetNormalizedPosition(level * step); }
};

// The arena's formatted list; made with its rows (the keys list: 5 of 27
// units) it fits the game scroller, then the arena's transparent one.
class PREF_OPTION_CONTROLS::LIST_BOX_ : public MN_LIST_BOX_FORMATTED {
public:
    LIST_BOX_() : MN_LIST_BOX_FORMATTED("") {}
    LIST_BOX_(int rows, int rowHeight, int registerIt) : MN_LIST_BOX_FORMATTED(rows, rowHeight, registerIt) {}
};

// The game's list scroller with its arrows on a transparent background.
class MN_VERTICAL_SCROLLER_FOR_LIST_BOX : public VEX_VERTICAL_SCROLLER_FOR_LIST_BOX {
public:
    MN_VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int registerIt)
        : VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(owned, registerIt) {
        colour = 0;
    }
};

}  // namespace UI
