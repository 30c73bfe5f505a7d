/*
 * Shows the key bindings of one context and category, and lets the player edit, print, save and
 * switch them. The category combo leads: an item of another context also moves the hidden context
 * combo, which reloads schemes and commands. A click in the list opens a popup for one cell, and
 * popups report back through the shared KeysPopupFlags, which the list and the buttons read in
 * their OnIdle. A chosen scheme waits in the placement state until no save warning is open.
 */
#include "preferences/keys_page.h"

#include <algorithm>

#include "controls/key_def.h"
#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/controls/list_printing.h"
#include "dialogs/drawing.h"
#include "dialogs/units.h"
#include "files/game_texts.h"
#include "preferences/key_popups_look.h"
#include "preferences/pref_services.h"
#include "prefs/game_config.h"
#include "screen2d/keys/keyboard.h"

namespace UI {
namespace KL = GAME::KEYBOARD_LAYOUT;
namespace {

// Literal texts of the program, not of the string table.
const char* const kContextTexts[KL::kContexts] = {"Main flight", "Map screen", "Replay film context"};
constexpr int kNeverListedGroup = 13;
constexpr int kColumnLineColour = 7;

bool IsDefaultScheme(const std::string& name) {
    return name == KL::DefaultSchemeName();
}

// Without a list, or with an index the list refuses, the selection stays as it was.
void SelectIfSelectable(COMBO_BOX& combo, int index) {
    if (combo.list != nullptr && combo.list->IsElemSelectable(index))
        combo.Select(index, 0);
}

}  // namespace

PREF_KEYS::PREF_KEYS(PREF_CONTEXT& where) : PREF_PAGE(where) {
    PlaceLabel(CategoryPromptTYPE, 2082, 3, 96, 126, 27, true);
    PlaceLabel(CommandPromptTYPE, 2083, 3, 147, 140, 27);
    // The left edges of the two key prompts, 370 and 540, also fix the key columns of the list.
    // Their widths start at 0 and are then set from the measured caption plus 5 units.
    PlaceLabel(Key1PromptTYPE, 2084, 370, 147, 0, 27);
    Key1PromptTYPE.SetSize(Key1PromptTYPE.GetTextWidth(Key1PromptTYPE.GetText().c_str()) + 5, 27);
    PlaceLabel(Key2PromptTYPE, 2085, 540, 147, 0, 27);
    Key2PromptTYPE.SetSize(Key2PromptTYPE.GetTextWidth(Key2PromptTYPE.GetText().c_str()) + 5, 27);
    // The row step is this page's own, whatever page was built before.
    SUBDIALOG::s_cursor = {694, 96, 34};
    PlaceLabel(SchemePromptTYPE, 2088, 480, 96, 124, 27, true);
    // The context first: the other controls fill from it.
    contextBox.LoadValue();
    category.LoadValue();
    mainBox.LoadValue();
    scheme.LoadValue();
}

void PREF_KEYS::OnShow() {
    SetPageHelp(owner, "pref_keys.doc", "The Keys Screen.htm");
}

void PREF_KEYS::OnHide() {
    // The answer is dropped; the call is made for the warning it may open.
    if (neverHidden == 0)
        CanLeave();
}

bool PREF_KEYS::CanLeave() {
    if (KL::IsClean()) {
        // A pass granted earlier is withdrawn once the bindings are clean, so it cannot let later
        // edits go unasked.
        State().answered = 0;
        return true;
    }
    return PrefPopups().KeysCanLeave(context.placement);
}

void PREF_KEYS::ReloadSchemesAndCommands() {
    scheme.LoadValue();
    mainBox.LoadValue();
}

// Hidden and disabled: the player changes the context through the category combo, while this one
// supplies the context text for the printout.
PREF_KEYS::ContextTYPE::ContextTYPE(PREF_KEYS& owner) : page(owner) {
    Place(*this, 130, 79, 270, 27);
    SetVisible(0);
    Enable(0);
}

void PREF_KEYS::ContextTYPE::LoadValue() {
    ClearItems(*this);
    for (int i = 0; i < KL::kContexts; ++i) AddItem(*this, kContextTexts[i], i);
    SizeComboList(*this);
    // A stored value out of range is pulled to the nearest context: with contexts 0 to 2, a 7
    // becomes 2 and a -1 becomes 0.
    const int context = std::clamp(GameConfig().keyLayoutContext, 0, KL::kContexts - 1);
    SelectIfSelectable(*this, context);
    KL::SetCurrentContext(context);
}

int PREF_KEYS::ContextTYPE::OnSelChange(int index) {
    // The context has to change first, because the scheme combo and the list read it while they
    // reload.
    KL::SetCurrentContext(index);
    page.ReloadSchemesAndCommands();
    return 1;
}

PREF_KEYS::CategoryTYPE::CategoryTYPE(PREF_KEYS& owner) : page(owner) {
    Place(*this, 130, 96, 203, 27);
}

PREF_KEYS::CategoryTYPE::~CategoryTYPE() {
    // These tables live in the placement state, not in the combo, so they are emptied when the
    // combo goes.
    page.State().itemContexts.clear();
    page.State().itemCategories.clear();
}

// The two state tables run parallel to the combo rows; OnSelChange uses the row index to find the
// context and category of an item.
void PREF_KEYS::CategoryTYPE::LoadValue() {
    ClearItems(*this);
    KEYS_PLACEMENT_STATE& state = page.State();
    state.itemContexts.clear();
    state.itemCategories.clear();
    const std::vector<KEY_CATEGORY_ITEM> items = KeyCategoryItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        AddItem(*this, items[i].text.c_str(), static_cast<std::intptr_t>(i));
        state.itemContexts.push_back(items[i].context);
        state.itemCategories.push_back(items[i].category);
    }
    SizeComboList(*this);
    const int context = KL::CurrentContext();
    // Row 0 is the fallback, replaced by a row that matches the current context and its stored
    // category.
    SelectIfSelectable(*this, 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (state.itemContexts[i] == context && state.itemCategories[i] == GameConfig().KeyCategory(context))
            SelectIfSelectable(*this, static_cast<int>(i));
    // The category of the row really selected is stored, so that the list filters by what the
    // combo shows.
    const int chosen = SelectedItem(*this);
    if (chosen >= 0 && chosen < static_cast<int>(items.size()))
        GameConfig().KeyCategory(context) = state.itemCategories[static_cast<std::size_t>(chosen)];
}

int PREF_KEYS::CategoryTYPE::OnSelChange(int index) {
    const KEYS_PLACEMENT_STATE& state = page.State();
    if (index < 0 || index >= static_cast<int>(state.itemContexts.size()))
        return 1;
    const int context = state.itemContexts[static_cast<std::size_t>(index)];
    const int category = state.itemCategories[static_cast<std::size_t>(index)];
    if (context != KL::CurrentContext()) {
        // The order matters: LoadValue takes the context from the configuration, and OnSelChange
        // then reloads schemes and commands for it.
        GameConfig().keyLayoutContext = context;
        page.contextBox.LoadValue();
        page.contextBox.OnSelChange(SelectedItem(page.contextBox));
    }
    // Stored before the list loads, because the list filters by it. After a context change the
    // list has already been filled once with that context's earlier category, so this second load
    // is needed.
    GameConfig().KeyCategory(KL::CurrentContext()) = category;
    page.mainBox.LoadValue();
    // LoadValue keeps the old scroll position, but a newly chosen category should begin at its
    // first row.
    page.mainBox.SetTopIndex(0, 1);
    GameConfig().Save();
    return 1;
}

PREF_KEYS::MainBoxTYPE::MainBoxTYPE(PREF_KEYS& owner)
    : SUBDIALOGS<PREF_OPTION_CONTROLS::LIST_BOX_>(5, 27, 1), page(owner) {
    Place(*this, 3, 172, 671, 370);
    colour = 0x78FFFFFFu;
    backColour = 0;
    selectedBackColour = 0xFF000000u;
    useElementColours = 1;
    fontNumber = 9;
    SetScroller(new MN_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
}

int PREF_KEYS::MainBoxTYPE::Key1Column() const {
    return page.Key1PromptTYPE.left;
}

int PREF_KEYS::MainBoxTYPE::Key2Column() const {
    return page.Key2PromptTYPE.left;
}

void PREF_KEYS::MainBoxTYPE::LoadValue() {
    // The scroll position is carried over the refill, so that editing a key does not make the list
    // jump.
    const int top = Count() > 0 ? topIndex : 0;
    // Column starts count from the list's own left edge: 370 - 3 = 367 and 540 - 3 = 537.
    const int starts[] = {Key1Column() - left, Key2Column() - left};
    SetColumns(3, starts);
    Clear();
    commands.clear();
    const int context = KL::CurrentContext();
    const int chosen = GameConfig().KeyCategory(context);
    for (const GAME::KEY_DEF* def = KL::ContextDefs(context); def != nullptr && def->id >= 0; ++def) {
        if (def->group < 0 || def->group == kNeverListedGroup || def->text < 0)
            continue;
        // Category 0 lets every group through, but a command still needs its setup flag to be
        // listed.
        if ((chosen != 0 && def->group != chosen) || InSetup(context, def->id) == 0)
            continue;
        const int row = Count();
        AddElem(row, GAME::GameText(def->text), backColour, selectedBackColour, textColour,
                selectedTextColour, def->id, 1, 0, 0);
        // One id is added per row, so a clicked row leads straight back to its command.
        commands.push_back(def->id);
        const CORE::ARRAY<int> chords = GetFirstTwoCommandKeys(def->id);
        // Column 0 holds the command name, so chord k goes to column k + 1.
        for (int k = 0; k < chords.Count() && k < 2; ++k)
            SetCellText(row, GAME::KeyComboToText(static_cast<std::uint32_t>(chords[k])).c_str(), k + 1);
    }
    if (Count() > 0)
        SetTopIndex(top, 1);
}

void PREF_KEYS::MainBoxTYPE::Draw() {
    PREF_OPTION_CONTROLS::LIST_BOX_::Draw();
    if (visible == 0)
        return;
    const RECT box = ClientToScreen(RECT{left, top, right, bottom});
    for (int column : {Key1Column(), Key2Column()}) {
        // The line stands 2 units left of the column, the same x at which CellAt starts its cells.
        const int x = UnitsToPixelsX(ClientToScreenX(column - 2));
        DrawLinePixels(x, UnitsToPixelsY(box.top), x, UnitsToPixelsY(box.bottom), kColumnLineColour);
    }
}

int PREF_KEYS::MainBoxTYPE::OnIdle(int x, int y) {
    int& reload = KeysPopupFlags().listReload;
    if (reload != 0) {
        // Popups just raise the flag; the refill happens here, once for any number of requests
        // since the last idle call.
        reload = 0;
        LoadValue();
    }
    return PREF_OPTION_CONTROLS::LIST_BOX_::OnIdle(x, y);
}

// Finds the row and key slot under a point in client coordinates and the rectangle to highlight.
// With row height 20, top 172 and topIndex 5, a y of 215 gives 43 / 20 + 5 = row 7, whose cell
// starts at 172 + 2 * 20 = 212.
bool PREF_KEYS::MainBoxTYPE::CellAt(int x, int y, int& row, int& slot, KEY_CELL& cell) const {
    const RECT r = GetRect();
    // A missing row height would divide by zero, and a point just above the rows would round to
    // the first one, as -5 / 20 is 0.
    if (rowHeight <= 0 || y < r.top)
        return false;
    row = (y - r.top) / rowHeight + topIndex;
    if (row < 0 || row >= Count() || row >= static_cast<int>(commands.size()))
        return false;
    auto cellText = [&](int column) {
        // A row may hold fewer texts than there are columns; a missing one counts as empty.
        const LIST_BOX_ELEM& e = elements[row];
        return column < e.texts.Count() ? e.texts[column] : CORE::STRING("");
    };
    // Slot 2 can be hit only when slot 1 is filled. A click on the command name, or in the second
    // column of a row without chords, edits slot 1.
    slot = x < Key2Column() ? 1 : (cellText(1).IsEmpty() ? 1 : 2);
    const int textRight = r.right - 2;
    cell.left = (slot == 1 ? Key1Column() : Key2Column()) - 2;
    cell.top = r.top + (row - topIndex) * rowHeight;
    cell.height = rowHeight;
    // With a second chord present the first cell is 540 - 370 = 170 wide; without one it stretches
    // over the empty second column to the right edge.
    if (slot == 2)
        cell.width = textRight + 5 - Key2Column();
    else
        cell.width = cellText(2).IsEmpty() ? textRight + 5 - Key1Column() : Key2Column() - Key1Column();
    return true;
}

int PREF_KEYS::MainBoxTYPE::OnLeftButtonDown(int x, int y) {
    const int cx = ScreenToClientX(x), cy = ScreenToClientY(y);
    int row = 0, slot = 1;
    KEY_CELL cell;
    if (!ContainsPoint(cx, cy) || !CellAt(cx, cy, row, slot, cell))
        return 1;
    // The base class gets the click only when it hits a filled row, so the list's own handling and
    // the popup concern the same row.
    PREF_OPTION_CONTROLS::LIST_BOX_::OnLeftButtonDown(x, y);
    const int command = commands[static_cast<std::size_t>(row)];
    const CORE::ARRAY<int> chords = GetFirstTwoCommandKeys(command);
    // Slot 1 reads chords[0]. A slot past the bound chords gives 0, which the key definition popup
    // treats as a new binding.
    const std::uint32_t old = slot <= chords.Count() ? static_cast<std::uint32_t>(chords[slot - 1]) : 0u;
    const CORE::STRING shown = page.scheme.GetText();
    // The default scheme gets a popup of its own, because the key definition popup closes at once
    // while that scheme is current.
    if (IsDefaultScheme(shown.c_str()))
        PrefPopups().OpenDefaultKeyboardEdit(shown, command, old, cell);
    else
        PrefPopups().OpenKeyDefinition(command, slot, old, cell);
    return 1;
}

PREF_KEYS::SchemeTYPE::SchemeTYPE(PREF_KEYS& owner) : page(owner) {
    Place(*this, 605, 96, 194, 27);
}

void PREF_KEYS::SchemeTYPE::LoadValue() {
    ClearItems(*this);
    const int context = KL::CurrentContext();
    AddItem(*this, KL::DefaultSchemeName().c_str(), 0);
    // Row 0, the default scheme, stays chosen unless a found name equals the context's scheme;
    // found schemes are numbered from 1.
    int chosen = 0;
    int index = 1;
    // FindNextScheme takes no arguments and continues the search begun by FindFirstScheme, so no
    // other scheme search may start inside this loop.
    for (const char* name = KL::FindFirstScheme(KL::ContextFolder(context)); name != nullptr;
         name = KL::FindNextScheme(), ++index) {
        AddItem(*this, name, index);
        if (KL::SchemeName(context) == name)
            chosen = index;
    }
    SizeComboList(*this);
    SelectIfSelectable(*this, chosen);
}

int PREF_KEYS::SchemeTYPE::OnSelChange(int index) {
    // CanLeave may open the save warning, and its answer must come before another scheme
    // overwrites the bindings. The choice is therefore just noted here, and OnIdle does the
    // switch.
    page.CanLeave();
    page.State().pendingScheme = ItemText(*this, index);
    return 1;
}

int PREF_KEYS::SchemeTYPE::OnIdle(int x, int y) {
    KEYS_PLACEMENT_STATE& state = page.State();
    if (state.warningOpen == 0 && !state.pendingScheme.IsEmpty()) {
        const CORE::STRING name = state.pendingScheme;
        if (IsDefaultScheme(name.c_str())) {
            KL::ResetToDefaults();
        } else if (KL::LoadScheme(name.c_str()) == 0) {
            PrefPopups().ShowSchemeLoadError(name);
            // The combo still shows the name that failed to load, so it is refilled to show the
            // scheme the store reports.
            LoadValue();
        }
        page.mainBox.LoadValue();
        // Cleared after success and failure alike, otherwise a scheme that cannot be read would be
        // tried again on each idle call.
        state.pendingScheme = "";
    }
    return PREF_COMBO::OnIdle(x, y);
}

PREF_KEYS::ACTION_BUTTON::ACTION_BUTTON(PREF_KEYS& owner, ACTION action, int textId, int x, int y, int w)
    : page(owner), action_(action) {
    PlaceButton(*this, textId, x, y, w, 27);
}

// A raised flag tells that the button's popup is done: the button comes up again and the caller
// learns of it through true. clear is false where another button waits on the same flag.
bool PREF_KEYS::ACTION_BUTTON::ReleaseOn(int& flag, bool clear) {
    if (flag == 0)
        return false;
    SetPressed(0, 0, 0);
    if (clear)
        flag = 0;
    return true;
}

int PREF_KEYS::ACTION_BUTTON::OnIdle(int x, int y) {
    // A hidden button leaves the popup flags untouched.
    if (visible == 0)
        return PREF_BUTTON::OnIdle(x, y);
    KEYS_POPUP_FLAGS& flags = KeysPopupFlags();
    const bool defaultScheme = IsDefaultScheme(KL::SchemeName(KL::CurrentContext()));
    switch (action_) {
        case ACTION::CHECK:
            ReleaseOn(flags.checkDone, true);
            break;
        case ACTION::PRINT:
            break;
        case ACTION::NEW:
            // The flag stays for the save-as button after it.
            ReleaseOn(flags.namePopupDone, false);
            break;
        case ACTION::SAVE:
            // Saving and deleting are off while the default scheme is current.
            Enable(defaultScheme ? 0 : 1);
            break;
        case ACTION::SAVE_AS:
            if (ReleaseOn(flags.namePopupDone, true))
                page.ReloadSchemesAndCommands();
            break;
        case ACTION::DELETE:
            Enable(defaultScheme ? 0 : 1);
            if (ReleaseOn(flags.deleteDone, true))
                page.ReloadSchemesAndCommands();
            break;
        case ACTION::UNDO:
            // The save warning's Discard changes the bindings without touching the list, so the
            // refill is made here.
            if (flags.discard != 0) {
                page.mainBox.LoadValue();
                flags.discard = 0;
            }
            Enable(KL::IsClean() ? 0 : 1);
            break;
    }
    return PREF_BUTTON::OnIdle(x, y);
}

int PREF_KEYS::ACTION_BUTTON::OnClick() {
    const int context = KL::CurrentContext();
    switch (action_) {
        case ACTION::CHECK:
            PrefPopups().OpenLayoutCheck();
            break;
        case ACTION::PRINT: {
            const CORE::STRING header =
                KeysPrintHeader(page.scheme.GetText().c_str(), page.category.GetText().c_str(),
                                page.contextBox.GetText().c_str());
            if (PrintListBoxTable(page.mainBox, header.c_str(), nullptr, "", "   ", "") == 0)
                PrefPopups().ShowMessage(kPrintFailedText);
            break;
        }
        case ACTION::NEW:
            PrefPopups().OpenNewScheme();
            KL::ResetToDefaults();
            break;
        case ACTION::SAVE:
            // A refused write keeps the store unsaved and says so.
            if (KL::SaveScheme() == 0)
                PrefPopups().ShowSchemeWriteError(KL::SchemeName(context).c_str());
            break;
        case ACTION::SAVE_AS:
            PrefPopups().OpenSaveSchemeAs();
            break;
        case ACTION::DELETE:
            PrefPopups().OpenDeleteScheme(page.scheme.GetText());
            break;
        case ACTION::UNDO:
            // Undo takes the bindings afresh from their source: a reset for the default scheme, a
            // reload for another. The list holds finished texts and does not follow the layout by
            // itself, so it is refilled afterwards.
            if (IsDefaultScheme(KL::SchemeName(context)))
                KL::ResetToDefaults();
            else
                KL::LoadScheme(KL::SchemeName(context).c_str());
            page.mainBox.LoadValue();
            break;
    }
    return 1;
}

}  // namespace UI
