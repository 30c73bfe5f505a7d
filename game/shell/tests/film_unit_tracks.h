#pragma once

// The ground units of a film the program recorded, read back by film
// number: each one's birth (type and camp) and the positions of its poses
// in order (turn starts and ends and the periodic poses, at the film's
// coarse position: heights in steps of 25 m).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/samples/film_unit_sample.h"
#include "film/stream/record_stream.h"

namespace APP_TEST {

struct FILM_UNIT {
    int type = -1, camp = -1;
    std::vector<std::array<float, 3>> poses;
};

inline std::map<int, FILM_UNIT> FilmUnits(const std::string& film, FILM::UNIT_KIND kind) {
    std::map<int, FILM_UNIT> units;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(film))
        return units;
    const FILM::UNIT_OPCODES& op = FILM::UnitOpcodes(kind);
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        if (r[0] == op.birth && r.size() >= 4 && units.count(r[1]) == 0) {
            units[r[1]].type = r[2];
            units[r[1]].camp = r[3] >> 4;
        } else if ((r[0] == op.turnStart || r[0] == op.turnEnd || r[0] == op.periodic) && r.size() >= 13 &&
                   units.count(r[1]) != 0) {
            std::array<float, 3> p{};
            GAME::UnpackPositionCoarse(r.data() + 6, p.data());
            units[r[1]].poses.push_back(p);
        }
    }
    return units;
}

}  // namespace APP_TEST
