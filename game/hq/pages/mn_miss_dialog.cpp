/*
 * Fills the offline mission controls from the game definition's extra parameters, restores the
 * choices held in the shared mission record, and writes them back when the dialog is destroyed.
 * Each control's LoadFromKey looks up its key and hands the text to the virtual FillFromValue,
 * which makes the rows. The resulting present flags then steer both directions: what is hidden
 * while building, and what is stored at the end. An existing mission object locks the controls and
 * suppresses the final store.
 */
#include "hq/pages/mn_miss_dialog.h"

#include "arena_setup/options/terrain_change.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "mission/core/mission_runtime.h"

namespace UI {

namespace {

// Whether a mission object exists; a program part without the mission
// runtime (a screen shown alone) has none.
bool MissionObjectExists() {
    MISSION_RUNTIME* runtime = GAME::Installed<MISSION_RUNTIME>();
    return runtime != nullptr && runtime->Exists();
}

// Only the key's presence counts; the text fetched with it is dropped.
bool HasExtraParam(const char* key) {
    CORE::STRING text;
    return ExtraParamText(CurrentGameDef(), key, text);
}

void HideAndDisable(CONTROL& control) {
    control.SetVisible(0);
    control.Enable(0);
}

// Gives -1 for a missing list or an empty text as well as for no match, and the constructor turns
// that into row 0.
int ComboRowByText(const COMBO_BOX& box, const CORE::STRING& text) {
    if (box.list == nullptr || text.IsEmpty())
        return -1;
    return box.list->FindElemByText(text.c_str(), 0);
}

}  // namespace

MN_MISS_DIALOG::EXTRA_PARAMS_LIST_BOX::EXTRA_PARAMS_LIST_BOX(const char* controlName, const char* keyName)
    : MN_LIST_BOX_FORMATTED(controlName), key(keyName) {}

// FillFromValue runs only when the key was found, and a value that yields no rows counts as
// absent, just as a missing key does.
int MN_MISS_DIALOG::EXTRA_PARAMS_LIST_BOX::LoadFromKey() {
    CORE::STRING text;
    present = ExtraParamText(CurrentGameDef(), key.c_str(), text) && FillFromValue(text) ? 1 : 0;
    return present;
}

// Names and values are appended in step, so values[i] belongs to row i. StoreExtraParams relies on
// this pairing, and a row added or removed elsewhere must keep it.
bool MN_MISS_DIALOG::EXTRA_PARAMS_TEXT_LIST_BOX::FillFromValue(const CORE::STRING& text) {
    const std::vector<EXTRA_NAMED_ITEM> items = SplitExtraNamedItems(text);
    for (const EXTRA_NAMED_ITEM& item : items) {
        AddString(item.name.c_str(), 0);
        values.push_back(item.value);
    }
    return !items.empty();
}

// Recolours just the rows that exist now, so it must come after LoadFromKey. Selected and
// unselected rows get the same colour, while the selection itself is kept.
void MN_MISS_DIALOG::EXTRA_PARAMS_TEXT_LIST_BOX::Lock() {
    locked = true;
    for (LIST_BOX_ELEM& element : elements) {
        element.textColour = kLockedTextColour;
        element.selectedTextColour = kLockedTextColour;
    }
}

// A locked list answers 1 without passing the press to the base class, so the restored row stays
// selected; OnKeyDown does the same for keys.
int MN_MISS_DIALOG::EXTRA_PARAMS_TEXT_LIST_BOX::OnLeftButtonDown(int x, int y) {
    return locked ? 1 : EXTRA_PARAMS_LIST_BOX::OnLeftButtonDown(x, y);
}

int MN_MISS_DIALOG::EXTRA_PARAMS_TEXT_LIST_BOX::OnKeyDown(int code, int isKey) {
    return locked ? 1 : EXTRA_PARAMS_LIST_BOX::OnKeyDown(code, isKey);
}

MN_MISS_DIALOG::EXTRA_PARAMS_COMBO_BOX::EXTRA_PARAMS_COMBO_BOX(const char* controlName, const char* keyName)
    : MN_COMBO_BOX(controlName), key(keyName) {}

int MN_MISS_DIALOG::EXTRA_PARAMS_COMBO_BOX::LoadFromKey() {
    CORE::STRING text;
    present = ExtraParamText(CurrentGameDef(), key.c_str(), text) && FillFromValue(text) ? 1 : 0;
    return present;
}

// Appends at the end in the list's own colours. The user value travels with the row and is what a
// count is later found and stored by.
void MN_MISS_DIALOG::EXTRA_PARAMS_COMBO_BOX::AddRow(const char* text, int userValue) {
    if (list == nullptr)
        return;
    AddElem(list->Count(), text, list->backColour, list->selectedBackColour, list->textColour,
            list->selectedTextColour, userValue);
}

bool MN_MISS_DIALOG::EXTRA_PARAMS_TEXT_COMBO_BOX::FillFromValue(const CORE::STRING& text) {
    const std::vector<CORE::STRING> pieces = SplitExtraList(text);
    for (const CORE::STRING& piece : pieces) AddRow(piece.c_str(), 0);
    return !pieces.empty();
}

// The number is kept twice: a count of 3 becomes the text "3" with user value 3. ShowGroup looks
// rows up by that value, not by position.
bool MN_MISS_DIALOG::EXTRA_PARAMS_DIGIT_COMBO_BOX::FillFromValue(const CORE::STRING& text) {
    const std::vector<int> rows = ExtraCountRows(text);
    for (const int count : rows) AddRow(CORE::STRING().Format("%d", count).c_str(), count);
    return !rows.empty();
}

int MN_MISS_DIALOG::CAMPS_COMBO_BOX::OnSelChange(int index) {
    if (!HasExtraParam("PerformCampTranslation") || list == nullptr || index < 0 || index >= list->Count())
        return 1;
    // The camp goes into the record before the reload, so the record already holds the new choice
    // when ReloadWorld runs. A row without texts stores an empty camp.
    MissionExtraParams().Camp = list->elements[index].texts.Count() > 0 ? list->elements[index].texts[0] : "";
    ReloadWorld(false);
    return 1;
}

MN_MISS_DIALOG::MN_MISS_DIALOG() : ART_MN_DIALOG() {
    name = "MN_MISS_DIALOG";
    LoadFromFile("Mn_Miss_dlg.txt");
    ShowOwnTab(missionsButton);
    const MISSION_EXTRA_PARAMS& params = MissionExtraParams();
    campPresent = camps.LoadFromKey();
    // The counts are tried only after the types have loaded, so a group is present only when both
    // keys gave rows; otherwise ShowGroup hides the pair.
    group1Present = types1.LoadFromKey() != 0 ? counts1.LoadFromKey() : 0;
    group2Present = types2.LoadFromKey() != 0 ? counts2.LoadFromKey() : 0;
    if (campPresent == 0) {
        HideAndDisable(camps);
        campLabel.SetVisible(0);
    } else {
        const int row = ComboRowByText(camps, params.Camp);
        camps.Select(row >= 0 ? row : 0, 0);
    }
    ShowGroup(1);
    ShowGroup(2);
    difficultyPresent = difficulty.LoadFromKey();
    if (difficultyPresent != 0) {
        // Difficulty is remembered as a row index, unlike the camp, which is matched by text. A
        // negative index means no choice yet and shows row 0.
        difficulty.Select(params.Difficulty >= 0 ? params.Difficulty : 0, 1);
    } else {
        HideAndDisable(difficulty);
        difficultyLabel.SetVisible(0);
    }
    // Locking comes last because the rows must already be filled and selected. The type lists are
    // locked instead of disabled, the other controls are disabled.
    if (MissionObjectExists()) {
        camps.Enable(0);
        counts1.Enable(0);
        counts2.Enable(0);
        difficulty.Enable(0);
        types1.Lock();
        types2.Lock();
        for (STATIC_TEXT* label : {&campLabel, &count1Label, &count2Label, &difficultyLabel})
            label->textColour = kLockedTextColour;
    }
}

// Expects the group's present flag to be set already. The type row is the recorded name if the
// list has it, else the one named by the definition's default key ("ObjectType1Default" for group
// 1), else row 0.
void MN_MISS_DIALOG::ShowGroup(int group) {
    const MISSION_EXTRA_PARAMS& params = MissionExtraParams();
    EXTRA_PARAMS_TEXT_LIST_BOX& types = group == 1 ? types1 : types2;
    EXTRA_PARAMS_DIGIT_COMBO_BOX& counts = group == 1 ? counts1 : counts2;
    const int present = group == 1 ? group1Present : group2Present;
    if (present == 0) {
        HideAndDisable(types);
        HideAndDisable(counts);
        (group == 1 ? count1Label : count2Label).SetVisible(0);
        return;
    }
    const CORE::STRING& chosen = group == 1 ? params.ObjectName1 : params.ObjectName2;
    const int row = chosen.IsEmpty() ? -1 : types.FindElemByText(chosen.c_str(), 0);
    if (row >= 0) {
        types.Select(row, 0);
        types.SetTopIndex(row, 1);
    } else {
        CORE::STRING defaultName;
        const int fallback =
            ExtraParamText(CurrentGameDef(), CORE::STRING().Format("ObjectType%dDefault", group).c_str(),
                           defaultName)
                ? types.FindElemByText(defaultName.c_str(), 0)
                : -1;
        types.Select(fallback >= 0 ? fallback : 0, 0);
    }
    const int count = group == 1 ? params.ObjectCount1 : params.ObjectCount2;
    // Matched by user value: a recorded count of 3 selects the row carrying 3 wherever it stands.
    // A negative or unlisted count falls back to row 0.
    const int countRow = count >= 0 && counts.list != nullptr ? counts.list->FindElemByData(count) : -1;
    counts.Select(countRow >= 0 ? countRow : 0, 0);
    CORE::STRING caption;
    if (ExtraParamText(CurrentGameDef(), CORE::STRING().Format("ObjectType%dName", group).c_str(), caption))
        (group == 1 ? group1 : group2).caption.SetText(caption.c_str());
}

// The destructor's body runs before the member controls are destroyed, so their selections can
// still be read here.
MN_MISS_DIALOG::~MN_MISS_DIALOG() {
    if (!MissionObjectExists())
        StoreExtraParams();
}

void MN_MISS_DIALOG::StoreExtraParams() {
    MISSION_EXTRA_PARAMS& params = MissionExtraParams();
    // The loadout and the restart flag are not on this screen: they stay.
    const CORE::STRING loadout = params.Loadout;
    const std::int32_t restart = params.RestartOnPlayerDead;
    // Reset clears the previous choices first, so a camp, group or difficulty that this definition
    // does not offer is left at its reset value instead of keeping an old one.
    params.Reset();
    params.Loadout = loadout;
    params.RestartOnPlayerDead = restart;
    if (campPresent != 0)
        params.Camp = camps.GetText();
    auto storeGroup = [](EXTRA_PARAMS_TEXT_LIST_BOX& types, EXTRA_PARAMS_DIGIT_COMBO_BOX& counts,
                         CORE::STRING& name, CORE::STRING& value, std::int32_t& count) {
        // The row is checked against the list before it indexes values; with no valid selection
        // the name and value stay as Reset left them.
        const int row = types.selected;
        if (row >= 0 && row < types.Count()) {
            name = types.GetSelectedText();
            value = types.values[static_cast<std::size_t>(row)];
        }
        if (counts.list != nullptr && counts.list->selected >= 0 &&
            counts.list->selected < counts.list->Count())
            count = static_cast<std::int32_t>(counts.list->elements[counts.list->selected].userValue);
    };
    if (group1Present != 0)
        storeGroup(types1, counts1, params.ObjectName1, params.ObjectValue1, params.ObjectCount1);
    if (group2Present != 0)
        storeGroup(types2, counts2, params.ObjectName2, params.ObjectValue2, params.ObjectCount2);
    // Stores the row index that the constructor selects again next time; -1, for no list, comes
    // back as row 0.
    if (difficultyPresent != 0)
        params.Difficulty = difficulty.list != nullptr ? difficulty.list->selected : -1;
}

}  // namespace UI
