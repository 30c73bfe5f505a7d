#pragma once

// The wizard's advanced tab, UI::ADVAN_NA_DIALOG ("New_Arena2_dlg.txt"): the
// interface rules of the new arena (enemy map pointer, what radar, map and
// map tags show, airfield change, redout and blackout, cockpit-only view,
// highlighted airfields, target brackets, exit as a crash), the tournament
// (lives, ghosting), the plane tags and the two oxygen altitudes. Built
// afresh each visit from the edited definition; a value the tab cannot show
// (an altitude between entries, lives above 10) keeps its loaded value
// unless the player chooses.

#include "arena_setup/wizard/art_na_dialog.h"
#include "dialogs/controls/group_box.h"

namespace UI {

class ADVAN_NA_DIALOG : public ART_NA_DIALOG {
public:
    static constexpr int kUnlimitedText = 1522;
    static constexpr int kRedoutText = 1523;
    static constexpr int kBlackoutText = 1524;
    static constexpr int kMaxLives = 10;

    ADVAN_NA_DIALOG(std::string fileName, std::string sourceRow, std::unique_ptr<GAME_DEF> definition);

    void LoadGameDef(GAME_DEF* definition, int, int) override;
    void StoreGameDef(GAME_DEF* definition) override;

    // The display combos' order n, a, f, e: a MAP_TYPE outside 0..3 shows
    // as "a" (index 1); an index outside 0..3 answers -1.
    static int MapTypeToIndex(int mapType);
    static int IndexToMapType(int index);

    // An altitude box over its entries (altitudes in the shown unit).
    class OXYGEN_COMBO_BOX : public NA_COMBO_BOX {
    public:
        OXYGEN_COMBO_BOX(const char* controlName, ADVAN_NA_DIALOG& owner, int metricMinimum,
                         int metricMaximum, int imperialMinimum, int imperialMaximum);
        void FillAltitudes();
        // 0 without a list or a selection.
        int GetAltitude() const;
        void SelectAltitude(int altitude, int notify);
        // The loaded metres shown, kept until the player or a rule moves it.
        void LoadMetres(float metres);
        float StoredMetres() const;
        // The player chose this box's entry: the other box (above it for
        // side 1, below for -1) moves one step past it when they meet.
        void KeepApart(OXYGEN_COMBO_BOX& other, int side);

        ADVAN_NA_DIALOG& owner;
        int step;
        int minimum;
        int maximum;
        float keptMetres = 0.0f;
        bool kept = false;
    };
    class OXYGEN_WITHOUT_MASK_COMBO_BOX : public OXYGEN_COMBO_BOX {
    public:
        explicit OXYGEN_WITHOUT_MASK_COMBO_BOX(ADVAN_NA_DIALOG& owner);
        int OnSelChange(int element) override;
    };
    class OXYGEN_WITH_MASK_COMBO_BOX : public OXYGEN_COMBO_BOX {
    public:
        explicit OXYGEN_WITH_MASK_COMBO_BOX(ADVAN_NA_DIALOG& owner);
        int OnSelChange(int element) override;
    };
    class OXYGEN_AVAILABLE_CHECK_BOX : public NA_CHECK_BOX {
    public:
        explicit OXYGEN_AVAILABLE_CHECK_BOX(ADVAN_NA_DIALOG& owner)
            : NA_CHECK_BOX("OXYGEN_AVAILABLE_CHECK_BOX"), owner_(owner) {}
        int OnCheckChanged(int state) override;

    private:
        ADVAN_NA_DIALOG& owner_;
    };
    class TOURNAMENT_ACTIVE_CHECK_BOX : public NA_CHECK_BOX {
    public:
        explicit TOURNAMENT_ACTIVE_CHECK_BOX(ADVAN_NA_DIALOG& owner)
            : NA_CHECK_BOX("TOURNAMENT_ACTIVE_CHECK_BOX"), owner_(owner) {}
        int OnCheckChanged(int state) override;

    private:
        ADVAN_NA_DIALOG& owner_;
    };
    class TOURNAMENT_LIVES_COMBO_BOX : public NA_COMBO_BOX {
    public:
        TOURNAMENT_LIVES_COMBO_BOX() : NA_COMBO_BOX("TOURNAMENT_LIVES_COMBO_BOX") { FillLives(); }
        void FillLives();
        int OnSelChange(int) override {
            keptLives = -1;
            return 1;
        }

        // Lives the entries do not offer, kept unless the player chooses.
        int keptLives = -1;
    };
    using TOURNAMENT_GHOSTING_CHECK_BOX = NA_CHECK_BOX;

    NA_STATIC_TEXT enemyMapPointerHeader{"HEADER_ENEMY_MAP_POINTER"};
    NA_CHECK_BOX enemyMapPointerCheck{"ENEMY_MAP_POINTER_CHECK_BOX"};
    NA_STATIC_TEXT radarHeader{"HEADER_SHOW_ON_RADAR"};
    NA_COMBO_BOX radarCombo{"SHOW_ON_RADAR_COMBO_BOX"};
    NA_STATIC_TEXT changeAirfieldHeader{"HEADER_CHANGE_AIRFIELD_BY_TAB"};
    NA_CHECK_BOX changeAirfieldCheck{"CHANGE_AIRFIELD_BY_TAB_CHECK_BOX"};
    NA_STATIC_TEXT redoutHeader{"HEADER_REDOUT"};
    NA_CHECK_BOX redoutCheck{"REDOUT_CHECK_BOX"};
    NA_STATIC_TEXT blackoutHeader{"HEADER_BLACKOUT"};
    NA_CHECK_BOX blackoutCheck{"BLACKOUT_CHECK_BOX"};
    NA_STATIC_TEXT onlyCockpitHeader{"HEADER_ONLY_COCKPIT_VIEW"};
    NA_CHECK_BOX onlyCockpitCheck{"ONLY_COCKPIT_VIEW_CHECK_BOX"};
    NA_STATIC_TEXT highlightHeader{"HEADER_HIGHLIGHT_AIRFIELDS"};
    NA_CHECK_BOX highlightCheck{"HIGHLIGHT_AIRFIELDS_CHECK_BOX"};
    NA_STATIC_TEXT bracketsHeader{"HEADER_TARGET_BRACKETS"};
    NA_CHECK_BOX bracketsCheck{"TARGET_BRACKETS_CHECK_BOX"};
    NA_STATIC_TEXT mapHeader{"HEADER_SHOW_ON_MAP"};
    NA_COMBO_BOX mapCombo{"SHOW_ON_MAP_COMBO_BOX"};
    NA_STATIC_TEXT mapTagsHeader{"HEADER_SHOW_TAGS_ON_MAP"};
    NA_COMBO_BOX mapTagsCombo{"SHOW_TAGS_ON_MAP_COMBO_BOX"};
    NA_STATIC_TEXT exitAsCrashHeader{"HEADER_EXIT_AS_CRASH"};
    NA_CHECK_BOX exitAsCrashCheck{"EXIT_AS_CRASH_CHECK_BOX"};
    NA_STATIC_TEXT tournamentHeader{"HEADER_TOURNAMENT_ACTIVE"};
    NA_STATIC_TEXT livesHeader{"HEADER_TOURNAMENT_LIVES"};
    NA_STATIC_TEXT ghostingHeader{"HEADER_TOURNAMENT_GHOSTING"};
    GROUP_BOX tournamentGroup{"TOURNAMENT_GROUP_BOX"};
    TOURNAMENT_ACTIVE_CHECK_BOX tournamentCheck{*this};
    TOURNAMENT_LIVES_COMBO_BOX livesCombo;
    TOURNAMENT_GHOSTING_CHECK_BOX ghostingCheck{"TOURNAMENT_GHOSTING_CHECK_BOX"};
    NA_STATIC_TEXT tagNameHeader{"HEADER_PLANE_TAG_NAME"};
    NA_CHECK_BOX tagNameCheck{"PLANE_TAG_NAME_CHECK_BOX"};
    NA_STATIC_TEXT tagRankHeader{"HEADER_PLANE_TAG_RANK"};
    NA_CHECK_BOX tagRankCheck{"PLANE_TAG_RANK_CHECK_BOX"};
    NA_STATIC_TEXT tagDistanceHeader{"HEADER_PLANE_TAG_DISTANCE"};
    NA_CHECK_BOX tagDistanceCheck{"PLANE_TAG_DISTANCE_CHECK_BOX"};
    NA_STATIC_TEXT tagCountryHeader{"HEADER_PLANE_TAG_COUNTRY"};
    NA_CHECK_BOX tagCountryCheck{"PLANE_TAG_COUNTRY_CHECK_BOX"};
    NA_STATIC_TEXT tagSquadronHeader{"HEADER_PLANE_TAG_SQUADRON"};
    NA_CHECK_BOX tagSquadronCheck{"PLANE_TAG_SQUADRON_CHECK_BOX"};
    NA_STATIC_TEXT tagAcesHeader{"HEADER_PLANE_TAG_ACES"};
    NA_CHECK_BOX tagAcesCheck{"PLANE_TAG_ACES_CHECK_BOX"};
    NA_STATIC_TEXT tagPlaneTypeHeader{"HEADER_PLANE_TAG_PLANE_TYPE"};
    NA_CHECK_BOX tagPlaneTypeCheck{"PLANE_TAG_PLANE_TYPE_CHECK_BOX"};
    GROUP_BOX planeTagGroup{"PLANE_TAG_GROUP_BOX"};
    NA_STATIC_TEXT oxygenHeader{"HEADER_OXYGEN_AVAILABLE"};
    NA_STATIC_TEXT withoutMaskHeader{"HEADER_OXYGEN_WITHOUT_MASK"};
    NA_STATIC_TEXT withMaskHeader{"HEADER_OXYGEN_WITH_MASK"};
    NA_STATIC_TEXT withoutMaskUnit{"HEADER_METRIC_SYSTEM_OXYGEN_WITHOUT_MASK"};
    NA_STATIC_TEXT withMaskUnit{"HEADER_METRIC_SYSTEM_OXYGEN_WITH_MASK"};
    GROUP_BOX oxygenGroup{"OXYGEN_GROUP_BOX"};
    OXYGEN_AVAILABLE_CHECK_BOX oxygenCheck{*this};
    OXYGEN_WITHOUT_MASK_COMBO_BOX withoutMaskCombo{*this};
    OXYGEN_WITH_MASK_COMBO_BOX withMaskCombo{*this};

private:
    void SelectMapType(NA_COMBO_BOX& combo, int mapType);
    static void StoreMapType(const NA_COMBO_BOX& combo, std::int32_t& mapType);
};

}  // namespace UI
