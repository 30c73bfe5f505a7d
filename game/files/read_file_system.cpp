/*
 * Merges the tables of mounted archives into one tree of folders and files, and serves file
 * contents as pointers straight into the archives' bytes. Mount loads an archive, checks its head,
 * stamp and tables, and only then lets ARCHIVE_MOUNT change the tree; lookups go through hash
 * tables keyed by the full path. The single object from Instance owns the archives and entries, so
 * pointers to them must not be used after UnmountAll. RFILE copies an entry's pointer and size
 * when it opens, and RFILE_FIND walks a folder's chain of files.
 */
#include "files/read_file_system.h"

#include <cstring>

#include "base/checksums.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "files/prf_archive.h"
#include "platform/storage/file_mapping.h"
#include "vfs/vfs.h"

namespace GAME {

// The bytes of one archive, held in copy or in a mapped view that the destructor releases. File
// entries point into these bytes, so the archive has to outlive their use.
struct RFILE_SYSTEM::ARCHIVE {
    CORE::STRING name;
    std::unique_ptr<unsigned char[]> copy;
    const unsigned char* mapped = nullptr;
    std::int64_t size = -1;  // -1: the file could not be opened

    ARCHIVE() = default;
    ARCHIVE(const ARCHIVE&) = delete;
    ARCHIVE& operator=(const ARCHIVE&) = delete;
    ~ARCHIVE() { platform::UnmapFileView(mapped, static_cast<std::uint64_t>(size)); }
    const unsigned char* Bytes() const { return mapped != nullptr ? mapped : copy.get(); }
};

namespace {

// The archive's bytes through the file system: read whole, or mapped when
// asked and the file lies on disk. False when it is missing or unreadable.
bool Load(const char* name, bool map, RFILE_SYSTEM::ARCHIVE& archive) {
    try {
        const GCPTR<VFS::IFILE> file = VFS::OpenFile(VFS::FromWin32Path(CORE::STRING(name)), 0);
        // Set before any check, so that Mount can tell a file that is too short from one that did
        // not open, where the size stays -1.
        archive.size = file->GetSize();
        if (archive.size < kPrfHeadSize)
            return false;
        if (map) {
            archive.mapped =
                platform::MapFileView(file->GetHandle(), static_cast<std::uint64_t>(archive.size));
            // A mapping that fails is no error: the file is then read whole below.
            if (archive.mapped != nullptr)
                return true;
        }
        archive.copy.reset(new unsigned char[static_cast<std::size_t>(archive.size)]);
        file->Seek(0);
        file->ReadExactly(archive.copy.get(), static_cast<int>(archive.size));
        return true;
    } catch (const CORE::IOException&) {
        return false;
    }
}

CORE::STRING JoinPath(const RFILE_SYSTEM::DIR_ENTRY* folder, const char* name) {
    if (folder == nullptr || folder->path.Length() == 0)
        return CORE::STRING(name);
    return folder->path + "\\" + name;
}

}  // namespace

bool RFILE_SYSTEM::FILE_ENTRY::MatchesKey(const char* const& key) const {
    return EqualNoCase(path.c_str(), key) != 0;
}

bool RFILE_SYSTEM::DIR_ENTRY::MatchesKey(const char* const& key) const {
    return EqualNoCase(path.c_str(), key) != 0;
}

// Applies checked tables to the file system.
struct ARCHIVE_MOUNT {
    RFILE_SYSTEM& fs;
    const RFILE_SYSTEM::ARCHIVE& archive;
    CORE::ARRAY<RFILE_SYSTEM::DIR_ENTRY*> byIndex;

    ARCHIVE_MOUNT(RFILE_SYSTEM& system, const RFILE_SYSTEM::ARCHIVE& mounted)
        : fs(system), archive(mounted) {}

    // Index 0 is the root and records count from 1, so index 3 is byIndex[2]. While folders are
    // being added, a parent must come before its children in the table.
    RFILE_SYSTEM::DIR_ENTRY* Folder(int index) const { return index == 0 ? fs.root_ : byIndex[index - 1]; }

    void AddFolders(const PRF_TABLES& tables) {
        for (const PRF_FOLDER_RECORD& record : tables.Folders()) {
            RFILE_SYSTEM::DIR_ENTRY* parent = Folder(record.parent);
            const CORE::STRING path = JoinPath(parent, record.name);
            RFILE_SYSTEM::DIR_ENTRY* folder = fs.folders_.Find(Crc32NoCase(path.c_str()), path.c_str());
            if (folder == nullptr) {
                auto made = std::make_unique<RFILE_SYSTEM::DIR_ENTRY>();
                folder = made.get();
                folder->path = path;
                folder->hash = Crc32NoCase(path.c_str());
                folder->parent = parent;
                folder->nextInParent = parent->firstFolder;
                parent->firstFolder = folder;
                fs.folders_.Insert(folder);
                fs.folderStore_.Add(std::move(made));
            }
            // Added even when an earlier archive already made the folder; otherwise the later
            // indexes of this archive would point at the wrong folders.
            byIndex.Add(folder);
        }
    }

    void AddFiles(const PRF_TABLES& tables) {
        for (const PRF_FILE_RECORD& record : tables.Files()) {
            RFILE_SYSTEM::DIR_ENTRY* folder = Folder(record.folder);
            const CORE::STRING path = JoinPath(folder, record.name);
            const std::uint32_t hash = Crc32NoCase(path.c_str());
            RFILE_SYSTEM::FILE_ENTRY* file = fs.files_.Find(hash, path.c_str());
            if (record.size < 0) {
                if (file != nullptr)
                    Delete(file);
                continue;
            }
            if (file == nullptr)
                file = Create(folder, path, hash);
            // An existing entry is redirected in place: it keeps its spot in the folder's chain,
            // and pointers to it now show the later archive's data.
            file->data = archive.Bytes() + record.offset;
            file->size = record.size;
            file->archive = &archive;
        }
    }

    RFILE_SYSTEM::FILE_ENTRY* Create(RFILE_SYSTEM::DIR_ENTRY* folder, const CORE::STRING& path,
                                     std::uint32_t hash) {
        auto made = std::make_unique<RFILE_SYSTEM::FILE_ENTRY>();
        RFILE_SYSTEM::FILE_ENTRY* file = made.get();
        file->path = path;
        file->hash = hash;
        file->folder = folder;
        if (folder->lastFile != nullptr)
            folder->lastFile->nextInFolder = file;
        else
            folder->firstFile = file;
        folder->lastFile = file;
        fs.files_.Insert(file);
        fs.fileStore_.Add(std::move(made));
        return file;
    }

    // Takes the entry out of the hash table and the folder's chain but leaves it in fileStore_, so
    // a pointer held elsewhere stays valid until Clear and shows null data. A later record of the
    // same path makes a new entry at the end of the chain.
    void Delete(RFILE_SYSTEM::FILE_ENTRY* file) {
        fs.files_.Remove(file);
        RFILE_SYSTEM::DIR_ENTRY* folder = file->folder;
        RFILE_SYSTEM::FILE_ENTRY* previous = nullptr;
        for (RFILE_SYSTEM::FILE_ENTRY* f = folder->firstFile; f != nullptr;
             previous = f, f = f->nextInFolder) {
            if (f != file)
                continue;
            (previous != nullptr ? previous->nextInFolder : folder->firstFile) = f->nextInFolder;
            // Without this the next Create would hang its file on the removed entry. Removing C
            // from A, B, C makes B the last; removing a lone file leaves null.
            if (folder->lastFile == f)
                folder->lastFile = previous;
            break;
        }
        file->data = nullptr;
        file->folder = nullptr;
    }
};

RFILE_SYSTEM& RFILE_SYSTEM::Instance() {
    static RFILE_SYSTEM system;
    return system;
}

// The hash tables hold plain pointers to entries that the stores own, so they are emptied first.
// The mapping choice and the refusal texts are kept.
void RFILE_SYSTEM::Clear() {
    files_.Free();
    folders_.Free();
    fileStore_.Clear();
    folderStore_.Clear();
    archives_.Clear();
    root_ = nullptr;
    archiveChecksum_ = 0;
    lastStamp_ = 0;
    anyAccepted_ = false;
}

// Starts the stamps and the checksum afresh but unmounts nothing: files of archives mounted
// earlier stay until replaced or deleted.
int RFILE_SYSTEM::MountAll(const char* pattern, int count) {
    RFILE_SYSTEM& fs = Instance();
    fs.archiveChecksum_ = 0;
    fs.lastStamp_ = 0;
    fs.anyAccepted_ = false;
    int mounted = 0;
    fs.refusals_.assign(static_cast<std::size_t>(count > 0 ? count : 0), std::string());
    for (int i = 0; i < count; ++i) {
        CORE::STRING name;
        name.Format(pattern, i);
        mounted += Mount(name.c_str());
        fs.refusals_[static_cast<std::size_t>(i)] = fs.lastRefusal_;
    }
    return mounted;
}

std::string RFILE_SYSTEM::Refusal(int index) {
    const std::vector<std::string>& refusals = Instance().refusals_;
    return index >= 0 && static_cast<std::size_t>(index) < refusals.size() ? refusals[index] : std::string();
}

int RFILE_SYSTEM::Mount(const char* name) {
    RFILE_SYSTEM& fs = Instance();
    fs.lastRefusal_.clear();
    const auto refuse = [&fs](const char* why) {
        fs.lastRefusal_ = why;
        return 0;
    };
    auto archive = std::make_unique<ARCHIVE>();
    if (!Load(name, fs.map_, *archive))
        return archive->size >= 0 && archive->size < kPrfHeadSize ? refuse("it is shorter than its header")
                                                                  : 0;
    const unsigned char* bytes = archive->Bytes();
    PRF_HEAD head;
    if (!ReadPrfHead(bytes, head))
        return refuse("it is not a game data archive of this version");
    // Stamps may not fall from one accepted archive to the next; equal ones pass. The difference
    // is taken in 64 bits because 100 after 200 has to give -100, where unsigned 32-bit arithmetic
    // would wrap to a huge number. The first accepted archive has nothing to be compared with.
    if (fs.anyAccepted_ && static_cast<std::int64_t>(head.stamp) - fs.lastStamp_ < 0)
        return refuse("it was made before the archive before it");
    if (fs.anyAccepted_ && head.stamp - fs.lastStamp_ > kLargestStampStep)
        return refuse("it was made more than a year after the archive before it");
    if (const char* why = CheckPrfTableSizes(head, archive->size))
        return refuse(why);
    const std::int64_t tablesSize = head.folderTableSize + head.fileTableSize;
    PRF_TABLES tables;
    // The two tables end the file: with a size of 1000 and tables of 40 and 60 bytes they begin at
    // byte 900. The sizes must be checked before this address is formed.
    if (const char* why = tables.Read(bytes + archive->size - tablesSize, head, archive->size))
        return refuse(why);
    // Nothing above touches the tree or the stamp, so after a refused archive the next one is
    // still compared with the last accepted one.
    fs.lastStamp_ = head.stamp;
    fs.anyAccepted_ = true;
    // The sum covers the archives' tables, not the contents of their files, and wraps at 32 bits.
    fs.archiveChecksum_ += Crc32Bytes(tables.Bytes(), static_cast<std::size_t>(tables.Length()));
    if (fs.root_ == nullptr) {
        fs.folderStore_.Add(std::make_unique<DIR_ENTRY>());
        fs.root_ = fs.folderStore_.Last().get();
    }
    archive->name = name;
    ARCHIVE_MOUNT mount(fs, *archive);
    mount.AddFolders(tables);
    mount.AddFiles(tables);
    // Entries hold the address of the archive itself, which moving the unique_ptr does not change.
    fs.archives_.Add(std::move(archive));
    return 1;
}

void RFILE_SYSTEM::SetMapping(bool map) {
    Instance().map_ = map;
}

void RFILE_SYSTEM::UnmountAll() {
    Instance().Clear();
}

RFILE_SYSTEM::FILE_ENTRY* RFILE_SYSTEM::FindFile(const char* path) {
    return Instance().files_.Find(Crc32NoCase(path), path);
}

CORE::STRING RFILE_SYSTEM::ArchiveNameOf(const char* path) {
    const FILE_ENTRY* entry = FindFile(path);
    return entry != nullptr && entry->archive != nullptr ? entry->archive->name : CORE::STRING();
}

RFILE_SYSTEM::DIR_ENTRY* RFILE_SYSTEM::FindFolder(const char* path) {
    // The root is not in the hash table, so the empty path is answered here, with null until a
    // first archive has been accepted.
    if (path == nullptr || *path == 0)
        return Instance().root_;
    return Instance().folders_.Find(Crc32NoCase(path), path);
}

std::uint32_t RFILE_SYSTEM::ArchiveChecksum() {
    return Instance().archiveChecksum_;
}

void RFILE::Open(const char* path) {
    const RFILE_SYSTEM::FILE_ENTRY* entry = RFILE_SYSTEM::FindFile(path);
    data_ = entry != nullptr ? entry->data : nullptr;
    size_ = entry != nullptr ? entry->size : 0;
    position_ = 0;
}

int RFILE::Read(void* buffer, int length) {
    // Open and Seek keep position_ within 0 .. size_, so this is never negative. With 10 bytes and
    // the position at 8, a request for 5 reads 2; a negative length reads nothing.
    const int available = size_ - position_;
    const int n = length < available ? length : available;
    if (data_ == nullptr || n <= 0)
        return 0;
    std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

void RFILE::Seek(int position) {
    position_ = position < 0 ? 0 : (position > size_ ? size_ : position);
}

// The pattern is held against the full path, so in folder "SYS" it has to cover the "SYS\" part
// too. The result is stored for Next, which goes on answering null once the chain has ended.
const RFILE_SYSTEM::FILE_ENTRY* RFILE_FIND::Match(const RFILE_SYSTEM::FILE_ENTRY* from) {
    while (from != nullptr && WildcardMatch(from->path.c_str(), pattern_.c_str()) == 0)
        from = from->nextInFolder;
    return current_ = from;
}

const RFILE_SYSTEM::FILE_ENTRY* RFILE_FIND::Begin(const char* folderPath, const char* pattern) {
    pattern_ = pattern;
    const RFILE_SYSTEM::DIR_ENTRY* folder = RFILE_SYSTEM::FindFolder(folderPath);
    return Match(folder != nullptr ? folder->firstFile : nullptr);
}

const RFILE_SYSTEM::FILE_ENTRY* RFILE_FIND::Next() {
    return current_ != nullptr ? Match(current_->nextInFolder) : nullptr;
}

}  // namespace GAME
