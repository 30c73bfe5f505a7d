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
        int revolutions;
    };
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
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(SORTIE::IsManeuverWord(c.word), c.known);
        EXPECT_EQ(SORTIE::ManeuverWordName(c.word), c.name);
        PILOTS::MNVR_PARAMS params;
        SORTIE::ReadManeuverWordParams(c.word, params);
        EXPECT_EQ(params.Has(PILOTS::MNVR_PARAMS::kClassic), c.classic);
        EXPECT_EQ(params.counts[2], c.revolutions);
    }
}

}  // namespace
