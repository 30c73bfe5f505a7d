/*
 * Reads a film's header and sorts the film into one of three states, with comment and length
 * filled in only for a playable one.
 */
#include "lobby/lists/film_info.h"

#include <cstdio>

#include "base/interfaces.h"
#include "film/stream/film_records.h"
#include "world/terrain_worlds.h"

namespace UI {

FILM_INFO::FILM_INFO(const std::string& folder, const std::string& name) : fileName(name) {
    Load(folder);
}

void FILM_INFO::Load(const std::string& folder) {
    // The state starts at the worst case and is raised step by step, so each early return leaves
    // the right one, also when Load runs again.
    status = kUnreadable;
    comment.clear();
    length = 0;
    FILM::HEADER header{};
    if (!FILM::LoadFilmInfo(folder + fileName, header))
        return;
    const int terrain = header[FILM::kHeaderTerrain];
    status = kNotPlayable;
    if (!FILM::IsFilmHeader(header.data(), header.size()) || terrain < 1 || terrain > 40 ||
        !GAME::Use<TERRAIN_WORLDS>().TerrainExists(terrain))
        return;
    status = kPlayable;
    // The comment is the header's 32-byte name field, never read past it.
    comment = FILM::HeaderName(header);
    // Milliseconds are cut to whole seconds: 61999 becomes 61, shown as "1:01".
    length = FILM::GetU32(header.data() + FILM::kHeaderDuration) / 1000;
}

// Minutes are not carried into hours: 3725 seconds give "62:05".
std::string FilmLengthText(std::uint32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%.2d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
    return text;
}

}  // namespace UI
