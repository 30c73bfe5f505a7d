#pragma once

// The input of the object-file reader targets: byte 0 chooses the record
// class among the target's classes, byte 1 the number of pool strings (at
// most 15), then the pool strings each ended by a zero byte, then the record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FUZZ {

struct XOBJECT_INPUT {
    std::size_t selector = 0;
    std::vector<std::string> pool;
    std::string record;
};

inline XOBJECT_INPUT SplitXObjectInput(const std::uint8_t* data, std::size_t size) {
    XOBJECT_INPUT input;
    std::size_t at = 0;
    if (at < size)
        input.selector = data[at++];
    const int strings = at < size ? data[at++] % 16 : 0;
    for (int i = 0; i < strings && at < size; ++i) {
        std::string text;
        while (at < size && data[at] != 0) text += static_cast<char>(data[at++]);
        ++at;  // the zero byte
        input.pool.push_back(text);
    }
    if (at < size)
        input.record.assign(reinterpret_cast<const char*>(data + at), size - at);
    return input;
}

inline std::string JoinXObjectInput(std::size_t selector, const std::vector<std::string>& pool,
                                    const std::string& record) {
    std::string out;
    out += static_cast<char>(selector);
    out += static_cast<char>(pool.size());
    for (const std::string& text : pool) out += text + '\0';
    return out + record;
}

}  // namespace FUZZ
