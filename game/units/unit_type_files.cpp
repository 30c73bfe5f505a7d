/*
 * Hands each matching file's stem, bytes, size and path to the visitor.
 */
#include "units/unit_type_files.h"

#include "files/read_file_system.h"

namespace AI {

std::string UnitTypeStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folder is cut, so dots in folder names do not count.
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos)
        stem.resize(dot);
    return stem;
}

void ForEachUnitTypeFile(const char* folder, const char* pattern, const UNIT_TYPE_FILE_VISIT& visit) {
    GAME::RFILE_FIND find;
    for (const GAME::RFILE_SYSTEM::FILE_ENTRY* file = find.Begin(folder, pattern); file != nullptr;
         file = find.Next()) {
        // A negative size cast directly would become a huge length.
        const auto size = file->size < 0 ? std::size_t{0} : static_cast<std::size_t>(file->size);
        visit(UnitTypeStem(file->path.c_str()), file->data, size, file->path.c_str());
    }
}

}  // namespace AI
