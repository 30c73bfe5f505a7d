#include "files/read_file_system.h"

#include <cstdio>
#include <cstring>

#include "base/checksums.h"
#include "core/system/byte_order.h"
#include "files/file_handle.h"
#include "files/word_scrambler.h"

namespace GAME {

struct RFILE_SYSTEM::ARCHIVE {
    CORE::STRING name;
    std::unique_ptr<unsigned char[]> copy;
    const unsigned char* mapped = nullptr;
    std::int64_t size = 0;

    ARCHIVE() = default;
    ARCHIVE(const ARCHIVE&) = delete;
    ARCHIVE& operator=(const ARCHIVE&) = delete;
    ~ARCHIVE() { UnmapFile(mapped, size); }
    const unsigned char* Bytes() const { return mapped != nullptr ? mapped : copy.get(); }
};

namespace {

constexpr int kHeaderSize = 16;

struct FOLDER_RECORD {
    int parent;
    const char* name;
};
struct FILE_RECORD {
    std::int32_t offset;
    std::int32_t size;
    int folder;
    const char* name;
};

// Answers the end of a name terminated before limit, or null.
const char* NameEnd(const char* name, const char* limit) {
    const void* end = std::memchr(name, 0, static_cast<std::size_t>(limit - name));
    return static_cast<const char*>(end);
}

// The unscrambled tables of an archive, checked whole before anything is
// mounted from them.
struct TABLES {
    std::unique_ptr<char[]> bytes;
    std::int64_t length = 0;
    CORE::ARRAY<FOLDER_RECORD> folders;
    CORE::ARRAY<FILE_RECORD> files;

    bool Parse(const unsigned char* archive, std::int64_t archiveSize, std::int64_t folderSize,
               std::int64_t fileSize) {
        length = folderSize + fileSize;
        bytes.reset(new char[static_cast<std::size_t>(length) + 1]);
        std::memcpy(bytes.get(), archive + archiveSize - length, static_cast<std::size_t>(length));
        UnscrambleWords(bytes.get(), static_cast<std::size_t>(length));
        return ParseFolders(bytes.get(), bytes.get() + folderSize) &&
               ParseFiles(bytes.get() + folderSize, bytes.get() + length, archiveSize);
    }

    bool ParseFolders(const char* p, const char* end) {
        while (p < end) {
            if (end - p < 3 || folders.Count() >= RFILE_SYSTEM::kMaxFolders)
                return false;
            const auto parent =
                static_cast<std::int16_t>(CORE::LoadLE16(reinterpret_cast<const unsigned char*>(p)));
            const char* nameEnd = NameEnd(p + 2, end);
            if (nameEnd == nullptr || parent < 0 || parent > folders.Count())
                return false;
            folders.Add(FOLDER_RECORD{parent, p + 2});
            p = nameEnd + 1;
        }
        return true;
    }

    bool ParseFiles(const char* p, const char* end, std::int64_t archiveSize) {
        while (p < end) {
            if (end - p < 11)
                return false;
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            const std::int32_t offset = CORE::LoadLEInt32(u);
            const std::int32_t size = CORE::LoadLEInt32(u + 4);
            const auto folder = static_cast<std::int16_t>(CORE::LoadLE16(u + 8));
            const char* nameEnd = NameEnd(p + 10, end);
            if (nameEnd == nullptr || folder < 0 || folder > folders.Count())
                return false;
            if (size >= 0 && (offset < 0 || static_cast<std::int64_t>(offset) + size > archiveSize))
                return false;
            files.Add(FILE_RECORD{offset, size, folder, p + 10});
            p = nameEnd + 1;
        }
        return true;
    }
};

bool Load(const char* name, bool map, RFILE_SYSTEM::ARCHIVE& archive) {
    int handle = 0;
    if (OpenFileHandle(&handle, 0, name, kOpenRead) == 0)
        return false;
    archive.size = FileSize(handle);
    bool good = archive.size >= kHeaderSize && archive.size <= 0x7FFFFFFF;
    if (good && map) {
        archive.mapped = MapFile(handle, archive.size);
        good = archive.mapped != nullptr;
    } else if (good) {
        archive.copy.reset(new unsigned char[static_cast<std::size_t>(archive.size)]);
        good = ReadAt(handle, 0, archive.copy.get(), archive.size) == archive.size;
    }
    CloseFileHandle(handle);
    return good;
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

    RFILE_SYSTEM::DIR_ENTRY* Folder(int index) const { return index == 0 ? fs.root_ : byIndex[index - 1]; }

    void AddFolders(const TABLES& tables) {
        for (const FOLDER_RECORD& record : tables.folders) {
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
            byIndex.Add(folder);
        }
    }

    void AddFiles(const TABLES& tables) {
        for (const FILE_RECORD& record : tables.files) {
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

    void Delete(RFILE_SYSTEM::FILE_ENTRY* file) {
        fs.files_.Remove(file);
        RFILE_SYSTEM::DIR_ENTRY* folder = file->folder;
        RFILE_SYSTEM::FILE_ENTRY* previous = nullptr;
        for (RFILE_SYSTEM::FILE_ENTRY* f = folder->firstFile; f != nullptr;
             previous = f, f = f->nextInFolder) {
            if (f != file)
                continue;
            (previous != nullptr ? previous->nextInFolder : folder->firstFile) = f->nextInFolder;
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

int RFILE_SYSTEM::MountAll(const char* pattern, int count) {
    RFILE_SYSTEM& fs = Instance();
    fs.archiveChecksum_ = 0;
    fs.lastStamp_ = 0;
    fs.anyAccepted_ = false;
    int mounted = 0;
    for (int i = 0; i < count; ++i) {
        CORE::STRING name;
        name.Format(pattern, i);
        mounted += Mount(name.c_str());
    }
    return mounted;
}

int RFILE_SYSTEM::Mount(const char* name) {
    RFILE_SYSTEM& fs = Instance();
    auto archive = std::make_unique<ARCHIVE>();
    if (!Load(name, fs.map_, *archive))
        return 0;
    const unsigned char* head = archive->Bytes();
    if (std::memcmp(head, "PRF", 3) != 0 || head[3] != 3)
        return 0;
    const std::int64_t folderSize = CORE::LoadLEInt32(head + 4);
    const std::int64_t fileSize = CORE::LoadLEInt32(head + 8);
    const std::uint32_t stamp = CORE::LoadLE32(head + 12);
    if (fs.anyAccepted_ && static_cast<std::int64_t>(stamp) - fs.lastStamp_ < 0)
        return 0;
    if (fs.anyAccepted_ && stamp - fs.lastStamp_ > kLargestStampStep)
        return 0;
    if (folderSize < 0 || fileSize < 0 || kHeaderSize + folderSize + fileSize > archive->size)
        return 0;
    TABLES tables;
    if (!tables.Parse(head, archive->size, folderSize, fileSize))
        return 0;
    fs.lastStamp_ = stamp;
    fs.anyAccepted_ = true;
    fs.archiveChecksum_ += Crc32Bytes(tables.bytes.get(), static_cast<std::size_t>(tables.length));
    if (fs.root_ == nullptr) {
        fs.folderStore_.Add(std::make_unique<DIR_ENTRY>());
        fs.root_ = fs.folderStore_.Last().get();
    }
    archive->name = name;
    ARCHIVE_MOUNT mount(fs, *archive);
    mount.AddFolders(tables);
    mount.AddFiles(tables);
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

RFILE_SYSTEM::DIR_ENTRY* RFILE_SYSTEM::FindFolder(const char* path) {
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
