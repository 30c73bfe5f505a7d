#pragma once

// The player's saved arenas: "<name>.gdf" files in "NewArenas" below the
// writable folder, in the saved arena file form. Names are checked before
// they reach a path: not empty and free of '\', '/', ':', '.', '$' and
// control characters, so a name never leaves the folder. Failures answer
// the number of the text the wizard shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GAME_DEF;

namespace UI::SAVED_ARENAS {

inline constexpr int kCannotSave = 1520;  // "%s\n%s" with the name
inline constexpr int kDeleteFailed = 1530;
inline constexpr int kWrongHead = 1675;  // not a saved arena (or unreadable)
inline constexpr int kWrongVersion = 1676;

// The folder, ending with '/'.
std::string FolderPath();
std::string FilePath(const std::string& name);
// The typed name without leading and trailing blanks.
std::string TrimmedName(const std::string& typed);
bool IsValidName(const std::string& name);

// The valid names of the ".gdf" files (extension in any case), without the
// extension, in byte order.
std::vector<std::string> List();
bool Exists(const std::string& name);

// Packs and writes the definition (aside, synced, then switched, mode
// 0600), making the folder when missing; 0 when saved, else kCannotSave.
int Save(const std::string& name, GAME_DEF& definition);

struct READ_RESULT {
    std::unique_ptr<GAME_DEF> definition;
    int message = 0;  // 0: read, or missing (silently)
};
READ_RESULT Read(const std::string& name);
// The same from a file's bytes (the reader's checks, for the fuzz target).
READ_RESULT FromFileBytes(const std::uint8_t* bytes, int length);

// 0 when removed, else kDeleteFailed.
int Delete(const std::string& name);

}  // namespace UI::SAVED_ARENAS
