#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "mission/weapons/mission_object_types.h"

namespace {

// The game data's own texts, the rest recorded.
struct DATA_REPORTS : OBJECT_TYPE_REPORTS {
    std::vector<std::string> lines;
    std::string GameText(int number) override { return GAME::GameText(number); }
    std::string SideName(int side) override { return "Side" + std::to_string(side); }
    int DestructionVerb() override { return 24; }
    bool AreSidesHostile(int a, int b) override { return a != b; }
    void LogEvent(int, const std::string& line) override { lines.push_back(line); }
};

// Every piece appears in the line, in order, and no placeholder is left.
void ExpectFilledInOrder(const std::string& line, const std::vector<std::string>& pieces,
                         const std::string& what) {
    EXPECT_EQ(line.find('%'), std::string::npos) << what << ": " << line;
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = line.find(piece, at);
        ASSERT_NE(found, std::string::npos) << what << ": \"" << piece << "\" in order in " << line;
        at = found + piece.size();
    }
}

class HitReportTexts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        table.CreateObjectTypeDescriptors();
    }
    void TearDown() override {
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    OBJECT_TYPE_TABLE table;
    DATA_REPORTS reports;
};

// The plane's sections the hits name: plain words, no placeholders.
TEST_F(HitReportTexts, EverySectionIsNamed) {
    for (int section : {84, 85, 86, 87, 88, 89, 90, 214, 215, 216}) {
        const std::string text = GAME::GameText(section);
        EXPECT_FALSE(text.empty()) << section;
        EXPECT_EQ(text.find('%'), std::string::npos) << section;
    }
}

// Every type's part-hit and hit reports, with and without an attacker and
// a value, fill the game data's formats whole: each argument in its place,
// nothing left over.
TEST_F(HitReportTexts, EveryTypesReportsFillTheirFormats) {
    const REPORT_PARTY attacker{2, "Lt.", "Baron"};
    const std::string part = GAME::GameText(86), verb = GAME::GameText(24);
    for (int index = 0; index < OBJECT_TYPE_TABLE::kCount; ++index) {
        const PPT_TYPE_BASE* type = table.Get(index);
        ASSERT_NE(type, nullptr) << index;
        const std::string word = GAME::GameText(type->GetWeaponName() != PPT_TYPE_BASE::kNoText ? 20 : 24);
        const bool named = type->IsAirType();
        for (const bool withAttacker : {false, true}) {
            const REPORT_PARTY* by = withAttacker ? &attacker : nullptr;
            std::vector<std::string> who = named && withAttacker
                                               ? std::vector<std::string>{"Side2", "Lt.", "Baron"}
                                               : std::vector<std::string>{"Side1"};
            const std::string what = "type " + std::to_string(index) + (withAttacker ? " by" : "");
            for (const bool withValue : {false, true}) {
                type->ReportPartHit(reports, by, 1, withValue, 86, 12.5);
                ASSERT_FALSE(reports.lines.empty());
                std::vector<std::string> pieces = who;
                pieces.insert(pieces.end(), {word, part});
                if (withValue)
                    pieces.push_back("12.5");
                ExpectFilledInOrder(reports.lines.back(), pieces, what + (withValue ? " value" : ""));
            }
            type->ReportHit(reports, by, 1);
            std::vector<std::string> pieces = who;
            pieces.push_back(verb);
            ExpectFilledInOrder(reports.lines.back(), pieces, what + " hit");
        }
    }
}

// The hits the player's plane makes: the target's side, rank and name, the
// section, and the weapon when it has one.
TEST_F(HitReportTexts, HitsOnATargetNameItsSectionAndWeapon) {
    ExpectFilledInOrder(GAME::FillGameText(113, {"Side1", "Sgt.", "Hans", GAME::GameText(87)}).c_str(),
                        {"Side1", "Sgt.", "Hans", GAME::GameText(87)}, "113");
    ExpectFilledInOrder(
        GAME::FillGameText(114, {"Side1", "Sgt.", "Hans", GAME::GameText(90), GAME::GameText(46)}).c_str(),
        {"Side1", "Sgt.", "Hans", GAME::GameText(90), GAME::GameText(46)}, "114");
}

}  // namespace
