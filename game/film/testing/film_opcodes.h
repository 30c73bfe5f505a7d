#pragma once

// The opcodes of a film's records that a filter keeps, in their order (none
// for bytes that are no record stream).

#include <functional>
#include <string>
#include <vector>

#include "film/stream/record_stream.h"

namespace FILM_TESTING {

inline std::vector<int> FilmOpcodes(const std::string& bytes, const std::function<bool(int opcode)>& keep) {
    FILM::STREAM_READER reader;
    std::vector<int> opcodes;
    if (!reader.OpenBytes(bytes))
        return opcodes;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        if (keep(record[0]))
            opcodes.push_back(record[0]);
    return opcodes;
}

}  // namespace FILM_TESTING
