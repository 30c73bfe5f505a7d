#pragma once

// Helpers of the 6B volume tests: volume files in "!MEM" and access to their
// bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/byte_order.h"
#include "vfs/file_interfaces.h"
#include "vfs/open_flags.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"
#include "vfs_6b/volume.h"

namespace V6B_TEST {

using BYTES = std::vector<unsigned char>;

// A new empty file "!MEM\v6b\<name>".
inline GCPTR<VFS::OFILE> MemFile(const char* name) {
    GCPTR<VFS::ENUMERATOR> mem = VFS::OpenFolder("!MEM", 0)->GetMounts()[0];
    return mem->CreateFile(CORE::STRING("v6b\\") + name, VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
}

inline BYTES Contents(VFS::IFILE& file) {
    BYTES bytes(static_cast<std::size_t>(file.GetSize()));
    file.Seek(0);
    file.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

// Replaces the whole content of the file.
inline void Replace(VFS::OFILE& file, const BYTES& bytes) {
    file.Seek(0);
    file.Write(bytes.data(), static_cast<int>(bytes.size()));
    file.Truncate();
}

inline std::int32_t I32(const BYTES& bytes, std::size_t at) {
    return CORE::LoadLEInt32(bytes.data() + at);
}

inline void PutI32(BYTES& bytes, std::size_t at, std::int32_t value) {
    CORE::StoreLEInt32(bytes.data() + at, value);
}

inline GCPTR<VFS6B::VOLUME> Open(const GCPTR<VFS::OFILE>& file, bool create = false, bool readOnly = false) {
    return GCPTR<VFS6B::VOLUME>(new VFS6B::VOLUME(GCPTR<VFS::IFILE>(file.Get()), 0, readOnly, create, false));
}

using VFS_TEST::MessageOf;

// The elements of an engine array, for comparing with a list.
inline std::vector<int> Ints(const CORE::ARRAY<int>& values) {
    return std::vector<int>(values.begin(), values.end());
}

}  // namespace V6B_TEST
