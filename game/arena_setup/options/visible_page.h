#pragma once

// The visibility page of the arena options dialog: what map, map tags and
// radar show, the enemy pointer, highlighted airfields, the cockpit-only
// view, target brackets, the seven ranges and the seven plane-tag items.
// Every control shows one options-model value and writes it back at once.
// Included by arena_options.h after ARENA_OPTIONS.

#include <cstdint>

namespace UI {

class ARENA_OPTIONS::VISIBLE : public PAGE {
public:
    explicit VISIBLE(OPTIONS_MODEL& model);

    // Labels 1880 .. 1883: item index = MAP_TYPE (letter index in "nfea").
    static constexpr int kMapTypeTexts = 1880;

    class LABEL : public SUBDIALOGS<TEXT> {
    public:
        LABEL(int textId, int x, int y, int width);
    };
    class MAP_CHOICE : public SUBDIALOGS<COMBO_BOX_> {
    public:
        MAP_CHOICE(std::int32_t& value, int x, int y);
        void LoadValue() override;
        int OnSelChange(int index) override;

        std::int32_t& value;
    };
    class FLAG : public SUBDIALOGS<CHECK_BOX_> {
    public:
        FLAG(std::int32_t& value, int x, int y);
        void LoadValue() override;
        int OnCheckChanged(int state) override;

        std::int32_t& value;
    };
    // A range in metres; text without a number keeps it, and it stays at 0 or more.
    class RANGE : public SUBDIALOGS<METERS_EDIT> {
    public:
        RANGE(float& value, int y);
        void LoadValue() override;
        int OnChanged() override;

        float& value;
    };

    LABEL OnMapPrompt;
    MAP_CHOICE OnMap;
    LABEL TagsOnMapPrompt;
    MAP_CHOICE TagsOnMap;
    LABEL NearestOnMapPrompt;
    FLAG NearestOnMap;
    LABEL OnRadarPrompt;
    MAP_CHOICE OnRadar;
    LABEL RangesPrompt;
    LABEL FighterPlanePrompt;
    RANGE FighterPlane;
    LABEL BomberPlanePrompt;
    RANGE BomberPlane;
    LABEL TankPrompt;
    RANGE Tank;
    LABEL PlaneTagPrompt;
    RANGE PlaneTag;
    LABEL OtherTagPrompt;
    RANGE OtherTag;
    LABEL PadlockPrompt;
    RANGE Padlock;
    LABEL ChatPrompt;
    RANGE Chat;
    LABEL HighlightAirfieldsPrompt;
    FLAG HighlightAirfields;
    LABEL CockpitOnlyPrompt;
    FLAG CockpitOnly;
    LABEL TargetBracketsPrompt;
    FLAG TargetBrackets;
    LABEL ViewTagsPrompt;
    LABEL TeamPrompt;
    FLAG Team;
    LABEL PlaneTypePrompt;
    FLAG PlaneType;
    LABEL RankPrompt;
    FLAG Rank;
    LABEL SquadronPrompt;
    FLAG Squadron;
    LABEL PlayerPrompt;
    FLAG Player;
    LABEL AcesPrompt;
    FLAG Aces;
    LABEL DistancePrompt;
    FLAG Distance;
    SUBDIALOG_END End;
};

}  // namespace UI
