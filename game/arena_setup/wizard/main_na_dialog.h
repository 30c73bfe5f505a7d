/*
 * Declares the tab's window together with the controls that report back to it. A control whose
 * change concerns the dialog keeps a reference to it: the notifying combo boxes call a handler
 * fixed at compile time, while the terrain box, the password check box and the camp rows have
 * overrides of their own. These controls are members that hold *this, so a dialog must stay where
 * it was built: a copied control would still refer to the first dialog. What has to outlive the
 * tab is kept outside it, in RememberedSelections.
 */
#pragma once

// The wizard's main tab, UI::MAIN_NA_DIALOG ("New_Arena_dlg.txt"): name,
// comment and password (masked), terrain, arena type with the camp rows
// (alliances in a team arena, in or out in a free-for-all one) and the
// camp translation, ordnance, fuel, start and scoring. Rows and arena type
// are remembered across tabs (RememberedSelections); a limit the lists do
// not offer keeps its value unless the player chooses another.

#include <string>
#include <vector>

#include "arena_setup/wizard/art_na_dialog.h"
#include "dialogs/controls/group_box.h"

namespace UI {

// The rows and arena type the main tab left, for the next main tab and
// CREATE's checks.
struct NA_REMEMBERED_SELECTIONS {
    // The default 0 equals MAIN_NA_DIALOG::kFreeForAll, so before anything is remembered the arena
    // type reads as free-for-all.
    int arenaType = 0;
    // Indexed by camp, 0 to 4, as teamRows is. The free-for-all rows have an array of their own,
    // so the choices made for one arena type need not overwrite those of the other.
    int team[5] = {};
    int freeForAll[5] = {};
};
// Gives out a reference, not a copy: a change made through it is what the next caller reads.
NA_REMEMBERED_SELECTIONS& RememberedSelections();

class MAIN_NA_DIALOG : public ART_NA_DIALOG {
public:
    static constexpr int kTerrainRows = 10;
    static constexpr int kFreeForAll = 0;

    // The definition comes in as a unique_ptr by value, so the caller has to move it in and no
    // longer owns it afterwards. The two flags have the same names as those of LoadGameDef.
    MAIN_NA_DIALOG(std::string fileName, std::string sourceRow, std::unique_ptr<GAME_DEF> definition,
                   int clearPassword, int restoreSelections);

    void LoadGameDef(GAME_DEF* definition, int clearPassword, int restoreSelections) override;
    void StoreGameDef(GAME_DEF* definition) override;
    void LeaveTab() override;
    bool PasswordMissing() const override;

    // The selected terrain's camp mask (bits 0..4) and its camp count.
    unsigned SelectedCampMask();
    // Counts camps, not bits up to the highest one: mask 11 (binary 01011) holds camps 0, 1 and 3,
    // which makes 3 camps although the last has number 3. A camp number must therefore be tested
    // against the mask, not against this count.
    int CampCount();
    bool TeamArena() const;
    void TerrainChanged(int element);
    void ArenaTypeChanged(int element);
    void TeamRowChanged();
    void FreeForAllRowChanged();
    void SetCampCount(int count);
    void Validate();
    // Focus to the row, which holds the key (Up 72 or Down 80) from now.
    void FocusRow(bool team, int camp, int heldKey);

    class PASSWORD_BOX : public NA_EDIT_BOX {
    public:
        PASSWORD_BOX() : NA_EDIT_BOX("PASSWORD_EDIT_BOX") {}
        ~PASSWORD_BOX() override;
        // The text as stars.
        void Draw() override;
    };
    // Needs the dialog because a change of this box concerns other controls than itself; the
    // password entry, by contrast, is built without an owner.
    class PASSWORD_REQUIREMENT_CHECK_BOX : public NA_CHECK_BOX {
    public:
        explicit PASSWORD_REQUIREMENT_CHECK_BOX(MAIN_NA_DIALOG& owner)
            : NA_CHECK_BOX("PASSWORD_REQUIREMENT_CHECK_BOX"), owner_(owner) {}
        int OnCheckChanged(int state) override;

    private:
        MAIN_NA_DIALOG& owner_;
    };
    class TERRAIN_COMBO_BOX : public NA_MULTI_COLORS_COMBO_BOX {
    public:
        explicit TERRAIN_COMBO_BOX(MAIN_NA_DIALOG& owner)
            : NA_MULTI_COLORS_COMBO_BOX("TERRAIN_COMBO_BOX"), owner_(owner) {}
        int OnSelChange(int element) override;
        // Computed once per element (0 computed again).
        unsigned CampMask(int element);

        // Indexed by terrain element, so the masks fit only as long as the list keeps its rows in
        // the same order. As 0 means not computed yet, a terrain without camps is worked out at
        // each call.
        std::vector<unsigned> campMasks;

    private:
        MAIN_NA_DIALOG& owner_;
    };
    // The handler is a template argument, so each alias below is a type of its own and no box
    // stores a function pointer. A handler must be a member of the dialog that takes one int, even
    // if it ignores it.
    template <void (MAIN_NA_DIALOG::*CHANGED)(int)>
    class NOTIFYING_COMBO_BOX : public NA_COMBO_BOX {
    public:
        NOTIFYING_COMBO_BOX(const char* controlName, MAIN_NA_DIALOG& owner)
            : NA_COMBO_BOX(controlName), owner_(owner) {}
        // Runs the dialog's handler before it returns, so the handler's effects are in place when
        // the base class goes on.
        int OnSelChange(int element) override {
            (owner_.*CHANGED)(element);
            return 1;
        }

    private:
        MAIN_NA_DIALOG& owner_;
    };
    // The element is of no use here: any new translation means checking the tab again as a whole.
    // This and the next two handlers must stand above the aliases, because a template argument in
    // the class body can name only members already declared.
    void TranslationChanged(int) { Validate(); }
    // -1 stands for nothing kept. Once the player chooses an entry, the loaded limit must be
    // dropped, or it would go on standing in for the choice.
    void AmmoChosen(int) { keptAmmo = -1; }
    void RocketsChosen(int) { keptRockets = -1; }
    using ARENA_TYPE_COMBO_BOX = NOTIFYING_COMBO_BOX<&MAIN_NA_DIALOG::ArenaTypeChanged>;
    using CAMPS_TRANSLATION_COMBO_BOX = NOTIFYING_COMBO_BOX<&MAIN_NA_DIALOG::TranslationChanged>;
    using LIMITED_COMBO_BOX_AMMO = NOTIFYING_COMBO_BOX<&MAIN_NA_DIALOG::AmmoChosen>;
    using LIMITED_COMBO_BOX_ROCKETS = NOTIFYING_COMBO_BOX<&MAIN_NA_DIALOG::RocketsChosen>;
    // Serves both sets of rows; team tells which set a row belongs to and camp is its number from
    // 0, so one class can report to either TeamRowChanged or FreeForAllRowChanged.
    class CAMP_RADIO_BUTTONS_BASE : public RADIO_BUTTONS {
    public:
        CAMP_RADIO_BUTTONS_BASE(const char* controlName, MAIN_NA_DIALOG& owner, int camp, bool team)
            : RADIO_BUTTONS(controlName), owner(owner), camp(camp), team(team) {}
        int OnKeyDown(int code, int isKey) override;
        int IsRepeatKey(int code) const override;
        // Uses the pause time as the run time too, so a held key repeats at one steady interval
        // instead of speeding up after the first wait.
        std::uint32_t GetPressRunTime() const override { return GetPressPauseTime(); }
        int OnSelectionChanged(int) override;

        MAIN_NA_DIALOG& owner;
        int camp;
        bool team;
    };

    NA_STATIC_TEXT nameHeader{"HEADER_GAME_NAME"};
    NA_EDIT_BOX nameEdit{"GAME_NAME_EDIT_BOX"};
    NA_STATIC_TEXT commentHeader{"HEADER_GAME_COMMENT"};
    NA_EDIT_BOX commentEdit{"GAME_COMMENT_EDIT_BOX"};
    // From here on controls receive *this while the dialog is still being built. Their
    // constructors may store the reference but not call through it, since members declared further
    // down do not exist yet.
    PASSWORD_REQUIREMENT_CHECK_BOX passwordCheck{*this};
    NA_STATIC_TEXT passwordHeader{"HEADER_GAME_PASSWORD"};
    PASSWORD_BOX passwordEdit;
    NA_STATIC_TEXT terrainHeader{"HEADER_TERRAIN"};
    TERRAIN_COMBO_BOX terrainCombo{*this};
    ARENA_TYPE_COMBO_BOX arenaTypeCombo{"ARENA_TYPE_COMBO_BOX", *this};
    NA_STATIC_TEXT startHeader{"HEADER_START_ON_AIRFIELD"};
    NA_CHECK_BOX startCheck{"START_ON_AIRFIELD_CHECK_BOX"};
    NA_STATIC_TEXT ammoHeader{"HEADER_INITIAL_AMMO"};
    LIMITED_COMBO_BOX_AMMO ammoCombo{"INITIAL_AMMO_COMBO_BOX", *this};
    NA_STATIC_TEXT rocketsHeader{"HEADER_INITIAL_ROCKETS"};
    LIMITED_COMBO_BOX_ROCKETS rocketsCombo{"INITIAL_ROCKETS_COMBO_BOX", *this};
    NA_STATIC_TEXT rocketsFightersHeader{"HEADER_ROCKETS_FIGHTERS"};
    NA_CHECK_BOX rocketsFightersCheck{"ROCKETS_FIGHTERS_CHECK_BOX"};
    NA_STATIC_TEXT rocketsBombersHeader{"HEADER_ROCKETS_BOMBERS"};
    NA_CHECK_BOX rocketsBombersCheck{"ROCKETS_BOMBERS_CHECK_BOX"};
    NA_STATIC_TEXT limitedBombsHeader{"HEADER_LIMITED_BOMBS"};
    NA_CHECK_BOX limitedBombsCheck{"LIMITED_BOMBS_CHECK_BOX"};
    NA_STATIC_TEXT bombsFightersHeader{"HEADER_BOMBS_FIGHTERS"};
    NA_CHECK_BOX bombsFightersCheck{"BOMBS_FIGHTERS_CHECK_BOX"};
    NA_STATIC_TEXT bombsBombersHeader{"HEADER_BOMBS_BOMBERS"};
    NA_CHECK_BOX bombsBombersCheck{"BOMBS_BOMBERS_CHECK_BOX"};
    NA_STATIC_TEXT fuelHeader{"HEADER_FUEL_USAGE"};
    NA_COMBO_BOX fuelCombo{"FUEL_USAGE_COMBO_BOX"};
    NA_STATIC_TEXT runwayHeader{"HEADER_RUNWAY_COLLISION"};
    NA_CHECK_BOX runwayCheck{"RUNWAY_COLLISION_CHECK_BOX"};
    NA_STATIC_TEXT globalScoreHeader{"HEADER_GLOBAL_SCORE_CALCULATED"};
    NA_CHECK_BOX globalScoreCheck{"GLOBAL_SCORE_CALCULATED_CHECK_BOX"};
    // The label's constructor is explicit, so each element has to name its type; the camp rows and
    // translation boxes below can do with plain braces.
    NA_STATIC_TEXT campNames[5] = {NA_STATIC_TEXT("HEADER_CAMP_NAME_1"), NA_STATIC_TEXT("HEADER_CAMP_NAME_2"),
                                   NA_STATIC_TEXT("HEADER_CAMP_NAME_3"), NA_STATIC_TEXT("HEADER_CAMP_NAME_4"),
                                   NA_STATIC_TEXT("HEADER_CAMP_NAME_5")};
    NA_STATIC_TEXT campOutHeader{"HEADER_CAMP_OUT"};
    NA_STATIC_TEXT campNumbers[5] = {
        NA_STATIC_TEXT("HEADER_CAMP_NUMBER_1"), NA_STATIC_TEXT("HEADER_CAMP_NUMBER_2"),
        NA_STATIC_TEXT("HEADER_CAMP_NUMBER_3"), NA_STATIC_TEXT("HEADER_CAMP_NUMBER_4"),
        NA_STATIC_TEXT("HEADER_CAMP_NUMBER_5")};
    NA_STATIC_TEXT ffaInHeader{"HEADER_CAMP_FFA_IN"};
    NA_STATIC_TEXT ffaOutHeader{"HEADER_CAMP_FFA_OUT"};
    // The control names count from 1 and the camps from 0: CAMP_RADIO_BUTTONS_3 is camp 2, bit 2
    // of the camp mask. Keep the array index and the camp argument equal.
    CAMP_RADIO_BUTTONS_BASE teamRows[5] = {{"CAMP_RADIO_BUTTONS_1", *this, 0, true},
                                           {"CAMP_RADIO_BUTTONS_2", *this, 1, true},
                                           {"CAMP_RADIO_BUTTONS_3", *this, 2, true},
                                           {"CAMP_RADIO_BUTTONS_4", *this, 3, true},
                                           {"CAMP_RADIO_BUTTONS_5", *this, 4, true}};
    // The same camps once more with team false. The two sets are separate controls with their own
    // group box and text, so a change to one set does not reach the other by itself.
    CAMP_RADIO_BUTTONS_BASE ffaRows[5] = {{"CAMP_RADIO_BUTTONS_FFA_1", *this, 0, false},
                                          {"CAMP_RADIO_BUTTONS_FFA_2", *this, 1, false},
                                          {"CAMP_RADIO_BUTTONS_FFA_3", *this, 2, false},
                                          {"CAMP_RADIO_BUTTONS_FFA_4", *this, 3, false},
                                          {"CAMP_RADIO_BUTTONS_FFA_5", *this, 4, false}};
    GROUP_BOX alliancesGroup{"ALLIANCES_GROUP_BOX"};
    GROUP_BOX alliancesGroupFfa{"ALLIANCES_GROUP_BOX_FFA"};
    NA_STATIC_TEXT alliancesText{"ALLIANCES_STRING_STATIC_TEXT"};
    NA_STATIC_TEXT alliancesTextFfa{"ALLIANCES_STRING_STATIC_TEXT_FFA"};
    NA_STATIC_TEXT translationLabels[5] = {
        NA_STATIC_TEXT("CAMPS_TRANSLATION_STATIC_TEXT_1"), NA_STATIC_TEXT("CAMPS_TRANSLATION_STATIC_TEXT_2"),
        NA_STATIC_TEXT("CAMPS_TRANSLATION_STATIC_TEXT_3"), NA_STATIC_TEXT("CAMPS_TRANSLATION_STATIC_TEXT_4"),
        NA_STATIC_TEXT("CAMPS_TRANSLATION_STATIC_TEXT_5")};
    CAMPS_TRANSLATION_COMBO_BOX translationCombos[5] = {{"CAMPS_TRANSLATION_COMBO_BOX_1", *this},
                                                        {"CAMPS_TRANSLATION_COMBO_BOX_2", *this},
                                                        {"CAMPS_TRANSLATION_COMBO_BOX_3", *this},
                                                        {"CAMPS_TRANSLATION_COMBO_BOX_4", *this},
                                                        {"CAMPS_TRANSLATION_COMBO_BOX_5", *this}};
    GROUP_BOX translationGroup{"CAMPS_TRANSLATION_GROUP_BOX"};

    // The limits as loaded when the lists do not offer them; kept unless
    // the player chooses.
    int keptAmmo = -1;
    // Kept apart from keptAmmo, so choosing an ammunition limit leaves a loaded rocket limit
    // alone.
    int keptRockets = -1;

private:
    void FillLists();
    std::string CampName(int camp, bool second = false) const;
    void ShowTeamSet(bool team);
};

}  // namespace UI
