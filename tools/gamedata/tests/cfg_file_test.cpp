/*
 * Checks the typed lookups of CFG_FILE and PARAM_LIST on small texts held in memory. Most
 * configuration tests pack sections with PlainConfig or write the zero-separated bytes by hand,
 * parse them, choose a section and then ask for keys. Lookups depend on the section or group
 * chosen last, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "archive_fixture.h"
#include "files/cfg_file.h"
#include "gamedata/prepared_data.h"

namespace {

using GAME::CFG_FILE;
using GAME::PARAM_LIST;

// The size is passed along because the plain form contains zero bytes and can't be measured as a C
// string. Returning the address lets a caller chain a check onto the parse.
CFG_FILE* Parse(CFG_FILE& cfg, const std::string& plain) {
    cfg.ParsePlain(plain.data(), static_cast<int>(plain.size()));
    return &cfg;
}

// "dup" and "DUP" differ only in case, which makes them one key for the lookup tests.
std::string Sample() {
    return GAMEDATA::PlainConfig({{"Main",
                                   {{"f", "10f"},
                                    {"mi", "2mi"},
                                    {"i", "5i"},
                                    {"km", "3km"},
                                    {"plain", "7"},
                                    {"m", "4m"},
                                    {"date", "22-jun-1941"},
                                    {"long", "22-June-1941"},
                                    {"year", "1941"},
                                    {"odd", "3-xyz-1944"},
                                    {"level", "High"},
                                    {"bad", "x"},
                                    {"empty", ""},
                                    {"none", "NULL"},
                                    {"yes", "yes"},
                                    {"time", "12:30"},
                                    {"dup", "first"},
                                    {"DUP", "second"}}},
                                  {"Other", {{"k1", "1"}, {"k2", "2"}, {"x", "3"}}}});
}

TEST(CfgFile, TypedLookups) {
    CFG_FILE cfg;
    Parse(cfg, Sample());
    // The section is stored as "Main"; finding it under "MAIN" shows that case is ignored.
    cfg.SetSection("MAIN");
    struct DISTANCE {
        const char* key;
        float value;
    };
    // Values come back in metres: 10f is 10 * 0.3048 = 3.048, 2mi is 2 * 1609.344 = 3218.688 and
    // 5i is 5 * 0.0254 = 0.127. A number without a unit counts as metres, and a missing key gives
    // the default.
    for (const DISTANCE& d : {DISTANCE{"f", 3.048f},
                              {"mi", 3218.688f},
                              {"i", 0.127f},
                              {"km", 3000.0f},
                              {"plain", 7.0f},
                              {"m", 4.0f},
                              {"missing", -1.0f}})
        EXPECT_NEAR(cfg.GetDistance(d.key, -1.0f), d.value, 1e-3) << d.key;
    struct DATE {
        const char* key;
        int day, month, year;
    };
    // Parts that can't be read fall back separately. "22-June-1941" keeps its day but gets month 9
    // and year 1939, a lone "1941" gives 1, 9, 1939, and an unknown three-letter month becomes
    // January with the year kept.
    for (const DATE& d :
         {DATE{"date", 22, 6, 1941}, {"long", 22, 9, 1939}, {"year", 1, 9, 1939}, {"odd", 3, 1, 1944}}) {
        int day = 0, month = 0, year = 0;
        cfg.GetDate(d.key, "", &day, &month, &year);
        EXPECT_EQ(std::make_tuple(day, month, year), std::make_tuple(d.day, d.month, d.year)) << d.key;
    }
    // The result is an index into the letters: "High" matches 'h' at 2 whatever its case, while
    // "x" matches none and yields the index of the default 'm', 1.
    EXPECT_EQ(cfg.GetChoice("level", "lmh", 'm'), 2);
    EXPECT_EQ(cfg.GetChoice("bad", "lmh", 'm'), 1);
    EXPECT_STREQ(cfg.GetString("empty", "default"), "");
    EXPECT_EQ(cfg.GetInt("empty", 5), 0);
    EXPECT_EQ(cfg.GetStringOrNull("none"), nullptr);
    EXPECT_EQ(cfg.GetBool("yes", 0), 1);
    // "x" is no yes or no, so the default 1 is returned.
    EXPECT_EQ(cfg.GetBool("bad", 1), 1);
    EXPECT_EQ(cfg.GetBool("missing", 0), 0);
    int hours = 0, minutes = 0;
    cfg.GetTime("time", "", &hours, &minutes);
    EXPECT_EQ(hours * 100 + minutes, 1230);
    EXPECT_STREQ(cfg.GetString("dup", ""), "second") << "the later key of one name is found";
}

TEST(CfgFile, ChoiceWithoutItsDefaultIsFatal) {
    CFG_FILE cfg;
    Parse(cfg, Sample());
    cfg.SetSection("Main");
    // 'h' of "High" isn't in "abc", and neither is the default 'z', so there is no index to return
    // and the lookup ends in a fatal report.
    const auto report = SERVICES_TESTING::CatchFatal([&] { cfg.GetChoice("level", "abc", 'z'); });
    EXPECT_EQ(report.message, "Can't find default value z in chars abc for key level");
    EXPECT_NE(report.place.find("Mix\\CfgFile, line 67"), std::string::npos);
}

TEST(CfgFile, IterationAndOddData) {
    CFG_FILE cfg;
    Parse(cfg, Sample());
    // The second argument is a key pattern: "k?" lets k1 and k2 through and skips x, hence two
    // finds.
    cfg.SetSection("other", "k?");
    int found = 0;
    while (cfg.FindNext() != 0) found += std::string(cfg.CurrentKey()->name)[0] == 'k';
    EXPECT_EQ(found, 2);
    cfg.SetSection("absent");
    // Choosing an absent section drops the previous one, so k1 of "Other" is no longer found and 9
    // is returned.
    EXPECT_EQ(cfg.FindNext(), 0);
    EXPECT_EQ(cfg.GetInt("k1", 9), 9);

    CFG_FILE endOnly, unterminated, keyFirst;
    EXPECT_EQ(Parse(endOnly, std::string(2, '\0'))->SectionCount(), 0);
    // No end mark and a last string without its terminator: read to the end only.
    Parse(unterminated, std::string("\0S\0key\0val", 10));
    // The length of 10 leaves out the literal's own terminator, so "val" ends exactly at the end
    // of the data.
    unterminated.SetSection("s");
    EXPECT_STREQ(unterminated.GetString("key", ""), "val");
    Parse(keyFirst, std::string("k\0v\0\0S\0a\0b\0\0\0", 13));
    // The pair k, v stands before any section name; it must neither disturb section S nor be found
    // in it.
    keyFirst.SetSection("S");
    EXPECT_STREQ(keyFirst.GetString("a", ""), "b");
    EXPECT_STREQ(keyFirst.GetString("k", "none"), "none");
}

TEST(CfgFile, MissingFileHasNoSections) {
    // A file that can't be found is no fatal error: the object stays usable and lookups give their
    // defaults.
    CFG_FILE cfg("nowhere.cfg");
    EXPECT_EQ(cfg.SectionCount(), 0);
    cfg.SetSection("a");
    EXPECT_EQ(cfg.GetInt("b", 4), 4);
}

TEST(ParamList, GroupsAndWholeKeys) {
    PARAM_LIST list("Wind(Speed=5,Time=20) Rotate(MaxSpeed=10,Speed=5)");
    ASSERT_EQ(list.Open("Rotate"), 1);
    // "MaxSpeed=10" comes first and ends in "Speed", so a plain substring search would give 10
    // here.
    EXPECT_EQ(list.GetInt("Speed", -1), 5);
    EXPECT_EQ(list.GetInt("MaxSpeed", -1), 10);
    // Asking again after a later key shows that a search doesn't resume where the last one
    // stopped.
    EXPECT_EQ(list.GetInt("Speed", -1), 5);
    ASSERT_EQ(list.Open("Wind"), 1);
    EXPECT_EQ(list.GetInt("Time", -1), 20);
    EXPECT_EQ(list.GetInt("Speed", -1), 5);
    EXPECT_EQ(list.GetInt("Time", -1), 20);
    EXPECT_EQ(list.GetInt("Absent", -1), -1);
    // A failed Open closes the group before it, so Speed gives the default and not Wind's 5.
    EXPECT_EQ(list.Open("Calm"), 0);
    EXPECT_EQ(list.GetInt("Speed", -1), -1);
    EXPECT_FLOAT_EQ(list.GetFloat("Speed", 1.5f), 1.5f);
}

}  // namespace
