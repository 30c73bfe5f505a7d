/*
 * Network events about missions are sent to the one shared list, which updates its entries and
 * relays what it accepted to the screens; RELAYS records those relays as text. The list works in
 * two modes: text-only, where entries are known by their text, and id mode, where kind and id
 * identify them and the pilot's camp filters them. A full list event selects the mode, and a new
 * list starts in text-only mode. The tests compare the entries and the relays after each sequence,
 * since the two can differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/missions/dynamic_missions.h"

namespace {

// Every relay a screen would hear, in one line each.
class RELAYS : GAME::RECEIVER<UI::EVENT_LOBBY_DYNAMIC_MISSIONS>,
               GAME::RECEIVER<UI::EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION>,
               GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION>,
               GAME::RECEIVER<UI::EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION>,
               GAME::RECEIVER<UI::EVENT_LOBBY_DELETE_ONE_DYNAMIC_EVENT> {
public:
    // The order of the lines is the order of the relays, so a test can check sequence and content
    // in one comparison.
    std::vector<std::string> heard;

private:
    void Receive(UI::EVENT_LOBBY_DYNAMIC_MISSIONS& e) override {
        heard.push_back("list " + std::to_string(e.received->missions.size()));
    }
    void Receive(UI::EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION& e) override {
        heard.push_back("add " + e.text + " " + std::to_string(e.kind) + " " + std::to_string(e.missionId));
    }
    void Receive(UI::EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION& e) override {
        heard.push_back("change " + e.text + " " + std::to_string(e.missionId));
    }
    void Receive(UI::EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION& e) override {
        heard.push_back("delete " + std::to_string(e.kind) + " " + std::to_string(e.missionId));
    }
    void Receive(UI::EVENT_LOBBY_DELETE_ONE_DYNAMIC_EVENT& e) override {
        heard.push_back("delete " + e.text);
    }
};

// The pilot record as the list sees it. These are globals because the callback that reads them
// captures nothing.
int pilotCamp = 2;
bool hasPilot = true;

class DynamicMissions : public ::testing::Test {
protected:
    DynamicMissions() {
        // A test may change these, and the next one in the same process must not inherit that.
        pilotCamp = 2, hasPilot = true;
        UI::DYNAMIC_MISSIONS::SetPilotCamp([](int* camp) {
            *camp = pilotCamp;
            return hasPilot;
        });
    }
    // The list is shared by the whole process, so it is destroyed after each test; otherwise its
    // entries and mode would carry over into the next.
    ~DynamicMissions() override {
        UI::DestroyDynamicMissions();
        UI::DYNAMIC_MISSIONS::SetPilotCamp(nullptr);
    }
    // Works for the add, change and delete events alike, because they share these field names.
    template <class E>
    static void Raise(const char* text, int kind, int camp, int id) {
        E event;
        event.text = text, event.a = kind, event.camp = camp, event.missionId = id;
        GAME::RECEIVER<E>::Send(event);
    }
    // full = 1 brings a text-only list, full = 0 one with kinds and ids.
    static void List(int full, std::vector<NET::MISSION_SHORT_INFO> missions) {
        NET::EVENT_DYNAMIC_MISSIONS event;
        event.full = full, event.missions = std::move(missions);
        GAME::RECEIVER<NET::EVENT_DYNAMIC_MISSIONS>::Send(event);
    }
    // Needs a living list: DynamicMissions() is null after DestroyDynamicMissions().
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const UI::MISSIONS_STRUCT& e : UI::DynamicMissions()->entries) texts.push_back(e.text);
        return texts;
    }
    // Built before a test creates the list, so no relay is missed.
    RELAYS relays;
};

using ADD = NET::EVENT_ADD_ONE_DYNAMIC_MISSION;
using DELETE = NET::EVENT_DELETE_ONE_DYNAMIC_MISSION;
using CHANGE = NET::EVENT_CHANGE_ONE_DYNAMIC_MISSION;

TEST_F(DynamicMissions, TextOnlyKeepsEveryCampAndDeletesTheFirstEqualText) {
    UI::DYNAMIC_MISSIONS& list = UI::MakeDynamicMissions();
    EXPECT_EQ(&UI::MakeDynamicMissions(), &list);  // one list
    EXPECT_EQ(list.textOnly, 1);
    // Camps 4 and 3 are both kept though the pilot's is 2, and the kinds and ids sent are replaced
    // by -1.
    Raise<ADD>("raid", 1, 4, 7);
    Raise<ADD>("raid", 0, 3, 8);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].kind, -1);
    EXPECT_EQ(list.entries[0].missionId, -1);
    // Marks the first of two otherwise equal entries. After the delete the remaining one still has
    // -1, which proves that the first was removed.
    list.entries[0].missionId = 5;
    Raise<DELETE>("raid", 0, 0, 0);
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].missionId, -1);
    // "rai" is the beginning of "raid" but removes nothing, and the delete is relayed all the
    // same.
    Raise<DELETE>("rai", 0, 0, 0);    // equal texts only
    Raise<CHANGE>("new", -1, 2, -1);  // ignored in text-only mode
    EXPECT_EQ(Texts(), std::vector<std::string>{"raid"});
    EXPECT_EQ(relays.heard,
              (std::vector<std::string>{"add raid -1 -1", "add raid -1 -1", "delete raid", "delete rai"}));
}

TEST_F(DynamicMissions, IdModeKeepsThePlayersCampOnly) {
    UI::DYNAMIC_MISSIONS& list = UI::MakeDynamicMissions();
    List(0, {{"a", 1, 10}, {"b", 0, 11}});
    EXPECT_EQ(list.textOnly, 0);
    // Camp 3 is not the pilot's 2: the mission is neither stored nor relayed, so the next add can
    // use the same id 12.
    Raise<ADD>("other camp", 1, 3, 12);
    Raise<ADD>("c", 1, 2, 12);
    Raise<CHANGE>("nobody", 1, 2, 99);  // relayed, nothing changes
    Raise<CHANGE>("B", 0, 2, 11);
    // Kind and id match entry "B", but camp 1 is not the pilot's, so the text stays and no relay
    // is heard.
    Raise<CHANGE>("not mine", 0, 1, 11);
    Raise<DELETE>("", 1, 2, 10);
    // Entry 11 has kind 0, so this delete for kind 1 leaves it in place; the relay goes out
    // regardless of a match.
    Raise<DELETE>("", 1, 2, 11);  // kind must match too
    EXPECT_EQ(Texts(), (std::vector<std::string>{"B", "c"}));
    ASSERT_NE(list.FindById(12), nullptr);
    EXPECT_EQ(list.FindById(12)->text, "c");
    EXPECT_EQ(list.FindById(10), nullptr);
    EXPECT_EQ(relays.heard, (std::vector<std::string>{"list 2", "add c 1 12", "change nobody 99",
                                                      "change B 11", "delete 1 10", "delete 1 11"}));
    hasPilot = false;  // without a pilot record every id-mode change is dropped
    Raise<ADD>("d", 1, 2, 13);
    EXPECT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(relays.heard.size(), 6u);
}

TEST_F(DynamicMissions, MessageFortyNineReplacesIdEntriesAndTheListGoesWithItsReceivers) {
    UI::DYNAMIC_MISSIONS& list = UI::MakeDynamicMissions();
    List(0, {{"a", 1, 10}});
    // The second list replaces the first instead of adding to it: "a" is gone, and the mode goes
    // back to text-only.
    List(1, {{"x", -1, -1}, {"y", -1, -1}});
    EXPECT_EQ(list.textOnly, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"x", "y"}));
    Raise<CHANGE>("z", -1, 2, -1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"x", "y"}));
    // From here the reference list is dangling; the pointer from DynamicMissions() is what tells
    // whether a list exists.
    UI::DestroyDynamicMissions();
    EXPECT_EQ(UI::DynamicMissions(), nullptr);
    relays.heard.clear();
    Raise<ADD>("late", 1, 2, 1);  // nobody keeps or relays it
    EXPECT_TRUE(relays.heard.empty());
    UI::DestroyDynamicMissions();  // again: nothing
}

TEST_F(DynamicMissions, EqualTypeAndIdActOnTheFirstAndANewListStartsEmptyInTextMode) {
    UI::DYNAMIC_MISSIONS& list = UI::MakeDynamicMissions();
    List(0, {{"first", 2, 5}, {"second", 2, 5}});
    // Both entries have kind 2 and id 5, and the change reaches the first alone. The delete below
    // then removes that same entry, leaving "second".
    Raise<CHANGE>("changed", 2, 2, 5);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetMission(0).text, "changed");
    EXPECT_EQ(list.GetMission(1).text, "second");
    Raise<DELETE>("", 2, 2, 5);
    EXPECT_EQ(Texts(), std::vector<std::string>{"second"});
    List(0, {});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(relays.heard.back(), "list 0");  // an empty list is relayed too
    UI::DestroyDynamicMissions();
    // The old list was in id mode when it was destroyed, so textOnly = 1 shows that the mode isn't
    // carried over.
    UI::DYNAMIC_MISSIONS& again = UI::MakeDynamicMissions();
    EXPECT_EQ(again.Count(), 0);
    EXPECT_EQ(again.textOnly, 1);
}

}  // namespace
