/*
 * Loads the ship types and builds ships from them. Load hands each matching file to Add, which
 * reads the record, follows its text numbers to the hull, box and sections files, and keeps the
 * type only if all of them read. Create finds a type by the requested name, settles the country,
 * for a group picks a harbour and a way out over water, and returns ships the caller owns. Types
 * stay at one address until the next Load, so pointers from the Find functions hold until then.
 */
#include "units/ships/ship_types.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ai/framework/unit_factory.h"
#include "base/small_utilities.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "units/tanks/tank_type_record.h"
#include "units/unit_type_files.h"

namespace AI {

namespace SHIP_TYPES_LOCAL {

const char* GameTextLookup(int id) {
    return GAME::GameText(id);
}

// The archives name their files with backslashes.
const std::uint8_t* ArchiveLookup(const char* path, std::size_t* size) {
    std::string name(path);
    std::replace(name.begin(), name.end(), '/', '\\');
    const GAME::RFILE_SYSTEM::FILE_ENTRY* file = GAME::RFILE_SYSTEM::FindFile(name.c_str());
    // The size is written only on success, so a caller must set its own value beforehand, as
    // Resolve does with 0.
    if (file == nullptr || file->data == nullptr || file->size < 0)
        return nullptr;
    *size = static_cast<std::size_t>(file->size);
    return file->data;
}

// The type's own copy of a file's bytes (null, 0: none); the readers
// check the copy's size against what their records need.
const std::uint8_t* Keep(std::vector<std::uint8_t>& copy, const std::uint8_t* data, std::size_t size) {
    if (data == nullptr)
        size = 0;
    // The returned pointer lasts until the copy changes. Each type is held by a unique_ptr, so
    // growth of the type list does not move these bytes.
    copy.assign(data, data + size);
    return copy.data();
}

// 15 degrees in radians; see the search in Create.
constexpr float kHarbourExitTurn = 0.2617994f;
constexpr int kHarbourExitTries = 25;

bool IsWater(int surface) {
    return surface == 1 || surface == 6;
}

}  // namespace SHIP_TYPES_LOCAL

using namespace SHIP_TYPES_LOCAL;

// Accepts only relative paths that never step upward: a leading separator, a colon or a ".." part
// refuses. Null and empty refuse as well, so callers may pass a failed text lookup straight in.
bool InsideDataTree(const char* path) {
    if (path == nullptr || path[0] == '\0' || path[0] == '/' || path[0] == '\\' ||
        std::strchr(path, ':') != nullptr)
        return false;
    const std::string p(path);
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = p.size();
        // The whole part between separators is compared, so "ships/../x" is refused while
        // "ships/a..b" passes.
        if (p.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

SHIP_TYPES::SHIP_TYPES(SHIP_TEXT_LOOKUP texts, SHIP_FILE_LOOKUP files)
    : texts_(texts != nullptr ? texts : &GameTextLookup), files_(files != nullptr ? files : &ArchiveLookup) {}

int SHIP_TYPES::Load(const char* folder) {
    // Ends the earlier types, and with them every SHIPINFO pointer handed out before. Refused
    // files are skipped, so the count returned covers only the types that read completely.
    types_.clear();
    ForEachUnitTypeFile(folder, "*.spd",
                        [this](const std::string&, const std::uint8_t* data, std::size_t size,
                               const char* path) { Add(data, size, path); });
    return Count();
}

bool SHIP_TYPES::Resolve(int text, const char* what, const char* typeName, const std::uint8_t** data,
                         std::size_t* size) {
    // The path is checked before the file lookup sees it, and a missing text counts as a refused
    // path.
    const char* path = texts_(text);
    if (!InsideDataTree(path)) {
        DebugLogPrintf(GetDebugLog(), "Ship type \"%s\" refused: its %s file \"%s\" lies outside the data\n",
                       typeName, what, path != nullptr ? path : "");
        return false;
    }
    *size = 0;
    *data = files_(path, size);
    if (*data == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Ship type \"%s\" refused: no %s file \"%s\"\n", typeName, what, path);
        return false;
    }
    return true;
}

bool SHIP_TYPES::Add(const std::uint8_t* data, std::size_t size, const char* fileName) {
    // The type is built apart and joins the list only at the end, so a refusal at any step leaves
    // the list as it was.
    auto type = std::make_unique<SHIPINFO>();
    std::string error;
    // The record comes first because it holds the text numbers of the name and the other files.
    // Readers get the type's own copy, so the caller's bytes need not outlast the call.
    if (!type->record.Read(Keep(type->recordFile, data, size), size, &error)) {
        DebugLogPrintf(GetDebugLog(), "Ship type file \"%s\" refused: %s\n", fileName, error.c_str());
        return false;
    }
    const char* name = texts_(type->record.NameText());
    type->name = name != nullptr ? name : "";
    if (type->name.empty()) {
        DebugLogPrintf(GetDebugLog(), "Ship type file \"%s\" refused: no name\n", fileName);
        return false;
    }
    // Points into type->name, which must not change while n is in use.
    const char* n = type->name.c_str();
    const std::uint8_t* bytes = nullptr;
    std::size_t bytesSize = 0;
    // Captures error by reference, so it logs the message of the reader that has just failed.
    const auto refused = [&](const char* what) {
        DebugLogPrintf(GetDebugLog(), "Ship type \"%s\" refused: %s: %s\n", n, what, error.c_str());
        return false;
    };
    if (!Resolve(type->record.HullText(), "hull", n, &bytes, &bytesSize))
        return false;
    if (!type->hull.Read(Keep(type->hullFile, bytes, bytesSize), bytesSize, &error))
        return refused("hull");
    if (!Resolve(type->record.BoxText(), "box", n, &bytes, &bytesSize))
        return false;
    if (!type->box.Read(Keep(type->boxFile, bytes, bytesSize), bytesSize, &error))
        return refused("boxes");
    if (!Resolve(type->record.SectionsText(), "sections", n, &bytes, &bytesSize))
        return false;
    if (!type->sections.Read(Keep(type->sectionsFile, bytes, bytesSize), bytesSize, &error))
        return refused("sections");
    // The wake is optional: without its file the ship draws none.
    const char* wakePath = texts_(type->hull.WakeText());
    // A missing or refused wake path leaves the wake unset without a log line, and the type is
    // still added.
    if (InsideDataTree(wakePath)) {
        std::size_t wakeSize = 0;
        if (const std::uint8_t* wake = files_(wakePath, &wakeSize); wake != nullptr) {
            type->wake = Keep(type->wakeFile, wake, wakeSize);
            type->wakeBytes = wakeSize;
        }
    }
    types_.push_back(std::move(type));
    return true;
}

SHIPINFO* SHIP_TYPES::Find(const std::string& name) {
    // Case does not matter, and of two types with the same name the one loaded first is found.
    for (const auto& type : types_)
        if (strcasecmp(type->name.c_str(), name.c_str()) == 0)
            return type.get();
    return nullptr;
}

SHIPINFO* SHIP_TYPES::FindByNetCode(int code) {
    for (const auto& type : types_)
        if ((type->record.NetTypeCode() & 0xFF) == code)
            return type.get();
    return nullptr;
}

SHIPINFO* SHIP_TYPES::FindRequested(const std::string& name) {
    // The full name is tried first, then a dash with exactly two characters after it is cut off
    // and the search repeats. "Name-AB" falls back to "Name", while "Name-205" is not shortened.
    // Each round shortens the name, so the loop ends.
    std::string n = name;
    for (;;) {
        if (SHIPINFO* type = Find(n))
            return type;
        const std::size_t dash = n.rfind('-');
        if (dash == std::string::npos || dash + 3 != n.size())
            return nullptr;
        n.resize(dash);
    }
}

void SHIP_TYPES::SetSpeedFactor(float value, const char* pattern) {
    for (const auto& type : types_)
        if (pattern == nullptr || WildcardMatch(pattern, type->name.c_str()))
            type->speedFactor = value;
}

std::vector<std::unique_ptr<SHIP>> SHIP_TYPES::Create(const std::string& name, const VECTOR3& position,
                                                      const VECTOR3& direction, int count,
                                                      SHIP_HARBOURS* harbours) {
    std::vector<std::unique_ptr<SHIP>> ships;
    // An unknown type, a negative count, a country out of range or no fitting harbour each give an
    // empty list, before any ship is built.
    SHIPINFO* type = FindRequested(name);
    if (type == nullptr || count < 0)
        return ships;
    // Takes the name as requested, not the type's own, because the lookup may have cut a suffix
    // off.
    const int country = TankCountry(name.c_str(), type->record.Country());
    if (country < 0 || country >= SHIP::kCountries)
        return ships;
    VECTOR3 start = position, heading = direction;
    // A count of 0 means one ship at the given position, with no harbour involved. A positive
    // count is a group, clamped, and starts from a harbour if there are any.
    const int n = count == 0 ? 1 : ClampGroupCount(count);
    if (count > 0 && harbours != nullptr && harbours->Any()) {
        const SHIP_TYPE_RECORD& r = type->record;
        SHIP_HARBOURS::HARBOUR harbour;
        // Supply follows only once a harbour is found, with the same clamped number of ships, so a
        // refused request draws on none.
        if (!harbours->Nearest(country, n, r.Cost(), r.Resource(0), r.Resource(1), position, &harbour))
            return ships;
        harbours->Supply(harbour, n, r.Cost(), r.Resource(0), r.Resource(1));
        float ux = position.x - harbour.position.x, uy = position.y - harbour.position.y;
        float length = std::sqrt(ux * ux + uy * uy);
        // A position almost on the harbour gives no usable direction and could divide by zero.
        // Pushing y by 10 settles it: (0.3, 0.2) becomes (0.3, 10.2).
        if (length < 1.0f)
            uy += 10.0f, length = std::sqrt(ux * ux + uy * uy);
        ux /= length, uy /= length;
        const float px = ux * (harbour.size + 400.0f), py = uy * (harbour.size + 400.0f);
        // The fallback when no try below meets water: the harbour's own position, heading toward
        // the requested place.
        start = harbour.position, heading = VECTOR3{ux, uy, 0.0f};
        // One random bit chooses between two starting angles, so groups from one harbour do not
        // all try the same exits.
        float a = (GAME::TABLE_RANDOM::Next() & (1u << 18)) != 0 ? 0.17408f : 0.0f;
        for (int j = 0; j < kHarbourExitTries; ++j) {
            const float c = std::cos(a), s = std::sin(a);
            // Turns the exit offset by a around the harbour and keeps its length, so all tries lie
            // on one circle.
            const float ox = c * px + s * py, oy = c * py - s * px;
            if (IsWater(harbours->SurfaceType(harbour.position.x + ox, harbour.position.y + oy))) {
                const float ol = std::sqrt(ox * ox + oy * oy);
                start = VECTOR3{harbour.position.x + ox, harbour.position.y + oy, 0.0f};
                heading = VECTOR3{ox / ol, oy / ol, 0.0f};
                break;
            }
            // Swings to the other side by a wider angle each time. From 0 the tries go 15, -30,
            // 45, -60 degrees and so on to -360, which covers the circle in steps of 15 degrees
            // while preferring directions near the requested one.
            a = (j % 2 == 0 ? kHarbourExitTurn : -kHarbourExitTurn) - a;
        }
    }
    // A group sails in column: each ship two lengths behind the one ahead.
    const float spacing = type->sections.Length() * 2.0f;
    for (int i = 0; i < n; ++i) {
        // With a length of 100 the third ship lies 400 behind the first. That holds for a heading
        // of length 1; without a harbour the caller's direction is used unscaled.
        const VECTOR3 at{start.x - heading.x * spacing * static_cast<float>(i),
                         start.y - heading.y * spacing * static_cast<float>(i), 0.0f};
        auto ship = std::make_unique<SHIP>(*type, at, heading);
        ship->MoveToFreePlace();  // clear of the units and objects already there
        ship->side = country;
        ++type->built;
        ships.push_back(std::move(ship));
    }
    return ships;
}

std::string SHIP_TYPES::ObjectRow(const SHIPINFO& type) const {
    char row[160];
    // snprintf cuts a row longer than the buffer, so a very long name would lose the country and
    // the line end.
    std::snprintf(row, sizeof row, "%3i %5i %i %s %i\n", type.record.NetTypeCode() & 0xFF, type.record.Cost(),
                  type.TableKind(), type.name.c_str(), type.record.Country());
    return row;
}

std::string SHIP_TYPES::CostRow(const SHIPINFO& type) const {
    char row[160];
    // The same values as ObjectRow with the table kind ahead of the cost, so the two rows are not
    // interchangeable for a reader.
    std::snprintf(row, sizeof row, "%3i %i %5i %s %i\n", type.record.NetTypeCode() & 0xFF, type.TableKind(),
                  type.record.Cost(), type.name.c_str(), type.record.Country());
    return row;
}

}  // namespace AI
