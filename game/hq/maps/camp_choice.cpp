/*
 * Builds the alliances text and runs the camp box, whose lines carry their camp as user value
 * because a line's index need not equal its camp. The lock times live outside the box, in
 * UI::CampLockTimes(), where 0 means no lock; RefreshCampChoices and ExpireLocks clear those that
 * ran out and set the lines through SetCampEnabled. Fill has to come first, since a camp without a
 * line cannot be enabled or disabled. Changes of the choice reach the screen through onApply_, and
 * OnSelChange also sends them out as an event.
 */
#include "hq/maps/camp_choice.h"

#include <cstdio>

#include "base/events/camp_change_event.h"
#include "base/events/receivers.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hq/frames/hq_globals.h"

namespace HQ {

namespace {

constexpr int kChoiceCamps = 5;
constexpr int kNoAlliancesText = 1539;
constexpr int kAgainstText = 1540;
constexpr int kLockedColour = 7;

const CAMP_ALLIANCES* Alliances() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->camps.get() : nullptr;
}

std::string Name(const CAMP_ALLIANCES& camps, int camp, bool second = false) {
    const char* name = camps.CampName(camp, second);
    return name != nullptr ? name : "";
}

}  // namespace

std::string BuildAlliancesText() {
    const CAMP_ALLIANCES* camps = Alliances();
    if (camps == nullptr)
        return GAME::GameText(kNoAlliancesText);
    int sizes[kChoiceCamps] = {};
    bool allied = false;
    for (int camp = 0; camp < kChoiceCamps; ++camp) {
        const int group = camps->groups[camp];
        // The range tests come before the increment, so a camp whose group lies outside 0 to 4 is
        // neither counted nor used as an index.
        if (group >= 0 && group < kChoiceCamps && ++sizes[group] >= 2)
            allied = true;
    }
    if (!allied)
        return GAME::GameText(kNoAlliancesText);
    std::string text;
    // Order follows the group numbers, not the camps: groups {1, 0, 1, -1, -1} with camps A, B, C
    // give sizes 1 and 2 and the text "B", text 1540, "(A+C)". Only groups of two or more get
    // brackets.
    for (int group = 0; group < kChoiceCamps; ++group) {
        if (sizes[group] == 0)
            continue;
        std::string members;
        for (int camp = 0; camp < kChoiceCamps; ++camp)
            if (camps->groups[camp] == group)
                members += (members.empty() ? "" : "+") + Name(*camps, camp);
        if (!text.empty())
            text += std::string(" ") + GAME::GameText(kAgainstText) + " ";
        text += sizes[group] >= 2 ? "(" + members + ")" : members;
    }
    return text;
}

bool CampLockHolds(std::uint32_t lock, int delayMinutes, std::uint32_t now) {
    // The unsigned difference wraps and is then read as signed: lock 0xFFFFFFF6 and now 20 give 30
    // seconds, which still holds under a delay of one minute. A lock later than now gives a
    // negative value and holds too; at exactly 60 seconds it ends.
    const std::int64_t elapsed = static_cast<std::int32_t>(now - lock);
    return elapsed < static_cast<std::int64_t>(delayMinutes) * 60;
}

SELECT_CAMP_COMBO_BOX::SELECT_CAMP_COMBO_BOX(std::function<void()> onApply)
    : MN_COMBO_BOX("SELECT_CAMP_COMBO_BOX"), onApply_(std::move(onApply)) {
    SetListRows(5);
    if (list != nullptr)
        list->useElementColours = 1;
}

void SELECT_CAMP_COMBO_BOX::Fill() {
    if (list == nullptr)
        return;
    list->Clear();
    const CAMP_ALLIANCES* camps = Alliances();
    if (camps == nullptr)
        return;
    for (int camp = 0; camp < kChoiceCamps; ++camp) {
        if ((camps->presentMask & (1u << camp)) == 0)
            continue;
        const std::string line = Name(*camps, camp, true) + " (" + Name(*camps, camp) + ")";
        AddElem(list->Count(), line.c_str(), list->backColour, list->selectedBackColour, list->textColour,
                list->selectedTextColour, camp);
    }
}

int SELECT_CAMP_COMBO_BOX::SelectedCamp() const {
    if (list == nullptr || list->selected < 0 || list->selected >= list->Count())
        return -1;
    return static_cast<int>(list->elements[list->selected].userValue);
}

void SELECT_CAMP_COMBO_BOX::SetCampEnabled(int camp, int enabled) {
    const int line = list != nullptr ? list->FindElemByData(camp) : -1;
    if (line < 0)
        return;
    // The choice leaves the line before it is locked. With no other selectable line the selection
    // is cleared and onApply_ called directly, so that the screen learns of the empty choice.
    if (enabled == 0 && line == list->selected) {
        int other = -1;
        for (int i = 0; i < list->Count() && other < 0; ++i)
            if (i != line && list->IsElemSelectable(i) != 0)
                other = i;
        if (other >= 0) {
            Select(other, 1);
        } else {
            ClearSelection();
            if (onApply_)
                onApply_();
        }
    }
    UI::LIST_BOX_ELEM& element = list->elements[line];
    element.selectable = enabled != 0 ? 1 : 0;
    element.textColour = enabled != 0 ? list->textColour : kLockedColour;
}

void SELECT_CAMP_COMBO_BOX::RefreshCampChoices(std::uint32_t now, int delayMinutes) {
    std::array<std::uint32_t, 5>& locks = UI::CampLockTimes();
    for (int camp = 0; camp < kChoiceCamps; ++camp) {
        // Opened first, so that a line greyed by an earlier refresh does not stay grey once its
        // lock is gone. Locking the chosen camp moves the choice, possibly to a later camp that
        // the next turns lock as well, so it can move more than once in a pass.
        SetCampEnabled(camp, 1);
        std::uint32_t& lock = locks[static_cast<std::size_t>(camp)];
        if (lock == 0)
            continue;
        if (CampLockHolds(lock, delayMinutes, now))
            SetCampEnabled(camp, 0);
        else
            lock = 0;
    }
    // Flag 0 is enough for the new selection, because onApply_ is called below in any case.
    if (list != nullptr && (list->selected < 0 || list->IsElemSelectable(list->selected) == 0)) {
        const int first = GetFirstSelectableIndex();
        if (first >= 0)
            Select(first, 0);
        else
            ClearSelection();
    }
    if (onApply_)
        onApply_();
}

void SELECT_CAMP_COMBO_BOX::ExpireLocks(std::uint32_t now, int delayMinutes) {
    std::array<std::uint32_t, 5>& locks = UI::CampLockTimes();
    for (int camp = 0; camp < kChoiceCamps; ++camp) {
        std::uint32_t& lock = locks[static_cast<std::size_t>(camp)];
        // Only a lock that has just run out touches its line; unlike RefreshCampChoices this
        // leaves the selection alone and does not call onApply_.
        if (lock != 0 && !CampLockHolds(lock, delayMinutes, now)) {
            lock = 0;
            SetCampEnabled(camp, 1);
        }
    }
}

int SELECT_CAMP_COMBO_BOX::OnSelChange(int) {
    if (onApply_)
        onApply_();
    // The camp is read after onApply_ has run, so the event carries the choice as it stands then.
    UI::EVENT_LOBBY_CHANGE_CAMP event{SelectedCamp()};
    GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP>::Send(event);
    return 1;
}

}  // namespace HQ
