/*
 * Checks the status line's text for transport state, time and length, passing each table row
 * through TransportOf and then FilmStatusLine.
 */
#include "film/player/film_status_line.h"

#include <gtest/gtest.h>

TEST(FilmStatusLine, TransportAndTimesAgainstTheLength) {
    using FILM::FILM_TRANSPORT;
    struct CASE {
        bool held, fast, forward;
        std::int32_t time, length;
        const char* line;
    };
    // Milliseconds are cut, not rounded (65999 reads 01:05); held wins over fast, and a length of
    // 0 or -1 leaves out the slash.
    const CASE cases[] = {
        {false, false, true, 65999, 600000, "Play 01:05 / 10:00"},
        {false, false, false, 0, 40, "Reverse 00:00 / 00:00"},
        {true, true, true, 1000, 0, "Pause 00:01"},
        {false, true, true, 3600000, 3661000, "Fast forward 1:00:00 / 1:01:01"},
        {false, true, false, -40, -1, "Fast reverse 00:00"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(FILM::FilmStatusLine(FILM::TransportOf(c.held, c.fast, c.forward), c.time, c.length),
                  c.line);
}
