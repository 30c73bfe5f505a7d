/*
 * Turns five kinds of ship text source into their binary records. PrepareShipSource picks the kind
 * by the name's ending, builds a table tying keys to the fields of a local struct, and lets
 * ReadShipKeyed fill it line by line. The matching Write function then appends the fields in file
 * order through SHIP_BYTES_OUT. Hull sources also open gun groups, which switch the key table to
 * the newest group and add mounts to it. The tables hold bare pointers, so the struct and the key
 * names they point at must stay in place while lines are read.
 */
#include "gamedata/ship_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "gamedata/record_fields.h"

namespace GAMEDATA {

namespace SHIP_FILES_LOCAL {

// Grows a record by appending little-endian fields, so the order of calls is the file layout. A
// field left out or added shifts whatever follows it, up to the next PadTo.
class SHIP_BYTES_OUT {
public:
    void Int(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void Float(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Zeros(std::size_t n) { out_.append(n, '\0'); }
    // Overwrites four bytes already written and does not grow the buffer; at + 4 must not pass the
    // size.
    void FloatAt(std::size_t at, float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i)
            out_[at + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    // Pads with zeros to size bytes from mark.
    void PadTo(std::size_t mark, std::size_t size) {
        if (out_.size() < mark + size)
            Zeros(mark + size - out_.size());
    }
    // Appends 28 bytes: two integers, then five floats, with sizeA 20 bytes in.
    void Round(const SHIP_ROUND_FILE& r) {
        Int(r.shooterType), Int(r.flags);
        Float(r.charge), Float(r.muzzleSpeed), Float(r.fuseDistance), Float(r.sizeA), Float(r.sizeB);
    }
    std::size_t Size() const { return out_.size(); }
    std::string& Out() { return out_; }

private:
    std::string out_;
};

// Appends one group: a fixed part laid out by kind, then its mounts. Offsets count from the
// group's own start, as groups of varying length stand one behind another in the same buffer.
void WriteShipGroup(SHIP_BYTES_OUT& b, const SHIP_GUN_GROUP_FILE& g) {
    const std::size_t start = b.Size();
    // A countWritten of 0 or more replaces the real number in the count field, while the loop
    // below still writes all the mounts. No source key sets it.
    const std::int32_t count =
        g.countWritten >= 0 ? g.countWritten : static_cast<std::int32_t>(g.mounts.size());
    // Zeros fill the first 44 bytes. PadTo does nothing once the group is that long, so it cannot
    // cut or move fields that ran past the mark.
    b.PadTo(start, 44);
    b.Float(g.heightTerm), b.Float(g.range);
    b.PadTo(start, 76);
    b.Round(g.round);  // 76..104
    // The elevation value the cannon gunner tests shares offset 96 with the
    // round record's sizeA.
    if (g.elevation != 0.0f)
        b.FloatAt(start + 96, g.elevation);
    // The kinds part here. A gun group has the tracer round and ends its fixed part at 184; a
    // cannon group has no tracer, so its texts begin at 104 already.
    if (!g.cannon) {
        b.Round(g.tracer);  // 104..132
        b.PadTo(start, 136);
        b.Int(g.flashModelText), b.Int(g.flashPatternText), b.Int(g.barrelPatternText),
            b.Int(g.turretPatternText);
        b.PadTo(start, 156);
        // Sound, interval and count take 156, 160 and 164; the gap to 180 is zero.
        b.Int(g.soundParameter), b.Int(g.tracerInterval), b.Int(count);
        b.PadTo(start, 180);
        b.Float(g.twinSpacing);
    } else {
        b.Int(g.flashModelText), b.Int(g.flashPatternText), b.Int(g.barrelPatternText),
            b.Int(g.turretPatternText);
        // The count is at 128 here, against 164 in a gun group.
        b.Int(g.soundParameter), b.Int(g.barrels), b.Int(count);
        b.PadTo(start, 144);
        for (float o : g.barrelOffsets) b.Float(o);
    }
    // A mount takes 32 bytes, so a gun group with two mounts is 184 + 64 = 248 bytes long.
    for (const SHIP_MOUNT_FILE& m : g.mounts) {
        b.Float(m.position[0]), b.Float(m.position[1]), b.Float(m.position[2]);
        b.Float(m.yaw), b.Float(m.pitch), b.Float(m.limitA), b.Float(m.limitB), b.Int(m.number);
    }
}

bool ShipEndsWith(const std::string& s, const char* end) {
    const std::size_t n = std::strlen(end);
    // The length is tested first, because s.size() - n would wrap round for a string shorter than
    // the ending.
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// One keyed field: count numbers into floats, int32 or uint32.
struct SHIP_FIELD {
    // Compared by text and not owned. A null key matches no line; ShipRoundFields leaves it null
    // until its names are in place.
    const char* key;
    // One of the three pointers is set, and it decides how the numbers are checked and stored. It
    // must have room for count values.
    float* f = nullptr;
    std::int32_t* i = nullptr;
    std::uint32_t* u = nullptr;
    int count = 1;
};
SHIP_FIELD ShipF(const char* key, float* v, int n = 1) {
    return SHIP_FIELD{key, v, nullptr, nullptr, n};
}
SHIP_FIELD ShipI(const char* key, std::int32_t* v, int n = 1) {
    return SHIP_FIELD{key, nullptr, v, nullptr, n};
}
SHIP_FIELD ShipU(const char* key, std::uint32_t* v) {
    return SHIP_FIELD{key, nullptr, nullptr, v, 1};
}

// Reads exactly field.count numbers and refuses a line with fewer or more. Numbers before a bad
// one are already stored by then.
bool ReadShipField(const SHIP_FIELD& field, std::istringstream& in) {
    for (int k = 0; k < field.count; ++k) {
        double v = 0;
        if (!(in >> v))
            return false;
        if (field.f != nullptr) {
            if (!FitsIn<float>(v))
                return false;
            field.f[k] = static_cast<float>(v);
        } else if (field.i != nullptr) {
            // Whole numbers only: 3.0 is taken as 3, and 3.5 is refused and not cut.
            if (!FitsIn<std::int32_t>(v) || v != std::floor(v))
                return false;
            field.i[k] = static_cast<std::int32_t>(v);
        } else {
            // The lower bound of the range is 0, so negative numbers fail here too.
            if (!FitsIn<std::uint32_t>(v) || v != std::floor(v))
                return false;
            field.u[k] = static_cast<std::uint32_t>(v);
        }
    }
    std::string rest;
    return !(in >> rest);
}

// Returns false in each case, so that a caller can set the message and leave in one statement.
bool ShipSourceFail(std::string* error, int line, const std::string& what) {
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// Adds seven prefixed names, such as "roundSizeA" for the prefix "round", and returns seven fields
// in the same order with null keys. The keys wait because names may still grow, and growing could
// move the strings they would point into.
std::vector<SHIP_FIELD> ShipRoundFields(const char* prefix, SHIP_ROUND_FILE& r,
                                        std::vector<std::string>& names) {
    const char* keys[] = {"ShooterType", "Flags", "Charge", "MuzzleSpeed", "Fuse", "SizeA", "SizeB"};
    for (const char* k : keys) names.push_back(std::string(prefix) + k);
    std::vector<SHIP_FIELD> f;
    f.push_back(ShipI(nullptr, &r.shooterType)), f.push_back(ShipI(nullptr, &r.flags));
    f.push_back(ShipF(nullptr, &r.charge)), f.push_back(ShipF(nullptr, &r.muzzleSpeed));
    f.push_back(ShipF(nullptr, &r.fuseDistance)), f.push_back(ShipF(nullptr, &r.sizeA)),
        f.push_back(ShipF(nullptr, &r.sizeB));
    return f;
}

// Builds the key table of one group, pointing into g and into names. Both kinds of group take the
// same keys; WriteShipGroup decides which values reach the file.
std::vector<SHIP_FIELD> ShipGroupFields(SHIP_GUN_GROUP_FILE& g, std::vector<std::string>& names) {
    std::vector<SHIP_FIELD> f = {ShipF("heightTerm", &g.heightTerm),
                                 ShipF("range", &g.range),
                                 ShipF("elevation", &g.elevation),
                                 ShipI("flashModel", &g.flashModelText),
                                 ShipI("flashPattern", &g.flashPatternText),
                                 ShipI("barrelPattern", &g.barrelPatternText),
                                 ShipI("turretPattern", &g.turretPatternText),
                                 ShipI("sound", &g.soundParameter),
                                 ShipI("tracerInterval", &g.tracerInterval),
                                 ShipI("barrels", &g.barrels),
                                 ShipF("barrelOffsets", g.barrelOffsets, 4),
                                 ShipF("twinSpacing", &g.twinSpacing)};
    std::vector<SHIP_FIELD> round = ShipRoundFields("round", g.round, names);
    std::vector<SHIP_FIELD> tracer = ShipRoundFields("tracer", g.tracer, names);
    // Both sets of names are in now, so the pointers can be taken. Counted from the end, the last
    // 14 names are the seven of the round and then the seven of the tracer.
    for (std::size_t k = 0; k < round.size(); ++k) round[k].key = names[names.size() - 14 + k].c_str();
    for (std::size_t k = 0; k < tracer.size(); ++k) tracer[k].key = names[names.size() - 7 + k].c_str();
    f.insert(f.end(), round.begin(), round.end());
    f.insert(f.end(), tracer.begin(), tracer.end());
    return f;
}

// Reads the lines into the head's fields; hull groups open with [gun] and [cannon].
bool ReadShipKeyed(const std::string& text, std::vector<SHIP_FIELD> head, SHIP_HULL_FILE* hull,
                   std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<SHIP_FIELD> group;
    std::vector<std::string> names;
    // A group adds 14 names after a clear, so the vector does not outgrow this room.
    names.reserve(64);
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key))
            continue;
        // Where hull is null these words get no special treatment and are looked up as plain keys.
        if (hull != nullptr && (key == "[gun]" || key == "[cannon]")) {
            // Guns and cannons count together towards the 16.
            if (hull->groups.size() >= 16)
                return ShipSourceFail(error, number, "too many groups");
            // Growing the vector may move the earlier groups and leave the old table's pointers
            // stale. That table is replaced below before another line is looked up.
            hull->groups.emplace_back();
            hull->groups.back().cannon = key == "[cannon]";
            // Cleared before the new table is built; the old keys pointed into these strings and
            // must not be used from here on.
            names.clear();
            group = ShipGroupFields(hull->groups.back(), names);
            continue;
        }
        // Adds to the newest group. This grows that group's own mount list and does not move the
        // group, so the key table stays valid.
        if (hull != nullptr && key == "mount") {
            if (hull->groups.empty())
                return ShipSourceFail(error, number, "a mount outside a group");
            SHIP_MOUNT_FILE m;
            double v[8];
            std::string rest;
            bool ok = true;
            // Once ok is false nothing more is read, and the test below then stops before it looks
            // at v[7], which may not have been set.
            for (double& x : v) ok = ok && static_cast<bool>(in >> x) && FitsIn<float>(x);
            // The number is kept as a double until here, so a large whole number reaches the int32
            // without the rounding a float would bring.
            if (!ok || (in >> rest) || v[7] != std::floor(v[7]) || !FitsIn<std::int32_t>(v[7]))
                return ShipSourceFail(error, number, "a mount needs x y z yaw pitch limitA limitB number");
            for (int k = 0; k < 3; ++k) m.position[k] = static_cast<float>(v[k]);
            m.yaw = static_cast<float>(v[3]), m.pitch = static_cast<float>(v[4]);
            m.limitA = static_cast<float>(v[5]), m.limitB = static_cast<float>(v[6]);
            m.number = static_cast<std::int32_t>(v[7]);
            hull->groups.back().mounts.push_back(m);
            continue;
        }
        // Handled ahead of the key table, so it works before and after a group opens. Several
        // lines add up to one run of bytes.
        if (hull != nullptr && key == "airfield") {
            double v = 0;
            while (in >> v) {
                if (!(v >= 0 && v <= 255 && v == std::floor(v)))
                    return ShipSourceFail(error, number, "airfield bytes are 0 to 255");
                hull->airfield.push_back(static_cast<std::uint8_t>(v));
            }
            continue;
        }
        // Once a group is open the head's keys are no longer known: "maxSpeed" after "[gun]" fails
        // as an unknown key. Head lines must therefore stand before the first group.
        const std::vector<SHIP_FIELD>& table = group.empty() ? head : group;
        bool found = false;
        for (const SHIP_FIELD& field : table)
            if (field.key != nullptr && key == field.key) {
                found = true;
                if (!ReadShipField(field, in))
                    return ShipSourceFail(error, number, "a malformed value of \"" + key + "\"");
            }
        if (!found)
            return ShipSourceFail(error, number, "unknown key \"" + key + "\"");
    }
    return true;
}

}  // namespace SHIP_FILES_LOCAL

using namespace SHIP_FILES_LOCAL;

// Fourteen fields of four bytes, 56 in all. The text source's order does not matter; this order
// does.
std::string WriteShipType(const SHIP_TYPE_FILE& t) {
    SHIP_BYTES_OUT b;
    b.Int(t.nameText), b.Int(t.netTypeCode), b.Int(t.hullText), b.Int(t.boxText), b.Int(t.sectionsText);
    b.U32(t.radarFactor), b.Float(t.armour), b.Int(t.country), b.Int(t.cost);
    b.Int(t.resources[0]), b.Int(t.resources[1]);
    b.Int(t.capacity[0]), b.Int(t.capacity[1]), b.Int(t.capacity[2]);
    return b.Out();
}

// Head of 60 bytes, gun groups, cannon groups, then the airfield bytes. The groups go to a buffer
// of their own first, because the head holds their counts and offsets.
std::string WriteShipHull(const SHIP_HULL_FILE& h) {
    SHIP_BYTES_OUT groups;
    std::int32_t guns = 0, cannons = 0;
    // Two passes put guns before cannons however the source mixes them; within a kind the source
    // order is kept.
    for (const SHIP_GUN_GROUP_FILE& g : h.groups)
        if (!g.cannon)
            WriteShipGroup(groups, g), ++guns;
    // Counted from the end of the head, not from the start of the file. After a single gun group
    // with two mounts it is 248, which is byte 308 of the file.
    const auto cannonStart = static_cast<std::int32_t>(groups.Size());
    for (const SHIP_GUN_GROUP_FILE& g : h.groups)
        if (g.cannon)
            WriteShipGroup(groups, g), ++cannons;
    // Also counted from the end of the head; 0 when there are no airfield bytes.
    const std::int32_t airfieldStart = h.airfield.empty() ? 0 : static_cast<std::int32_t>(groups.Size());
    SHIP_BYTES_OUT b;
    b.Int(h.modelText), b.Int(h.shadowText), b.Int(h.collisionText), b.Int(0);
    b.Int(guns), b.Int(cannons), b.Int(cannonStart), b.Int(airfieldStart), b.Int(h.wakeText);
    b.Float(h.maxSpeed), b.Float(h.asternSpeed), b.Float(h.maxTurnRate), b.Float(h.turnAcceleration);
    b.Float(h.acceleration), b.Float(h.turnRateFactor);
    // Must follow the last head field directly, as the offsets above rely on it.
    b.Out() += groups.Out();
    b.Out().append(reinterpret_cast<const char*>(h.airfield.data()), h.airfield.size());
    return b.Out();
}

// Six single values, then the limits in array order.
std::string WriteShipBoxes(const SHIP_BOX_FILE& x) {
    SHIP_BYTES_OUT b;
    b.Int(x.scaleChance), b.Float(x.scaleLow), b.Float(x.scaleHigh);
    b.Int(x.strength), b.Int(x.threshold), b.Int(x.repairPerTick);
    for (std::int32_t l : x.limits) b.Int(l);
    return b.Out();
}

// Three integers, fourteen floats and two integers: 76 bytes.
std::string WriteShipSections(const SHIP_SECTIONS_FILE& s) {
    SHIP_BYTES_OUT b;
    b.Int(s.slices), b.Int(s.layers), b.Int(s.watertightLayers);
    // The braces list the floats in file order. They must all be of type float, or the loop's list
    // has no single type and does not compile.
    for (float v : {s.length, s.height, s.topHalfWidth, s.keelHalfWidth, s.mass, s.draught, s.capsizeLimit,
                    s.weakRadius, s.weakTrigger, s.linkStrength, s.breakStrength, s.minHitPower,
                    s.holeDivisor, s.pumpRate})
        b.Float(v);
    b.Int(s.smallHoleRepairMs), b.Int(s.largeHoleCloseMs);
    return b.Out();
}

std::string WriteShipWake(const SHIP_WAKE_FILE& w) {
    SHIP_BYTES_OUT b;
    // The zero fills the second place; without it life would move from offset 8 to 4.
    b.Float(w.width), b.Int(0), b.Int(w.life), b.Int(w.fade);
    b.Float(w.sternOffset), b.Float(w.spread), b.Float(w.referenceSpeed);
    return b.Out();
}

// The endings must match the branches of PrepareShipSource: a name accepted here without a branch
// there ends in its "not a ship file source" error. Case counts.
bool IsShipSource(const std::string& name) {
    return ShipEndsWith(name, ".spd.txt") || ShipEndsWith(name, ".hul.txt") ||
           ShipEndsWith(name, ".box.txt") || ShipEndsWith(name, ".sec.txt") || ShipEndsWith(name, ".wak.txt");
}

// Drops the last four characters for the stored name, "a.hul.txt" giving "a.hul". That is set
// before anything is checked, so it changes on failure too, while *stored changes on success
// alone. Keys missing from the source leave the struct's own defaults.
bool PrepareShipSource(const std::string& name, const std::string& text, std::string* storedName,
                       std::string* stored, std::string* error) {
    *storedName = name.substr(0, name.size() - 4);
    if (ShipEndsWith(name, ".spd.txt")) {
        SHIP_TYPE_FILE t;
        if (!ReadShipKeyed(text,
                           {ShipI("name", &t.nameText), ShipI("code", &t.netTypeCode),
                            ShipI("hull", &t.hullText), ShipI("boxes", &t.boxText),
                            ShipI("sections", &t.sectionsText), ShipU("radar", &t.radarFactor),
                            ShipF("armour", &t.armour), ShipI("country", &t.country), ShipI("cost", &t.cost),
                            ShipI("resources", t.resources, 2), ShipI("capacity", t.capacity, 3)},
                           nullptr, error))
            return false;
        *stored = WriteShipType(t);
    } else if (ShipEndsWith(name, ".hul.txt")) {
        SHIP_HULL_FILE h;
        // The table points into h, and h is also passed as the hull so that groups, mounts and
        // airfield bytes have somewhere to go.
        if (!ReadShipKeyed(
                text,
                {ShipI("model", &h.modelText), ShipI("shadow", &h.shadowText),
                 ShipI("collision", &h.collisionText), ShipI("wake", &h.wakeText),
                 ShipF("maxSpeed", &h.maxSpeed), ShipF("asternSpeed", &h.asternSpeed),
                 ShipF("maxTurnRate", &h.maxTurnRate), ShipF("turnAcceleration", &h.turnAcceleration),
                 ShipF("acceleration", &h.acceleration), ShipF("turnRateFactor", &h.turnRateFactor)},
                &h, error))
            return false;
        *stored = WriteShipHull(h);
    } else if (ShipEndsWith(name, ".box.txt")) {
        SHIP_BOX_FILE x;
        if (!ReadShipKeyed(text,
                           {ShipI("scaleChance", &x.scaleChance), ShipF("scaleLow", &x.scaleLow),
                            ShipF("scaleHigh", &x.scaleHigh), ShipI("strength", &x.strength),
                            ShipI("threshold", &x.threshold), ShipI("repair", &x.repairPerTick),
                            ShipI("limits", x.limits, 5)},
                           nullptr, error))
            return false;
        *stored = WriteShipBoxes(x);
    } else if (ShipEndsWith(name, ".sec.txt")) {
        SHIP_SECTIONS_FILE s;
        if (!ReadShipKeyed(text,
                           {ShipI("slices", &s.slices), ShipI("layers", &s.layers),
                            ShipI("watertight", &s.watertightLayers), ShipF("length", &s.length),
                            ShipF("height", &s.height), ShipF("topHalfWidth", &s.topHalfWidth),
                            ShipF("keelHalfWidth", &s.keelHalfWidth), ShipF("mass", &s.mass),
                            ShipF("draught", &s.draught), ShipF("capsizeLimit", &s.capsizeLimit),
                            ShipF("weakRadius", &s.weakRadius), ShipF("weakTrigger", &s.weakTrigger),
                            ShipF("linkStrength", &s.linkStrength), ShipF("breakStrength", &s.breakStrength),
                            ShipF("minHitPower", &s.minHitPower), ShipF("holeDivisor", &s.holeDivisor),
                            ShipF("pumpRate", &s.pumpRate), ShipI("smallHoleRepair", &s.smallHoleRepairMs),
                            ShipI("largeHoleClose", &s.largeHoleCloseMs)},
                           nullptr, error))
            return false;
        *stored = WriteShipSections(s);
    } else if (ShipEndsWith(name, ".wak.txt")) {
        SHIP_WAKE_FILE w;
        // One "wake" line carries all six values: width, life, fade, stern offset, spread and
        // reference speed. Without that line all six are written as zero.
        float v[6] = {};
        if (!ReadShipKeyed(text, {ShipF("wake", v, 6)}, nullptr, error))
            return false;
        // Tested before the casts below, since turning a float beyond the int32 range into an
        // integer is undefined. 1e9 is well inside that range.
        if (!(v[1] >= 0.0f && v[1] < 1e9f && v[2] >= 0.0f && v[2] < 1e9f)) {
            *error = "wake life and fade must be 0 to 1e9 ms";
            return false;
        }
        // Life and fade lose any fraction here: 1500.5 becomes 1500.
        w.width = v[0], w.life = static_cast<std::int32_t>(v[1]), w.fade = static_cast<std::int32_t>(v[2]);
        w.sternOffset = v[3], w.spread = v[4], w.referenceSpeed = v[5];
        *stored = WriteShipWake(w);
    } else {
        *error = "not a ship file source";
        return false;
    }
    return true;
}

}  // namespace GAMEDATA
