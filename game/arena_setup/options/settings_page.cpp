/*
 * Builds the settings page and ties each editable control to its value by reference, so an edit
 * lands in the options model or the current game definition without a separate apply step.
 * LoadValue carries the value to the control; OnSelChange, OnCheckChanged or OnChanged carries it
 * back, with most conversions and range checks left to SETTINGS_RULES. Controls that depend on one
 * another are linked: the two oxygen heights, the alliances and their label, and the check boxes
 * that run an enabling rule on the page. The model and the definition must outlive the page, since
 * the controls refer into them.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "arena_setup/options/arena_options.h"
#include "arena_setup/options/settings_rules.h"
#include "arena_setup/options/terrain_popup.h"
#include "defs/game_def.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"

namespace UI {
namespace {

namespace RULES = SETTINGS_RULES;

constexpr int kRowHeight = 27;
// Left column: labels at 41, controls at 201; rows from 100, 29 apart (27
// below a row heading's first row), 4 or 2 more after a limit row.
constexpr int kLeftX = 41, kLeftLabelWidth = 160, kLeftControlX = 201, kChoiceWidth = 160;
// Second check box on the fighters rows. The label ends at 224 + 100 = 324, where the box starts.
constexpr int kBombersLabelX = 224, kBombersLabelWidth = 100, kBombersBoxX = 324;
constexpr int kNameY = 100, kTypeY = 129, kPasswordY = 158, kScoreY = 187, kAlliancesY = 216, kMapY = 245;
constexpr int kParaY = 274, kFuelY = 303, kAmmunitionY = 332, kRocketsY = 361, kFuseY = 388;
constexpr int kRocketsLimitY = 415, kBombsY = 448, kBombsLimitY = 475, kTorpedoesY = 506,
              kTorpedoesLimitY = 533;
// Right column: labels at 417, controls at 655.
constexpr int kRightX = 417, kRightLabelWidth = 238, kRightControlX = 655, kEditWidth = 80;
constexpr int kOxygenY = 100, kLowerY = 129, kUpperY = 158, kRedoutY = 187, kBlackoutY = 216;
constexpr int kStartY = 245, kCollisionsY = 274, kExitY = 303, kDelayY = 332, kMinutesX = 743;
// The label is narrower here, 417 + 189 = 606, because the choice is 160 wide and would otherwise
// start at 655 and reach further right.
constexpr int kClutchLabelWidth = 189, kClutchFirstY = 390, kClutchY = 419, kClutchX = 606;
constexpr int kAAY = 448, kFlakY = 477, kBomberGunnersY = 506;

CORE::STRING Text(int id) {
    return CORE::STRING(GAME::GameText(id));
}

// "Redout at -3 g:" from the label, the number and the unit.
CORE::STRING WithNumber(int labelText, const char* format, double number) {
    // With " %g" and -3.0 this holds " -3". snprintf cuts longer text to the buffer and still
    // terminates it.
    char digits[32];
    std::snprintf(digits, sizeof digits, format, number);
    return Text(labelText) + digits + GAME::GameText(1856);
}

// These labels are right-aligned in a box that ends at 655, where the slider starts, so the two
// trailing spaces form the gap between them.
CORE::STRING GunnerLabel(int textId) {
    return CORE::STRING("- ") + GAME::GameText(textId) + "  ";
}

std::vector<CORE::STRING> Texts(std::initializer_list<int> ids) {
    std::vector<CORE::STRING> texts;
    for (int id : ids) texts.push_back(Text(id));
    return texts;
}

// Takes the place of a definition's member when there is no definition. All such controls share
// this one integer, and what they write to it reaches no game.
std::int32_t spareLiveValue = 0;

}  // namespace

// The controls call this once, while the page is constructed, and keep the reference. They go on
// using the definition that was current then, even if another becomes current later.
std::int32_t& ARENA_OPTIONS::SETTINGS::Live(std::int32_t GAME_DEF::*member) {
    GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->*member : spareLiveValue;
}

ARENA_OPTIONS::SETTINGS::LABEL::LABEL(const char* caption, int x, int y, int width, int alignment) {
    SetCaption(caption);
    MoveTo(x, y);
    SetSize(width, kRowHeight);
    SetAlignment(alignment);
}

ARENA_OPTIONS::SETTINGS::LABEL::LABEL(int textId, int x, int y, int width, int alignment)
    : LABEL(GAME::GameText(textId), x, y, width, alignment) {}

ARENA_OPTIONS::SETTINGS::NAME::NAME(const CORE::STRING& name) {
    MoveTo(kLeftControlX, kNameY);
    SetSize(459, kRowHeight);
    SetCaption(name.c_str());
}

ARENA_OPTIONS::SETTINGS::GAME_TYPE::GAME_TYPE(std::int32_t& value) : type(value) {
    MoveTo(kLeftControlX, kTypeY);
    SetSize(kChoiceWidth, kRowHeight);
    LoadValue();
}

// Offline the list is emptied and the box only carries text 1836, the text of type 3, whatever the
// type is. The type itself is not changed.
void ARENA_OPTIONS::SETTINGS::GAME_TYPE::LoadValue() {
    if (Connected()) {
        FillChoice(*this, {1833, 1834, 1835, 1836}, RULES::GameTypeIndex(type));
        return;
    }
    list->Clear();
    SetText(GAME::GameText(1836));
}

int ARENA_OPTIONS::SETTINGS::GAME_TYPE::OnSelChange(int index) {
    type = index;
    return 1;
}

// Checked on every idle call because code outside this class can enable the box again. The test
// avoids a repeated Enable(0) while the box is already disabled.
int ARENA_OPTIONS::SETTINGS::GAME_TYPE::OnIdle(int, int) {
    if (enabled != 0)
        Enable(0);
    return 1;
}

ARENA_OPTIONS::SETTINGS::FLAG::FLAG(std::int32_t& v, int x, int y, SETTINGS* page, RULE r)
    : value(v), rulePage(page), rule(r) {
    MoveTo(x, y);
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::FLAG::LoadValue() {
    SetChecked(value != 0 ? 1 : 0, 0);
}

int ARENA_OPTIONS::SETTINGS::FLAG::OnCheckChanged(int state) {
    // Stored before the rule runs, because the rules read the stored values and not the state of
    // the boxes.
    value = state != 0 ? 1 : 0;
    if (rulePage != nullptr && rule != nullptr)
        (rulePage->*rule)();
    return 1;
}

ARENA_OPTIONS::SETTINGS::PASSWORD::PASSWORD(std::int32_t& value) : hasPassword(value) {
    MoveTo(kLeftControlX, kPasswordY);
    LoadValue();
}

// A game without a password starts with the box disabled, so a password can be dropped on this
// page but not added.
void ARENA_OPTIONS::SETTINGS::PASSWORD::LoadValue() {
    SetChecked(hasPassword != 0 ? 1 : 0, 0);
    if (hasPassword == 0)
        Enable(0);
}

int ARENA_OPTIONS::SETTINGS::PASSWORD::OnCheckChanged(int state) {
    hasPassword = state != 0 ? 1 : 0;
    if (hasPassword == 0)
        Enable(0);
    return 1;
}

ARENA_OPTIONS::SETTINGS::ALLIANCES::ALLIANCES(CORE::STRING& value, LABEL& label)
    : camps(value), prompt(label) {
    // One unit inside the 27-high row at top and bottom: the box covers 217 to 242 of 216 to 243.
    MoveTo(kLeftControlX, kAlliancesY + 1);
    SetSize(180, 25);
    LoadValue();
}

// Offline only the display is emptied; the camps string keeps its value.
void ARENA_OPTIONS::SETTINGS::ALLIANCES::LoadValue() {
    if (!Connected()) {
        SetText("");
        Enable(0);
        // The constructor reaches this line through LoadValue, so the label must already exist.
        // The page therefore has to declare AlliancesPrompt before Alliances.
        prompt.Enable(0);
        return;
    }
    CORE::STRING shown;
    for (int id : RULES::AllianceDisplayIds(camps.c_str())) shown += GAME::GameText(id);
    SetText(shown.c_str());
}

int ARENA_OPTIONS::SETTINGS::ALLIANCES::OnChanged() {
    const CORE::STRING typed = GetText();
    // The typed text is first converted with the game's own separator text, then passed through
    // CleanAlliances, and only that result is stored.
    camps = RULES::CleanAlliances(
        RULES::AllianceFromTyped(typed.c_str(), GAME::GameText(RULES::kSeparatorText)).c_str());
    // Replaces what was typed with the text made from the stored value, so the player sees what
    // was actually kept.
    LoadValue();
    return 1;
}

ARENA_OPTIONS::SETTINGS::MAP::MAP(std::int32_t& value, std::int32_t allow)
    : terrain(value), allowChange(allow) {
    MoveTo(kLeftControlX, kMapY);
    SetSize(kChoiceWidth, kRowHeight);
    LoadValue();
}

// Terrains without a name are left out, so a list index is not a terrain number. The terrains
// vector translates between them: if terrain 2 has no name, terrain 3 sits at index 1. It must be
// rebuilt together with the list.
void ARENA_OPTIONS::SETTINGS::MAP::LoadValue() {
    terrains.clear();
    std::vector<std::string> names;
    // Stays 0 if the current terrain has no name, so the first listed one is selected although the
    // value is not changed here.
    int shown = 0;
    for (int n = 1; n <= OPTIONS_MODEL::GetTerrainCount(); ++n) {
        CORE::STRING name = OPTIONS_MODEL::GetTerrainName(n);
        if (name.IsEmpty())
            continue;
        // The size before push_back is the index this terrain is about to take.
        if (n == terrain)
            shown = static_cast<int>(terrains.size());
        terrains.push_back(n);
        names.emplace_back(name.c_str());
    }
    FillChoiceTexts(*this, names, shown);
    if (allowChange == 0)
        Enable(0);
}

int ARENA_OPTIONS::SETTINGS::MAP::OnSelChange(int index) {
    if (index < 0 || index >= static_cast<int>(terrains.size()))
        return 1;
    terrain = terrains[static_cast<std::size_t>(index)];
    const GAME_DEF* definition = CurrentGameDef();
    // Compared with the loaded definition and not with the previous choice: going back to the
    // loaded terrain opens no popup, while any other terrain does. The model already holds the new
    // terrain at this point.
    if (definition != nullptr && terrain != definition->terrain) {
        // The popup's corner in dialog units, right below the box.
        new OPT_MN_NEW_TERRAIN(terrain, left, bottom + 1);
    }
    return 1;
}

ARENA_OPTIONS::SETTINGS::PLAIN_CHOICE::PLAIN_CHOICE(int x, int y) {
    MoveTo(x, y);
    SetSize(kChoiceWidth, kRowHeight);
}

// The list is cleared first because its count serves as the insert position of each item. An index
// outside the items clears the selection, which is how a value without an item is shown.
void ARENA_OPTIONS::SETTINGS::PLAIN_CHOICE::Fill(const std::vector<CORE::STRING>& items, int index) {
    list->Clear();
    for (const CORE::STRING& item : items) AddElem(list->Count(), item.c_str(), 0, 0, 0, 15, 0);
    SetListRows(list->Count());
    if (index >= 0 && index < list->Count())
        Select(index, 0);
    else
        ClearSelection();
}

ARENA_OPTIONS::SETTINGS::COUNT::COUNT(std::int32_t& value, int y)
    : PLAIN_CHOICE(kLeftControlX, y), count(value) {
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::COUNT::LoadValue() {
    std::vector<CORE::STRING> items;
    for (int id : RULES::kCountItems) items.push_back(Text(id));
    Fill(items, RULES::CountItemIndex(count));
}

int ARENA_OPTIONS::SETTINGS::COUNT::OnSelChange(int index) {
    // The rule takes the text as well as the index, so the box must already show the new item when
    // this runs.
    count = RULES::CountFromItem(GetText().c_str(), index);
    return 1;
}

ARENA_OPTIONS::SETTINGS::FUEL::FUEL(std::int32_t& value)
    : PLAIN_CHOICE(kLeftControlX, kFuelY), percent(value) {
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::FUEL::LoadValue() {
    // A negative percent is replaced by 100 in the stored value too, not only on screen. This also
    // keeps -1 free to mean "no extra item".
    if (percent < 0)
        percent = 100;
    std::vector<CORE::STRING> items;
    int index = RULES::FuelItemIndex(percent);
    extraPercent = -1;
    // If 130 had no item of its own, extraPercent would become 130, its factor text would be item
    // 0 and the fixed items would start at 1.
    if (index < 0) {
        extraPercent = percent;
        items.push_back(RULES::FuelFactorText(percent) + GAME::GameText(RULES::kFactorSuffixText));
        index = 0;
    }
    for (int id : RULES::kFuelItems) items.push_back(Text(id));
    Fill(items, index);
}

int ARENA_OPTIONS::SETTINGS::FUEL::OnSelChange(int index) {
    // Item 0 is the extra one only if LoadValue added it. Otherwise extraPercent is -1, so both
    // branches give -1 and item 0 is treated like the rest. The list is not refilled here, so the
    // player can still return to the extra percent after choosing another item.
    const int given = index == 0 ? extraPercent : -1;
    // Entries 3 and 1 are picked by position, so reordering kFuelItems changes which texts the
    // rule receives.
    percent = RULES::FuelFromItem(GetText().c_str(), GAME::GameText(RULES::kFuelItems[3]),
                                  GAME::GameText(RULES::kFuelItems[1]), given, percent);
    return 1;
}

ARENA_OPTIONS::SETTINGS::FUSE::FUSE(std::int32_t& value)
    : PLAIN_CHOICE(kLeftControlX, kFuseY), fuseType(value) {
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::FUSE::LoadValue() {
    Fill(Texts({1853, 1854, 1855}), RULES::FuseTypeIndex(fuseType));
}

int ARENA_OPTIONS::SETTINGS::FUSE::OnSelChange(int index) {
    // The items are filled in the order of the types, so the index is stored as it is.
    fuseType = index;
    return 1;
}

ARENA_OPTIONS::SETTINGS::HEIGHT::HEIGHT(float& lowerValue, float& upperValue, bool isLower, int y)
    : lowerHeight(lowerValue), upperHeight(upperValue), lower(isLower) {
    MoveTo(kRightControlX, y);
    SetSize(kEditWidth, kRowHeight);
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::HEIGHT::LoadValue() {
    SetValue(static_cast<double>(lower ? lowerHeight : upperHeight));
}

int ARENA_OPTIONS::SETTINGS::HEIGHT::OnChanged() {
    // The base class must run first, because it brings metres up to date with the typed text.
    METERS_EDIT::OnChanged();
    // The rule gets both heights because storing one may move the other: a lower height raised
    // from 3000 to 6000 passes an upper one of 5000, which then has to follow. A true result means
    // the partner's box is out of date and must be reloaded. The partner is null until the page's
    // constructor links the two.
    if (RULES::StoreOxygenHeight(static_cast<float>(metres), lower, lowerHeight, upperHeight) &&
        other != nullptr)
        other->LoadValue();
    // Reloaded in any case, so the box shows the stored height and not the text as typed.
    LoadValue();
    return 1;
}

ARENA_OPTIONS::SETTINGS::DELAY::DELAY(std::int32_t& value) : minutes(value) {
    MoveTo(kRightControlX, kDelayY);
    SetSize(kEditWidth, kRowHeight);
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::DELAY::LoadValue() {
    SetText(std::to_string(minutes).c_str());
}

int ARENA_OPTIONS::SETTINGS::DELAY::OnChanged() {
    // Parsed into a copy, so text the rule turns down cannot disturb the stored delay.
    int delay = minutes;
    if (RULES::ParseChangeDelay(GetText().c_str(), delay))
        minutes = delay;
    // Puts the stored number back into the box, which also replaces text that was turned down.
    LoadValue();
    return 1;
}

ARENA_OPTIONS::SETTINGS::HIDDEN_CHOICE::HIDDEN_CHOICE() {
    MoveTo(kClutchX, kClutchY);
    SetSize(kChoiceWidth, kRowHeight);
    LoadValue();
}

// This box has the same position and size as the CLUTCH choice and would overlap it if shown.
// CLUTCH calls this after each selection to keep it hidden.
void ARENA_OPTIONS::SETTINGS::HIDDEN_CHOICE::LoadValue() {
    Enable(0);
    SetVisible(0);
}

// Only binds the hidden choice. The page constructs that one after this one, so neither this
// constructor nor LoadValue may call it.
ARENA_OPTIONS::SETTINGS::CLUTCH::CLUTCH(std::int32_t& value, HIDDEN_CHOICE& hidden)
    : clutch(value), follower(hidden) {
    MoveTo(kClutchX, kClutchY);
    SetSize(kChoiceWidth, kRowHeight);
    LoadValue();
}

void ARENA_OPTIONS::SETTINGS::CLUTCH::LoadValue() {
    // Written back clamped (offline only: connected, the definition is the server's).
    const std::int32_t clamped = std::clamp<std::int32_t>(clutch, 0, 2);
    if (!Connected())
        clutch = clamped;
    // A stored 5 shows the third item, index 2; offline the value has become 2 as well, while
    // connected it is still 5.
    FillChoice(*this, {2252, 2253, 2254}, clamped);
}

int ARENA_OPTIONS::SETTINGS::CLUTCH::OnSelChange(int index) {
    clutch = index;
    follower.LoadValue();
    return 1;
}

ARENA_OPTIONS::SETTINGS::GUNNER_SLIDER::GUNNER_SLIDER(std::int32_t& value, int y) : skill(value) {
    SetStep(RULES::kGunnerStep);
    MoveTo(kRightControlX, y);
    SetSize(kEditWidth, kRowHeight);
    LoadValue();
}

// GunnerSliderValue and GunnerSkill must stay inverse to each other, or a skill would change
// merely by being shown and stored again.
void ARENA_OPTIONS::SETTINGS::GUNNER_SLIDER::LoadValue() {
    SetPosition(RULES::GunnerSliderValue(skill));
}

int ARENA_OPTIONS::SETTINGS::GUNNER_SLIDER::OnChanged() {
    skill = RULES::GunnerSkill(GetPosition());
    return 1;
}

// One limit serves both kinds of plane, so either box is enough to enable it. Disabling leaves the
// stored limit as it was, and it shows again when the control is enabled.
void ARENA_OPTIONS::SETTINGS::RocketsRule() {
    Rockets.Enable(model.RocketsFighters != 0 || model.RocketsBombers != 0 ? 1 : 0);
}

// Works like RocketsRule, but the limit it switches is a check box and not a number of loads.
void ARENA_OPTIONS::SETTINGS::BombsRule() {
    Bombs.Enable(model.BombsFighters != 0 || model.BombsBombers != 0 ? 1 : 0);
}

// Reads the definition, as torpedoes have no field in the model. Without a definition the
// Torpedoes box writes the spare value and this reads the same one, so the limit still follows the
// box.
void ARENA_OPTIONS::SETTINGS::TorpedoesRule() {
    TorpedoesLimit.Enable(Live(&GAME_DEF::torpedoes) != 0 ? 1 : 0);
}

// Members are constructed in the order the class declares them, whatever the order of this list.
// Each control loads its value in its own constructor, so the model must be filled before the page
// is made. The check boxes only store the page pointer and the rule and use them on a later
// change, when the whole page exists.
ARENA_OPTIONS::SETTINGS::SETTINGS(OPTIONS_MODEL& m)
    : PAGE("opt_game.doc", "The Game Settings Screen.htm"),
      model(m),
      GameNamePrompt(1805, kLeftX, kNameY, kLeftLabelWidth),
      GameName(m.Name),
      GameTypePrompt(1806, kLeftX, kTypeY, kLeftLabelWidth),
      GameType(m.Type),
      PasswordPrompt(1809, kLeftX, kPasswordY, kLeftLabelWidth),
      Password(m.HasPassword),
      ScorePrompt(1810, kLeftX, kScoreY, kLeftLabelWidth),
      Score(m.ScoreGlobal, kLeftControlX, kScoreY),
      AlliancesPrompt(1807, kLeftX, kAlliancesY, kLeftLabelWidth),
      Alliances(m.Camps, AlliancesPrompt),
      MapPrompt(1808, kLeftX, kMapY, kLeftLabelWidth),
      Map(m.Terrain, m.AllowTerrainChange),
      ParaPrompt(2202, kLeftX, kParaY, kLeftLabelWidth),
      Para(Live(&GAME_DEF::limitedParatroopers), kParaY),
      FuelPrompt(1821, kLeftX, kFuelY, kLeftLabelWidth),
      Fuel(m.FuelPercent),
      AmmunitionPrompt(1811, kLeftX, kAmmunitionY, kLeftLabelWidth),
      Ammunition(m.LimitedAmmo, kAmmunitionY),
      RocketsPrompt(1812, kLeftX, kRocketsY, kLeftLabelWidth),
      RocketsFightersPrompt(1813, kLeftX, kRocketsY, kLeftLabelWidth, kAlignRight),
      FighterRockets(m.RocketsFighters, kLeftControlX, kRocketsY, this, &SETTINGS::RocketsRule),
      RocketsBombersPrompt(1814, kBombersLabelX, kRocketsY, kBombersLabelWidth, kAlignRight),
      BomberRockets(m.RocketsBombers, kBombersBoxX, kRocketsY, this, &SETTINGS::RocketsRule),
      RocketsTypePrompt(1815, kLeftX, kFuseY, kLeftLabelWidth, kAlignRight),
      RocketsType(m.RocketFuseType),
      RocketsLimitPrompt(1816, kLeftX, kRocketsLimitY, kLeftLabelWidth, kAlignRight),
      Rockets(m.LimitedRockets, kRocketsLimitY),
      BombsPrompt(1817, kLeftX, kBombsY, kLeftLabelWidth),
      BombsFightersPrompt(1813, kLeftX, kBombsY, kLeftLabelWidth, kAlignRight),
      FighterBombs(m.BombsFighters, kLeftControlX, kBombsY, this, &SETTINGS::BombsRule),
      BombsBombersPrompt(1814, kBombersLabelX, kBombsY, kBombersLabelWidth, kAlignRight),
      BomberBombs(m.BombsBombers, kBombersBoxX, kBombsY, this, &SETTINGS::BombsRule),
      BombsLimitPrompt(1820, kLeftX, kBombsLimitY, kLeftLabelWidth, kAlignRight),
      Bombs(m.LimitedBombs, kLeftControlX, kBombsLimitY),
      TorpedoesPrompt(2203, kLeftX, kTorpedoesY, kLeftLabelWidth),
      Torpedoes(Live(&GAME_DEF::torpedoes), kLeftControlX, kTorpedoesY, this, &SETTINGS::TorpedoesRule),
      TorpedoesLimitPrompt(1820, kLeftX, kTorpedoesLimitY, kLeftLabelWidth, kAlignRight),
      TorpedoesLimit(Live(&GAME_DEF::limitedTorpedoes), kLeftControlX, kTorpedoesLimitY),
      OxygenPrompt(1822, kRightX, kOxygenY, kRightLabelWidth),
      Oxygen(m.OxygenAvailable, kRightControlX, kOxygenY),
      MaxHeight_Prompt(1823, kRightX, kLowerY, kRightLabelWidth),
      MaxHeight_(m.OxygenLevel1, m.OxygenLevel2, true, kLowerY),
      MaxHeightPrompt(1824, kRightX, kUpperY, kRightLabelWidth),
      MaxHeight(m.OxygenLevel1, m.OxygenLevel2, false, kUpperY),
      RedoutPrompt(WithNumber(1825, " %g", -3.0).c_str(), kRightX, kRedoutY, kRightLabelWidth),
      Redout(m.Redout, kRightControlX, kRedoutY),
      BlackoutPrompt(WithNumber(1826, " +%g", 5.0).c_str(), kRightX, kBlackoutY, kRightLabelWidth),
      Blackout(m.Blackout, kRightControlX, kBlackoutY),
      StartOnRunwayPrompt(1827, kRightX, kStartY, kRightLabelWidth),
      StartOnRunway(m.GroundStart, kRightControlX, kStartY),
      GroundCollisionsPrompt(1828, kRightX, kCollisionsY, kRightLabelWidth),
      GroundCollisions(m.RunwayCollisions, kRightControlX, kCollisionsY),
      CountExitCrashPrompt(1829, kRightX, kExitY, kRightLabelWidth),
      CountExitCrash(m.ExitAsCrash, kRightControlX, kExitY),
      ChangeTeamPrompt(1830, kRightX, kDelayY, kRightLabelWidth),
      ChangeTeam(m.ChangeCampDelay),
      MinutesText(1831, kMinutesX, kDelayY, 100),
      BomberGunnersManuallyAvPrompt(2250, kRightX, kClutchFirstY, kClutchLabelWidth),
      BomberGunnersManuallyAvPrompt_(2251, kRightX, kClutchY, kClutchLabelWidth),
      BomberGunnersManuallyAv(Live(&GAME_DEF::bomberGunnerClutch), BomberGunnersManually),
      GunnersPrompt(2204, kRightX, kAAY, kRightLabelWidth),
      AAPrompt(GunnerLabel(2205).c_str(), kRightX, kAAY, kRightLabelWidth, kAlignRight),
      AA(Live(&GAME_DEF::aaQuality), kAAY),
      FlakPrompt(GunnerLabel(2206).c_str(), kRightX, kFlakY, kRightLabelWidth, kAlignRight),
      Flak(Live(&GAME_DEF::flakQuality), kFlakY),
      BomberGunnersPrompt(GunnerLabel(2207).c_str(), kRightX, kBomberGunnersY, kRightLabelWidth, kAlignRight),
      BomberGunners(Live(&GAME_DEF::bomberGunnerQuality), kBomberGunnersY) {
    // Linked here because both boxes exist only now. Each needs the other so that an edit on
    // either side can refresh its partner.
    MaxHeight_.other = &MaxHeight;
    MaxHeight.other = &MaxHeight_;
}

}  // namespace UI
