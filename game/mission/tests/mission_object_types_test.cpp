/*
 * Checks the table of object type descriptors: which text numbers each type uses, how it names
 * itself and how it words hits, destruction and losses. The fixture creates the descriptors before
 * each test, and the reports go to RECORDING_REPORTS. It answers a request for a game text with a
 * template that shows the number, so a finished line reveals both the text chosen and the order of
 * its arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/weapons/mission_object_types.h"

namespace {

// Text n reads "<n>" followed by places for every argument; sides are
// "S<side>"; verbs are text 21.
class RECORDING_REPORTS : public OBJECT_TYPE_REPORTS {
public:
    std::string player;
    std::vector<std::string> lines;
    std::vector<int> colours;
    std::vector<std::string> victims;
    std::string GameText(int number) override {
        // These three are words set into other lines, so they come back without places. The others
        // carry seven places; one that gets no argument stays in the line as "%s", which is why
        // the expected strings contain it.
        if (number == 20 || number == 21 || number == 45)
            return "w" + std::to_string(number);
        return "<" + std::to_string(number) + ">%s|%s|%s|%s|%s|%s|%s";
    }
    std::string SideName(int side) override { return "S" + std::to_string(side); }
    int DestructionVerb() override { return 21; }
    bool AreSidesHostile(int a, int b) override { return a != b; }
    void LogEvent(int colour, const std::string& line) override {
        colours.push_back(colour);
        lines.push_back(line);
    }
    bool PlayerName(std::string& name) override {
        name = player;
        // An empty name stands for no player, so the reports then have no player's death to mark.
        return !player.empty();
    }
    void PlayerVictim(const REPORT_PARTY& killer, const std::string&) override {
        victims.push_back(killer.ownerName);
    }
};

class ObjectTypes : public testing::Test {
protected:
    void SetUp() override { table.CreateObjectTypeDescriptors(); }
    OBJECT_TYPE_TABLE table;
    RECORDING_REPORTS reports;
};

TEST_F(ObjectTypes, SixteenDescriptorsWithTheirTextNumbers) {
    struct CASE {
        int index;
        bool air;
        int weapon;
        // -1 stands for a text the type does not have, as for the ground types 3 and 14.
        int texts[6];  // part hit, with value, anonymous, anonymous with value, hit, anonymous hit
    };
    const CASE cases[] = {
        {0, true, -1, {91, 92, 93, 94, 116, 117}},      {2, true, -1, {91, 92, 93, 94, 116, 117}},
        {3, false, -1, {-1, -1, -1, -1, -1, -1}},       {14, false, -1, {-1, -1, -1, -1, -1, -1}},
        {11, true, 45, {101, 102, 103, 104, 121, 122}}, {12, true, 46, {105, 106, 107, 108, 123, 124}},
        {13, true, 60, {109, 110, 111, 112, 125, 126}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        const PPT_TYPE_BASE* type = table.Get(c.index);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->IsAirType(), c.air);
        EXPECT_EQ(type->GetWeaponName(), c.weapon);
        const int texts[6] = {type->GetPartHitText(),     type->GetPartHitValueText(),
                              type->GetAnonPartHitText(), type->GetAnonPartHitValueText(),
                              type->GetHitText(),         type->GetAnonHitText()};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(texts[k], c.texts[k]) << k;
    }
    // An index past either end gives null, not a neighbouring descriptor, and so does a valid
    // index once the descriptors are deleted.
    EXPECT_EQ(table.Get(16), nullptr);
    EXPECT_EQ(table.Get(-1), nullptr);
    table.DeleteObjectTypeDescriptors();
    EXPECT_EQ(table.Get(0), nullptr);
}

TEST_F(ObjectTypes, NamesOfAirAndGroundTypes) {
    const struct {
        int index;
        const char* given;
        std::string name;
    } cases[] = {
        {0, "Spitfire", "Spitfire"},
        {1, "", "<39>"},
        {12, "", "<39>"},
        {3, "Spitfire", "<40>"},
        {7, "", "<41>"},
        {9, "", "<42>"},
        {10, "", "<68>"},
        {14, "", "<68>"},
        {15, "", "<274>"},
        {6, "", "<281>"},
        {8, "", "<285>"},
    };
    for (const auto& c : cases) {
        // An air type uses the given name and falls back to text 39 when it is empty. A ground
        // type ignores it: index 3 is given "Spitfire" and still answers with text 40.
        const std::string name = table.Get(c.index)->GetTypeName(reports, c.given);
        // Only the start is compared, because a text's unfilled places follow its number.
        EXPECT_EQ(name.substr(0, c.name.size()), c.name) << c.index;
    }
}

TEST_F(ObjectTypes, PartHitsNameTheAttackerOfAirTypesOnly) {
    const REPORT_PARTY attacker{2, "Lt. ", "Baron"};
    // The result joins side name, rank, a space and owner: "S2" + "Lt. " + " " + "Baron", hence
    // the two spaces. Without an attacker it is empty.
    EXPECT_EQ(table.Get(0)->ReportPartHit(reports, &attacker, 1, true, 300, 12.5), "S2Lt.  Baron");
    // Six of the seven places are filled: side, rank, owner, verb, part text and value. The part
    // text keeps its own seven places unfilled inside the line.
    EXPECT_EQ(reports.lines.back(), "<92>S2|Lt. |Baron|w21|<300>%s|%s|%s|%s|%s|%s|%s|12.5|%s");
    EXPECT_EQ(table.Get(11)->ReportPartHit(reports, nullptr, 1, false, 300, 0), "");
    EXPECT_EQ(reports.lines.back().substr(0, 14), "<103>S1|w20|<3");  // a weapon: text 20
    // A defence words it the same with or without an attacker.
    table.Get(4)->ReportPartHit(reports, &attacker, 1, false, 300, 0);
    table.Get(4)->ReportPartHit(reports, nullptr, 1, false, 300, 0);
    EXPECT_EQ(reports.lines[2], reports.lines[3]);
    EXPECT_EQ(reports.lines[2].substr(0, 12), "<95>S1|w21|<");
    // The submarine's value form is 286.
    table.Get(8)->ReportPartHit(reports, nullptr, 0, true, 300, 1);
    EXPECT_EQ(reports.lines.back().substr(0, 5), "<286>");
    table.Get(8)->ReportHit(reports, &attacker, 3);
    EXPECT_EQ(reports.lines.back().substr(0, 12), "<288>S3|w21|");
    // Part hits and whole hits share one colour, whatever the type and whether or not an attacker
    // is known.
    for (int colour : reports.colours) EXPECT_EQ(colour, 4);
}

TEST_F(ObjectTypes, DestroyedAndLostReportsColourThePlayersDeath) {
    const LAST_HIT_RECORD victim{12, 1, "Sgt. ", "Hans"};
    const REPORT_PARTY killer{2, "Lt. ", "Baron"};
    // Victim, cause and killer fill the seven places of text 44 exactly. Text 46, the weapon name
    // of type 12, is added after a space.
    table.Get(12)->ReportDestroyedBy(reports, victim, killer, 36);
    EXPECT_EQ(reports.lines[0],
              "<44>S1|Sgt. |Hans|<36>%s|%s|%s|%s|%s|%s|%s|S2|Lt. |Baron <46>%s|%s|%s|%s|%s|%s|%s");
    EXPECT_EQ(reports.colours[0], 0);
    // From here the victim is the player. Colour now follows the killer: side 2 against the
    // victim's side 1 gives the hostile colour, and Fritz on side 1 gives the friendly one.
    reports.player = "Hans";
    table.Get(0)->ReportLossBy(reports, victim, killer);
    EXPECT_EQ(reports.colours[1], PPT_TYPE_BASE::kHostileColour);
    EXPECT_EQ(reports.lines[1].substr(0, 5), "<206>");
    EXPECT_EQ(reports.victims, (std::vector<std::string>{"Baron"}));
    const REPORT_PARTY friendly{1, "", "Fritz"};
    table.Get(0)->ReportDestroyedBy(reports, victim, friendly, 37);
    EXPECT_EQ(reports.colours[2], PPT_TYPE_BASE::kFriendlyColour);
    // A ground type: text 74 with its own name, colour 0, no player part.
    table.Get(7)->ReportDestroyedBy(reports, victim, killer, 38);
    EXPECT_EQ(reports.lines[3].substr(0, 12), "<74>S1|<41>%");
    EXPECT_EQ(reports.colours[3], 0);
    // Baron and Fritz, from the two air reports. The ground report adds no third entry although
    // its victim has the player's name.
    EXPECT_EQ(reports.victims.size(), 2u);
}

}  // namespace
