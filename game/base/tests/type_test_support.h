/*
 * Turns a fatal error into a C++ exception so that a test can check its text and go on, and
 * provides an output and an input stream that work on a byte string. FatalMessageOf installs a
 * throwing handler, runs the statement and puts the previous handler back. The streams hold their
 * bytes and a string pool side by side. A test writes through the output stream, then passes its
 * bytes, and for pooled strings also its pool, to an input stream. The capability word given at
 * construction is only reported to callers; the streams behave the same whatever it says.
 */
#pragma once

// Shared by the type-model tests: fatal errors caught as exceptions, and byte
// streams in memory with or without a native string pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/base/fatal_error.h"
#include "core/containers/array.h"
#include "core/runtime/exception.h"
#include "vfs/file_interfaces.h"
#include "vfs/streams/streams.h"

namespace TYPE_TEST {

// Does not derive from std::exception, so a handler for that type between the fatal error and
// FatalMessageOf does not swallow it. The text is copied and does not depend on the caller's
// buffer.
struct FATAL_RAISED {
    std::string text;
};

// Leaves by throwing, which keeps the noreturn promise while unwinding back into the test.
[[noreturn]] inline void RaiseFatal(const char* text) {
    throw FATAL_RAISED{text};
}

// The text of the fatal error that statement stops with ("" and a failure
// when it goes on).
template <class F>
std::string FatalMessageOf(F&& statement) {
    // The handler is shared state, so the previous one is kept and put back both when the
    // statement raises and when it runs through.
    const CORE::FATAL_HANDLER saved = CORE::SetFatalHandler(RaiseFatal);
    try {
        statement();
    } catch (const FATAL_RAISED& fatal) {
        CORE::SetFatalHandler(saved);
        return fatal.text;
    }
    CORE::SetFatalHandler(saved);
    // ADD_FAILURE records the failure without ending the test, and the empty text returned next
    // will not match an expected message either.
    ADD_FAILURE() << "no fatal error";
    return "";
}

// The pool both stream kinds share: index -1 is the empty string.
struct POOL {
    CORE::ARRAY<CORE::STRING> strings = CORE::ARRAY<CORE::STRING>(0, 4);
    // A non-negative index must be one that Put returned on this pool or on the pool it was copied
    // from.
    CORE::STRING At(int index) const { return index < 0 ? CORE::STRING() : strings[index]; }
    // Equal texts are not merged: putting "Arial" twice gives 0 and then 1. An empty text is not
    // stored and takes no index.
    int Put(const CORE::STRING& text) {
        if (text.IsEmpty())
            return -1;
        strings.Add(text);
        return strings.Count() - 1;
    }
};

class BYTE_OSTREAM : public VFS::OSTREAM {
public:
    // 0 makes the string wrapper write counted strings into the bytes; VFS::NATIVE_STRING_POOLS
    // makes it write pool indexes instead.
    explicit BYTE_OSTREAM(std::uint32_t capabilities = 0) : capabilities_(capabilities) {}

    std::string bytes;
    // Public so that a test can pass it on to the input stream, because pooled bytes hold only
    // indexes and mean nothing without it.
    POOL pool;

    CORE::STRING GetFullName() const override { return "!MEM\\bytes"; }
    CORE::STRING GetName() const override { return "bytes"; }
    CORE::STRING GetFileSystemName() const override { return "Bytes"; }
    std::uint32_t GetCapabilities() const override { return capabilities_; }
    void SetTimes(const VFS::FILETIME*, const VFS::FILETIME*, const VFS::FILETIME*) override {}
    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) override {}
    void Write(const void* data, int count) override {
        bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    }
    int Tell() override { return static_cast<int>(bytes.size()); }
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int index) override { return pool.At(index); }
    int WritePoolString(const CORE::STRING& text) override { return pool.Put(text); }
    void SetPoolStrings(const VFS::STRING_ARRAY&) override {}
    void Close() override {}

private:
    std::uint32_t capabilities_;
};

class BYTE_ISTREAM : public VFS::ISTREAM {
public:
    // Takes its arguments by value and moves them in, so the reader has its own copies and later
    // writes to the source stream do not reach it. Inside the initializer the argument pool is the
    // parameter, not the member.
    BYTE_ISTREAM(std::string bytes, std::uint32_t capabilities = 0, POOL pool = POOL())
        : pool(std::move(pool)), bytes_(std::move(bytes)), capabilities_(capabilities) {}

    POOL pool;

    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    VFS::FILETIME GetCreationTime() const override { return 0; }
    VFS::FILETIME GetLastAccessTime() const override { return 0; }
    VFS::FILETIME GetLastWriteTime() const override { return 0; }
    int GetSize() override { return static_cast<int>(bytes_.size()); }
    int Tell() override { return static_cast<int>(at_); }
    void Skip(int count) override { at_ += static_cast<std::size_t>(count); }
    void Rewind() override { at_ = 0; }
    // Returns fewer bytes than asked near the end and 0 at the end, without throwing, so the
    // caller has to compare the count. With 7 bytes left and 8 wanted it copies 7 and returns 7.
    int Read(void* buffer, int count) override {
        const std::size_t n = std::min(static_cast<std::size_t>(count), bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }
    CORE::STRING ReadPoolString(int index) override { return pool.At(index); }
    void GetPoolStrings(VFS::STRING_ARRAY&) override {}
    CORE::STRING GetFullName() const override { return "!MEM\\bytes"; }
    CORE::STRING GetName() const override { return "bytes"; }
    CORE::STRING GetFileSystemName() const override { return "Bytes"; }
    std::uint32_t GetCapabilities() const override { return capabilities_; }

private:
    std::string bytes_;
    std::size_t at_ = 0;
    std::uint32_t capabilities_;
};

}  // namespace TYPE_TEST
