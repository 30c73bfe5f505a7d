#include "xobject_test_support.h"

#include "core/system/exception.h"

namespace XOBJECT_TEST {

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
