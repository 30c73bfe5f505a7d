#pragma once

// A recording PHYSICS_OPTIONS whose forms are recognisable: the defaults of
// level L are 0xD0 + L followed by the bytes 1 to 15, a level load sets byte
// 1 to 0x1F, and a file read sets byte 2 to 0xF1 and bytes 8 to 15 to the
// first characters of the file's name.

#include <cstring>
#include <string>
#include <vector>

#include "flight/physics_options.h"

class FAKE_PHYSICS_OPTIONS : public PHYSICS_OPTIONS {
public:
    PACKED_PHYSICS_OPTIONS Defaults(int level) override {
        PACKED_PHYSICS_OPTIONS form{};
        form[0] = static_cast<std::uint8_t>(0xD0 + (level == 0 || level == 1 ? level : 2));
        for (std::size_t i = 1; i < form.size(); ++i) form[i] = static_cast<std::uint8_t>(i);
        return form;
    }
    PACKED_PHYSICS_OPTIONS LoadLevel(int level) override {
        levelsLoaded.push_back(level);
        PACKED_PHYSICS_OPTIONS form = Defaults(level);
        form[1] = 0x1F;
        return form;
    }
    PACKED_PHYSICS_OPTIONS ReadFile(const char* name, const PACKED_PHYSICS_OPTIONS& over) override {
        filesRead.push_back(name != nullptr ? name : "");
        PACKED_PHYSICS_OPTIONS form = over;
        form[2] = 0xF1;
        const std::size_t length = name != nullptr ? std::strlen(name) : 0;
        for (std::size_t i = 0; i < 8; ++i) form[8 + i] = i < length ? static_cast<std::uint8_t>(name[i]) : 0;
        return form;
    }

    std::vector<std::string> filesRead;
    std::vector<int> levelsLoaded;
};
