// Folders of the disk back-end: ENUMERATOR_WIN32, and the current-directory
// folder that VFS::Initialize mounts into the root.

#include <algorithm>

#include "core/runtime/settings.h"
#include "core/text/text.h"
#include "platform/storage/file_lock.h"
#include "platform/storage/file_service.h"
#include "platform/storage/win_error.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/folder_cache.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/recognisers.h"
#include "vfs/streams/streams.h"
#include "vfs/streams/string_pool_streams.h"
#include "vfs/vfs.h"

namespace VFS {

namespace {

constexpr const char SNIFF_SOURCE[] = "CoreDLL\\VFSWin32";

CORE::STRING Join(const CORE::STRING& folder, const CORE::STRING& name) {
    return folder + GetSeparator() + name;
}

// The flags a folder refuses, checked on the name given (a full or native name).
void CheckFolderFlags(const CORE::STRING& name, int flags) {
    if (flags & TRUNCATE)
        RaiseUnsupported("%s: truncation of directory is not supported (Win32)", name.c_str());
    if (flags & ENCRYPTED)
        RaiseUnsupported("%s: ENCRYPTED attribute is not supported (Win32)\n", name.c_str());
    if (flags & COMPRESSED)
        RaiseUnsupported("%s: COMPRESSED attribute is not supported (Win32)\n", name.c_str());
}

// Kept apart from CheckFolderFlags because OpenFolder refuses RAW before it looks in the cache,
// and the other flags only when it has to open the folder anew.
void CheckRawFlag(const CORE::STRING& name, int flags) {
    if (flags & RAW)
        RaiseUnsupported("%s: RAW attribute is not supported (Win32)", name.c_str());
}

}  // namespace

ENUMERATOR_WIN32::ENUMERATOR_WIN32(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name, int flags,
                                   int driveRoot, int hasNativePath)
    : ENUMERATOR(name), parent_(parent), hasNativePath_(hasNativePath), nativePath_(name) {
    CORE::STRING checked;
    // On Windows "C:" alone means the current directory of that drive, so the separator is added
    // to name its root, "C:\". Otherwise a parent at "." and the name "sub" give ".\sub".
    if (driveRoot)
        checked = name + GetSeparator();
    else if (parent)
        checked = Join(parent->GetNativePath(), name);
    else
        checked = name;
    const CORE::STRING fullName = parent ? Join(parent->GetFullName(), name) : name;

    platform::FILE_DETAILS details;
    bool present = platform::GetFileDetails(checked.c_str(), details);
    // The error is saved at once, because later calls may replace the last error before it is
    // reported.
    int error = present ? 0 : platform::LastFileError();

    // The refusals come before CreateFolder, so a call with an unsupported flag does not leave a
    // new directory behind.
    CheckRawFlag(checked, flags);
    CheckFolderFlags(fullName, flags);
    // A name that a recogniser can create as a container is not made into a directory. The
    // constructor raises for it instead, and OpenFolder then goes on to OpenFolderFile, which
    // writes the container.
    if (!present && (flags & CREATE) && !IsFolderFileName(name, 0)) {
        if (!platform::CreateFolder(checked.c_str())) {
            RaiseOpening("%s: cant create folder (win32: %s, %s, %d)", fullName.c_str(), checked.c_str(),
                         WIN32_FILE_SYSTEM, platform::LastFileError());
        }
        // Queried again because the directory test below needs the details of the new folder, not
        // those of the failed lookup.
        present = platform::GetFileDetails(checked.c_str(), details);
        error = present ? 0 : platform::LastFileError();
    }
    if (!present) {
        RaiseOpening("%s: cant open folder (win32: %s, %s, %d)", fullName.c_str(), checked.c_str(),
                     WIN32_FILE_SYSTEM, error);
    }
    // An ordinary file of this name also ends in an exception, which is how OpenFolder comes to
    // try it as a container.
    if (!details.directory)
        RaiseOpening("%s: not a Win32 directory (win32: %s)", fullName.c_str(), checked.c_str());
}

ENUMERATOR_WIN32::~ENUMERATOR_WIN32() {
    FlushFolderCache(cache_);
}

CORE::STRING ENUMERATOR_WIN32::GetNativePath() const {
    return hasNativePath_ ? nativePath_ : ENUMERATOR::GetNativePath();
}

CORE::STRING ENUMERATOR_WIN32::GetFileSystemName() const {
    return WIN32_FILE_SYSTEM;
}

CORE::STRING ENUMERATOR_WIN32::NativeChild(const CORE::STRING& name) const {
    return Join(GetNativePath(), name);
}

void ENUMERATOR_WIN32::FlushCache() {
    FlushFolderCache(cache_);
}

// ---- files ----

GCPTR<IFILE> ENUMERATOR_WIN32::OpenFile(const CORE::STRING& path, int flags) {
    // When the walk yields a folder, that folder opens the remaining part. Otherwise target.part
    // is a name directly in this one.
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return target.folder->OpenFile(target.part, flags);
    // The file keeps a counted pointer to this folder, which therefore lives at least as long as
    // the file.
    return new IFILE_WIN32(Self(), target.part, flags);
}

GCPTR<OFILE> ENUMERATOR_WIN32::CreateFile(const CORE::STRING& path, int flags) {
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return target.folder->CreateFile(target.part, flags);
    return new OFILE_WIN32(Self(), target.part, flags);
}

// ---- deleting and renaming ----

void ENUMERATOR_WIN32::Delete(const CORE::STRING& path) {
    // A container on the way is changed by the delete: opened for writing.
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FOLDER, WRITABLE);
    // The other folder's own Delete puts its name in front of any error. Returning before the try
    // block keeps this folder's name from being added on top.
    if (target.folder) {
        target.folder->Delete(target.part);
        return;
    }
    const CORE::STRING& name = target.part;
    // Errors name this folder in front of the description of what failed.
    const auto wrapped = [this](const CORE::Exception& error) {
        return Join(GetFullName(), error.Describe());
    };
    // Each kind of error is raised again as the same kind, with only the text changed, so callers
    // can still tell a sharing failure from a missing file. The general CORE::IOException has to
    // stay last, or it would take the specific ones.
    try {
        DeleteEntry(name);
    } catch (const InvalidSignatureException& error) {
        RaiseInvalidSignature(wrapped(error));
    } catch (const SharingException& error) {
        RaiseSharing(wrapped(error));
    } catch (const OpeningException& error) {
        RaiseOpening(wrapped(error));
    } catch (const UnsupportedOperationException& error) {
        RaiseUnsupported(wrapped(error));
    } catch (const CORE::IOException& error) {
        RaiseIOError(wrapped(error));
    }
}

void ENUMERATOR_WIN32::DeleteEntry(const CORE::STRING& name) {
    // A cached container keeps its file open, so it has to be let go before the disk is asked to
    // delete that file. A sub-folder still held elsewhere stops the delete here.
    ReleaseCachedFolder(cache_, GetFullName(), name);
    const CORE::STRING native = NativeChild(name);
    platform::FILE_DETAILS details;
    if (!platform::GetFileDetails(native.c_str(), details)) {
        RaiseOpening("%s: no such file (%s, %d)", ChildName(name).c_str(), GetFileSystemName().c_str(),
                     platform::LastFileError());
    }
    const bool removed =
        details.directory ? platform::RemoveFolder(native.c_str()) : platform::DeleteFile(native.c_str());
    if (!removed) {
        RaiseIOError("%s: cant delete file (%s, %d)", native.c_str(), GetFileSystemName().c_str(),
                     platform::LastFileError());
    }
}

void ENUMERATOR_WIN32::Rename(const CORE::STRING& oldName, const CORE::STRING& newName) {
    // A cached sub-folder was opened under the old name and builds its paths from it, so it must
    // leave the cache before the move.
    ReleaseCachedFolder(cache_, GetFullName(), oldName);
    if (!platform::MoveFile(NativeChild(oldName).c_str(), NativeChild(newName).c_str())) {
        RaiseIOError("%s: rename failed (%s, %d)", ChildName(oldName).c_str(), GetFileSystemName().c_str(),
                     platform::LastFileError());
    }
}

// ---- listing ----

void ENUMERATOR_WIN32::List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern,
                            const CORE::STRING& classPattern, const CORE::STRING& class6Pattern, int) {
    // Static, so the setting is read once, at the first listing; later changes to it have no
    // effect.
    static const int deep = CORE::GetBoolSetting("vfsdeep", 0);
    std::vector<platform::FILE_DETAILS> found;
    platform::ListFolder(GetNativePath().c_str(), found);
    FILEINFO_ARRAY entries;
    entries.SetGrowStep(16);
    for (const platform::FILE_DETAILS& details : found) {
        const CORE::STRING name(details.name.c_str());
        if (!CORE::MatchWildcard(namePattern, name))
            continue;
        // A container already open as a sub-folder is one (its file, open
        // for writing, cannot be opened again for reading to find out).
        bool folder = details.directory || FindCachedFolder(cache_, name) >= 0;
        // Only names with a container's extension cost an open and a look at the content;
        // directories and cached containers are already settled.
        if (!folder && IsFolderFileName(name, 1)) {
            try {
                GCPTR<OFILE> file = new OFILE_ADAPTOR_FOR_IFILE(new IFILE_WIN32(Self(), name, 0));
                // Only the yes or no is kept. The recognised folder is released at the end of this
                // statement and does not enter the cache.
                folder = static_cast<bool>(SniffFolderFile(file));
            } catch (const CORE::IOException&) {
                // stays a plain file
            }
        }
        FILEINFO entry;
        entry.name = name;
        if (folder) {
            entry.className = "FOLDER";
            entry.className6 = "FOLDER6";
        }
        if (!CORE::MatchWildcard(classPattern, entry.className) ||
            !CORE::MatchWildcard(class6Pattern, entry.className6))
            continue;
        // Opens the file itself to read its classes, so it is done only for entries that passed
        // all the patterns.
        if (deep && !folder) {
            try {
                ReadFileClasses(new IFILE_WIN32(Self(), name, 0), entry.className, entry.className6);
            } catch (const CORE::IOException&) {
                // the classes stay empty
            }
        }
        // A file of 4294967301 bytes, which is 2^32 + 5, is listed with size 5.
        entry.size = static_cast<std::uint32_t>(details.size);  // the low 32 bits
        entry.attributes = folder ? 5 : 4;
        entry.creation = details.times.creation;
        entry.lastAccess = details.times.lastAccess;
        entry.lastWrite = details.times.lastWrite;
        entries.Add(entry);
    }
    // The result replaces what out held, and only now, so an exception on the way leaves the
    // caller's array untouched.
    out = std::move(entries);
}

// ---- sub-folders ----

GCPTR<ENUMERATOR> ENUMERATOR_WIN32::OpenFolder(const CORE::STRING& name, int flags) {
    const CORE::STRING child = ChildName(name);
    CheckRawFlag(child, flags);
    if (GCPTR<ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    if (GCPTR<ENUMERATOR> cached = CachedForOpen(name, flags))
        return cached;
    // Outside the try block on purpose: a refused flag must reach the caller and not be taken for
    // a reason to try the name as a container. A folder served from the cache has already returned
    // without this check.
    CheckFolderFlags(child, flags);
    GCPTR<ENUMERATOR> folder;
    try {
        // CREATE stays in the flags, so a missing directory is made here.
        folder = new ENUMERATOR_WIN32(Self(), name, flags & ~WRITABLE, 0, 0);
    } catch (const CORE::IOException&) {
        // Gets the full flags, since WRITABLE decides whether the container's file is opened for
        // writing.
        folder = OpenFolderFile(name, flags);
    }
    return cache_.Add(folder);
}

GCPTR<ENUMERATOR> ENUMERATOR_WIN32::CachedForOpen(const CORE::STRING& name, int flags) {
    // The list holds plain addresses that keep nothing alive. Those no longer in the cache are
    // dropped first, because a new folder could be allocated at an old address and be mistaken for
    // a read-only one.
    std::erase_if(readOnlyContainers_, [this](const ENUMERATOR* folder) {
        for (int i = 0; i < cache_.Count(); ++i) {
            if (cache_[i].Get() == folder)
                return false;
        }
        return true;
    });
    const int index = FindCachedFolder(cache_, name);
    if (index < 0)
        return GCPTR<ENUMERATOR>();
    GCPTR<ENUMERATOR> cached = cache_[index];
    const auto readOnly = std::find(readOnlyContainers_.begin(), readOnlyContainers_.end(), cached.Get());
    // Any cached folder will do for a reading open. A writing open passes over only a container
    // that was opened for reading.
    if (!(flags & (CREATE | WRITABLE)) || readOnly == readOnlyContainers_.end())
        return cached;
    cached->FlushCache();  // its own sub-folders nobody holds let it go
    // Two references are expected: the cache entry and the local variable cached. A third means
    // that somebody else still uses the container.
    if (cached->GetRefCount() > 2)
        return cached;  // still read by others: writes to it are refused
    readOnlyContainers_.erase(readOnly);
    // The cache's reference and the local one must both go, so that the file is closed before
    // OpenFolder opens it for writing. While the reading open lasts, its share mode refuses a
    // writer.
    cache_.Erase(index);
    cached.Release();  // the reading open closes before the writing one
    return GCPTR<ENUMERATOR>();
}

GCPTR<ENUMERATOR> ENUMERATOR_WIN32::SniffFolderFile(const GCPTR<OFILE>& file) {
    return OpenFileAsFolder(new OFILE_ADAPTOR(file));
}

GCPTR<ENUMERATOR> ENUMERATOR_WIN32::OpenFolderFile(const CORE::STRING& name, int flags) {
    const CORE::STRING child = ChildName(name);
    const CORE::STRING native = NativeChild(name);
    // The second argument asks about opening (1) or creating (0). A name may qualify for just one
    // of them, so both answers are kept.
    const bool canOpen = IsFolderFileName(name, 1);
    const bool canCreate = IsFolderFileName(name, 0);
    if (!canOpen && !canCreate) {
        RaiseOpening("%s: no such folder or do not know how to create (win32: %s)", child.c_str(),
                     native.c_str());
    }
    if (!(flags & CREATE)) {
        try {
            // Without CREATE the file must already exist, and opening it for reading proves that.
            // The probe closes at the end of the try block, before the real open below.
            GCPTR<IFILE> probe = new IFILE_WIN32(Self(), name, 0);
        } catch (const CORE::IOException&) {
            // Held by an open whose share modes refuse us (another process's writer): not missing.
            if (platform::LastFileError() == platform::WIN_SHARING_VIOLATION)
                RaiseSharing("%s: sharing violation (%d): %s", child.c_str(), platform::WIN_SHARING_VIOLATION,
                             platform::SHARING_VIOLATION_TEXT);
            RaiseOpening("%s: no such folder (win32: %s)", child.c_str(), native.c_str());
        }
    }
    // A read takes the file for reading only: readers share it, and a writer
    // elsewhere is refused while it is open. A write takes it for writing
    // when it can (the container then holds the sole-writer lock).
    GCPTR<OFILE> file;
    bool readOnly = !(flags & (CREATE | WRITABLE));
    if (!readOnly) {
        try {
            // CREATE without TRUNCATE opens an existing file with its content intact and makes a
            // missing one. With WRITABLE alone the probe has already shown that the file exists,
            // so no new one is expected.
            file = new OFILE_WIN32(Self(), name, CREATE);
        } catch (const CORE::IOException&) {
            readOnly = true;
        }
    }
    // Reached for a plain read and also when the writing open was refused, so a file that may only
    // be read still opens as a folder.
    if (readOnly)
        file = new OFILE_ADAPTOR_FOR_IFILE(new IFILE_WIN32(Self(), name, 0));
    try {
        // Raised inside the try so that the last handler decides: with CREATE an empty file can
        // still become a new container, without it the error goes on to the caller.
        if (!canOpen)
            RaiseAt<CORE::IOException>(SNIFF_SOURCE, 434, child + ": do not know how to sniff");
        GCPTR<ENUMERATOR> folder = SniffFolderFile(file);
        if (!folder)
            RaiseAt<CORE::IOException>(SNIFF_SOURCE, 437, child + ": sniff failed");
        // Recorded before OpenFolder puts the folder in the cache. That is in time, because the
        // list is next pruned at a later open, when the entry is there.
        if (readOnly)
            readOnlyContainers_.push_back(folder.Get());
        return folder;
    } catch (const SharingException&) {
        throw;
    } catch (const InvalidSignatureException&) {
        throw;  // an existing file of another content is never overwritten
    } catch (const CORE::IOException&) {
        if (!(flags & CREATE))
            throw;
        // The file exists by now, but no recogniser can write a container under this name, so the
        // open ends here.
        if (!canCreate)
            RaiseOpening("%s: do not know how to spew (win32: %s)", child.c_str(), native.c_str());
        // Only a new or empty file receives a new container: a container
        // whose recognition failed (a damaged table) keeps its data.
        if (file->GetSize() != 0)
            throw;
    }
    // Gets here only with CREATE, a name that can be created and a file of size 0. The new
    // container is written through the file already open.
    return CreateFolderFile(new OFILE_ADAPTOR(file), flags | TRUNCATE);
}

GCPTR<ENUMERATOR> OpenDiskFolder(const CORE::STRING& nativePath, int flags) {
    // The last argument makes the name the native path, so "/tmp/data" is handed on as it stands
    // and a child becomes "/tmp/data\name".
    return new ENUMERATOR_WIN32(GCPTR<ENUMERATOR>(), nativePath, flags, 0, 1);
}

namespace {

// Static initialisation stores only the address of this function; the folder is opened when the
// function is called.
GCPTR<ENUMERATOR> MakeCurrentDirectoryFolder() {
    return new ENUMERATOR_WIN32(GCPTR<ENUMERATOR>(), ".", 0, 0, 0);
}

// The disk back-end gives VFS::Initialize its current-directory folder, and
// has disk names folded by the code-page table every other name uses.
[[maybe_unused]] const bool registered = [] {
    *CurrentDirectoryMaker() = &MakeCurrentDirectoryFolder;
    platform::SetFileNameCaseTable(CORE::LowerCaseTable);
    return true;
}();

}  // namespace

}  // namespace VFS
