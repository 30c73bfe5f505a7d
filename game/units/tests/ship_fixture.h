#pragma once

// Ship types for tests, written by the data tool's writers into an
// in-memory tree of files and texts that a SHIP_TYPES reads through its
// lookups. One fixture at a time (the lookups are plain functions).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gamedata/ship_files.h"
#include "units/ships/ship_types.h"

namespace SHIP_TEST {

struct TREE {
    std::map<int, std::string> texts;
    std::map<std::string, std::string> files;
};

inline TREE*& Current() {
    static TREE* tree = nullptr;
    return tree;
}

inline const char* Text(int id) {
    const auto it = Current()->texts.find(id);
    return it == Current()->texts.end() ? "" : it->second.c_str();
}

inline const std::uint8_t* File(const char* path, std::size_t* size) {
    const auto it = Current()->files.find(path);
    if (it == Current()->files.end())
        return nullptr;
    *size = it->second.size();
    return reinterpret_cast<const std::uint8_t*>(it->second.data());
}

// A ship type's files under AIUNITS, its texts numbered from base.
struct SHIP_SET {
    GAMEDATA::SHIP_TYPE_FILE type;
    GAMEDATA::SHIP_HULL_FILE hull;
    GAMEDATA::SHIP_BOX_FILE boxes;
    GAMEDATA::SHIP_SECTIONS_FILE sections;
    GAMEDATA::SHIP_WAKE_FILE wake;
};

class FIXTURE {
public:
    FIXTURE() { Current() = &tree; }
    ~FIXTURE() { Current() = nullptr; }
    FIXTURE(const FIXTURE&) = delete;
    FIXTURE& operator=(const FIXTURE&) = delete;

    static SHIP_SET Plain() { return SHIP_SET{}; }

    // Writes the set's files; the type record's bytes.
    std::string Put(const std::string& name, SHIP_SET set, int base) {
        tree.texts[base] = name;
        tree.texts[base + 1] = "AIUNITS/" + name + ".hul";
        tree.texts[base + 2] = "AIUNITS/" + name + ".box";
        tree.texts[base + 3] = "AIUNITS/" + name + ".sec";
        tree.texts[base + 4] = "AIUNITS/" + name + ".wak";
        set.type.nameText = base, set.type.hullText = base + 1, set.type.boxText = base + 2,
        set.type.sectionsText = base + 3;
        set.hull.wakeText = base + 4;
        tree.files[tree.texts[base + 1]] = GAMEDATA::WriteShipHull(set.hull);
        tree.files[tree.texts[base + 2]] = GAMEDATA::WriteShipBoxes(set.boxes);
        tree.files[tree.texts[base + 3]] = GAMEDATA::WriteShipSections(set.sections);
        tree.files[tree.texts[base + 4]] = GAMEDATA::WriteShipWake(set.wake);
        return GAMEDATA::WriteShipType(set.type);
    }
    // Puts the set and adds its type; false when refused.
    bool Add(const std::string& name, const SHIP_SET& set, int base) {
        const std::string record = Put(name, set, base);
        records[name] = record;
        return types.Add(reinterpret_cast<const std::uint8_t*>(records[name].data()), record.size(),
                         name.c_str());
    }

    TREE tree;
    std::map<std::string, std::string> records;
    AI::SHIP_TYPES types{&Text, &File};
};

}  // namespace SHIP_TEST
