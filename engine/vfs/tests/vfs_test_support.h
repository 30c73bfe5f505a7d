#pragma once

// Helpers shared by the file-system tests.

#include <gtest/gtest.h>

#include <string>

#include "core/runtime/exception.h"
#include "vfs/file_interfaces.h"
#include "vfs/streams/streams.h"

namespace VFS_TEST {

// The message of the exception E that statement raises ("" and a failure
// when it raises nothing or something else).
template <class E, class F>
std::string MessageOf(F&& statement) {
    try {
        statement();
    } catch (const E& error) {
        return error.Message().c_str();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected exception: " << other.what();
        return "";
    }
    ADD_FAILURE() << "no exception";
    return "";
}

inline std::string ReadAll(VFS::ISTREAM& stream) {
    std::string text(static_cast<size_t>(stream.GetSize()), '\0');
    const int got = stream.Read(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(got));
    return text;
}

inline std::string ReadAll(VFS::IFILE& file) {
    std::string text(static_cast<size_t>(file.GetSize()), '\0');
    file.Seek(0);
    const int got = file.Read(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(got));
    return text;
}

inline void WriteText(VFS::OFILE& file, const std::string& text) {
    file.Write(text.data(), static_cast<int>(text.size()));
}

}  // namespace VFS_TEST
