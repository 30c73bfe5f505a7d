// Parameter strings of wind models and effects: the text is split at its
// first newline into a group name and the string; every group, key and
// number reading stays inside the text.

#include <string>

#include "base/param_string.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string group = split == std::string::npos ? std::string() : input.substr(0, split);
    const std::string text = split == std::string::npos ? input : input.substr(split + 1);
    GAME::PARAM_STRING p;
    p.Parse(text.c_str());
    for (const char* name : {group.c_str(), static_cast<const char*>(nullptr), "Speed", "Rotate"}) {
        p.SelectGroup(name);
        for (const char* key : {"Speed", "Dir", "Time", "Min", "Max", group.c_str()}) {
            (void)p.GetInt(key, 7);
            (void)p.GetFloat(key, 0.5f);
        }
    }
    return 0;
}
