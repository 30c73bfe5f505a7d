// The manoeuvre words of "mission_plane" with their parameters after a colon.

#include <gtest/gtest.h>

#include <string>

#include "pilots/maneuver.h"
#include "sortie/world/mission_plane_maneuvers.h"

namespace {

TEST(MissionPlaneWords, ParametersAfterAColon) {
    struct CASE {
        const char* word;
        bool known;
        const char* name;
        bool classic;
        // Expected in counts[2]; 0 where the word gives no number or its number is refused, as in
        // "spin:256".
        int revolutions;
        // The default equals the height "dive:H=-1" gives, so heightGiven alone tells a given -1
        // from no height.
        float H = -1.0f;
        bool heightGiven = false;
    };
    // Refused words carry full expectations too, since name and parameters are read whatever the
    // verdict: "spin:2," fails on its trailing comma yet leaves 2 revolutions, and "nosuch:2"
    // gives 2 under an unknown name. For heights, 99999 passes and 100000 fails; -1 is the one
    // negative accepted here.
    const CASE cases[] = {
        {"spin", true, "spin", false, 0},
        {"spin:2", true, "spin", false, 2},
        {"bootl:classic", true, "bootl", true, 0},
        {"spin:classic,3", true, "spin", true, 3},
        {"spin:", false, "spin", false, 0},
        {"spin:2,", false, "spin", false, 2},
        {"spin:fast", false, "spin", false, 0},
        {"spin:256", false, "spin", false, 0},
        {"spin:99999999999", false, "spin", false, 0},
        {"nosuch:2", false, "nosuch", false, 2},
        {"hammer", true, "hammer", false, 0},
        {"dive:H=-1", true, "dive", false, 0, -1.0f, true},
        {"dive:H=250,classic", true, "dive", true, 0, 250.0f, true},
        {"dive:H=99999", true, "dive", false, 0, 99999.0f, true},
        {"dive:H=100000", false, "dive", false, 0},
        {"dive:H=", false, "dive", false, 0},
        {"dive:H=-5", false, "dive", false, 0},
        {"dive:H=1.5", false, "dive", false, 0},
        {"dive:h=300", false, "dive", false, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(SORTIE::IsManeuverWord(c.word), c.known);
        EXPECT_EQ(SORTIE::ManeuverWordName(c.word), c.name);
        // Fresh for each word, so a flag or count from an earlier row can't satisfy a later one.
        PILOTS::MNVR_PARAMS params;
        SORTIE::ReadManeuverWordParams(c.word, params);
        EXPECT_EQ(params.Has(PILOTS::MNVR_PARAMS::kClassic), c.classic);
        EXPECT_EQ(params.counts[2], c.revolutions);
        EXPECT_EQ(params.Has(PILOTS::MNVR_PARAMS::kHGiven), c.heightGiven);
        // Without a given height, H itself goes unchecked.
        if (c.heightGiven) {
            EXPECT_EQ(params.H, c.H);
        }
    }
}

}  // namespace
