#include "xobject_test_support.h"

#include "core/runtime/wakeup.h"
#include "core/system/exception.h"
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
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i] == text.c_str())
            return static_cast<int>(i);
    pool.push_back(text.c_str());
    return static_cast<int>(pool.size() - 1);
}

}  // namespace XOBJECT_TEST
