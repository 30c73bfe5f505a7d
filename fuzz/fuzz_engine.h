#pragma once

// What every fuzz target shares: one started engine for the whole run, with
// no disk in its file system (a memory folder stands for the current
// directory, "!UNC" is empty) and
// the configuration folder in a temporary folder, so that whatever an input
// makes the engine write stays in memory or in that folder. Targets put the
// input into a memory file and read it back through the engine's readers;
// the readers' own errors (CORE::Exception) are expected, anything else is a
// finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "core/runtime/referenceable.h"
#include "vfs/file_interfaces.h"

namespace FUZZ {

// Starts the engine once (later calls do nothing); it is shut down at exit.
void StartEngine();

// The temporary folder of the run (the configuration folder; targets that
// read disk files put them here).
const std::string& RunFolder();

// Stores the bytes as the file at path (made new, with its folders) and
// answers it. A relative path lands in the memory folder that stands for
// the current directory.
GCPTR<VFS::OFILE> PutFile(const CORE::STRING& path, const std::uint8_t* data, std::size_t size);

// PutFile of "!MEM\fuzz\<name>".
GCPTR<VFS::OFILE> PutMemFile(const char* name, const std::uint8_t* data, std::size_t size);

// Drops the folder caches and puts new, empty memory file systems at "!MEM"
// and in the current directory's place: every input starts from the same
// state and nothing piles up.
void FreshMemoryFolder();

// Reads every byte of the stream (in blocks, so a lying size costs nothing).
void ReadToEnd(VFS::ISTREAM& stream);

// Lists the folder and reads every file in it and in its sub-folders (to a
// bounded depth), with their pool strings and class names.
void ReadTree(VFS::ENUMERATOR& folder);

// While one lives, the engine's fatal error throws FATAL_ERROR_RAISED: a
// reader that ends the program on malformed data has refused the input,
// which is no finding.
struct FATAL_ERROR_RAISED {};
class FATAL_ERRORS_RAISE {
public:
    FATAL_ERRORS_RAISE();
    ~FATAL_ERRORS_RAISE();
    FATAL_ERRORS_RAISE(const FATAL_ERRORS_RAISE&) = delete;
    FATAL_ERRORS_RAISE& operator=(const FATAL_ERRORS_RAISE&) = delete;

private:
    CORE::FATAL_HANDLER saved_;
};

}  // namespace FUZZ
