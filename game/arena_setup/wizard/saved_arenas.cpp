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

// A file too short for a head and a form, or with another head, is not a
// saved arena; the same head with another version number is one of
// another version.
int HeadMessage(const std::string& path) {
    GAME::EFILE file(path.c_str(), GAME::kOpenRead);
    std::uint8_t head[ARENA_FILE::kHeadSize];
    if (file.IsOpen() == 0 || file.GetSize() <= ARENA_FILE::kHeadSize ||
        file.Read(head, ARENA_FILE::kHeadSize) != ARENA_FILE::kHeadSize ||
        std::memcmp(head, "Custom Arena", 12) != 0)
        return kWrongHead;
    return CORE::LoadLE32(head + 12) != static_cast<std::uint32_t>(GAME_DEF::GetPackVersion()) ? kWrongVersion
                                                                                               : kWrongHead;
}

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

READ_RESULT Read(const std::string& name) {
    READ_RESULT result;
    if (!IsValidName(name))
        return result;
    const std::string path = FilePath(name);
    ARENA_FILE::RESULT outcome = ARENA_FILE::kRead;
    result.definition = ARENA_FILE::Read(path.c_str(), &outcome);
    if (outcome == ARENA_FILE::kWrongHead || outcome == ARENA_FILE::kBadForm)
        result.message = HeadMessage(path);
    return result;
}

int Delete(const std::string& name) {
    return IsValidName(name) && platform::DeleteFile(FilePath(name)) ? 0 : kDeleteFailed;
}

}  // namespace UI::SAVED_ARENAS
