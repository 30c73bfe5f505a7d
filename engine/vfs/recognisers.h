#pragma once

// Folder-file recognisers: each container format (O6 folder files, 6B
// volumes) registers a SNIFFER that knows its file-name extensions and opens
// or creates such a file as a folder. The registry is asked by extension
// (the part of the file name after its last '.'), in registration order.

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {

class ENUMERATOR;
class OFILE;

class SNIFFER {
public:
    virtual ~SNIFFER() = default;
    // The extension (as written; compare it ignoring case) is this format's for opening.
    virtual bool AcceptsForOpen(const CORE::STRING& extension) = 0;
    // The file as a folder; empty when the content is not this format.
    virtual GCPTR<ENUMERATOR> OpenAsFolder(const GCPTR<OFILE>& file) = 0;
    // The extension is this format's for creating a new container.
    virtual bool AcceptsForCreate(const CORE::STRING& extension) = 0;
    // Writes a new empty container into the file and answers it as a folder.
    virtual GCPTR<ENUMERATOR> CreateFolderFile(const GCPTR<OFILE>& file, int flags) = 0;
};

using SNIFFER_LIST = CORE::ARRAY<SNIFFER*>;

// The registry (not owning the sniffers); null before start-up level -666
// wakes. A sniffer's own start-up holder (level -3) registers it when it
// wakes and unregisters it when it calms down.
SNIFFER_LIST* GetSnifferList();
void RegisterSniffer(SNIFFER* sniffer);
void UnregisterSniffer(SNIFFER* sniffer);

// Whether any sniffer accepts the name's extension for opening (forOpening
// not 0) or for creation; a name without extension is never a container.
bool IsFolderFileName(const CORE::STRING& name, int forOpening);
// The file (by its name's extension) opened as a folder by the first sniffer
// that accepts the extension and recognises the content; empty when none
// does. A sniffer's exception ends the search and passes through.
GCPTR<ENUMERATOR> OpenFileAsFolder(const GCPTR<OFILE>& file);
// A new container written into the file by the first sniffer that accepts
// its extension for creation (its answer, empty or not); none raises
// OpeningException "<full name>: dont know how to create folder".
GCPTR<ENUMERATOR> CreateFolderFile(const GCPTR<OFILE>& file, int flags);

// 1 only while the main-file mount asks the recognisers to open a candidate:
// the folder they make is then the one mounted at the root.
int& MountingFlag();

}  // namespace VFS
