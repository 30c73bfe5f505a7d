#pragma once

// The game settings page of the arena options dialog: name, type, password,
// scoring, alliances, map, paratrooper, fuel and ordnance loads, oxygen and
// its heights, redout and blackout, start, collisions, exit as crash, the
// side-change delay, the bomber-gunner control and the gunners' skills.
// Most controls show an options-model value and write it back at once; the
// paratroopers, torpedoes, bomber-gunner control and gunner skills work on
// the current definition itself. Another map opens the terrain-change popup
// below the box. Included by arena_options.h after ARENA_OPTIONS.

#include <cstdint>
#include <vector>

#include "core/text/strings.h"

class GAME_DEF;

namespace UI {

class ARENA_OPTIONS::SETTINGS : public PAGE {
public:
    explicit SETTINGS(OPTIONS_MODEL& model);

    // A value of the current definition, or a spare one without a definition.
    static std::int32_t& Live(std::int32_t GAME_DEF::*member);

    class LABEL : public SUBDIALOGS<TEXT> {
    public:
        LABEL(const char* caption, int x, int y, int width, int alignment = 0);
        LABEL(int textId, int x, int y, int width, int alignment = 0);
    };
    class NAME : public SUBDIALOGS<TEXT> {
    public:
        explicit NAME(const CORE::STRING& name);
    };
    // Shown only: the box disables itself whenever it is enabled; its items
    // only while connected.
    class GAME_TYPE : public SUBDIALOGS<COMBO_BOX_> {
    public:
        explicit GAME_TYPE(std::int32_t& type);
        void LoadValue() override;
        int OnSelChange(int index) override;
        int OnIdle(int x, int y) override;

        std::int32_t& type;
    };
    // A check box; after a change the page's rule runs when one is given.
    class FLAG : public SUBDIALOGS<CHECK_BOX_> {
    public:
        using RULE = void (SETTINGS::*)();
        FLAG(std::int32_t& value, int x, int y, SETTINGS* page = nullptr, RULE rule = nullptr);
        void LoadValue() override;
        int OnCheckChanged(int state) override;

        std::int32_t& value;
        SETTINGS* rulePage;
        RULE rule;
    };
    // Can be unchecked, never checked again: disabled once unchecked.
    class PASSWORD : public SUBDIALOGS<CHECK_BOX_> {
    public:
        explicit PASSWORD(std::int32_t& hasPassword);
        void LoadValue() override;
        int OnCheckChanged(int state) override;

        std::int32_t& hasPassword;
    };
    // Camp names while connected; empty and disabled with its label offline.
    class ALLIANCES : public SUBDIALOGS<EDIT_BOX> {
    public:
        ALLIANCES(CORE::STRING& camps, LABEL& prompt);
        void LoadValue() override;
        int OnChanged() override;

        CORE::STRING& camps;
        LABEL& prompt;
    };
    // The described terrains by name; another terrain than the loaded one
    // opens the terrain-change popup below the box.
    class MAP : public SUBDIALOGS<COMBO_BOX_> {
    public:
        MAP(std::int32_t& terrain, std::int32_t allowChange);
        void LoadValue() override;
        int OnSelChange(int index) override;

        std::int32_t& terrain;
        std::int32_t allowChange;
        std::vector<int> terrains;
    };
    // A plain choice: the items shown, the box's enabled state untouched.
    class PLAIN_CHOICE : public SUBDIALOGS<COMBO_BOX_> {
    public:
        PLAIN_CHOICE(int x, int y);
        void Fill(const std::vector<CORE::STRING>& items, int index);
    };
    // Paratroopers, ammunition and rockets: 1, 2-5 loads or unlimited.
    class COUNT : public PLAIN_CHOICE {
    public:
        COUNT(std::int32_t& count, int y);
        void LoadValue() override;
        int OnSelChange(int index) override;

        std::int32_t& count;
    };
    // The fuel factor; a percent without an item gets an extra first item.
    class FUEL : public PLAIN_CHOICE {
    public:
        explicit FUEL(std::int32_t& percent);
        void LoadValue() override;
        int OnSelChange(int index) override;

        std::int32_t& percent;
        // The percent of the extra first item, -1 without one.
        int extraPercent = -1;
    };
    // A fuse type of 3 or more shows no item and is kept.
    class FUSE : public PLAIN_CHOICE {
    public:
        explicit FUSE(std::int32_t& fuseType);
        void LoadValue() override;
        int OnSelChange(int index) override;

        std::int32_t& fuseType;
    };
    // An oxygen height; the other one follows to keep lower <= upper.
    class HEIGHT : public SUBDIALOGS<METERS_EDIT> {
    public:
        HEIGHT(float& lowerHeight, float& upperHeight, bool lower, int y);
        void LoadValue() override;
        int OnChanged() override;

        float& lowerHeight;
        float& upperHeight;
        bool lower;
        HEIGHT* other = nullptr;
    };
    // Minutes 0-255; text without a number keeps the delay.
    class DELAY : public SUBDIALOGS<EDIT_BOX> {
    public:
        explicit DELAY(std::int32_t& minutes);
        void LoadValue() override;
        int OnChanged() override;

        std::int32_t& minutes;
    };
    // Never shown: disabled and hidden whenever filled.
    class HIDDEN_CHOICE : public SUBDIALOGS<COMBO_BOX_> {
    public:
        HIDDEN_CHOICE();
        void LoadValue() override;
    };
    // The bomber-gunner control 0-2, clamped and written back when filled.
    class CLUTCH : public SUBDIALOGS<COMBO_BOX_> {
    public:
        CLUTCH(std::int32_t& clutch, HIDDEN_CHOICE& follower);
        void LoadValue() override;
        int OnSelChange(int index) override;

        std::int32_t& clutch;
        HIDDEN_CHOICE& follower;
    };
    // Seven positions for the skills 0 to 6, end words at both ends.
    class GUNNER_SLIDER : public SUBDIALOGS<HORIZONTAL_DISCRETE_SLIDER_> {
    public:
        GUNNER_SLIDER(std::int32_t& skill, int y);
        int NumberBase() const override { return 0; }
        void LoadValue() override;
        int OnChanged() override;

        std::int32_t& skill;
    };

    // The enabling rules of the limits.
    void RocketsRule();
    void BombsRule();
    void TorpedoesRule();

    OPTIONS_MODEL& model;
    LABEL GameNamePrompt;
    NAME GameName;
    LABEL GameTypePrompt;
    GAME_TYPE GameType;
    LABEL PasswordPrompt;
    PASSWORD Password;
    LABEL ScorePrompt;
    FLAG Score;
    LABEL AlliancesPrompt;
    ALLIANCES Alliances;
    LABEL MapPrompt;
    MAP Map;
    LABEL ParaPrompt;
    COUNT Para;
    LABEL FuelPrompt;
    FUEL Fuel;
    LABEL AmmunitionPrompt;
    COUNT Ammunition;
    LABEL RocketsPrompt;
    LABEL RocketsFightersPrompt;
    FLAG FighterRockets;
    LABEL RocketsBombersPrompt;
    FLAG BomberRockets;
    LABEL RocketsTypePrompt;
    FUSE RocketsType;
    LABEL RocketsLimitPrompt;
    COUNT Rockets;
    LABEL BombsPrompt;
    LABEL BombsFightersPrompt;
    FLAG FighterBombs;
    LABEL BombsBombersPrompt;
    FLAG BomberBombs;
    LABEL BombsLimitPrompt;
    FLAG Bombs;
    LABEL TorpedoesPrompt;
    FLAG Torpedoes;
    LABEL TorpedoesLimitPrompt;
    FLAG TorpedoesLimit;
    LABEL OxygenPrompt;
    FLAG Oxygen;
    LABEL MaxHeight_Prompt;
    HEIGHT MaxHeight_;
    LABEL MaxHeightPrompt;
    HEIGHT MaxHeight;
    LABEL RedoutPrompt;
    FLAG Redout;
    LABEL BlackoutPrompt;
    FLAG Blackout;
    LABEL StartOnRunwayPrompt;
    FLAG StartOnRunway;
    LABEL GroundCollisionsPrompt;
    FLAG GroundCollisions;
    LABEL CountExitCrashPrompt;
    FLAG CountExitCrash;
    LABEL ChangeTeamPrompt;
    DELAY ChangeTeam;
    LABEL MinutesText;
    LABEL BomberGunnersManuallyAvPrompt;
    LABEL BomberGunnersManuallyAvPrompt_;
    CLUTCH BomberGunnersManuallyAv;
    HIDDEN_CHOICE BomberGunnersManually;
    LABEL GunnersPrompt;
    LABEL AAPrompt;
    GUNNER_SLIDER AA;
    LABEL FlakPrompt;
    GUNNER_SLIDER Flak;
    LABEL BomberGunnersPrompt;
    GUNNER_SLIDER BomberGunners;
    SUBDIALOG_END End;
};

}  // namespace UI
