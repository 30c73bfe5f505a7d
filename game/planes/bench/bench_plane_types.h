#pragma once

// The game data's plane files for the plane benchmarks, prepared from their
// sources as the data tool does (the type table's file reader).

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/word_scrambler.h"
#include "gamedata/prepared_data.h"

namespace PLANES_BENCH {

inline bool SourceFile(const std::string& name, bool scrambled, std::vector<unsigned char>& bytes) {
    std::string source = name;
    for (char& c : source)
        if (c == '\\')
            c = '/';
    if (source.size() > 6 && source.compare(source.size() - 6, 6, "_P.TXP") == 0)
        source = source.substr(0, source.size() - 6) + ".phys.txt";
    else if (source.size() > 4 && source.compare(source.size() - 4, 4, ".pli") == 0)
        source += ".txt";
    else if (source.size() > 4 && source.compare(source.size() - 4, 4, ".TBG") == 0)
        source += ".txt";  // the gun table
    std::ifstream in(std::string(OXLIN_DATA_SOURCE) + "/" + source, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string storedName, stored, error;
    if (!GAMEDATA::PrepareSourceFile(source, text, &storedName, &stored, &error))
        return false;
    bytes.assign(stored.begin(), stored.end());
    if (scrambled)
        GAME::UnscrambleWords(bytes.data(), bytes.size());
    return true;
}

}  // namespace PLANES_BENCH
