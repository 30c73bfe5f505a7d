// The arming page's small readers: the mission's loadout word and the
// type's description line by line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/strings.h"
#include "hq/arming/description_reader.h"
#include "hq/arming/mission_loadout.h"

namespace {

TEST(ArmingHelpers, TheLoadoutWordNamesAPresetIgnoringCase) {
    // The whole word has to match: "bomb", "torpedoes" and " bombs" with its leading space all
    // give 0, so nothing is trimmed or matched by its beginning.
    const struct {
        const char* word;
        int kind;
    } cases[] = {{"rockets", 1},   {"Rockets", 1}, {"BOMBS", 4},  {"bombs", 4}, {"Torpedo", 5},
                 {"torpedoes", 0}, {"bomb", 0},    {" bombs", 0}, {"", 0},      {"escort", 0}};
    for (const auto& c : cases) EXPECT_EQ(HQ::LoadoutPresetKind(CORE::STRING(c.word)), c.kind) << c.word;
}

TEST(ArmingHelpers, TheDescriptionReaderWalksZeroTerminatedLinesAndStopsAtTheTextsEnd) {
    // The explicit lengths keep the zeros inside the texts; a plain literal would end at its first
    // one. Two zeros in a row make an empty line, as in "a", "", "b".
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {std::string("a\0\0b", 4), {"a", "", "b"}},  // the last line without its zero
        {std::string("one\0two\0", 8), {"one", "two"}},
        {std::string(), {}},
    };
    for (const auto& c : cases) {
        HQ::DESCRIPTION_READER reader(std::vector<unsigned char>(c.text.begin(), c.text.end()));
        std::vector<std::string> lines;
        // The cap of ten turns a reader that never reaches its end into a failed comparison
        // instead of an endless loop.
        for (; reader.CurrentLine() != nullptr && lines.size() < 10; reader.Advance())
            lines.emplace_back(HQ::DescriptionLine(reader.CurrentLine()).c_str());
        EXPECT_EQ(lines, c.lines);
        reader.Advance();
        EXPECT_EQ(reader.CurrentLine(), nullptr) << "it stays at the end";
    }
    EXPECT_STREQ(HQ::DescriptionLine(nullptr).c_str(), "");
}

}  // namespace
