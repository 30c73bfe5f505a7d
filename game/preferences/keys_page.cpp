#include "preferences/keys_page.h"

#include <algorithm>
#include <cstring>

#include "controls/key_def.h"
#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/controls/list_printing.h"
#include "files/game_texts.h"
#include "preferences/pref_services.h"
#include "prefs/game_config.h"
#include "screen2d/keys/keyboard.h"

namespace UI {
namespace KL = GAME::KEYBOARD_LAYOUT;
namespace {

// The film player's key groups.
constexpr GAME::KEY_GROUP kFilmKeyGroups[] = {{0, 610}, {1, 625}, {2, 626}, {3, 627}, {-1, -1}};
const char* const kContextTexts[KL::kContexts] = {"Main flight", "Map screen", "Replay film context"};
constexpr int kExcludedGroup = 13;

// "Ctrl+F1": the chord's keys by name.
CORE::STRING ChordText(std::uint32_t chord) {
    CORE::STRING text;
    for (int i = 0; i < 4; ++i) {
        const int code = static_cast<int>((chord >> (8 * i)) & 0xFFu);
        if (code == 0)
            continue;
        if (!text.IsEmpty())
            text += "+";
        text += GAME::GetKeyName(code);
    }
    return text;
}

}  // namespace

std::vector<KEY_CATEGORY_ITEM> KeyCategoryItems() {
    std::vector<KEY_CATEGORY_ITEM> items;
    for (const GAME::KEY_GROUP* g = GAME::kMissionKeyGroups; g->group >= 0; ++g)
        if (g->text != 619 && g->text != 623 && g->text != 624)
            items.push_back({GAME::GameText(g->text), 0, g->group});
    items.push_back({GAME::GameText(2114), 0, 0});
    items.push_back({GAME::GameText(624), 0, 1});
    for (const GAME::KEY_GROUP* g = kFilmKeyGroups; g->group >= 0; ++g) {
        CORE::STRING text = g->text == 610
                                ? CORE::STRING(GAME::GameText(g->text))
                                : CORE::STRING(GAME::GameText(2238)) + ": " + GAME::GameText(g->text);
        items.push_back({text, 2, g->group});
    }
    items.push_back({GAME::GameText(2239), 0, 2});
    return items;
}

CORE::STRING KeysPrintHeader(const char* scheme, const char* category, const char* context) {
    CORE::STRING header =
        CORE::STRING("     Keyboard layout (") + scheme + ") : \r\n       " + category + ", " + context;
    if (std::strstr(context, " context") == nullptr)
        header += " context";
    header += "\r\n\r\n";
    return header;
}

PREF_KEYS::PREF_KEYS(PREF_CONTEXT& where) : PREF_PAGE(where) {
    PlaceLabel(CategoryPromptTYPE, 2082, 3, 96, 126, 27, true);
    PlaceLabel(CommandPromptTYPE, 2083, 3, 147, 140, 27);
    PlaceLabel(Key1PromptTYPE, 2084, 370, 147, 0, 27);
    Key1PromptTYPE.SetSize(Key1PromptTYPE.GetTextWidth(Key1PromptTYPE.GetText().c_str()) + 5, 27);
    PlaceLabel(Key2PromptTYPE, 2085, 540, 147, 0, 27);
    Key2PromptTYPE.SetSize(Key2PromptTYPE.GetTextWidth(Key2PromptTYPE.GetText().c_str()) + 5, 27);
    SUBDIALOG::s_cursor = {694, 96, 34};
    PlaceLabel(SchemePromptTYPE, 2088, 480, 96, 124, 27, true);
    contextBox.LoadValue();
    category.LoadValue();
    scheme.LoadValue();
    mainBox.LoadValue();
}

void PREF_KEYS::OnShow() {
    SetPageHelp(owner, "pref_keys.doc", "The Keys Screen.htm");
}

void PREF_KEYS::OnHide() {
    if (neverHidden == 0)
        CanLeave();
}

bool PREF_KEYS::CanLeave() {
    return KL::IsClean() || PrefPopups().KeysCanLeave();
}

void PREF_KEYS::ReloadSchemesAndCommands() {
    scheme.LoadValue();
    mainBox.LoadValue();
}

PREF_KEYS::ContextTYPE::ContextTYPE(PREF_KEYS& owner) : page(owner) {
    Place(*this, 130, 79, 270, 27);
    SetVisible(0);
    Enable(0);
}

void PREF_KEYS::ContextTYPE::LoadValue() {
    ClearItems(*this);
    for (int i = 0; i < KL::kContexts; ++i) AddItem(*this, kContextTexts[i], i);
    SizeComboList(*this);
    const int context = std::clamp(GameConfig().keyLayoutContext, 0, KL::kContexts - 1);
    Select(context, 0);
    KL::SetCurrentContext(context);
}

int PREF_KEYS::ContextTYPE::OnSelChange(int index) {
    KL::SetCurrentContext(index);
    page.ReloadSchemesAndCommands();
    return 1;
}

PREF_KEYS::CategoryTYPE::CategoryTYPE(PREF_KEYS& owner) : page(owner) {
    Place(*this, 130, 96, 203, 27);
}

void PREF_KEYS::CategoryTYPE::LoadValue() {
    ClearItems(*this);
    items = KeyCategoryItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        AddItem(*this, items[i].text.c_str(), static_cast<std::intptr_t>(i));
    SizeComboList(*this);
    const int context = KL::CurrentContext();
    int chosen = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].context == context && items[i].category == GameConfig().KeyCategory(context)) {
            chosen = static_cast<int>(i);
            break;
        }
    Select(chosen, 0);
    if (!items.empty())
        GameConfig().KeyCategory(context) = items[static_cast<std::size_t>(chosen)].category;
}

int PREF_KEYS::CategoryTYPE::OnSelChange(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()))
        return 1;
    const KEY_CATEGORY_ITEM& item = items[static_cast<std::size_t>(index)];
    if (item.context != KL::CurrentContext()) {
        GameConfig().keyLayoutContext = item.context;
        page.contextBox.LoadValue();
        page.contextBox.OnSelChange(item.context);
    }
    GameConfig().KeyCategory(KL::CurrentContext()) = item.category;
    page.mainBox.LoadValue();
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
    // The key columns start 2 units right of the lines left of their headings.
    const int starts[] = {367, 537};
    SetColumns(3, starts);
}

void PREF_KEYS::MainBoxTYPE::LoadValue() {
    Clear();
    commands.clear();
    const int context = KL::CurrentContext();
    const int chosen = GameConfig().KeyCategory(context);
    const GAME::KEY_DEF* defs = KL::ContextDefs(context);
    const KL::KEY_RECORD* layout = KL::LiveLayout(context);
    for (const GAME::KEY_DEF* def = defs; def != nullptr && def->id >= 0; ++def) {
        if (def->group < 0 || def->group == kExcludedGroup || def->text < 0)
            continue;
        if (chosen != 0 && def->group != chosen)
            continue;
        const CORE::ARRAY<int> chords =
            layout != nullptr ? KL::ChordsOf(layout, def->id, 2) : CORE::ARRAY<int>();
        const int row = Count();
        AddElem(row, GAME::GameText(def->text), backColour, selectedBackColour, textColour,
                selectedTextColour, def->id, 1, 0, 0);
        for (int k = 0; k < chords.Count() && k < 2; ++k)
            SetCellText(row, ChordText(static_cast<std::uint32_t>(chords[k])).c_str(), k + 1);
        commands.push_back(def->id);
    }
}

PREF_KEYS::SchemeTYPE::SchemeTYPE(PREF_KEYS& owner) : page(owner) {
    Place(*this, 605, 96, 194, 27);
}

void PREF_KEYS::SchemeTYPE::LoadValue() {
    ClearItems(*this);
    const int context = KL::CurrentContext();
    AddItem(*this, KL::DefaultSchemeName().c_str(), 0);
    const std::string folder = KL::ContextFolder(context);
    for (const char* name = KL::FindFirstScheme(folder); name != nullptr; name = KL::FindNextScheme())
        AddItem(*this, name, list != nullptr ? list->Count() : 0);
    SizeComboList(*this);
    int chosen = 0;
    for (int i = 0; list != nullptr && i < list->Count(); ++i)
        if (ItemText(*this, i) == KL::SchemeName(context).c_str())
            chosen = i;
    Select(chosen, 0);
}

int PREF_KEYS::SchemeTYPE::OnSelChange(int index) {
    page.CanLeave();
    toLoad = ItemText(*this, index);
    return 1;
}

int PREF_KEYS::SchemeTYPE::OnIdle(int x, int y) {
    if (!toLoad.IsEmpty() && !PrefPopups().AnyOpen()) {
        if (toLoad == KL::DefaultSchemeName().c_str()) {
            KL::ResetToDefaults();
        } else if (KL::LoadScheme(toLoad.c_str()) == 0) {
            PrefPopups().ShowSchemeLoadError(toLoad);
            LoadValue();
        }
        page.mainBox.LoadValue();
        toLoad = "";
    }
    return PREF_COMBO::OnIdle(x, y);
}

PREF_KEYS::ACTION_BUTTON::ACTION_BUTTON(PREF_KEYS& owner, ACTION action, int textId, int x, int y, int w)
    : page(owner), action_(action) {
    PlaceButton(*this, textId, x, y, w, 27);
}

int PREF_KEYS::ACTION_BUTTON::OnIdle(int x, int y) {
    if (action_ == ACTION::UNDO)
        Enable(KL::IsClean() ? 0 : 1);
    if (action_ == ACTION::DELETE)
        Enable(KL::SchemeName(KL::CurrentContext()) == KL::DefaultSchemeName() ? 0 : 1);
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
                PrefPopups().ShowMessage(2031);
            break;
        }
        case ACTION::NEW:
            KL::ResetToDefaults();
            PrefPopups().OpenNewScheme();
            break;
        case ACTION::SAVE:
            KL::SaveScheme();
            break;
        case ACTION::SAVE_AS:
            PrefPopups().OpenSaveSchemeAs();
            break;
        case ACTION::DELETE:
            PrefPopups().OpenDeleteScheme(page.scheme.GetText());
            break;
        case ACTION::UNDO:
            if (KL::SchemeName(context) == KL::DefaultSchemeName())
                KL::ResetToDefaults();
            else
                KL::LoadScheme(KL::SchemeName(context).c_str());
            page.mainBox.LoadValue();
            break;
    }
    return 1;
}

}  // namespace UI
