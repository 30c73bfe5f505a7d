#pragma once

// Small game-level services: ground and surface heights under a point, the
// current camera's position, the world's clean-up, collision-definition file
// names, the timed scene objects, the arena log "GameLog.txt", the writer of
// the server's object and cost tables and the program-wide table of object
// types by identifier. The world and the views sit above this module and
// answer through WORLD_QUERIES; the game's name comes from GAME_DEFINITIONS.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/maths/vector.h"

class OBJECT;

// What the queries ask of the loaded world, the views and the file system
// above this module: the shell installs their interface at start.
struct WORLD_QUERIES {
    static constexpr const char* kInterfaceName = "WORLD_QUERIES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~WORLD_QUERIES();

    virtual bool WorldLoaded() = 0;
    // The terrain's segment intersection under the point (normal out).
    virtual float TerrainIntersect(const VECTOR3& point, VECTOR3& normal) = 0;
    virtual float TerrainHeight(const VECTOR3& point, float extra) = 0;
    // The camera-dependent landscape's height and normal.
    virtual float SurfaceHeight(const VECTOR3& point, float extra, VECTOR3& normal) = 0;
    virtual VECTOR3 CameraPosition() = 0;
    virtual void DropRemovalList() = 0;
    virtual int FileSystemLargeFlag() = 0;
    virtual int RootLargeVtoc() = 0;
    // Destroys a scene object and gives it back to the object pool.
    virtual void ReleaseSceneObject(OBJECT* object) = 0;
    // The text of an index of the world's object-type name list.
    virtual std::string ObjectTypeName(int index) = 0;
};

float GetGroundHeight(const VECTOR3& point);
float GetGroundHeightAndNormal(const VECTOR3& point, VECTOR3& normal);
float GetGroundHeightAboveZero(const VECTOR3& point, float extra);
float GetSurfaceHeightAndNormal(const VECTOR3& point, float extra, VECTOR3& normal);
VECTOR3 GetCameraPosition();
void CleanWorldScene();
int IsLargeVtoc();

// The model's name with its extension (from the last '.') replaced by
// ".fab"; a name without one gets ".fab" appended.
std::string CollisionDefinitionName(const std::string& modelName);

// Scene objects that live until a game time.
void AddTimedSceneObject(OBJECT* object, std::uint32_t expiry);
// Removes every entry whose expiry is earlier than the frame time.
void PurgeTimedSceneObjects();
void FreeTimedSceneObjects();
std::size_t TimedSceneObjectCount();

// A view record's three counters.
struct VIEW_SLOTS {
    std::int32_t counts[3] = {};
};
int ViewSlotCount(const VIEW_SLOTS& view);

// The arena log in the writable folder, when the preference is on.
void LogArenaEnter(int force);
// While the log is open: the current definition's arena name kept for the
// next leave line, which names it even when the definition is freed before.
void KeepArenaNameForLeave();
void LogArenaLeave();
void CloseArenaLog();
// Creates or empties the arena log and keeps it open (the preference
// turned on during a mission); false when it cannot be made, a later call
// trying again.
bool OpenArenaLog();
bool ArenaLogOpen();
// Appends a whole line to the arena log when it is open.
void WriteArenaLog(const std::string& line);

// The program-wide table of object types by identifier.
struct GAME_OBJECT_INFO {
    std::string name;
    std::int32_t identifier = 0;
    std::int32_t kind = 0;
};
void AddObjectType(const std::string& name, std::int32_t identifier, std::int32_t kind);
// Null for an unknown identifier.
const GAME_OBJECT_INFO* FindObjectType(std::int32_t identifier);
void ClearObjectTypes();

// The server's object and cost tables written as text.
class SERVER_FILE_WRITER {
public:
    // Statistics of one class: sum, count and average of three kind groups.
    struct GROUP {
        std::int32_t sum = 0, count = 0, average = 0;
    };
    struct CLASS_STATS {
        GROUP groups[3];
    };

    // The lines are added to out, which may be null (statistics and the
    // object-type table only); not owned.
    SERVER_FILE_WRITER(std::string* out, int nameWidth) : out_(out), nameWidth_(nameWidth) {}

    void WriteObject(std::int32_t identifier, std::int32_t cost, std::int32_t kind, const std::string& name,
                     int objectClass);
    void WriteWeaponRow(int a, int b, int c, const std::string& name, int index);
    void WritePlaneCost(std::int32_t identifier, int index, const std::string& name, bool flag);

    const CLASS_STATS& Stats(int objectClass) { return stats_[objectClass]; }

private:
    std::string* out_;
    int nameWidth_;
    std::set<std::string> planeNames_;
    std::map<int, CLASS_STATS> stats_;
};

// The start-up events that fill the server's tables: every object type
// writes its rows through the writer (RECEIVER<E> rings).
struct SERVER_OBJ_TABLE_CREATE {
    SERVER_FILE_WRITER* writer;
};
struct SERVER_PLN_TABLE_CREATE {
    SERVER_FILE_WRITER* writer;
};
struct SERVER_COST_TABLE_CREATE {
    SERVER_FILE_WRITER* writer;
};

// The debug trace of the writer ("Duplicate name (%s) of plane %i"); tests
// read it, nothing is shown to the player.
std::vector<std::string>& ServerWriterTrace();

void ResetWorldQueries();
