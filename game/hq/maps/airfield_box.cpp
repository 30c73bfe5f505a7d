/*
 * Keeps a combo box of the airfields a player may start from, one line per airfield with its id as
 * user data. Fill rebuilds the lines sorted by id and picks one; AddAirfield, RemoveAirfield and
 * SetAvailable then follow changes in the world and move the selection when its line is lost.
 * State and camp come from the headquarters' world, while the position and floating mark in the
 * text come from the map's world. Where airfield selection is not allowed, Fill leaves the box
 * empty and SelectedAirfield answers -1.
 */
#include "hq/maps/airfield_box.h"

#include <vector>

#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hq/frames/hq_world.h"
#include "hq/frames/plane_rules.h"
#include "hud/map_coords.h"
#include "hud/map_world.h"

namespace HQ {

namespace {

constexpr int kFloatingKind = 4;
constexpr int kFloatingText = 1560;
constexpr int kUnavailableText = 1561;
constexpr int kUnusableColour = 7;
constexpr int kCampKinds = 7;
constexpr int kBoxCamps = 5;

const MAPI::MAP_AIRFIELD* MapAirfield(int id) {
    for (const MAPI::MAP_AIRFIELD& airfield : MAPI::MAP_WORLD::Current().Airfields())
        if (airfield.number == id)
            return &airfield;
    return nullptr;
}

// Copies the entry out, because Airfields returns a temporary list that a pointer would outlive.
bool FindHqAirfield(int id, UI::HQ_AIRFIELD& out) {
    for (const UI::HQ_AIRFIELD& airfield : UI::HqWorld().Airfields())
        if (airfield.id == id) {
            out = airfield;
            return true;
        }
    return false;
}

bool Usable(const UI::HQ_AIRFIELD& airfield) {
    return airfield.state != 0;
}

bool Allowed() {
    return UI::IsAirfieldSelectionAllowed() != 0;
}

// Answers 1 when the later line has the smaller id, for ascending order; StartAirfieldOfCamp
// relies on that order.
int CompareIds(const UI::LIST_BOX_ELEM& later, const UI::LIST_BOX_ELEM& earlier) {
    return later.userValue < earlier.userValue ? 1 : 0;
}

}  // namespace

AIRFIELDS_COMBO_BOX::AIRFIELDS_COMBO_BOX(std::function<void()> onSelection)
    : HQ_COMBO_BOX("AIRFIELDS_COMBO_BOX"), onSelection_(std::move(onSelection)) {
    if (list != nullptr)
        list->useElementColours = 1;
}

// An airfield the map does not know gives an empty text, and without a map grid the coordinates
// are left out. Only a floating one says in words that it is unavailable; the others show it by
// colour.
std::string AIRFIELDS_COMBO_BOX::AirfieldText(int id, bool available) {
    const MAPI::MAP_AIRFIELD* airfield = MapAirfield(id);
    if (airfield == nullptr)
        return "";
    std::string text = MapGridAssigned() ? MapCoordToText(airfield->position) : "";
    if (airfield->kind == kFloatingKind) {
        text += std::string(" (") + GAME::GameText(kFloatingText);
        if (!available)
            text += std::string(", ") + GAME::GameText(kUnavailableText);
        text += ")";
    }
    return text;
}

int AIRFIELDS_COMBO_BOX::LineOf(int id) const {
    return list != nullptr ? list->FindElemByData(id) : -1;
}

void AIRFIELDS_COMBO_BOX::SetLineState(int index, bool available) {
    UI::LIST_BOX_ELEM& line = list->elements[index];
    line.selectable = available ? 1 : 0;
    line.textColour = available ? list->textColour : kUnusableColour;
}

// The new line goes in at the end, so its state must be set before a sort moves it.
void AIRFIELDS_COMBO_BOX::AddLine(int id, bool available) {
    if (list == nullptr)
        return;
    AddElem(list->Count(), AirfieldText(id, available).c_str(), list->backColour, list->selectedBackColour,
            list->textColour, list->selectedTextColour, id);
    SetLineState(list->Count() - 1, available);
}

void AIRFIELDS_COMBO_BOX::SortById() {
    if (list != nullptr)
        list->Sort(&CompareIds);
}

// LineOf answers -1 for a missing list too, so list may be used after that test.
int AIRFIELDS_COMBO_BOX::SelectAirfield(int id) {
    const int line = LineOf(id);
    if (!Allowed() || line < 0 || list->IsElemSelectable(line) == 0)
        return 0;
    Select(line, 1);
    return 1;
}

int AIRFIELDS_COMBO_BOX::SelectFirstSelectable() {
    const int first = GetFirstSelectableIndex();
    if (first < 0)
        return 0;
    Select(first, 1);
    return 1;
}

void AIRFIELDS_COMBO_BOX::ApplyNone() {
    ClearSelection();
    if (onSelection_)
        onSelection_();
}

int AIRFIELDS_COMBO_BOX::SelectedAirfield() const {
    if (!Allowed() || list == nullptr || list->selected < 0 || list->selected >= list->Count())
        return -1;
    return static_cast<int>(list->elements[list->selected].userValue);
}

int AIRFIELDS_COMBO_BOX::OnSelChange(int) {
    if (onSelection_)
        onSelection_();
    return 1;
}

// The definition's start airfield of the camp (the n-th of the camp's
// airfields in the world's order): chosen, else the first selectable line
// after it, else the first selectable line. False only when it names none
// of the camp's airfields or no line can be chosen.
bool AIRFIELDS_COMBO_BOX::StartAirfieldOfCamp(int camp) {
    // camp indexes startAirfield unchecked here; Fill has already tested it against 0 to 4 and
    // list against null.
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr || UI::SingleGroupGame() || definition->startAirfield[camp] == -1)
        return false;
    int seen = 0, found = -1;
    // seen advances only on the camp's own airfields: with startAirfield 1 and ids 3, 8 and 12 in
    // world order, found is 8.
    for (const UI::HQ_AIRFIELD& airfield : UI::HqWorld().Airfields())
        if (airfield.camp == camp && seen++ == definition->startAirfield[camp]) {
            found = airfield.id;
            break;
        }
    if (found < 0)
        return false;
    if (SelectAirfield(found) != 0)
        return true;
    // The lines are sorted by id, so the first match is the next higher id: 12 when 8 cannot be
    // chosen.
    for (int i = 0; i < list->Count(); ++i)
        if (list->IsElemSelectable(i) != 0 && list->elements[i].userValue > found) {
            Select(i, 1);
            return true;
        }
    return SelectFirstSelectable() != 0;
}

void AIRFIELDS_COMBO_BOX::Fill(int camp, int preferred) {
    // Cleared before the tests, so a bad camp or a forbidden choice leaves an empty box, not old
    // lines.
    if (list != nullptr)
        list->Clear();
    SetText("");
    if (camp < 0 || camp >= kBoxCamps || !Allowed() || list == nullptr)
        return;
    const bool single = UI::SingleGroupGame();
    const std::vector<UI::HQ_AIRFIELD> airfields = UI::HqWorld().Airfields();
    // Unusable airfields get a line as well, which SetAvailable can later turn on.
    for (const UI::HQ_AIRFIELD& airfield : airfields)
        if (single || airfield.camp == camp)
            AddLine(airfield.id, Usable(airfield));
    SortById();
    if (preferred != -1 && SelectAirfield(preferred) != 0)
        return;
    if (StartAirfieldOfCamp(camp))
        return;
    const GAME_DEF* definition = CurrentGameDef();
    if (definition != nullptr && definition->startAirfieldAll != -1 &&
        SelectAirfield(definition->startAirfieldAll))
        return;
    // A single-group game walks camps 0 to 4; otherwise the loop runs once, for camp. This pass
    // asks for parking spots, the last resort below does not.
    for (int c = single ? 0 : camp; c < (single ? kBoxCamps : camp + 1); ++c)
        for (const UI::HQ_AIRFIELD& airfield : airfields)
            if (airfield.camp == c && (airfield.kind & kCampKinds) != 0 && Usable(airfield) &&
                airfield.spots > 0)
                if (SelectAirfield(airfield.id) != 0)
                    return;
    SelectFirstSelectable();
}

void AIRFIELDS_COMBO_BOX::AddAirfield(int id) {
    UI::HQ_AIRFIELD airfield;
    if (!Allowed() || list == nullptr || !FindHqAirfield(id, airfield) || LineOf(id) >= 0)
        return;
    const bool available = Usable(airfield);
    AddLine(id, available);
    SortById();
    if (available && list->selected < 0)
        SelectAirfield(id);
}

void AIRFIELDS_COMBO_BOX::RemoveAirfield(int id) {
    const int line = LineOf(id);
    if (!Allowed() || line < 0)
        return;
    list->RemoveElem(line);
    // Another line is picked only if the removal left none selected.
    if (list->selected >= 0)
        return;
    if (SelectFirstSelectable() == 0)
        ApplyNone();
}

// Does nothing when the line is already in the wanted state, so a repeated report does not touch
// the selection.
void AIRFIELDS_COMBO_BOX::SetAvailable(int id, bool available) {
    const int line = LineOf(id);
    if (!Allowed() || line < 0 || (list->IsElemSelectable(line) != 0) == available)
        return;
    SetElemText(line, AirfieldText(id, available).c_str());
    SetLineState(line, available);
    // The line was made unselectable first, so that the search for a replacement does not find it
    // again.
    if (!available && list->selected == line) {
        list->UnselectAll();
        if (SelectFirstSelectable() == 0)
            ApplyNone();
    } else if (available && list->selected < 0) {
        Select(line, 1);
    }
}

void AIRFIELDS_COMBO_BOX::RefreshTexts() {
    if (!Allowed() || list == nullptr)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        const int id = static_cast<int>(list->elements[i].userValue);
        // A line whose airfield the map does not know keeps its text instead of turning blank.
        if (MapAirfield(id) != nullptr)
            SetElemText(i, AirfieldText(id, list->IsElemSelectable(i) != 0).c_str());
    }
}

}  // namespace HQ
