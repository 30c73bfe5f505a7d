#pragma once

// Small game-level services: ground and surface heights under a point, the
// current camera's position, the world's clean-up, collision-definition file
// names, the timed scene objects, the arena log "GameLog.txt", the writer of
// the server's object and cost tables and the program-wide table of object
// types by identifier. The world and the views sit above this module and
// answer through WorldQuerySeams().

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/maths/vector.h"

class OBJECT;

struct WORLD_QUERY_SEAMS {
    std::function<bool()> worldLoaded;
    // The terrain's segment intersection under the point (normal out).
    std::function<float(const VECTOR3& point, VECTOR3& normal)> terrainIntersect;
    std::function<float(const VECTOR3& point, float extra)> terrainHeight;
    // The camera-dependent landscape's height and normal.
    std::function<float(const VECTOR3& point, float extra, VECTOR3& normal)> surfaceHeight;
    std::function<VECTOR3()> cameraPosition;
    std::function<void()> dropRemovalList;
    std::function<int()> fileSystemLargeFlag;
    std::function<int()> rootLargeVtoc;
    // Destroys a scene object and gives it back to the object pool.
    std::function<void(OBJECT* object)> releaseSceneObject;
    // The current game definition's name (false: none).
    std::function<bool(std::string& name)> gameName;
    // The text of an index of the world's object-type name list.
    std::function<std::string(int index)> objectTypeName;
};

WORLD_QUERY_SEAMS& WorldQuerySeams();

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
void LogArenaLeave();
void CloseArenaLog();
bool ArenaLogOpen();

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

// The debug trace of the writer ("Duplicate name (%s) of plane %i"); tests
// read it, nothing is shown to the player.
std::vector<std::string>& ServerWriterTrace();

void ResetWorldQueries();
