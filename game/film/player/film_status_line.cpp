/*
 * Builds the status text from a transport word and one or two clock readings, the word chosen from
 * the single state that TransportOf makes of the playback flags.
 */
#include "film/player/film_status_line.h"

#include <cstdio>

namespace FILM {

namespace {

const char* TransportWord(FILM_TRANSPORT transport) {
    switch (transport) {
        case FILM_TRANSPORT::kHeld:
            return "Pause";
        case FILM_TRANSPORT::kPlay:
            return "Play";
        case FILM_TRANSPORT::kReverse:
            return "Reverse";
        case FILM_TRANSPORT::kFastForward:
            return "Fast forward";
        case FILM_TRANSPORT::kFastReverse:
            return "Fast reverse";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string Clock(std::int32_t ms) {
    // Part seconds are cut off and negative times read 00:00; 65999 ms shows 01:05, 3725000 ms
    // shows 1:02:05.
    const std::int32_t seconds = ms > 0 ? ms / 1000 : 0;
    char text[24];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

FILM_TRANSPORT TransportOf(bool held, bool fast, bool forward) {
    // Held comes first, so a film held in fast motion reads Pause, whichever way it was running.
    if (held)
        return FILM_TRANSPORT::kHeld;
    if (fast)
        return forward ? FILM_TRANSPORT::kFastForward : FILM_TRANSPORT::kFastReverse;
    return forward ? FILM_TRANSPORT::kPlay : FILM_TRANSPORT::kReverse;
}

std::string FilmStatusLine(FILM_TRANSPORT transport, std::int32_t filmTime, std::int32_t length) {
    std::string line = std::string(TransportWord(transport)) + " " + Clock(filmTime);
    if (length > 0)
        line += " / " + Clock(length);
    return line;
}

}  // namespace FILM
