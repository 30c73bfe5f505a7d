#pragma once

// The read file system: numbered "PRF" archives read whole into memory, every
// file found by its '\'-separated path without regard to letter case. An
// archive mounted later replaces or deletes the files of earlier ones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"
#include "files/vfile.h"

namespace GAME {

class RFILE_SYSTEM {
public:
    struct ARCHIVE;
    struct DIR_ENTRY;
    struct FILE_ENTRY : WHASH_NODE {
        CORE::STRING path;
        FILE_ENTRY* nextInFolder = nullptr;
        DIR_ENTRY* folder = nullptr;
        std::int32_t size = 0;
        const unsigned char* data = nullptr;
        const ARCHIVE* archive = nullptr;
        bool MatchesKey(const char* const& key) const;
    };
    struct DIR_ENTRY : WHASH_NODE {
        CORE::STRING path;
        DIR_ENTRY* nextInParent = nullptr;
        DIR_ENTRY* parent = nullptr;
        FILE_ENTRY* firstFile = nullptr;
        FILE_ENTRY* lastFile = nullptr;
        DIR_ENTRY* firstFolder = nullptr;
        bool MatchesKey(const char* const& key) const;
    };

    static constexpr int kMaxFolders = 1024;
    static constexpr std::uint32_t kLargestStampStep = 31536000;  // 365 days

    // Mounts pattern % i for i = 0 .. count - 1; answers how many mounted.
    static int MountAll(const char* pattern, int count);
    // 1 when the archive was accepted; a missing, foreign, stale or broken
    // archive is skipped with 0.
    static int Mount(const char* name);
    // Why MountAll's archive of that number was refused, in words ("" when it
    // mounted or is missing).
    static std::string Refusal(int index);
    static void UnmountAll();
    // Archives mounted from now on are mapped (true) or read whole (false, the
    // default: a mapped archive changed on disk while the game runs would
    // pull the data from under the readers).
    static void SetMapping(bool map);

    static FILE_ENTRY* FindFile(const char* path);
    static DIR_ENTRY* FindFolder(const char* path);
    // The name the archive that holds the file was mounted with (empty when
    // no archive holds it): the file system opens "<name>\<path>" as well.
    static CORE::STRING ArchiveNameOf(const char* path);
    static std::uint32_t ArchiveChecksum();

private:
    static RFILE_SYSTEM& Instance();
    void Clear();

    WHASH<FILE_ENTRY, const char*> files_{1024, 1};
    WHASH<DIR_ENTRY, const char*> folders_{64, 1};
    CORE::ARRAY<std::unique_ptr<ARCHIVE>> archives_;
    CORE::ARRAY<std::unique_ptr<FILE_ENTRY>> fileStore_;
    CORE::ARRAY<std::unique_ptr<DIR_ENTRY>> folderStore_;
    DIR_ENTRY* root_ = nullptr;
    std::uint32_t archiveChecksum_ = 0;
    std::uint32_t lastStamp_ = 0;
    bool anyAccepted_ = false;
    // MountAll's refusals by archive number, and the last Mount's.
    std::vector<std::string> refusals_;
    std::string lastRefusal_;
    bool map_ = false;

    friend struct ARCHIVE_MOUNT;
};

// One file of the read file system as a memory view.
class RFILE : public VFILE {
public:
    RFILE() = default;
    explicit RFILE(const char* path) { Open(path); }
    void Open(const char* path);

    int IsOpen() const override { return data_ != nullptr ? 1 : 0; }
    int Read(void* buffer, int length) override;
    int Write(const void*, int) override { return 0; }
    int GetSize() const override { return size_; }
    int Tell() const override { return position_; }
    void Seek(int position) override;
    void SetSize(int) override {}
    // The file's bytes, held by the file system.
    const unsigned char* Data() const { return data_; }

private:
    const unsigned char* data_ = nullptr;
    int size_ = 0;
    int position_ = 0;
};

// The files of one folder (not its sub-folders) whose full path matches a pattern.
class RFILE_FIND {
public:
    // Answers the first match or null; an unknown folder has no files.
    const RFILE_SYSTEM::FILE_ENTRY* Begin(const char* folderPath, const char* pattern);
    const RFILE_SYSTEM::FILE_ENTRY* Next();

private:
    const RFILE_SYSTEM::FILE_ENTRY* Match(const RFILE_SYSTEM::FILE_ENTRY* from);

    CORE::STRING pattern_;
    const RFILE_SYSTEM::FILE_ENTRY* current_ = nullptr;
};

}  // namespace GAME
