#pragma once

// Archives packed by the data tool's library into a scratch folder and
// mounted by the game's read file system.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "files/read_file_system.h"
#include "files/tests/fatal_catcher.h"
#include "gamedata/archive_writer.h"
#include "testing/scratch_folder.h"

namespace SERVICES_TESTING {

// Each test starts with nothing mounted and ends the same way.
class ARCHIVES : public ::testing::Test {
protected:
    void TearDown() override { GAME::RFILE_SYSTEM::UnmountAll(); }

    std::string Save(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.Path() + "/" + name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    int Mount(const std::string& name, const GAMEDATA::ARCHIVE_WRITER& archive,
              std::uint32_t stamp = 1000000) {
        return GAME::RFILE_SYSTEM::Mount(Save(name, archive.Write(stamp)).c_str());
    }
    std::string Read(const char* path) {
        GAME::RFILE file(path);
        std::string bytes(static_cast<std::size_t>(file.GetSize()), '\0');
        file.Read(bytes.data(), file.GetSize());
        return file.IsOpen() != 0 ? bytes : std::string("<missing>");
    }
    const std::string& Folder() const { return folder_.Path(); }

private:
    TESTING::SCRATCH_FOLDER folder_{"services-test"};
};

}  // namespace SERVICES_TESTING
