#pragma once

// Test doubles of the reader tests: a recording host installed for one test,
// and an output stream that keeps its bytes, classes and pool in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/array.h"
#include "vfs/streams/stream_records.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "xobject/reader_host.h"
#include "xobject/shader_nodes.h"
#include "xobject/special_registry.h"

namespace XOBJECT_TEST {

// Records everything the readers tell it, in order ("print ...", "warn ...",
// "end 0", "cost 1.5", "begin <path>").
class RECORDING_HOST : public XREADER_HOST {
public:
    void Print(const char* text) override { events.push_back(std::string("print ") + text); }
    void Warn(const char* text) override { events.push_back(std::string("warn ") + text); }
    void EndRecord(int value) override { events.push_back("end " + std::to_string(value)); }
    void AddCost(float cost) override { events.push_back("cost " + std::to_string(cost)); }
    bool Accepts(const CORE::STRING& name) override { return accepted == name.c_str(); }
    // "c1", "c2", ... in order of asking.
    CORE::STRING NewName() override { return ("c" + std::to_string(++names)).c_str(); }
    void BeginFile(const CORE::STRING& path) override {
        events.push_back(std::string("begin ") + path.c_str());
    }

    // Events starting with the prefix.
    std::vector<std::string> Only(const std::string& prefix) const;

    std::vector<std::string> events;
    std::string accepted;
    int names = 0;
};

// Installs a fresh recording host for each test and removes it afterwards.
class HOST_TEST : public ::testing::Test {
protected:
    void SetUp() override { InstallReaderHost(&host); }
    void TearDown() override { InstallReaderHost(nullptr); }

    RECORDING_HOST host;
};

// A folder of its own in memory for each test run ("!MEM\\xobject\\<n>.<test>").
std::string FreshFolder();

// The node the registry reads from the entry at path, under the category
// and the entry's class.
template <class T>
GCPTR<T> ReadEntry(const std::string& path, const char* category) {
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path.c_str());
    return SPECREG::CreateNodeAs<T>(category, VFS::GetEntryClass(*stream), stream, "test");
}

// A host test with a fresh memory folder and the input object file in it.
class FOLDER_TEST : public HOST_TEST {
protected:
    void SetUp() override {
        HOST_TEST::SetUp();
        folder = FreshFolder();
        file = folder + "\\in.o6";
    }
    void TearDown() override {
        VFS::FlushFolderCaches();
        HOST_TEST::TearDown();
    }

    std::string folder;
    std::string file;
};

// Writes the node (render object or controller) into a new entry at path;
// answers the path.
template <class NODE>
std::string WriteEntry(NODE& node, const std::string& path) {
    GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH);
    node.Write(stream);
    stream->Close();
    return path;
}

// The bytes, category, class and pool of an entry.
struct ENTRY {
    std::string bytes;
    std::string category;
    std::string className;
    std::vector<std::string> pool;
};
ENTRY ReadBack(const std::string& path);
bool Exists(const std::string& path);

class BYTES_OSTREAM : public VFS::OSTREAM {
public:
    CORE::STRING GetFullName() const override { return "!MEM\\out\\entry"; }
    CORE::STRING GetName() const override { return "entry"; }
    CORE::STRING GetFileSystemName() const override { return "!MEM"; }
    std::uint32_t GetCapabilities() const override { return 0; }
    void SetTimes(const VFS::FILETIME*, const VFS::FILETIME*, const VFS::FILETIME*) override {}
    CORE::STRING GetFolderClass() const override { return category.c_str(); }
    CORE::STRING GetFolderClass6() const override { return className.c_str(); }
    void SetFolderClasses(const CORE::STRING& first, const CORE::STRING& second) override {
        category = first.c_str();
        className = second.c_str();
    }
    void Write(const void* data, int count) override {
        bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    }
    int Tell() override { return static_cast<int>(bytes.size()); }
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int index) override;
    int WritePoolString(const CORE::STRING& text) override;
    void SetPoolStrings(const VFS::STRING_ARRAY&) override {}
    void Close() override {}

    std::string bytes;
    std::string category;
    std::string className;
    std::vector<std::string> pool;
};

// The two-byte shader records of the scene's mesh record builder
// (transparency byte, tag letter), registered under the class "TEST2".
class XSHADER_TEST2 : public XSHADER {
public:
    int GetRecordSize() const override { return 2; }
    CORE::STRING GetRecordClass() const override { return "TEST2"; }
    bool IsEqual(const XSHADER& other) const override { return &other == this; }
    void WriteRecord(VFS::OSTREAM& stream) const override { stream.Write(bytes, 2); }
    const XSHADER_EXTRA_TABLE* GetExtraTable() const override { return nullptr; }
    unsigned char bytes[2] = {};
};

}  // namespace XOBJECT_TEST
