/*
 * Runs numbered pick lists drawn on the overlay screen, one list open at a time. A caller sets the
 * lists up with Init, fills them and calls Open, which takes the dialog key hooks; steps and typed
 * digits then move the selection until Choose or Close gives the hooks back and reports to the
 * callback. Draw is part of the logic too: it records which items found room, and the stepping
 * methods wrap by that record. Digits reach the open menu through a file-wide pointer, since the
 * hook is a plain function that receives only the character.
 */
#include "hud/choice_menus.h"

#include <algorithm>
#include <cstdio>

#include "base/events/game_clock.h"
#include "files/game_texts.h"
#include "hud/chat_line.h"
#include "prefs/game_config.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

constexpr std::uint32_t kDigitPairMs = 1000;
constexpr int kFirstPress = 2;

CHOICE_MENUS* g_openMenus = nullptr;

void DigitHook(int character) {
    if (g_openMenus != nullptr)
        g_openMenus->OnDigit(character);
}

int LowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Bytes compare as unsigned, so those above 127 sort after ASCII, and a text that is the start of
// the other sorts first. ignoreCase folds only A to Z.
int Compare(const std::string& a, const std::string& b, bool ignoreCase) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ignoreCase)
            ca = LowerAscii(static_cast<unsigned char>(ca)), cb = LowerAscii(static_cast<unsigned char>(cb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The text cut from its end until x + its width is below the screen's width.
std::string CutToScreen(SCREEN_MANAGER& screen, int font, int x, std::string text) {
    const int W = ScreenLayout().width;
    while (!text.empty() && x + screen.GetTextWidth(font, text.c_str()) >= W) text.pop_back();
    return text;
}

}  // namespace

CHOICE_MENUS& ChoiceMenus() {
    static CHOICE_MENUS menus;
    return menus;
}

void ResetChoiceMenusState() {
    // Free must come before the assignment, which wipes the open_ value that tells it to remove
    // the hooks. The hooks are then emptied whoever set them.
    ChoiceMenus().Free();
    ChoiceMenus() = CHOICE_MENUS();
    DialogKeyHooks() = DIALOG_KEY_HOOKS();
    g_openMenus = nullptr;
}

void CHOICE_MENUS::Init(int lists, int normalColour, int selectedColour, int titleColour) {
    Free();
    lists_.assign(static_cast<std::size_t>(std::max(0, lists)), LIST());
    normalColour_ = normalColour;
    selectedColour_ = selectedColour;
    titleColour_ = titleColour;
}

// Unlike Close, this ends an open menu without calling its callback. The lists themselves go too,
// so calls that name a list find none until Init makes them again.
void CHOICE_MENUS::Free() {
    if (open_ >= 0)
        RemoveHooks();
    open_ = -1;
    callback_ = nullptr;
    lists_.clear();
}

CHOICE_MENUS::LIST* CHOICE_MENUS::Find(int list) {
    // The bounds test also rejects the -1 that open_ holds while no menu is open, so the methods
    // that act on the open list then do nothing.
    return list >= 0 && list < ListCount() ? &lists_[static_cast<std::size_t>(list)] : nullptr;
}

const CHOICE_MENUS::LIST* CHOICE_MENUS::Find(int list) const {
    return list >= 0 && list < ListCount() ? &lists_[static_cast<std::size_t>(list)] : nullptr;
}

void CHOICE_MENUS::LoadList(int list, const char* fileName, const char* prefix) {
    if (Find(list) == nullptr || fileName == nullptr)
        return;
    GAME::TEXT_FILE file;
    // The prefixed name is tried only when opening the bare name returns 0. The prefix is joined
    // as it stands, so a folder must bring its own separator.
    if (file.Open(fileName, 0) == 0 && prefix != nullptr)
        file.Open((std::string(prefix) + fileName).c_str(), 0);
    while (const char* line = file.NextLine(0)) {
        std::string text = line;
        // Empty lines are skipped so that they take up no menu number.
        if (text.empty())
            continue;
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 32)
                c = ' ';
        AddItem(list, text.c_str(), 0, 0);
    }
}

void CHOICE_MENUS::AddItem(int list, const char* text, int id, int colour) {
    if (LIST* l = Find(list))
        l->items.push_back(CHOICE_MENU_ITEM{text != nullptr ? text : "", 0, id, colour});
}

int CHOICE_MENUS::GetCount(int list) const {
    const LIST* l = Find(list);
    return l != nullptr ? static_cast<int>(l->items.size()) : 0;
}

void CHOICE_MENUS::SetTitle(int list, const char* text) {
    if (LIST* l = Find(list)) {
        // A null text removes the title and its row; an empty one still takes up the row in Draw.
        l->hasTitle = text != nullptr;
        l->title = text != nullptr ? text : "";
    }
}

void CHOICE_MENUS::ClearList(int list) {
    if (LIST* l = Find(list)) {
        l->items.clear();
        l->selected = 0;
    }
}

int CHOICE_MENUS::Selected(int list) const {
    const LIST* l = Find(list);
    return l != nullptr ? l->selected : 0;
}

const CHOICE_MENU_ITEM& CHOICE_MENUS::Item(int list, int position) const {
    // The caller must give an existing list and a position from 0 to GetCount - 1.
    return Find(list)->items[static_cast<std::size_t>(position)];
}

const CHOICE_MENU_ITEM* CHOICE_MENUS::GetSelected(int list) const {
    const LIST* l = Find(list);
    if (l == nullptr || l->selected < 0 || l->selected >= static_cast<int>(l->items.size()))
        return nullptr;
    // The pointer leads into the list's own storage, so it is good only until the list changes.
    return &l->items[static_cast<std::size_t>(l->selected)];
}

void CHOICE_MENUS::SelectById(int list, int id) {
    LIST* l = Find(list);
    if (l == nullptr)
        return;
    auto found = std::find_if(l->items.begin(), l->items.end(),
                              [id](const CHOICE_MENU_ITEM& i) { return i.id == id; });
    // An id that is not found selects the first item; among equal ids the first match wins.
    l->selected = found != l->items.end() ? static_cast<int>(found - l->items.begin()) : 0;
}

void CHOICE_MENUS::SortList(int list, bool ascending, bool ignoreCase) {
    LIST* l = Find(list);
    if (l == nullptr)
        return;
    // Equal texts keep their order in either direction. The selection is a position and does not
    // travel with its item, so it can mark another one afterwards.
    std::stable_sort(l->items.begin(), l->items.end(),
                     [&](const CHOICE_MENU_ITEM& a, const CHOICE_MENU_ITEM& b) {
                         const int order = Compare(a.text, b.text, ignoreCase);
                         return ascending ? order < 0 : order > 0;
                     });
}

int CHOICE_MENUS::Open(int list, CHOICE_MENU_CALLBACK callback) {
    // The hooks are shared, so whoever holds either of them blocks the opening, as does an empty
    // or unknown list. After a return of 0 the callback will not be called.
    if (open_ >= 0 || DialogKeyHooks().characterHandler != nullptr || DialogKeyHooks().keyFilter != nullptr ||
        GetCount(list) == 0)
        return 0;
    open_ = list;
    callback_ = std::move(callback);
    // Repeats of a key still held down from before the opening are ignored until this time; a
    // first press passes at once.
    gate_ = GAME::GAME_TIME::GetFrameTime() + 200;
    g_openMenus = this;
    DialogKeyHooks().characterHandler = DigitHook;
    DialogKeyHooks().keyFilter = IsMenuKey;
    pendingDigit_ = -1;
    digitTime_ = 0;
    return 1;
}

void CHOICE_MENUS::RemoveHooks() {
    // Hooks that another owner has installed since are left in place.
    if (DialogKeyHooks().characterHandler == DigitHook) {
        DialogKeyHooks().characterHandler = nullptr;
        DialogKeyHooks().keyFilter = nullptr;
    }
    if (g_openMenus == this)
        g_openMenus = nullptr;
}

int CHOICE_MENUS::Close() {
    if (open_ < 0)
        return 0;
    RemoveHooks();
    const int list = open_;
    // The callback moves to a local and the menu counts as closed before the call, so the callback
    // can open another menu without replacing the function that is running.
    const CHOICE_MENU_CALLBACK callback = std::move(callback_);
    callback_ = nullptr;
    open_ = -1;
    return callback ? callback(list, nullptr, 0, 0) : 0;
}

int CHOICE_MENUS::Choose() {
    if (open_ < 0)
        return 0;
    RemoveHooks();
    const int list = open_;
    open_ = -1;
    const CHOICE_MENU_CALLBACK callback = std::move(callback_);
    callback_ = nullptr;
    const CHOICE_MENU_ITEM* item = GetSelected(list);
    // Text and id are copied first, because the callback may clear or refill the list while it
    // still uses them.
    const std::string text = item != nullptr ? item->text : std::string();
    const int id = item != nullptr ? item->id : 0;
    return callback ? callback(list, item != nullptr ? text.c_str() : nullptr, Selected(list), id) : 0;
}

int CHOICE_MENUS::LastVisible(const LIST& list) {
    // Counting is enough because Draw marks an unbroken run from the first item: eight visible
    // items give position 7.
    const auto visible = std::count_if(list.items.begin(), list.items.end(),
                                       [](const CHOICE_MENU_ITEM& i) { return i.visible != 0; });
    return std::max(0, static_cast<int>(visible) - 1);
}

bool CHOICE_MENUS::DigitPending() const {
    // While this holds, the movement keys are ignored, so they cannot disturb a number being
    // typed. The unsigned difference stays right when the clock wraps.
    return pendingDigit_ != -1 && GAME::GAME_TIME::Now() - digitTime_ < kDigitPairMs;
}

int CHOICE_MENUS::RepeatGate(int keyEventKind) {
    if (DigitPending())
        return 0;
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    // A first press at 1000 passes and sets the gate to 1200; a repeat at 1150 is dropped, and one
    // at 1200 passes and sets 1300. The signed difference keeps this working across a clock wrap.
    if (keyEventKind != kFirstPress && static_cast<std::int32_t>(now - gate_) < 0)
        return 0;
    gate_ = now + (keyEventKind == kFirstPress ? 200 : 100);
    return 1;
}

void CHOICE_MENUS::SelectNext(int keyEventKind) {
    LIST* l = Find(open_);
    if (l == nullptr || RepeatGate(keyEventKind) == 0)
        return;
    pendingDigit_ = -1;
    digitTime_ = 0;
    const std::size_t next = static_cast<std::size_t>(l->selected + 1);
    // Wraps to the first item at the end of the list or at an item the last Draw had no room for.
    l->selected = next < l->items.size() && l->items[next].visible != 0 ? static_cast<int>(next) : 0;
}

void CHOICE_MENUS::SelectPrev(int keyEventKind) {
    LIST* l = Find(open_);
    if (l == nullptr || RepeatGate(keyEventKind) == 0)
        return;
    pendingDigit_ = -1;
    digitTime_ = 0;
    if (l->selected > 0) {
        --l->selected;
        return;
    }
    l->selected = LastVisible(*l);
}

void CHOICE_MENUS::ResetSelection() {
    LIST* l = Find(open_);
    if (l == nullptr || DigitPending())
        return;
    pendingDigit_ = -1;
    l->selected = 0;
}

void CHOICE_MENUS::SelectLastVisible() {
    LIST* l = Find(open_);
    if (l == nullptr || DigitPending())
        return;
    pendingDigit_ = -1;
    l->selected = LastVisible(*l);
}

void CHOICE_MENUS::OnDigit(int character) {
    LIST* l = Find(open_);
    if (l == nullptr || character < '0' || character > '9')
        return;
    const std::uint32_t now = GAME::GAME_TIME::Now();
    // Digits join only in lists of more than nine items and when typed less than 1000 ms apart.
    // With 12 items, 1 selects the first at once and a quick 2 makes 12, the twelfth. A 5 and then
    // a 3 make 53, which selects nothing, so the fifth stays.
    const bool pair = l->items.size() > 9 && (digitTime_ == 0 || now - digitTime_ < kDigitPairMs);
    const int pending = pair ? pendingDigit_ : -1;
    digitTime_ = now;
    const int digit = character - '0';
    const int number = pending == -1 ? digit : pending * 10 + digit;
    pendingDigit_ = number;
    if (number > 0 && number <= static_cast<int>(l->items.size()))
        l->selected = number - 1;
    // A two-digit number is complete, so the next digit starts a new one.
    if (number > 9)
        pendingDigit_ = -1;
}

int CHOICE_MENUS::IsMenuKey(int code, int pressed) {
    // Accepts the ten codes from 2 to 11, and only when pressed; a release gives 0.
    return pressed != 0 && code >= 2 && code <= 11 ? 1 : 0;
}

void CHOICE_MENUS::Draw(int x, int bottom) {
    LIST* l = Find(open_);
    SCREEN_MANAGER* screen = OverlayScreen();
    if (l == nullptr || screen == nullptr)
        return;
    const int font = ScreenLayout().fontA, small = ScreenLayout().fontD, W = ScreenLayout().width;
    const int lineHeight = screen->GetFontHeight(font);
    int y = 6 * screen->GetFontHeight(small) + 6;
    if (l->hasTitle) {
        const std::string title = CutToScreen(*screen, font, x, l->title);
        screen->DrawText(font, titleColour_, x, y, title.c_str());
        y += lineHeight + 2;
    }
    const int columnTop = y;
    int widest = 0;
    const int count = static_cast<int>(l->items.size());
    for (int i = 0; i < count; ++i) {
        // A row that would pass the bottom starts a new column: with bottom 400 and line height
        // 16, the last start allowed is 385. The first item is exempt, so the first column is
        // never left empty.
        if (i > 0 && bottom - lineHeight + 1 < y) {
            x += widest + 10;
            y = columnTop;
            widest = 0;
        }
        if (x >= W) {
            // No room is left to the right, so the remaining items are marked hidden and a
            // selection among them moves back to the last item drawn. Its marker shows from the
            // next Draw.
            for (int j = i; j < count; ++j) l->items[static_cast<std::size_t>(j)].visible = 0;
            if (l->selected >= i)
                l->selected = std::max(0, i - 1);
            return;
        }
        CHOICE_MENU_ITEM& item = l->items[static_cast<std::size_t>(i)];
        const bool selected = i == l->selected;
        char number[16];
        std::snprintf(number, sizeof number, "%c%2i: ", selected ? '>' : ' ', i + 1);
        const std::string text = CutToScreen(*screen, font, x, number + item.text);
        // An item colour of 0 stands for the menu's normal colour, and selection overrides both.
        const int colour = selected ? selectedColour_ : (item.colour != 0 ? item.colour : normalColour_);
        screen->DrawText(font, colour, x, y, text.c_str());
        item.visible = 1;
        widest = std::max(widest, screen->GetTextWidth(font, text.c_str()));
        y += lineHeight + 1;
    }
}

void LoadQuickMessages(CHOICE_MENUS& menus, const char* chooseKeyName, const char* folder) {
    menus.ClearList(0);
    // Loading appends, so the list is cleared first to keep a reload from doubling it. The title
    // is made last because it contains the item count.
    menus.LoadList(0, "Messages.txt", folder);
    const CORE::STRING title =
        GAME::FillGameText(16, {menus.GetCount(0), chooseKeyName != nullptr ? chooseKeyName : ""});
    menus.SetTitle(0, title.c_str());
}

void SetUpFlightMenus(CHOICE_MENUS& menus, const char* chooseKeyName, const char* folder) {
    const GAME_CONFIG& config = GameConfig();
    const int scheme = std::clamp(static_cast<int>(config.colourScheme), 0, 2);
    const int normal = config.colourSchemes[scheme][3];
    // Init empties the lists and so must precede the loading. The selected colour is 15, or 9 when
    // the normal one is already 15, so the two always differ.
    menus.Init(5, normal, normal == 15 ? 9 : 15, 14);
    LoadQuickMessages(menus, chooseKeyName, folder);
    menus.SetTitle(1, GAME::GameText(17));
    menus.SetTitle(4, GAME::GameText(293));
}
