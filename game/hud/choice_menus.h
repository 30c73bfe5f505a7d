#pragma once

// The numbered in-flight menus: quick messages, players and the other lists
// the flight keys fill. One menu at a time is open, drawn over the 3D view as
// a title and numbered lines in columns; the digit keys pick an item (two
// digits within a second for lists longer than nine), the up and down
// commands move the selection and the choose command hands the choice to
// the opener's callback.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"

// The dialog toolkit's program-wide keyboard hooks, which an open menu
// occupies: the character handler gets the character of each key press, the
// key filter answers non-zero for the keys the handler wants.
using DIALOG_KEY_HOOKS = UI::DIALOG_KEY_HOOKS;
inline DIALOG_KEY_HOOKS& DialogKeyHooks() {
    return UI::DialogKeyHooks();
}

struct CHOICE_MENU_ITEM {
    std::string text;
    int visible = 0;  // drawn by the last Draw
    int id = 0;
    int colour = 0;  // 0: the normal colour
};

// (list, chosen text or null when closed, position, id) -> the opener's answer.
using CHOICE_MENU_CALLBACK = std::function<int(int list, const char* text, int position, int id)>;

class CHOICE_MENUS {
public:
    void Init(int lists, int normalColour, int selectedColour, int titleColour);
    void Free();

    // Reads one item per non-empty line (control characters become blanks);
    // a missing file tries prefix + name when a prefix is given.
    void LoadList(int list, const char* fileName, const char* prefix = nullptr);
    void AddItem(int list, const char* text, int id, int colour);
    int GetCount(int list) const;
    void SetTitle(int list, const char* text);
    void ClearList(int list);
    const CHOICE_MENU_ITEM* GetSelected(int list) const;
    void SelectById(int list, int id);
    void SortList(int list, bool ascending, bool ignoreCase);

    int Open(int list, CHOICE_MENU_CALLBACK callback);
    int Close();
    int Choose();
    void SelectNext(int keyEventKind);
    void SelectPrev(int keyEventKind);
    void ResetSelection();
    void SelectLastVisible();
    void OnDigit(int character);
    static int IsMenuKey(int code, int pressed);
    void Draw(int x, int bottom);

    int OpenList() const { return open_; }
    int Selected(int list) const;
    const CHOICE_MENU_ITEM& Item(int list, int position) const;
    int ListCount() const { return static_cast<int>(lists_.size()); }

private:
    struct LIST {
        std::vector<CHOICE_MENU_ITEM> items;
        int selected = 0;
        std::string title;
        bool hasTitle = false;
    };
    LIST* Find(int list);
    const LIST* Find(int list) const;
    static int LastVisible(const LIST& list);
    bool DigitPending() const;
    int RepeatGate(int keyEventKind);
    void RemoveHooks();

    std::vector<LIST> lists_;
    int normalColour_ = 15;
    int selectedColour_ = 9;
    int titleColour_ = 14;
    int open_ = -1;
    CHOICE_MENU_CALLBACK callback_;
    int pendingDigit_ = -1;
    std::uint32_t digitTime_ = 0;
    std::uint32_t gate_ = 0;
};

// The program-wide set (the mission's).
CHOICE_MENUS& ChoiceMenus();

// Fills list 0 with the quick messages of "Messages.txt" and its title (game
// text 16 with the count and the choose key's name).
void LoadQuickMessages(CHOICE_MENUS& menus, const char* chooseKeyName, const char* folder = nullptr);

// The flight's five lists: colours from the preferences' colour scheme (its
// fourth colour for items; 9 for the selection, or 15 when the items are
// 15; 14 for titles), the quick messages in list 0 and the titles of lists
// 1 (game text 17) and 4 (game text 293).
void SetUpFlightMenus(CHOICE_MENUS& menus, const char* chooseKeyName, const char* folder = nullptr);

void ResetChoiceMenusState();
