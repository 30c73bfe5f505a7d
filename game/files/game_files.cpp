/*
 * Reads a whole file into a byte array, turning I/O exceptions into false.
 */
#include "files/game_files.h"

#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "vfs/vfs.h"

namespace GAME {

bool ReadGameFile(const char* path, CORE::ARRAY<char>& bytes, int largest) {
    bytes.Clear();
    try {
        const GCPTR<VFS::IFILE> file = VFS::OpenFile(VFS::FromWin32Path(CORE::STRING(path)), 0);
        const int size = file->GetSize();
        // Tested before Resize, so a file over the limit costs no memory.
        if (size < 0 || size > largest)
            return false;
        bytes.Resize(size);
        file->Seek(0);
        file->ReadExactly(bytes.data(), bytes.Count());
        return true;
    } catch (const CORE::IOException&) {
        // A read failing midway leaves the array already resized; false must mean empty.
        bytes.Clear();
        return false;
    }
}

}  // namespace GAME
