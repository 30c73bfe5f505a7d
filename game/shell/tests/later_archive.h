#pragma once

// A later game archive holding one data source file in the data tool's
// stored form: mounted after the game's own, the program reads it in place
// of the first archive's file of that name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"

namespace APP_TEST {

// sourceName as in the data folder ("GameDefs/Channel.cfg.txt").
inline std::string LaterArchiveWith(const std::string& sourceName, const std::string& source) {
    GAMEDATA::ARCHIVE_WRITER archive;
    std::string stored, bytes, error;
    if (!GAMEDATA::PrepareSourceFile(sourceName, source, &stored, &bytes, &error))
        ADD_FAILURE() << error;
    std::replace(stored.begin(), stored.end(), '/', '\\');
    archive.AddFile(stored, bytes);
    return archive.Write(1262304000);
}

}  // namespace APP_TEST
