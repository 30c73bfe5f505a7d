/*
 * Lets the player put together a mission, and sends it to the server or adds it to the local list.
 * The choices live in FORM_STATE, outside the controls: a combo's change handler writes its choice
 * there, then Refresh rebuilds the combos and labels from it, so the state must be written first.
 * The idle pass tracks the player's own square and decides whether the create button works. Create
 * checks the typed square strictly, stores the destination texts and calls SendNewMission, which
 * builds the text and picks the message by object kind. A square that fails the check opens the
 * notice instead.
 */
#include "inflight/missions/new_mission_form.h"

#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "dialogs/drawing.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "hud/map_coords.h"
#include "hud/map_world.h"
#include "inflight/missions/mission_form_rules.h"
#include "inflight/pages/page_settings.h"
#include "mission/records/pilot_file.h"
#include "net/client/game_client.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"

namespace UI {
namespace {

using namespace MISSION_FORM;

constexpr int kPromptText = 2162;
constexpr int kCreateText = 2164;
constexpr int kAtSceneText = 2269;
constexpr std::uint32_t kRepeatGuardMs = 2000;
constexpr std::uint32_t kRefusedCampColour = 0xFFF0F0F0u;
constexpr std::uint32_t kDisabledCover = 0x5F000000u;
// One past the three type texts. TypeCodeOfIndex turns it into code 3, for which no camp is
// allowed.
constexpr int kTypeIndexNone = 3;
// The camps' names, one text each from camp 0 on; the text shown for a camp,
// kind or type the tables do not name.
constexpr int kFirstCampText = 1837;
constexpr int kUnknownText = 1842;

// The right and bottom edges are inclusive: At(20, 342, 160, 27) ends at x 179 and y 368.
RECT At(int x, int y, int w, int h) {
    return RECT{x, y, x + w - 1, y + h - 1};
}

std::string Text(int number) {
    return number != 0 ? GAME::GameText(number) : "";
}

// A kind without a text number, such as -1, gets the unknown text and not a blank.
std::string KindText(int kind) {
    const int number = KindTextNumber(kind);
    return Text(number != 0 ? number : kUnknownText);
}

std::string CampName(int camp) {
    return Text(camp >= 0 && camp < kCamps ? kFirstCampText + camp : kUnknownText);
}

// Without a definition the answer is 0, so the kinds that need definition type 1 are not offered.
int DefinitionType() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->type : 0;
}

std::string CampsText() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->camps != nullptr ? definition->camps->Text().c_str() : "";
}

// The -1 for a missing record counts as different from each camp in IsEnemyCamp. Type 1 then
// allows no camp, and type 2 allows all five.
int PilotCamp() {
    const PILOT_FILE* pilot = CurrentPilotRecord();
    return pilot != nullptr ? pilot->side : -1;
}

std::string PilotName() {
    const PILOT_FILE* pilot = CurrentPilotRecord();
    // The name is a fixed-size array that may be full without a closing zero, so its length is
    // bounded by the array's size.
    return pilot != nullptr ? std::string(pilot->name.data(), strnlen(pilot->name.data(), pilot->name.size()))
                            : "";
}

// A refused row is still added, greyed and not selectable. Dropping it would shift the rows after
// it, and the camp combo relies on row number and camp number being the same.
void AddRow(COMBO_BOX& combo, const std::string& text, std::intptr_t value, int selectable = 1) {
    LIST_BOX& list = *combo.list;
    if (selectable != 0)
        list.AddItem(text.c_str(), list.backColour, list.selectedBackColour, list.textColour,
                     list.selectedTextColour, value, 1, kAlignLeft, 0);
    else
        list.AddItem(text.c_str(), kRefusedCampColour, kRefusedCampColour, 16, 16, value, 0, kAlignLeft, 0);
}

// The shown text has to go as well as the rows, because the form reads its choices back from that
// text.
void Empty(COMBO_BOX& combo) {
    combo.list->Clear();
    combo.SetText("");
}

// Gives the caller's fallback when nothing is selected or the selection lies outside the rows now
// in the list.
int SelectedValue(const COMBO_BOX& combo, int none) {
    const LIST_BOX& list = *combo.list;
    return list.selected >= 0 && list.selected < list.Count()
               ? static_cast<int>(list.elements[list.selected].userValue)
               : none;
}

// Where a list skips values, a row's number is not its value, so the row is searched by the stored
// value.
int RowOfValue(const COMBO_BOX& combo, int value) {
    return combo.list->FindElemByData(value);
}

std::string BoxText(const STATIC_TEXT& box) {
    return box.GetText().c_str();
}

PLACES& ProgramPlaces() {
    static PLACES places;
    return places;
}

const PLACES*& PlacesInUse() {
    static const PLACES* places = nullptr;
    return places;
}

}  // namespace

namespace MISSION_FORM {

// The state lives as long as the program, so a form opened later starts with the choices of the
// one before it.
FORM_STATE& FormState() {
    static FORM_STATE state;
    return state;
}

int PLACES::WorldSize2() const {
    return MAPI::MAP_WORLD::Current().Constants().worldSize2;
}

bool PLACES::PlayerPosition(VECTOR3& out) const {
    return MAPI::MAP_WORLD::Current().PlayerPosition(out);
}

// -1 stands for no scene, both when no airfield is found and when the one found has no scene;
// SendNewMission gives up on it.
int PLACES::NearestAirfieldScene(const VECTOR3& p) const {
    const TERRAIN_WORLD::AIRFIELD* airfield = TERRAIN_WORLD::FindNearestAirfield(p, 7, -1);
    return airfield != nullptr && airfield->scene != nullptr ? airfield->scene->index : -1;
}

int PLACES::NearestSceneOfType(const VECTOR3& p, int type) const {
    const TERRAIN_WORLD::TRN_SCENE* scene = TERRAIN_WORLD::FindNearestSceneOfType(p, type, -1);
    return scene != nullptr ? scene->index : -1;
}

// Answers with the replacement given to SetPlaces, or the program's own places while there is
// none.
const PLACES& Places() {
    return PlacesInUse() != nullptr ? *PlacesInUse() : ProgramPlaces();
}

// Keeps the pointer without owning it: the object must live until another one, or null, is set.
// Null brings back the program's places.
void SetPlaces(const PLACES* places) {
    PlacesInUse() = places;
}

}  // namespace MISSION_FORM

// ---- controls ----

FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::COMBO::COMBO(const char* controlName, const RECT& rect,
                                                       NEW_MISSION& owner, HANDLER changed)
    : MN_COMBO_BOX(controlName), owner_(owner), changed_(changed) {
    SetRect(rect);
    SetOpenUpwards(1);
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::COMBO::Draw() {
    MN_COMBO_BOX::Draw();
    // The cover is drawn after the combo, so it lies over it and dims it.
    if (enabled == 0)
        FillRect(kDisabledCover, ScreenRect());
}

int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::COMBO::OnKillFocus() {
    // Calls COMBO_BOX directly, passing over MN_COMBO_BOX, and answers 1 whatever the base
    // returned.
    COMBO_BOX::OnKillFocus();
    return 1;
}

int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::COMBO::OnSelChange(int) {
    (owner_.*changed_)();
    // Must follow the handler: Refresh selects rows from the form state and would otherwise put
    // the old choice back.
    owner_.Refresh();
    return 1;
}

FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::XY_(const char* boxName, const RECT& rect, NEW_MISSION& owner,
                                                   bool numeric)
    : EDIT_BOX(rect, 1), owner_(owner), numeric_(numeric) {
    name = boxName;
    thickness = 1;
    thicknessInPixels = 1;
    borderColour = 0xFF000000u;
    indent = 2;
    textColour = 0;
    // Reads the owner's size during the form's own construction, so the form has to initialise
    // size before its boxes.
    maxLength = CoordinateTextLimit(owner.size);
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::Draw() {
    colour = enabled != 0 ? 0x77FFFFFFu : 0x777F7F7Fu;
    EDIT_BOX::Draw();
}

// Text that names no square counts as 1, so one step up from an empty box gives 2.
int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::CurrentIndex() const {
    const int found = FindEitherForm(BoxText(*this), owner_.size);
    return found != 0 ? found : 1;
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::SetIndex(int n) {
    // Steps stop at the edges and do not wrap: on a grid of 64, index 70 becomes 64 and -3 becomes
    // 1.
    n = n < 1 ? 1 : (n > owner_.size ? owner_.size : n);
    // Writes the box's own form whatever was typed: "C" in a row box is square 3, and one step up
    // leaves "4".
    SetText((numeric_ ? GridRowText(n) : GridColumnLetters(n)).c_str());
    MoveCaretToEnd();
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::Step(int delta) {
    SetIndex(CurrentIndex() + delta);
}

// Accepts a number or letters in either box. It decides whether the create button is enabled;
// Create itself is stricter.
bool FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::IsValidCoordinate() const {
    return FindEitherForm(BoxText(*this), owner_.size) != 0;
}

int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::XY_::OnKeyDown(int code, int isKey) {
    // The stepping codes count only with isKey set, and afterwards they still go on to the edit
    // box. Code 1 in an empty box is the exception and returns 0 at once.
    if (isKey != 0) {
        if (code == 72 || code == 192)
            Step(1);
        else if (code == 80 || code == 197)
            Step(-1);
        else if (code == 73 || code == 193)
            Step(PageStep());
        else if (code == 81 || code == 198)
            Step(-PageStep());
        else if (code == 71 || code == 191)
            SetIndex(1);
        else if (code == 79 || code == 196)
            SetIndex(owner_.size);
        else if (code == 1 && text.Length() == 0)
            return 0;
    }
    // Code 0 is answered as handled and does not reach the edit box.
    if (code == 0)
        return 1;
    const int answer = EDIT_BOX::OnKeyDown(code, isKey);
    // Code 13 moves the focus along the next chain: row, column, destination row, destination
    // column, create button. The edit box has dealt with it by then, and a disabled next control
    // leaves the focus where it is.
    if (isKey == 0 && code == 13 && next != nullptr && next->enabled != 0)
        owner_.page.SetFocus(next);
    return answer;
}

FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::SPIN::SPIN(int x, int y, int up, XY_& box, int step)
    : SPIN_BUTTON(1, up), box_(box), step_(step) {
    SetRect(At(x, y, 22, 14));
}

int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::SPIN::OnClick() {
    box_.Step(step_);
    // The focus goes to the box the button belongs to, so the keyboard can go on stepping it.
    if (DIALOG* dialog = GetDialog())
        dialog->SetFocus(&box_);
    return 1;
}

FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::CREATE::CREATE(NEW_MISSION& owner)
    : FLIGHT_BUTTON_SPEC_100x31("CREATE_MISSION_BUTTON"), owner_(owner) {
    SetRect(At(499, 394, 80, 27));
    fontNumber = 7;
    SetText(GAME::GameText(kCreateText));
    SetAlignment(kAlignCenter);
}

int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::CREATE::OnClick() {
    // The notice opens over the page: the page itself stays open.
    owner_.Create();
    return 1;
}

// ---- the form ----

FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::NEW_MISSION(FLIGHT_FULL_MISSIONS_DIALOG& owner)
    : page(owner),
      size(GridSize(Places().WorldSize2())),
      prompt(At(20, 342, 160, 27), kAlignLeft),
      type("MISSION_TYPE_COMBO", At(20, 365, 95, 27), *this, &NEW_MISSION::TypeChanged),
      camp("MISSION_CAMP_COMBO", At(115, 365, 95, 27), *this, &NEW_MISSION::CampChanged),
      object("MISSION_OBJECT_COMBO", At(209, 365, 144, 27), *this, &NEW_MISSION::ObjectChanged),
      at(At(353, 365, 51, 27), kAlignCenter),
      row("MISSION_ROW_BOX", At(404, 365, 41, 27), *this, true),
      column("MISSION_COLUMN_BOX", At(447, 365, 41, 27), *this, false),
      to(At(20, 428, 90, 27), kAlignRight),
      destinationCamp("MISSION_DESTINATION_CAMP_COMBO", At(115, 428, 95, 27), *this,
                      &NEW_MISSION::DestinationCampChanged),
      destinationObject("MISSION_DESTINATION_OBJECT_COMBO", At(209, 428, 144, 27), *this,
                        &NEW_MISSION::DestinationObjectChanged),
      destinationAt(At(353, 428, 51, 27), kAlignCenter),
      destinationRow("MISSION_DESTINATION_ROW_BOX", At(404, 428, 41, 27), *this, true),
      destinationColumn("MISSION_DESTINATION_COLUMN_BOX", At(447, 428, 41, 27), *this, false),
      create(*this) {
    prompt.SetText(GAME::GameText(kPromptText));
    at.SetText(GAME::GameText(kAtSceneText));
    // This chain is the path the focus takes in XY_::OnKeyDown.
    row.next = &column;
    column.next = &destinationRow;
    destinationRow.next = &destinationColumn;
    destinationColumn.next = &create;
    // The order of these two calls matters: buttons 0..7 serve the target square and 8..15 the
    // destination, and Refresh enables the second set by counting from 8.
    MakeSpins(row, column, 351);
    MakeSpins(destinationRow, destinationColumn, 414);
    // Comes last, as it fills and enables controls and buttons that must all exist by then.
    Refresh();
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::MakeSpins(XY_& rowBox, XY_& columnBox, int top) {
    // The box lies between the button rows. With top 351 the upper buttons cover 351..364, the box
    // 365..391, and the lower ones start at 392.
    const int bottom = top + 41;
    spins.push_back(std::make_unique<SPIN>(404, top, 1, rowBox, rowBox.PageStep()));
    spins.push_back(std::make_unique<SPIN>(424, top, 1, rowBox, 1));
    spins.push_back(std::make_unique<SPIN>(404, bottom, 0, rowBox, -rowBox.PageStep()));
    spins.push_back(std::make_unique<SPIN>(424, bottom, 0, rowBox, -1));
    spins.push_back(std::make_unique<SPIN>(447, top, 1, columnBox, columnBox.PageStep()));
    spins.push_back(std::make_unique<SPIN>(467, top, 1, columnBox, 1));
    spins.push_back(std::make_unique<SPIN>(447, bottom, 0, columnBox, -columnBox.PageStep()));
    spins.push_back(std::make_unique<SPIN>(467, bottom, 0, columnBox, -1));
}

// Works from the shown text, because the first row of the combo can carry either of two wordings
// and its row number does not tell which.
int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::TypeIndexOfText(const std::string& text) const {
    for (int i = 0; i < 3; ++i)
        if (text == Text(kTypeTexts[i]))
            return i;
    return kTypeIndexNone;
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::FillType() {
    FORM_STATE& s = FormState();
    Empty(type);
    AddRow(type, Text(FirstTypeRowText(s.objectKind)), 1);
    AddRow(type, Text(kTypeTexts[2]), 2);
    // A type code other than 2 falls back to the first row, and the two lines below then bring the
    // state into line with what is shown.
    type.Select(s.missionType == 2 ? 1 : 0, 0);
    s.missionTypeIndex = TypeIndexOfText(BoxText(type));
    s.missionType = TypeCodeOfIndex(s.missionTypeIndex);
}

// Lists all five camps with the refused ones greyed, and moves the chosen camp on when the current
// type does not allow it.
void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::FillCamp() {
    FORM_STATE& s = FormState();
    const std::string camps = CampsText();
    const int own = PilotCamp();
    Empty(camp);
    camp.Enable(1);
    for (int c = 0; c < kCamps; ++c)
        AddRow(camp, CampName(c), c, CampAllowed(s.missionType, camps, c, own) ? 1 : 0);
    if (!CampAllowed(s.missionType, camps, s.missionCamp, own))
        for (int step = 1; step <= kCamps; ++step) {
            // Tries the camps after the current one in a circle: from 3 the order is 4, 0, 1, 2,
            // 3. A negative camp counts as 0, so the search begins at 1. If none is allowed, the
            // stored camp stays.
            const int candidate = ((s.missionCamp < 0 ? 0 : s.missionCamp) + step) % kCamps;
            if (CampAllowed(s.missionType, camps, candidate, own)) {
                s.missionCamp = candidate;
                break;
            }
        }
    // The camp number serves as the row number here, which holds because the loop above adds a row
    // for each camp in order.
    camp.SelectIfValid(s.missionCamp);
    camp.FitListRows();
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::FillObject() {
    FORM_STATE& s = FormState();
    const int definitionType = DefinitionType();
    Empty(object);
    // Kind 9 is a destination only and has no row here.
    for (int kind = 0; kind < kKinds; ++kind)
        if (kind != 9 && FirstRowOffered(kind, definitionType))
            AddRow(object, KindText(kind), kind);
    const int selected = RowOfValue(object, s.objectKind);
    // A kind that is not offered leaves the combo without a selection and the stored kind
    // untouched.
    if (selected >= 0)
        object.Select(selected, 0);
    object.FitListRows();
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::FillDestinationCamp() {
    FORM_STATE& s = FormState();
    const int t = s.missionTypeIndex, k = s.objectKind;
    Empty(destinationCamp);
    // The camp can be chosen only where a destination row exists and the destination is not kind
    // 9. Otherwise the combo is disabled and holds a single blank row.
    if (DestinationRowExists(t, k) && s.destinationKind != 9) {
        destinationCamp.Enable(1);
        for (int c = 0; c < kCamps; ++c) AddRow(destinationCamp, CampName(c), c);
        if (TrailingEmptyCampRow(t, k))
            AddRow(destinationCamp, "", -1);
    } else {
        destinationCamp.Enable(0);
        AddRow(destinationCamp, "", -1);
    }
    // The kept row can lie past the end of a shorter list: row 5, the trailing blank one, falls
    // back to 0 when only the five camps are listed.
    if (s.destinationCampRow < 0 || s.destinationCampRow >= destinationCamp.list->Count())
        s.destinationCampRow = 0;
    destinationCamp.SelectIfValid(s.destinationCampRow);
    // MissionText takes the camp from this stored text, so it has to match the row just selected.
    s.destinationCampText = BoxText(destinationCamp);
    destinationCamp.FitListRows();
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::FillDestinationObject() {
    FORM_STATE& s = FormState();
    Empty(destinationObject);
    // Without a "to" text there is no destination. The stored destination kind is left alone, so
    // it can be selected again when a destination returns.
    if (ToTextNumber(s.missionTypeIndex, s.objectKind) == 0) {
        AddRow(destinationObject, "", -1);
        destinationObject.Select(0, 0);
        destinationObject.Enable(0);
    } else if (s.objectKind >= 6 && s.objectKind <= 8) {
        AddRow(destinationObject, KindText(9), 9);
        destinationObject.Select(0, 0);
        destinationObject.Enable(0);
        s.destinationKind = 9;
    } else {
        destinationObject.Enable(1);
        // Kind 9 joins the choice for object kinds 0..3; kind 4 is left with 10..13.
        if (s.objectKind >= 0 && s.objectKind <= 3)
            AddRow(destinationObject, KindText(9), 9);
        for (int kind = 10; kind <= 13; ++kind) AddRow(destinationObject, KindText(kind), kind);
        const int selected = RowOfValue(destinationObject, s.destinationKind);
        destinationObject.Select(selected >= 0 ? selected : 0, 0);
        // Read back after selecting, since a stored kind that is not in the list has just been
        // replaced by the first row.
        s.destinationKind = SelectedValue(destinationObject, -1);
    }
    destinationObject.FitListRows();
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::Refresh() {
    FORM_STATE& s = FormState();
    // The type comes first, because the type index it sets decides the allowed camps, the labels
    // and the destination rows below.
    FillType();
    FillCamp();
    FillObject();
    s.atText = Text(AtTextNumber(s.missionTypeIndex));
    at.SetText(s.atText.c_str());
    s.toText = Text(ToTextNumber(s.missionTypeIndex, s.objectKind));
    to.SetText(s.toText.c_str());
    FillDestinationCamp();
    FillDestinationObject();
    // Filled a second time because FillDestinationObject may have changed the destination kind to
    // or from 9, which decides whether this combo is enabled.
    FillDestinationCamp();
    s.destinationAtText = Text(DestinationAtTextNumber(s.missionTypeIndex, s.objectKind));
    destinationAt.SetText(s.destinationAtText.c_str());
    // The object box shows text exactly when a destination is wanted, so its text switches the
    // destination boxes and their buttons.
    const int destination = BoxText(destinationObject).empty() ? 0 : 1;
    destinationRow.Enable(destination);
    destinationColumn.Enable(destination);
    // Buttons from 8 on are those of the destination boxes; the first eight stay as they are.
    for (std::size_t i = 8; i < spins.size(); ++i) spins[i]->Enable(destination);
    if (destination == 0) {
        destinationRow.SetText("");
        destinationColumn.SetText("");
    }
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::TypeChanged() {
    FORM_STATE& s = FormState();
    s.missionTypeIndex = TypeIndexOfText(BoxText(type));
    s.missionType = TypeCodeOfIndex(s.missionTypeIndex);
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::CampChanged() {
    // Row and camp number agree because FillCamp keeps the refused camps in the list.
    FormState().missionCamp = camp.list->selected;
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::ObjectChanged() {
    FormState().objectKind = SelectedValue(object, -1);
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::DestinationCampChanged() {
    FORM_STATE& s = FormState();
    s.destinationCampText = BoxText(destinationCamp);
    // Both are kept: the row to select again in the next fill, the text for the mission line.
    s.destinationCampRow = destinationCamp.list->selected;
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::DestinationObjectChanged() {
    FormState().destinationKind = SelectedValue(destinationObject, -1);
}

// Runs on the page's idle pass. For object kind 0 the square is the player's own, so the boxes are
// locked and rewritten as the player moves.
void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::Idle() {
    if (FormState().objectKind == 0) {
        row.Enable(0);
        column.Enable(0);
        VECTOR3 position{0, 0, 0};
        if (Places().PlayerPosition(position)) {
            int r = 0, c = 0;
            // Without an assigned map grid 17 is used, which gives 2^(17 - 11) = 64 squares, the
            // same as GridSize's fallback.
            MapCellOf(position, MapGridAssigned() ? Places().WorldSize2() : 17, r, c);
            row.SetText(GridRowText(r).c_str());
            column.SetText(GridColumnLetters(c).c_str());
        }
    } else {
        row.Enable(1);
        column.Enable(1);
    }
    // Checked again on each pass, so the button follows typing without a change handler on the
    // boxes.
    create.Enable(row.IsValidCoordinate() && column.IsValidCoordinate() ? 1 : 0);
}

int FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::Create() {
    const int typeCode = TypeCodeOfIndex(TypeIndexOfText(BoxText(type)));
    // Here the row box must hold a number and the column box letters. "C" typed as the row enables
    // the button but ends in the notice.
    const int r = FindRow(BoxText(row), size);
    const int c = FindColumn(BoxText(column), size);
    FORM_STATE& s = FormState();
    // Stored before sending, as MissionText reads the destination square from the state and not
    // from the boxes.
    s.destinationRowText = BoxText(destinationRow);
    s.destinationColumnText = BoxText(destinationColumn);
    if (r != 0 && c != 0) {
        SendNewMission(typeCode, c, r);
        page.SetFocus(&page.okButton);
        // Says that the square was valid, not that a mission went out: SendNewMission can still
        // return without sending.
        return 1;
    }
    new NEW_MISSION_ERROR_DIALOG(size);
    // The focus goes to the first box that failed, the row before the column.
    page.SetFocus(r == 0 ? static_cast<CONTROL*>(&row) : &column);
    return 0;
}

std::string FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::MissionText(bool online, int typeCode, int c,
                                                                  int r) const {
    const FORM_STATE& s = FormState();
    // Online, a pilot name with '%' in it is doubled here so that it survives the server's
    // formatting; offline it is used as it stands.
    const auto own = [online](const std::string& text) { return online ? DoublePercent(text) : text; };
    const std::string typeText = typeCode == 1   ? Text(FirstTypeRowText(s.objectKind))
                                 : typeCode == 2 ? Text(kTypeTexts[2])
                                                 : Text(kUnknownText);
    // The camp is named for type 2 alone.
    const std::string campText = s.missionType == 2 ? CampName(s.missionCamp) : "";
    const std::string head = typeText + " " + campText + " " + KindText(s.objectKind) + " ";
    const std::string pilot = " (" + own(PilotName()) + ")";
    // For these kinds the square is written out here. The lower kinds leave a place for it: "%s"
    // online, "*,*" offline.
    if (s.objectKind >= 9)
        return head + Text(kAtSceneText) + " " + GridRowText(r) + "," + GridColumnLetters(c) + pilot;
    std::string destination;
    if (!s.toText.empty()) {
        const auto square = [this, &own](const std::string& text, bool rows) {
            // Create does not check the destination square, so a bad part is shown as "?" and does
            // not stop the mission: row "5" with an empty column gives "5,?".
            const bool valid = rows ? FindRow(text, size) != 0 : FindColumn(text, size) != 0;
            return valid ? own(text) : std::string("?");
        };
        destination = s.toText + " " + s.destinationCampText + " " + KindText(s.destinationKind) + " " +
                      s.destinationAtText + " " + square(s.destinationRowText, true) + "," +
                      square(s.destinationColumnText, false);
    }
    return head + s.atText + (online ? " %s " : " *,* ") + destination + pilot;
}

void FLIGHT_FULL_MISSIONS_DIALOG::NEW_MISSION::SendNewMission(int typeCode, int c, int r) {
    FORM_STATE& s = FormState();
    const std::uint32_t now = Host().GameTime();
    // The same type and square again 1500 ms after the last one is dropped; after 2000 ms it goes
    // through.
    if (s.lastSet && s.lastType == typeCode && s.lastColumn == c && s.lastRow == r &&
        now - s.lastTime < kRepeatGuardMs)
        return;
    // Recorded before the checks below, so an attempt that ends at one of them also starts the two
    // seconds.
    s.lastSet = true;
    s.lastType = typeCode;
    s.lastColumn = c;
    s.lastRow = r;
    s.lastTime = now;
    const GAME_DEF* definition = CurrentGameDef();
    if (CurrentPilotRecord() == nullptr || definition == nullptr)
        return;
    // The list types run opposite to the type codes: code 2 goes to list 1, the offensive list,
    // and the others to list 2, the defensive one.
    const int listType = typeCode == 2 ? 1 : 2;
    VECTOR3 position{0, 0, 0};
    if (MapGridAssigned())
        position = TextToMapCoord((GridRowText(r) + "," + GridColumnLetters(c)).c_str(), false);
    // Kind 0 takes the player's exact position in place of the square's. Without a position
    // nothing is sent.
    if (s.objectKind == 0 && !Places().PlayerPosition(position))
        return;
    NET::VNET* client = NET::VNET::Instance();
    const bool online = client != nullptr;
    const std::string text = MissionText(online, typeCode, c, r);
    std::vector<std::uint8_t> message;
    if (s.objectKind >= 0 && s.objectKind <= 8) {
        POSITION_MISSION mission;
        mission.listType = listType;
        mission.pilotCamp = PilotCamp();
        mission.missionsTime = definition->playerMissionsTime;
        mission.x = position.x;
        mission.y = position.y;
        mission.z = position.z;
        // The player's own position gets a radius of 50, a chosen square 2048.
        mission.radius = s.objectKind == 0 ? 50 : 2048;
        mission.targetClass = TargetClass(s.objectKind);
        mission.camp = s.missionCamp;
        mission.text = text;
        message = PositionMessage(mission);
    } else {
        const int k = s.objectKind;
        // Each building kind is tied to the nearest fitting scene around the square. An unset kind
        // of -1 also comes this way and ends with scene -1.
        const int scene = k == 9 || k == 12 ? Places().NearestAirfieldScene(position)
                          : k == 10         ? Places().NearestSceneOfType(position, 3)
                          : k == 11         ? Places().NearestSceneOfType(position, 2)
                          : k == 13         ? Places().NearestSceneOfType(position, 5)
                                            : -1;
        // With no fitting scene the mission is dropped without a notice.
        if (scene < 0)
            return;
        SCENE_MISSION mission;
        mission.listType = listType;
        mission.pilotCamp = PilotCamp();
        mission.missionsTime = definition->playerMissionsTime;
        mission.scene = scene;
        mission.text = text;
        message = SceneMessage(mission);
    }
    if (online) {
        // The server fills the text's "%s" as a format: the player's parts
        // reach it with every '%' doubled, and it must never treat any
        // other client text as a format.
        if (!client->StopSending())
            client->SendGame(message.data(), static_cast<int>(message.size()));
        // Online the local list is left alone; the page takes its lines from the mission events.
        return;
    }
    FLIGHT_FULL_MISSIONS_DIALOG* open = OpenMissionsPage();
    // Offline the entry and its line go together, so without an open page neither is added.
    if (open == nullptr)
        return;
    MakeDynamicMissions().entries.push_back({listType, -1, text});
    // The entry was pushed straight into the list, so the page is given its line directly.
    open->AddMissionLine(listType, text);
}

// ---- the notice ----

NEW_MISSION_ERROR_DIALOG::NEW_MISSION_ERROR_DIALOG(int size)
    : BORDERED_DIALOG(RECT{115, 250, 683, 349}),
      text(RECT{10, 10, 558, 36}, kAlignLeft),
      text_(RECT{10, 50, 558, 76}, kAlignLeft) {
    name = "NEW_MISSION_ERROR_DIALOG";
    colour = 0xFF787878u;
    borderColour = 0xFF000000u;
    thickness = 1;
    // For a grid of 64 the first line gives the rows as 1 to 64, the second the columns as A to
    // BL.
    text.SetText(
        (std::string(GAME::GameText(2165)) + " 1" + GAME::GameText(2166) + " " + std::to_string(size) + " ;")
            .c_str());
    text_.SetText((std::string(GAME::GameText(2167)) + " A" + GAME::GameText(2166) + " " +
                   GridColumnLetters(size) + "  !")
                      .c_str());
}

int NEW_MISSION_ERROR_DIALOG::OnLeftButtonDownPre(int, int) {
    return 0;
}

int NEW_MISSION_ERROR_DIALOG::OnKeyDownPre(int code, int isKey) {
    if (isKey == 0)
        return 1;
    // These four codes are answered with 1; other keys get 0, the same answer as a left click.
    return code == 29 || code == 42 || code == 54 || code == 56 ? 1 : 0;
}

}  // namespace UI
