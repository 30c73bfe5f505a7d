#pragma once

// Archives packed by the data tool's library into a scratch folder and
// mounted by the game's read file system.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/byte_order.h"
#include "files/read_file_system.h"
#include "files/tests/fatal_catcher.h"
#include "files/word_scrambler.h"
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

#ifdef OXLIN_RUN_FOLDER
// The build's run folder as the working folder (the file system's root
// mounts it) for the test, the one before it given back at the end.
class IN_RUN_FOLDER : public ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(OXLIN_RUN_FOLDER), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(previous_), 0);
        ARCHIVES::TearDown();
    }

private:
    char previous_[PATH_MAX] = {};
};
#endif

// The archive with its tables unscrambled, changed and scrambled again.
inline std::string WithTables(std::string bytes, void (*change)(std::string& tables, int folderSize)) {
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    const int folderSize = CORE::LoadLEInt32(head + 4);
    const int length = folderSize + CORE::LoadLEInt32(head + 8);
    std::string tables = bytes.substr(bytes.size() - static_cast<std::size_t>(length));
    GAME::UnscrambleWords(tables.data(), tables.size());
    change(tables, folderSize);
    GAME::ScrambleWords(tables.data(), tables.size());
    return bytes.replace(bytes.size() - static_cast<std::size_t>(length), tables.size(), tables);
}

// The byte at of an archive's tables (the first file record starts at the
// folder table's size: offset, size, folder).
inline unsigned char* TableByte(std::string& tables, int at) {
    return reinterpret_cast<unsigned char*>(&tables[static_cast<std::size_t>(at)]);
}

// The archive broken in each way its readers check; why is the reason they
// give, null where the bytes are not taken for an archive at all.
struct BROKEN_ARCHIVE {
    const char* why;
    std::string bytes;
};
inline std::vector<BROKEN_ARCHIVE> BrokenArchives(const std::string& good) {
    const auto head32 = [&](int at, std::int32_t value) {
        std::string bytes = good;
        CORE::StoreLEInt32(reinterpret_cast<unsigned char*>(&bytes[static_cast<std::size_t>(at)]), value);
        return bytes;
    };
    return {
        {"file data past the end of the archive",
         WithTables(good, [](std::string& t, int f) { CORE::StoreLEInt32(TableByte(t, f + 4), 999); })},
        {"file data past the end of the archive",
         WithTables(good, [](std::string& t, int f) { CORE::StoreLEInt32(TableByte(t, f), -8); })},
        {"file folder out of range",
         WithTables(good, [](std::string& t, int f) { CORE::StoreLE16(TableByte(t, f + 8), 7); })},
        {"folder parent out of range",
         WithTables(good, [](std::string& t, int) { CORE::StoreLE16(TableByte(t, 0), 2); })},
        {"file name not terminated", WithTables(good, [](std::string& t, int) { t.back() = 'x'; })},
        {"tables larger than the archive", head32(4, 0xFF)},
        {"negative table size", head32(8, -1)},
        {nullptr, good.substr(0, 10)},
        {nullptr, "PRG" + good.substr(3)},
    };
}

}  // namespace SERVICES_TESTING
