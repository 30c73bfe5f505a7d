#pragma once

// The film's status line: the transport state and the film time against
// the film's length ("Play 01:05 / 10:00"), drawn while the status line
// switch is on in the default view.

#include <cstdint>
#include <string>

namespace FILM {

enum class FILM_TRANSPORT { kHeld, kPlay, kReverse, kFastForward, kFastReverse };

FILM_TRANSPORT TransportOf(bool held, bool fast, bool forward);
// Times in milliseconds as minutes and seconds (hours ahead past an hour);
// a length of 0 or less (an unfinished film) is left out.
std::string FilmStatusLine(FILM_TRANSPORT transport, std::int32_t filmTime, std::int32_t length);

}  // namespace FILM
