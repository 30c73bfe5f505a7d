#pragma once

// The scene explorer: five console commands with which a developer edits,
// from the running game's console, the keyword files of the farsh
// controllers and the intention files that attach them to the objects of an
// object folder. Changes take effect when an object is next loaded.
//
//   fe_open <file>                      opens a controller file, lists it
//   fe_list <pattern>                   lists the open file's parameters
//   fe_put <name> <value...>            changes one parameter, writes the file
//   fe_create <class> '<file>' ['<ob>'] makes a controller file and attaches it
//                                       (to "Scene Root" without an object)
//   fe_del <file>                       deletes a controller file, detaches it
//
// Paths stay inside the mounted data tree: "!UNC\", absolute paths and ".."
// steps are refused. fe_del deletes only files whose class names a farsh
// factory; fe_create checks the class, the folder, the intention file and
// duplicates before it writes, and keeps an existing controller file.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace VFS {
class ISTREAM;
}

namespace REGISTRY {
class FARSH_CONTROLLER_FACTORY;
}

namespace FARSH_EXPLORER {

// The entries of an intention file ("Corpus Dei Intention"): per object
// name the controller files attached to it.
struct FE_INTENTION6 {
    struct FE_SUBINTENTION6 {
        CORE::STRING name;
        CORE::ARRAY<CORE::STRING> controllers;
    };
    CORE::ARRAY<FE_SUBINTENTION6> entries;
    // The class names of the file's folder entry, kept when it is written back.
    CORE::STRING category;
    CORE::STRING className;
};

inline constexpr const char* kIntentionFile = "Corpus Dei Intention";

void RegisterConsoleCommands();
// Removes the "fe_*" items and forgets the open file and factory.
void UnregisterConsoleCommands();

// Makes the listed farsh factory of that exact class name the current one;
// prints "'%s' is not FARSH Controller!" and answers false without one.
bool FindFactory(const CORE::STRING& className);
// The echo line "^d(33,33,220);<command> <argument>", and an empty line when asked.
void PrintEcho(const char* command, const CORE::STRING& argument, bool extraLine);

// The intention file of a folder (ending with its separator). Raises
// CORE::IOException (VFS::OpeningException when absent) for a file it cannot
// read; counts are checked against the file before use.
FE_INTENTION6 ReadIntention(const CORE::STRING& folder);
// The same from a stream with its string pool.
FE_INTENTION6 ReadIntention(VFS::ISTREAM& stream);
void WriteIntention(const CORE::STRING& folder, const FE_INTENTION6& intention);

// True for a path inside the mounted data tree.
bool IsExplorerPath(const CORE::STRING& path);

// The commands' bodies.
void Open(const CORE::STRING& path);
void List(const CORE::STRING& pattern);
void Put(const CORE::STRING& text);
void Create(const CORE::STRING& text);
void Delete(const CORE::STRING& path);

// The open file and its factory (null before the first open).
const CORE::STRING& GetCurrentFile();
REGISTRY::FARSH_CONTROLLER_FACTORY* GetCurrentFactory();

}  // namespace FARSH_EXPLORER
