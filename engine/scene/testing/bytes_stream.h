#pragma once

// An input stream over bytes in memory with a string pool of its own: record
// bodies for the corruption sweeps and the fuzz targets without writing files.

#include <string>
#include <vector>

#include "vfs/streams/streams.h"

namespace SCENE_TESTING {

class BYTES_ISTREAM : public VFS::ISTREAM {
public:
    BYTES_ISTREAM(std::string bytes, std::vector<std::string> pool)
        : bytes_(std::move(bytes)), pool_(std::move(pool)) {}

    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    VFS::FILETIME GetCreationTime() const override { return {}; }
    VFS::FILETIME GetLastAccessTime() const override { return {}; }
    VFS::FILETIME GetLastWriteTime() const override { return {}; }
    int GetSize() override { return static_cast<int>(bytes_.size()); }
    int Tell() override { return position_; }
    void Skip(int count) override;
    void Rewind() override { position_ = 0; }
    int Read(void* buffer, int count) override;
    // Out-of-range indices raise CORE::IOException as a file's pool does.
    CORE::STRING ReadPoolString(int index) override;
    void GetPoolStrings(VFS::STRING_ARRAY& out) override;
    CORE::STRING GetFullName() const override { return "!MEM\\bytes"; }
    CORE::STRING GetName() const override { return "bytes"; }
    CORE::STRING GetFileSystemName() const override { return "!MEM"; }
    std::uint32_t GetCapabilities() const override { return 0; }

private:
    std::string bytes_;
    std::vector<std::string> pool_;
    int position_ = 0;
};

// The pool builder of the record builders over a plain vector.
inline auto PoolInto(std::vector<std::string>& pool) {
    return [&pool](const std::string& text) -> int {
        if (text.empty())
            return -1;
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (pool[i] == text)
                return static_cast<int>(i);
        pool.push_back(text);
        return static_cast<int>(pool.size() - 1);
    };
}

}  // namespace SCENE_TESTING
