/*
 * Answers questions about the loaded world through the installed WORLD_QUERIES service, with fixed
 * fallbacks when no world is loaded. It also keeps program-wide stores in function-local statics:
 * scene objects due to expire, the arena log, the object types and the writer's trace.
 * SERVER_FILE_WRITER fills the type table and its statistics while it writes its rows, and
 * FindObjectType reads the table afterwards. ResetWorldQueries empties these stores.
 */
#include "world/world_queries.h"

#include <cstdarg>
#include <cstdio>
#include <list>
#include <unordered_map>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "base/text_format.h"
#include "core/runtime/settings.h"
#include "defs/game_definitions.h"
#include "platform/storage/whole_files.h"
#include "prefs/game_config.h"
#include "prefs/game_data.h"

namespace {

WORLD_QUERIES& Queries() {
    return GAME::Use<WORLD_QUERIES>();
}

bool WorldLoaded() {
    return Queries().WorldLoaded();
}

float NotBelowZero(float height) {
    return height < 0.0f ? 0.0f : height;
}

struct TIMED_SCENE_OBJECT {
    OBJECT* object;
    std::uint32_t expiry;
};

std::list<TIMED_SCENE_OBJECT>& TimedObjects() {
    static std::list<TIMED_SCENE_OBJECT> list;
    return list;
}

void ReleaseObject(OBJECT* object) {
    Queries().ReleaseSceneObject(object);
}

struct ARENA_LOG {
    std::string path;  // empty while the log is not open
    // Set by the first attempt to open the file, so that LogArenaEnter does not try again after a
    // failure.
    bool tried = false;
    std::string leavingName;  // the arena's name kept for the leave line
};

ARENA_LOG& ArenaLog() {
    static ARENA_LOG log;
    return log;
}

bool GameName(std::string& name) {
    return GAME::Use<GAME_DEFINITIONS>().GameName(name);
}

// kept names the arena when no definition does.
void WriteArenaLine(const char* word, bool sync, const std::string& kept = {}) {
    std::string name;
    // The assignment runs only when no definition supplies a name. If kept is empty too, the line
    // ends in a plain Arena without quotes.
    const bool named = GameName(name) || !(name = kept).empty();
    std::string line = std::string("      ") + FormatClock(LocalTimeMinutes()).c_str() + " " + word;
    line += named ? " \"" + name + "\"\n" : std::string(" Arena\n");
    platform::AppendToFile(ArenaLog().path, line.data(), line.size(), sync);
}

// Appends the text to out when there is one.
void Put(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Put(std::string* out, const char* format, ...) {
    if (out == nullptr)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have. Text beyond the buffer is therefore
    // cut to 1023 characters, and a negative result, an error, appends nothing.
    if (length > 0)
        out->append(text, static_cast<std::size_t>(length) < sizeof text ? static_cast<std::size_t>(length)
                                                                         : sizeof text - 1);
}

std::unordered_map<std::int32_t, GAME_OBJECT_INFO>& ObjectTypes() {
    static std::unordered_map<std::int32_t, GAME_OBJECT_INFO> table;
    return table;
}

// The statistics group of a kind: 0 and 1, 3, 6 and 7; -1 for others.
int KindGroup(std::int32_t kind) {
    switch (kind) {
        case 0:
        case 1:
            return 0;
        case 3:
            return 1;
        case 6:
        case 7:
            return 2;
        default:
            return -1;
    }
}

std::string ObjectTypeName(int index) {
    return Queries().ObjectTypeName(index);
}

}  // namespace

WORLD_QUERIES::~WORLD_QUERIES() = default;

float GetGroundHeight(const VECTOR3& point) {
    VECTOR3 normal{0.0f, 0.0f, 1.0f};
    return GetGroundHeightAndNormal(point, normal);
}

float GetGroundHeightAndNormal(const VECTOR3& point, VECTOR3& normal) {
    // Set before the world check, so the caller gets an upright normal even when no world is
    // loaded.
    normal = {0.0f, 0.0f, 1.0f};
    if (!WorldLoaded())
        return 0.0f;
    // Only the height is raised to zero; the normal is passed on as the query left it.
    return NotBelowZero(Queries().TerrainIntersect(point, normal));
}

float GetGroundHeightAboveZero(const VECTOR3& point, float extra) {
    if (!WorldLoaded())
        return 0.0f;
    return NotBelowZero(Queries().TerrainHeight(point, extra));
}

float GetSurfaceHeightAndNormal(const VECTOR3& point, float extra, VECTOR3& normal) {
    normal = {0.0f, 0.0f, 1.0f};
    if (!WorldLoaded())
        return 0.0f;
    return NotBelowZero(Queries().SurfaceHeight(point, extra, normal));
}

VECTOR3 GetCameraPosition() {
    if (!WorldLoaded())
        return {0.0f, 0.0f, 0.0f};
    return Queries().CameraPosition();
}

void CleanWorldScene() {
    if (WorldLoaded())
        Queries().DropRemovalList();
}

int IsLargeVtoc() {
    // A nonzero file system flag decides at once. Otherwise the setting, off by default, must be
    // on before the root is asked.
    if (Queries().FileSystemLargeFlag() != 0)
        return 1;
    if (CORE::GetBoolSetting("largevtoc", 0) != 0)
        return Queries().RootLargeVtoc();
    return 0;
}

std::string CollisionDefinitionName(const std::string& modelName) {
    // Only the last ending is replaced: "tank.o6" becomes "tank.fab", and a name without a dot
    // simply gets the ending added.
    const std::size_t dot = modelName.rfind('.');
    return (dot == std::string::npos ? modelName : modelName.substr(0, dot)) + ".fab";
}

// No earlier entry is looked for, and an object is released once per entry, so add it only once.
void AddTimedSceneObject(OBJECT* object, std::uint32_t expiry) {
    TimedObjects().push_back({object, expiry});
}

void PurgeTimedSceneObjects() {
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    auto& list = TimedObjects();
    for (auto it = list.begin(); it != list.end();) {
        // The signed difference keeps the order right when the clock wraps: expiry 5 at time
        // 0xFFFFFFF0 gives 21, so the object stays. An expiry equal to the present time gives 0
        // and stays as well.
        if (static_cast<std::int32_t>(it->expiry - now) < 0) {
            ReleaseObject(it->object);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void FreeTimedSceneObjects() {
    for (TIMED_SCENE_OBJECT& entry : TimedObjects()) ReleaseObject(entry.object);
    TimedObjects().clear();
}

std::size_t TimedSceneObjectCount() {
    return TimedObjects().size();
}

int ViewSlotCount(const VIEW_SLOTS& view) {
    return view.counts[0] + view.counts[1] + view.counts[2] + 1;
}

// The first call creates the log and writes its line whatever force says; once the log is open, a
// line needs a nonzero force.
void LogArenaEnter(int force) {
    if (GameConfig().writeLogs == 0)
        return;
    std::string name;
    ARENA_LOG& log = ArenaLog();
    if (log.path.empty()) {
        // A log that cannot be made disables logging for the run.
        if (log.tried)
            return;
        log.tried = true;
        const std::string path = GetWritableFolder() + "GameLog.txt";
        if (!platform::ReplaceWholeFile(path, "", 0))
            return;
        // Stored only after the file was made, because a non-empty path is what marks the log as
        // open.
        log.path = path;
    } else if (force == 0) {
        return;
    }
    if (GameName(name))
        WriteArenaLine("Entering", false);
}

// To be called while the definition can still name the arena; LogArenaLeave falls back on this
// name once it no longer can.
void KeepArenaNameForLeave() {
    std::string name;
    if (!ArenaLog().path.empty() && GameName(name))
        ArenaLog().leavingName = name;
}

void LogArenaLeave() {
    // The name is taken even when the log is closed, so it cannot turn up in a later arena's line.
    // The clear is needed because a moved-from string has no promised content.
    const std::string kept = std::move(ArenaLog().leavingName);
    ArenaLog().leavingName.clear();
    if (!ArenaLog().path.empty())
        WriteArenaLine("Leaving", true, kept);
}

void CloseArenaLog() {
    // This resets tried as well, so a later LogArenaEnter may create the file again and start it
    // empty.
    ArenaLog() = ARENA_LOG();
}

// Unlike LogArenaEnter, this looks at neither the writeLogs setting nor an earlier attempt. Each
// successful call empties the file.
bool OpenArenaLog() {
    const std::string path = GetWritableFolder() + "GameLog.txt";
    if (!platform::ReplaceWholeFile(path, "", 0))
        return false;
    ArenaLog().path = path;
    ArenaLog().tried = true;
    return true;
}

bool ArenaLogOpen() {
    return !ArenaLog().path.empty();
}

// The text is appended as it stands, so the caller supplies the line break. Nothing happens while
// the log is closed.
void WriteArenaLog(const std::string& line) {
    if (!ArenaLog().path.empty())
        platform::AppendToFile(ArenaLog().path, line.data(), line.size(), false);
}

// A second entry with the same identifier replaces the first.
void AddObjectType(const std::string& name, std::int32_t identifier, std::int32_t kind) {
    ObjectTypes()[identifier] = GAME_OBJECT_INFO{name, identifier, kind};
}

const GAME_OBJECT_INFO* FindObjectType(std::int32_t identifier) {
    const auto it = ObjectTypes().find(identifier);
    // The pointer survives later additions, as the map does not move its elements, but not
    // ClearObjectTypes.
    return it == ObjectTypes().end() ? nullptr : &it->second;
}

void ClearObjectTypes() {
    ObjectTypes().clear();
}

void SERVER_FILE_WRITER::WriteObject(std::int32_t identifier, std::int32_t cost, std::int32_t kind,
                                     const std::string& name, int objectClass) {
    // Put ignores a null output, so the statistics and the type table are filled even when no text
    // is wanted.
    Put(out_, "%3i:%s\n", identifier, name.c_str());
    const int group = KindGroup(kind);
    if (group >= 0) {
        GROUP& g = stats_[objectClass].groups[group];
        g.sum += cost;
        g.count += 1;
        // Kept current with every object: costs of 10 and 20 leave sum 30, count 2 and average 15.
        g.average = g.sum / g.count;
    }
    AddObjectType(name, identifier, kind);
}

void SERVER_FILE_WRITER::WriteWeaponRow(int a, int b, int c, const std::string& name, int index) {
    if (out_ == nullptr)
        return;
    // The value c fills two columns, and a third as well unless b is below 2, which puts 0 there.
    // The name is padded to nameWidth_ to keep the columns aligned.
    Put(out_, " %3i  %3i  %5i %5i %5i  %-*s  %s\n", a, b, c, c, b < 2 ? 0 : c, nameWidth_, name.c_str(),
        ObjectTypeName(index).c_str());
}

void SERVER_FILE_WRITER::WritePlaneCost(std::int32_t identifier, int index, const std::string& name,
                                        bool flag) {
    std::string plain = name;
    for (char& c : plain)
        if (c == ' ')
            c = '_';
    // Names are compared after spaces became underscores, so "A 1" and "A_1" clash. A duplicate is
    // only noted in the trace; its row is still written.
    if (!planeNames_.insert(plain).second)
        ServerWriterTrace().push_back(
            GAME::FillText("Duplicate name (%s) of plane %i", {plain.c_str(), identifier}).c_str());
    if (out_ != nullptr)
        Put(out_, "%3i  %s  %-*s %i\n", identifier, ObjectTypeName(index).c_str(), nameWidth_, plain.c_str(),
            flag ? 1 : 0);
}

std::vector<std::string>& ServerWriterTrace() {
    static std::vector<std::string> trace;
    return trace;
}

void ResetWorldQueries() {
    // Forgets the timed objects without releasing them; FreeTimedSceneObjects is the call that
    // hands them back.
    TimedObjects().clear();
    CloseArenaLog();
    ClearObjectTypes();
    ServerWriterTrace().clear();
}
