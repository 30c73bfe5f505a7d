#include "arena_setup/wizard/saved_arenas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/base/byte_order.h"
#include "defs/arena_file.h"
#include "defs/game_def.h"
#include "files/efile.h"
#include "platform/storage/file_search.h"
#include "platform/storage/file_service.h"
#include "platform/storage/whole_files.h"
#include "prefs/game_data.h"

namespace UI::SAVED_ARENAS {

namespace {

constexpr const char kFolder[] = "NewArenas";
constexpr const char kExtension[] = ".gdf";
constexpr std::size_t kExtensionLength = sizeof(kExtension) - 1;

// The saved arena's head: the mark and the pack version.
constexpr char kMark[12] = {'C', 'u', 's', 't', 'o', 'm', ' ', 'A', 'r', 'e', 'n', 'a'};

}  // namespace

std::string FolderPath() {
    return GetWritableFolder() + kFolder + "/";
}

std::string FilePath(const std::string& name) {
    return FolderPath() + name + kExtension;
}

std::string TrimmedName(const std::string& typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

bool IsValidName(const std::string& name) {
    if (name.empty())
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127 || std::strchr("\\/:.$", c) != nullptr;
    });
}

std::vector<std::string> List() {
    std::vector<std::string> names;
    for (const std::string& file : platform::FindFiles(FolderPath(), "*.gdf")) {
        if (file.size() <= kExtensionLength)
            continue;
        std::string name = file.substr(0, file.size() - kExtensionLength);
        // Names the wizard could not have written (or could not open
        // again safely) are left out.
        if (IsValidName(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::string& name) {
    return IsValidName(name) && platform::PathExists(FilePath(name));
}

int Save(const std::string& name, GAME_DEF& definition) {
    if (!IsValidName(name))
        return kCannotSave;
    const std::string folder = GetWritableFolder() + kFolder;
    if (!platform::PathExists(folder) && !platform::CreateFolder(folder))
        return kCannotSave;
    return ARENA_FILE::Write(FilePath(name).c_str(), definition) ? 0 : kCannotSave;
}

READ_RESULT FromFileBytes(const std::uint8_t* bytes, int length) {
    READ_RESULT result;
    // A file too short for a head and a form, or with another mark, is not
    // a saved arena; the mark with another version number is one of
    // another version.
    if (length <= ARENA_FILE::kHeadSize || std::memcmp(bytes, kMark, sizeof kMark) != 0) {
        result.message = kWrongHead;
    } else if (CORE::LoadLE32(bytes + 12) != static_cast<std::uint32_t>(GAME_DEF::GetPackVersion())) {
        result.message = kWrongVersion;
    } else {
        ARENA_FILE::RESULT outcome = ARENA_FILE::kRead;
        result.definition = ARENA_FILE::FromBytes(bytes, length, &outcome);
        if (result.definition == nullptr)
            result.message = kWrongHead;
    }
    return result;
}

READ_RESULT Read(const std::string& name) {
    READ_RESULT result;
    if (!IsValidName(name))
        return result;
    GAME::EFILE file(FilePath(name).c_str(), GAME::kOpenRead);
    const int size = file.GetSize();
    if (file.IsOpen() == 0 || size < 0)
        return result;  // missing: nothing to say
    // The size is checked before anything is allocated or read.
    if (size > ARENA_FILE::kLargestFile) {
        result.message = kWrongHead;
        return result;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    if (file.Read(bytes.data(), size) != size) {
        result.message = kWrongHead;
        return result;
    }
    return FromFileBytes(bytes.data(), size);
}

int Delete(const std::string& name) {
    return IsValidName(name) && platform::DeleteFile(FilePath(name)) ? 0 : kDeleteFailed;
}

}  // namespace UI::SAVED_ARENAS
