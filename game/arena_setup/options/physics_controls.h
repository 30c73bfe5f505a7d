#pragma once

// The controls of the difficulty and limits pages: each shows one member of
// the edited realism set of the edited level, reads it again on every
// LoadValue (after a level change or set-defaults) and writes it as soon as
// the player changes the control. Included by arena_options.h.

#include <cstdint>
#include <initializer_list>

#include "arena_setup/options/option_controls.h"
#include "arena_setup/options/option_slider_scale.h"
#include "flight/data/realism_options.h"

namespace UI {

struct PHYS_CONTROLS {
    using FLAG_MEMBER = std::int32_t PLN_PHYS_OPTIONS::*;
    using FLOAT_MEMBER = float PLN_PHYS_OPTIONS::*;
    using SETTER = float (PLN_PHYS_OPTIONS::*)(float);

    static constexpr int kLabelHeight = 27;

    class LABEL : public SUBDIALOGS<ARENA_OPTION_CONTROLS::TEXT> {
    public:
        LABEL(int textId, int x, int y, int width);
    };
    class FLAG : public SUBDIALOGS<ARENA_OPTION_CONTROLS::CHECK_BOX_> {
    public:
        FLAG(FLAG_MEMBER member, int x, int y);
        void LoadValue() override;
        int OnCheckChanged(int state) override;

        FLAG_MEMBER member;
    };
    // The member shown as left + (right - left) x crawler plus offset; a
    // move passes the value less the offset through the member's setter.
    class SLIDER : public OPTION_SLIDER {
    public:
        SLIDER(FLOAT_MEMBER member, SETTER setter, SLIDER_ENDS ends, double offset = 0.0);
        void LoadValue() override;
        int OnChanged() override;

        FLOAT_MEMBER member;
        SETTER setter;
        double offset;
    };
    // A choice of the items textIds whose index is the member. One item
    // may be refused at the realistic level (appended greyed, not
    // selectable); a member naming it moves one item towards `toward`.
    class CHOICE : public SUBDIALOGS<ARENA_OPTION_CONTROLS::COMBO_BOX_> {
    public:
        static constexpr int kMaxItems = 4;
        struct ITEMS {
            std::initializer_list<int> textIds;
            int refusedAtRealistic;
            int toward;
        };
        CHOICE(FLAG_MEMBER member, ITEMS items, int x, int y, int width);
        void LoadValue() override;
        int OnSelChange(int index) override;

        FLAG_MEMBER member;
        int ids[kMaxItems] = {};
        int count = 0;
        int refused;
        int toward;
        int shown = 0;  // the item selected
    };
};

// The edited set (that of the edited level).
PLN_PHYS_OPTIONS& EditedPhysSet();
// The edited level is the realistic one.
bool EditingRealistic();

}  // namespace UI
