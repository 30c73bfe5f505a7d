/*
 * Fills the main tab's controls from the definition, reads them back and keeps them consistent
 * while the user changes them. FillLists must run before LoadGameDef, which selects elements in
 * the lists. The chosen terrain's camp mask drives much of the tab: it sets how many alliances and
 * translation rows can be used, and which camp each translation row stands for. Changes of
 * terrain, arena type or camp rows end in Validate, which only colours captions and names;
 * refusing a definition is left to the checks behind CREATE. Both sets of camp rows outlive the
 * tab through RememberedSelections.
 */
#include "arena_setup/wizard/main_na_dialog.h"

#include <bit>

#include "arena_setup/wizard/alliance_values.h"
#include "arena_setup/wizard/create_check.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "dialogs/drawing.h"
#include "dialogs/text/multibyte_text.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "world/terrain_world/world_files.h"

namespace UI {

namespace {

// The position in this table is the limit's value in the definition, so reordering it would change
// what stored limits mean.
constexpr int kLimitTexts[6] = {1522, 1588, 1589, 1590, 1591, 1592};
constexpr int kTwoCampsCaption = 1628;
constexpr int kCampsCaption = 1629;
constexpr int kTranslationCaption = 1621;
constexpr int kErrorColour = 12;
constexpr int kKeyUp = 72, kKeyUpExtended = 192, kKeyDown = 80, kKeyDownExtended = 197;
constexpr unsigned kFiveCamps = 0x1Fu;

// Outside Japanese every text shows as stored; in Japanese only a text the
// toolkit's check finds single-byte printable does, else none.
std::string Shown(const CORE::STRING& text) {
    if (!JapaneseMode())
        return text.c_str();
    CORE::STRING narrowed;
    return ToSingleByteText(narrowed, text.c_str()) ? text.c_str() : std::string();
}

void SetCaption(GROUP_BOX& box, const CORE::STRING& text) {
    box.caption.SetText(text.c_str());
}

}  // namespace

NA_REMEMBERED_SELECTIONS& RememberedSelections() {
    // One set for the whole program, which lasts when a page closes. This lets the main tab
    // restore its rows and lets CREATE check them from another tab.
    static NA_REMEMBERED_SELECTIONS kept;
    return kept;
}

MAIN_NA_DIALOG::PASSWORD_BOX::~PASSWORD_BOX() {
    text = "";
    savedText = "";
}

void MAIN_NA_DIALOG::PASSWORD_BOX::Draw() {
    // The base class draws whatever text holds, so stars of the same length stand in for it during
    // the call: "abc" is drawn as "***". The typed text must be put back afterwards, because
    // editing and storing use it.
    CORE::STRING typed = text;
    text = CORE::STRING('*', typed.Length());
    NA_EDIT_BOX::Draw();
    text = typed;
    typed.Empty();
}

int MAIN_NA_DIALOG::PASSWORD_REQUIREMENT_CHECK_BOX::OnCheckChanged(int state) {
    // Unchecking leaves the typed password in the disabled box; StoreGameDef then stores an empty
    // one.
    owner_.passwordHeader.Enable(state);
    owner_.passwordEdit.Enable(state);
    return 1;
}

int MAIN_NA_DIALOG::TERRAIN_COMBO_BOX::OnSelChange(int element) {
    owner_.TerrainChanged(element);
    return 1;
}

unsigned MAIN_NA_DIALOG::TERRAIN_COMBO_BOX::CampMask(int element) {
    // Also covers no selection (-1) and calls before FillLists has sized the cache; all of these
    // count as no camps.
    if (list == nullptr || element < 0 || element >= list->Count() ||
        element >= static_cast<int>(campMasks.size()))
        return 0;
    // Zero marks a mask not looked up yet, so a terrain that really has none is looked up again on
    // each call. The element's user value is the terrain number, not its position in the list.
    if (campMasks[element] == 0)
        campMasks[element] =
            NEW_ARENA_CREATE::TerrainCampMask(static_cast<int>(list->elements[element].userValue));
    return campMasks[element];
}

int MAIN_NA_DIALOG::CAMP_RADIO_BUTTONS_BASE::OnKeyDown(int code, int isKey) {
    const bool up = code == kKeyUp || code == kKeyUpExtended;
    const bool down = code == kKeyDown || code == kKeyDownExtended;
    // Only key presses of up and down during tab navigation move between rows; the rest is left to
    // the radio buttons.
    if (!isKey || (!up && !down) || !InTabNavigation())
        return RADIO_BUTTONS::OnKeyDown(code, isKey);
    // The row being left must forget the held key, since FocusRow hands it to the new row.
    repeatState = 0;
    repeatKey = 0;
    // The rows form a ring of five. Up adds 4 modulo 5, so row 0 goes to 4 and row 3 to 2; down
    // adds 1, so row 4 goes to 0. Extended codes are passed on as the plain ones.
    owner.FocusRow(team, (camp + (up ? 4 : 1)) % 5, up ? kKeyUp : kKeyDown);
    return 1;
}

int MAIN_NA_DIALOG::CAMP_RADIO_BUTTONS_BASE::IsRepeatKey(int code) const {
    if (code == kKeyUp || code == kKeyUpExtended || code == kKeyDown || code == kKeyDownExtended)
        return 0;
    return RADIO_BUTTONS::IsRepeatKey(code);
}

int MAIN_NA_DIALOG::CAMP_RADIO_BUTTONS_BASE::OnSelectionChanged(int) {
    if (team)
        owner.TeamRowChanged();
    else
        owner.FreeForAllRowChanged();
    return 1;
}

MAIN_NA_DIALOG::MAIN_NA_DIALOG(std::string fileName, std::string sourceRow,
                               std::unique_ptr<GAME_DEF> definition, int clearPassword, int restoreSelections)
    : ART_NA_DIALOG(std::move(fileName), std::move(sourceRow), std::move(definition)) {
    name = "MAIN_NA_DIALOG";
    // Adds the tab's own layout to the frame that the base constructor has loaded. Lists are
    // filled next, and values are selected in them last.
    LoadFromFile("New_Arena_dlg.txt");
    FillLists();
    ShowOwnTab(NA_PAGE::kMain);
    if (gameDef != nullptr)
        LoadGameDef(gameDef.get(), clearPassword, restoreSelections);
}

// Gives an empty string without a definition, without camps or for a camp without a name, so
// callers never build a string from null.
std::string MAIN_NA_DIALOG::CampName(int camp, bool second) const {
    const CAMP_ALLIANCES* camps = gameDef != nullptr ? gameDef->camps.get() : nullptr;
    const char* text = camps != nullptr ? camps->CampName(camp, second) : nullptr;
    return text != nullptr ? text : "";
}

void MAIN_NA_DIALOG::FillLists() {
    for (NA_COMBO_BOX* limit :
         {static_cast<NA_COMBO_BOX*>(&ammoCombo), static_cast<NA_COMBO_BOX*>(&rocketsCombo)}) {
        for (int text : kLimitTexts) limit->Add(GAME::GameText(text));
        limit->Select(0, 0);
    }
    // Missing terrains are skipped, so an element's position isn't its terrain number: if 2 were
    // missing, 3 would be element 1. The number therefore goes along as the element's data.
    for (int terrain = 1; terrain <= TERRAIN_WORLD::kTerrainCount; ++terrain)
        if (TERRAIN_WORLD::TerrainExists(terrain))
            terrainCombo.Add(TERRAIN_WORLD::FindTerrainDescription(terrain)->name, terrain);
    const int terrains = terrainCombo.list != nullptr ? terrainCombo.list->Count() : 0;
    terrainCombo.SetListRows(terrains == 0 ? 1 : std::min(terrains, kTerrainRows));
    // One empty cache entry for each listed terrain, made after the list is complete so that the
    // positions agree.
    terrainCombo.campMasks.assign(static_cast<std::size_t>(terrains), 0);
    for (int row = 0; row < 5; ++row) {
        for (int camp = 0; camp < 5; ++camp)
            translationCombos[row].Add((CampName(camp, true) + " (" + CampName(camp) + ")").c_str());
        translationCombos[row].SetListRows(5);
        translationLabels[row].SetText((std::to_string(row + 1) + " =").c_str());
        campNames[row].SetText(CampName(row).c_str());
    }
}

unsigned MAIN_NA_DIALOG::SelectedCampMask() {
    return terrainCombo.CampMask(terrainCombo.Selected()) & kFiveCamps;
}

int MAIN_NA_DIALOG::CampCount() {
    return std::popcount(SelectedCampMask());
}

bool MAIN_NA_DIALOG::TeamArena() const {
    // Without a list there is no choice to read, and the tab counts as a team arena.
    return arenaTypeCombo.list == nullptr || arenaTypeCombo.Selected() != kFreeForAll;
}

void MAIN_NA_DIALOG::LoadGameDef(GAME_DEF* definition, int clearPassword, int restoreSelections) {
    const CAMP_ALLIANCES* camps = definition->camps.get();
    const NA_REMEMBERED_SELECTIONS& kept = RememberedSelections();
    for (int camp = 0; camp < 5; ++camp) {
        int team = kept.team[camp];
        int ffa = kept.freeForAll[camp];
        // The definition's camp value holds only the row set of its own arena type. Restoring
        // takes both sets from the remembered selections instead, so a visit to another tab
        // doesn't lose the unused one.
        if (restoreSelections == 0) {
            const int group = camps != nullptr ? camps->groups[camp] : -1;
            // A camp in no alliance, or a definition without camps, gives the out column, 5.
            team = group >= 0 && group < 5 ? group : ALLIANCE_VALUES::kTeamOut;
            ffa = camps != nullptr && (camps->presentMask & (1u << camp)) != 0 ? 0 : 1;
        }
        teamRows[camp].Select(team, 1);
        ffaRows[camp].Select(ffa, 1);
    }
    nameEdit.SetText(Shown(definition->name).c_str());
    commentEdit.SetText(Shown(definition->comment).c_str());
    passwordEdit.SetText(clearPassword != 0 ? "" : Shown(definition->password).c_str());
    startCheck.SetChecked(definition->start == 1 ? 1 : 0, 0);
    rocketsFightersCheck.SetChecked(definition->rocketsFighters != 0 ? 1 : 0, 0);
    rocketsBombersCheck.SetChecked(definition->rocketsBombers != 0 ? 1 : 0, 0);
    bombsFightersCheck.SetChecked(definition->bombsFighters != 0 ? 1 : 0, 0);
    bombsBombersCheck.SetChecked(definition->bombsBombers != 0 ? 1 : 0, 0);
    limitedBombsCheck.SetChecked(definition->limitedBombs != 0 ? 1 : 0, 0);
    runwayCheck.SetChecked(definition->runwayCollisions != 0 ? 1 : 0, 0);
    globalScoreCheck.SetChecked(definition->global != 0 ? 1 : 0, 0);
    const auto loadLimit = [](NA_COMBO_BOX& combo, int value, int& keptValue) {
        const bool offered = combo.list != nullptr && value >= 0 && value < combo.list->Count();
        // A limit the list doesn't offer is set aside and written back by StoreGameDef: with six
        // entries, 7 is kept as 7 while the box stays as it was. For an offered value -1 means
        // that the box counts.
        keptValue = offered ? -1 : value;
        if (offered)
            combo.Select(value, 0);
    };
    loadLimit(rocketsCombo, definition->limitedRockets, keptRockets);
    loadLimit(ammoCombo, definition->limitedAmmo, keptAmmo);
    passwordCheck.SetChecked(definition->password.IsEmpty() ? 0 : 1, 1);
    // Percentages between the two bounds show as element 2, which StoreGameDef writes as 100: a
    // stored 150 therefore becomes 100.
    int fuel = 2;
    if (definition->limitedFuel == 0)
        fuel = 0;
    else if (definition->fuelDurationPercent >= 200)
        fuel = 1;
    else if (definition->fuelDurationPercent <= 50)
        fuel = 3;
    fuelCombo.Select(fuel, 0);
    const int terrain =
        terrainCombo.list != nullptr ? terrainCombo.list->FindElemByData(definition->terrain) : -1;
    // A terrain that isn't in the list falls back to the first element. This must come before the
    // translation rows, whose order depends on the selected terrain's mask.
    terrainCombo.Select(terrain >= 0 ? terrain : 0, 1);
    const unsigned mask = SelectedCampMask();
    int row = 0;
    // The first pass takes the terrain's own camps and the second the others, so the usable rows
    // come first. With camps 2 and 4 in the mask, rows 0 and 1 stand for 2 and 4, and rows 2 to 4
    // for 0, 1 and 3. StoreGameDef must walk in the same order.
    for (int pass = 0; pass < 2; ++pass)
        for (int camp = 0; camp < 5; ++camp)
            if (((mask >> camp) & 1u) == (pass == 0 ? 1u : 0u))
                translationCombos[row++].Select(definition->translation[camp], 1);
    int type = kept.arenaType;
    if (restoreSelections == 0)
        type = camps != nullptr && camps->fewerThanTwoGroups != 0 ? 0 : 1;
    arenaTypeCombo.Select(type, 1);
    // The list box sends nothing for the element already selected.
    ArenaTypeChanged(arenaTypeCombo.Selected());
}

void MAIN_NA_DIALOG::StoreGameDef(GAME_DEF* definition) {
    if (definition == nullptr)
        return;
    definition->name = nameEdit.GetTrimmedText();
    definition->comment = commentEdit.GetTrimmedText();
    definition->password = passwordCheck.checked != 0 ? passwordEdit.GetText() : CORE::STRING("");
    const int terrain = terrainCombo.Selected();
    // Stores the terrain number, or -1 with nothing selected; TerrainCampMask turns -1 into no
    // camps, which CREATE refuses.
    definition->terrain =
        terrain >= 0 ? static_cast<int>(terrainCombo.list->elements[terrain].userValue) : -1;
    definition->start = startCheck.checked != 0 ? 1 : 0;
    definition->rocketsFighters = rocketsFightersCheck.checked;
    definition->rocketsBombers = rocketsBombersCheck.checked;
    definition->bombsFighters = bombsFightersCheck.checked;
    definition->bombsBombers = bombsBombersCheck.checked;
    definition->limitedBombs = limitedBombsCheck.checked;
    // A limit set aside by LoadGameDef goes back unchanged; otherwise the selected position is the
    // value.
    definition->limitedRockets = keptRockets >= 0 ? keptRockets : rocketsCombo.Selected();
    definition->limitedAmmo = keptAmmo >= 0 ? keptAmmo : ammoCombo.Selected();
    definition->runwayCollisions = runwayCheck.checked;
    definition->global = globalScoreCheck.checked;
    switch (fuelCombo.Selected()) {
        case 0:
            // The percentage is left as it is, since LoadGameDef looks at it only when fuel is
            // limited.
            definition->limitedFuel = 0;
            break;
        case 1:
            definition->limitedFuel = 1, definition->fuelDurationPercent = 200;
            break;
        case 3:
            definition->limitedFuel = 1, definition->fuelDurationPercent = 50;
            break;
        default:
            definition->limitedFuel = 1, definition->fuelDurationPercent = 100;
    }
    int team[5], ffa[5];
    for (int camp = 0; camp < 5; ++camp)
        team[camp] = teamRows[camp].selected, ffa[camp] = ffaRows[camp].selected;
    // Only the active row set goes into the definition. LeaveTab remembers the other one.
    const bool freeForAll = arenaTypeCombo.list != nullptr && arenaTypeCombo.Selected() == kFreeForAll;
    const std::string value =
        freeForAll ? ALLIANCE_VALUES::FreeForAllDigits(ffa) : ALLIANCE_VALUES::TeamDigits(team);
    if (definition->camps == nullptr)
        definition->camps = std::make_unique<CAMP_ALLIANCES>();
    definition->camps->SetText(value.c_str());
    // The checks before CREATE read the parsed fields, such as presentMask, so parsing has to
    // follow each change of the text.
    definition->camps->Parse();
    // A free-for-all leaves the translation as it was, and its boxes are hidden.
    if (freeForAll)
        return;
    const unsigned mask = SelectedCampMask();
    int row = 0;
    // Same walk as in LoadGameDef, so each row goes back to the camp it was loaded from. A box
    // without a selection leaves its camp's entry alone.
    for (int pass = 0; pass < 2; ++pass)
        for (int camp = 0; camp < 5; ++camp)
            if (((mask >> camp) & 1u) == (pass == 0 ? 1u : 0u)) {
                const int chosen = translationCombos[row++].Selected();
                if (chosen >= 0)
                    definition->translation[camp] = chosen;
            }
}

// Keeps both row sets, whichever is showing. The frame calls this before another tab opens and
// before CREATE runs its checks.
void MAIN_NA_DIALOG::LeaveTab() {
    NA_REMEMBERED_SELECTIONS& kept = RememberedSelections();
    kept.arenaType = arenaTypeCombo.Selected();
    for (int camp = 0; camp < 5; ++camp) {
        kept.team[camp] = teamRows[camp].selected;
        kept.freeForAll[camp] = ffaRows[camp].selected;
    }
}

// Looks at the controls and not at the definition, so it is right even before StoreGameDef has
// run.
bool MAIN_NA_DIALOG::PasswordMissing() const {
    return passwordCheck.checked != 0 && passwordEdit.GetText().IsEmpty();
}

void MAIN_NA_DIALOG::TerrainChanged(int element) {
    // Uses the element passed in, and counts only the low five bits, one for each camp.
    const int count = std::popcount(terrainCombo.CampMask(element) & kFiveCamps);
    SetCaption(alliancesGroup, count <= 2 ? CORE::STRING(GAME::GameText(kTwoCampsCaption))
                                          : GAME::FillGameText(kCampsCaption, {count}));
    // In a free-for-all the team controls are hidden, and SetCampCount would show some of them
    // again. ArenaTypeChanged catches up on the switch to teams.
    if (TeamArena())
        SetCampCount(count);
    Validate();
}

// Swaps the two sets of controls as a whole. It shows and enables all five team rows whatever the
// terrain, so SetCampCount must follow for a team arena.
void MAIN_NA_DIALOG::ShowTeamSet(bool team) {
    auto show = [](CONTROL& control, bool on) {
        control.SetVisible(on ? 1 : 0);
        control.Enable(on ? 1 : 0);
    };
    for (int i = 0; i < 5; ++i) {
        show(campNumbers[i], team);
        show(teamRows[i], team);
        show(translationLabels[i], team);
        show(translationCombos[i], team);
        show(ffaRows[i], !team);
    }
    show(campOutHeader, team);
    show(alliancesGroup, team);
    show(alliancesText, team);
    translationGroup.SetVisible(team ? 1 : 0);
    show(ffaInHeader, !team);
    show(ffaOutHeader, !team);
    show(alliancesGroupFfa, !team);
    show(alliancesTextFfa, !team);
}

void MAIN_NA_DIALOG::ArenaTypeChanged(int element) {
    const bool team = element != kFreeForAll;
    const int terrains = terrainCombo.list != nullptr ? terrainCombo.list->Count() : 0;
    // A team arena needs at least two camps, so terrains with fewer can't be selected then. A
    // free-for-all allows every listed terrain.
    for (int i = 0; i < terrains; ++i)
        EnableComboElem(terrainCombo, i, !team || std::popcount(terrainCombo.CampMask(i) & kFiveCamps) >= 2);
    const int selected = terrainCombo.Selected();
    // If the new arena type rules out the selected terrain, the first allowed one takes over. This
    // comes before SetCampCount, which needs the final terrain's camp count.
    if (terrainCombo.list != nullptr && (selected < 0 || !terrainCombo.list->IsElemSelectable(selected))) {
        const int first = terrainCombo.GetFirstSelectableIndex();
        if (first >= 0)
            terrainCombo.Select(first, 1);
    }
    ShowTeamSet(team);
    if (team)
        SetCampCount(CampCount());
    Validate();
}

// Limits the team controls to the terrain's camps. With a count of 3, translation rows 0 to 2 are
// enabled and alliances 0 to 2 shown, while alliances 3 and 4 disappear.
void MAIN_NA_DIALOG::SetCampCount(int count) {
    for (int row = 0; row < 5; ++row) {
        translationLabels[row].Enable(row < count ? 1 : 0);
        translationCombos[row].Enable(row < count ? 1 : 0);
    }
    SetCaption(translationGroup, GAME::FillGameText(kTranslationCaption, {count}));
    for (CAMP_RADIO_BUTTONS_BASE& row : teamRows) {
        // The loop stops short of the out button, which stays usable for any count, and also at
        // the buttons the row really has.
        for (int choice = 0; choice < ALLIANCE_VALUES::kTeamOut && choice < row.buttons.Count(); ++choice) {
            row.buttons[choice].shown = choice < count ? 1 : 0;
            row.buttons[choice].enabled = choice < count ? 1 : 0;
        }
        // A row must not keep a choice that is now hidden: with 3 camps, a row on alliance 3 moves
        // to out, while a row already out is left alone.
        if (row.selected >= count && row.selected < ALLIANCE_VALUES::kTeamOut)
            row.Select(ALLIANCE_VALUES::kTeamOut, 1);
    }
    // Column 0 isn't touched here. Column 2 shows from a count of 3 up.
    for (int column = 1; column < 5; ++column) campNumbers[column].SetVisible(count >= column + 1 ? 1 : 0);
}

// The text covers all alliances, so one changed row means reading all five again.
void MAIN_NA_DIALOG::TeamRowChanged() {
    int team[5];
    std::string names[5];
    for (int camp = 0; camp < 5; ++camp) team[camp] = teamRows[camp].selected, names[camp] = CampName(camp);
    alliancesText.SetText(ALLIANCE_VALUES::TeamNames(team, names).c_str());
    Validate();
}

void MAIN_NA_DIALOG::FreeForAllRowChanged() {
    int ffa[5];
    std::string names[5];
    for (int camp = 0; camp < 5; ++camp) ffa[camp] = ffaRows[camp].selected, names[camp] = CampName(camp);
    alliancesTextFfa.SetText(ALLIANCE_VALUES::FreeForAllNames(ffa, names).c_str());
    Validate();
}

void MAIN_NA_DIALOG::Validate() {
    // Marks from the last run are cleared first, since the code below only sets them on camps that
    // fail now.
    for (NA_STATIC_TEXT& title : campNames) title.textColour = 0;
    const int count = CampCount();
    int taking = 0;
    for (const CAMP_RADIO_BUTTONS_BASE& row : teamRows)
        taking += row.selected != ALLIANCE_VALUES::kTeamOut ? 1 : 0;
    // Fewer than two camps, or more than the terrain has, marks the group's caption; single camps
    // are then not examined.
    if (taking < 2 || taking > count) {
        alliancesGroup.caption.textColour = kErrorColour;
    } else {
        alliancesGroup.caption.textColour = 0;
        if (TeamArena())
            for (int camp = 0; camp < 5; ++camp) {
                if (teamRows[camp].selected == ALLIANCE_VALUES::kTeamOut)
                    continue;
                bool reached = false;
                // Only the first count rows stand for camps of the terrain. If camps 0 and 3 take
                // part and the two usable rows choose 0 and 1, the name of camp 3 is marked.
                for (int row = 0; row < count && row < 5; ++row)
                    reached = reached || translationCombos[row].Selected() == camp;
                if (!reached)
                    campNames[camp].textColour = kErrorColour;
            }
    }
    bool anyIn = false;
    for (const CAMP_RADIO_BUTTONS_BASE& row : ffaRows)
        anyIn = anyIn || row.selected == ALLIANCE_VALUES::kFreeForAllIn;
    // One camp in is enough for a free-for-all, in line with the check CREATE makes.
    alliancesGroupFfa.caption.textColour = anyIn ? 0 : kErrorColour;
}

// Moves the focus to the same kind of row for another camp. The camp must be 0 to 4, which the
// caller ensures with its modulo.
void MAIN_NA_DIALOG::FocusRow(bool team, int camp, int heldKey) {
    CAMP_RADIO_BUTTONS_BASE& row = team ? teamRows[camp] : ffaRows[camp];
    SetFocus(&row);
    // The new row holds the key from now: held on, it walks on to the next
    // row after the press pause.
    row.repeatKey = heldKey;
    row.repeatState = 1;
    row.repeatStamp = Host().Milliseconds();
}

}  // namespace UI
