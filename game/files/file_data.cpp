/*
 * Looks a file up through a short-lived RFILE and keeps its address and size.
 */
#include "files/file_data.h"

#include "files/read_file_system.h"

void FILE_DATA::Load(const char* name) {
    GAME::RFILE file(name);
    data = file.IsOpen() ? file.Data() : nullptr;
    size = data ? static_cast<std::size_t>(file.GetSize()) : 0;
}
