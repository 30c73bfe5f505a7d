/*
 * Backs the reader tests with an in-memory pool, helpers for reading entries back and a two-byte
 * shader class. The shader registers itself through a static object, so the registry can create it
 * without a call from the tests. Pool strings written here follow the convention that -1 stands
 * for the empty string.
 */
#include "xobject_test_support.h"

#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "xobject/reader_factory.h"

namespace XOBJECT_TEST {

namespace {

XSHADER_TEST2* ReadTest2(const GCPTR<VFS::ISTREAM>& stream) {
    auto* node = new XSHADER_TEST2;
    stream->ReadExactly(node->bytes, 2);
    return node;
}

using XSHADER_TEST2_FACTORY = XREADERS::XFACTORY<XSHADER_TEST2, "XSHADER", "TEST2", false, &ReadTest2>;
WAKEUP<XSHADER_TEST2_FACTORY, 0> test2Factory;

}  // namespace

std::string FreshFolder() {
    // The counter keeps folder names apart when the same test runs again in one process.
    static int runs = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return "!MEM\\xobject\\" + std::to_string(++runs) + "." + info->name();
}

ENTRY ReadBack(const std::string& path) {
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path.c_str());
    ENTRY entry;
    entry.bytes.resize(static_cast<std::size_t>(stream->GetSize()));
    // An empty entry skips the read but still delivers its category, class and pool.
    if (!entry.bytes.empty())
        stream->ReadExactly(entry.bytes.data(), static_cast<int>(entry.bytes.size()));
    entry.category = VFS::GetEntryCategory(*stream).c_str();
    entry.className = VFS::GetEntryClass(*stream).c_str();
    VFS::STRING_ARRAY pool;
    stream->GetPoolStrings(pool);
    for (const CORE::STRING& text : pool) entry.pool.push_back(text.c_str());
    return entry;
}

bool Exists(const std::string& path) {
    try {
        VFS::OpenInputStream(path.c_str());
        return true;
    } catch (const CORE::Exception&) {
        return false;
    }
}

std::vector<std::string> RECORDING_HOST::Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& event : events)
        if (event.rfind(prefix, 0) == 0)
            out.push_back(event);
    return out;
}

CORE::STRING BYTES_OSTREAM::ReadPoolString(int index) {
    if (index == -1)
        return "";
    if (index < 0 || index >= static_cast<int>(pool.size()))
        OXLIN_THROW(CORE::IOException("pool index out of range"));
    return pool[static_cast<std::size_t>(index)].c_str();
}

int BYTES_OSTREAM::WritePoolString(const CORE::STRING& text) {
    if (text.IsEmpty())
        return -1;
    // Equal texts share one index, so tests can compare the pool exactly.
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i] == text.c_str())
            return static_cast<int>(i);
    pool.push_back(text.c_str());
    return static_cast<int>(pool.size() - 1);
}

}  // namespace XOBJECT_TEST
