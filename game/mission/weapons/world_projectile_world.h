#pragma once

// The projectile world of the program: bullets and shells see the loaded
// terrain world (ground heights, the surface-type map, the terrain's
// segment hits, its highest point and tallest object, the camera), the
// mission's ground-object cells and its planes' cells (a plane takes its
// hits through the installed PLANE_TARGETS), then the units' hulls (through
// the installed UNIT_TARGETS, which also take the units' hits and blasts). Segments are tested against an
// object's collision boxes in its model frame; a ground object of the world takes the hit as a projectile hit
// with the shot's energy. Impacts start the world's effects; chance draws come from the table random
// generator. Bombs and rockets leave the running mission's craters (LOCAL_CRATERS).

#include "mission/weapons/local_craters.h"
#include "mission/weapons/mission_hits.h"
#include "mission/weapons/projectile.h"

class GAME_OBJECT;

// How the loaded world's objects take area hits: a ground object of the
// world takes a blast as a projectile hit and an explosion as damage; a
// plane takes a burst or blast through the installed PLANE_TARGETS.
class WORLD_HIT_TARGETS : public AREA_HIT_TARGETS {
public:
    VECTOR3 PositionOf(INTERFACE_OBJECT& object) override;
    void ObjectBlast(INTERFACE_OBJECT& object, BLAST_SOURCE& source, float distance, float damage) override;
    float PlaneBlast(INTERFACE_OBJECT& plane, BLAST_SOURCE& source, float distance, float damage) override;
    bool GameObjectSide(INTERFACE_OBJECT& object, int& side) override;
    bool AreSidesHostile(int a, int b) override;
    void ObjectExplosion(INTERFACE_OBJECT& object, float damage, int destroyerSide,
                         const VECTOR3& at) override;
    // The plane takes the explosion through the installed PLANE_TARGETS,
    // credited to the destroyer.
    void PlaneExplosion(INTERFACE_OBJECT& plane, float damage, int destroyerSide, const VECTOR3& at) override;
    // The game object that destroyed the exploding object; none here.
    virtual GAME_OBJECT* Destroyer() { return nullptr; }
};

class WORLD_PROJECTILE_WORLD : public PROJECTILE_WORLD {
public:
    // The cells of the objects shots can hit and of the planes (null: none).
    void SetGroundObjects(CELL_TABLE* cells) { cells_ = cells; }
    void SetPlanes(CELL_TABLE* cells) { planes_ = cells; }

    float GroundHeight(float x, float y) override;
    int SurfaceType(float x, float y) override;
    bool IntersectTerrain(const VECTOR3& from, const VECTOR3& to, VECTOR3& point) override;
    float TallestObjectHeight() override;
    float HighestGround() override;
    VECTOR3 CameraPosition() override;
    CELL_TABLE* GroundObjects() override { return cells_; }
    CELL_TABLE* PlaneObjects() override { return planes_; }
    INTERFACE_OBJECT* UnitHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                              PROJECTILE_HIT& hit) override;
    // A ground object the world placed without a model stands unturned at
    // its record's position.
    VECTOR3 ObjectPosition(INTERFACE_OBJECT& object) override;
    bool TestSegment(INTERFACE_OBJECT& object, const VECTOR3& from, const VECTOR3& to,
                     PROJECTILE_HIT& hit) override;
    void DeliverHit(INTERFACE_OBJECT& object, PROJTILE& projectile, const PROJECTILE_HIT& hit) override;
    void StartEffect(int kind, const VECTOR3& point, int sound) override;
    // The planes of the mission's plane cells around the shell.
    bool AirBurst(PROJTILE& projectile, const VECTOR3& point, float radius, float damage) override;
    std::int32_t NextRandom() override;
    // The blast over the mission's ground-object and plane cells.
    void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) override;
    // The loaded world's airfield under the point, not hostile to the side.
    bool FriendlyAirfieldAt(const VECTOR3& point, int side) override;
    // The film's burn-out (a rocket leaving with its motor burning is
    // filmed so by its death) and the torpedo's run.
    void MotorBurnedOut(PROJTILE& rocket) override;
    void TorpedoRuns(PROJTILE& torpedo) override;
    // The running mission's crater of the size class on the ground.
    void CreateCrater(const VECTOR3& point, int sizeClass, bool replica) override;
    // The mission's waiting craters filed once their report time has come.
    void FlushCraters();
    const MISSION_LOOP::LOCAL_CRATERS& Craters() const { return craters_; }

    // The segment in the frame of a model placed by the matrix (rows right,
    // forward, up, position).
    static void ToModelFrame(const MATRIX4& matrix, const VECTOR3& point, float out[3]);
    // The model's matrix, or the unturned frame at a model-less ground object.
    static MATRIX4 ObjectFrame(INTERFACE_OBJECT& object);

private:
    CELL_TABLE* cells_ = nullptr;
    CELL_TABLE* planes_ = nullptr;
    WORLD_HIT_TARGETS targets_;
    MISSION_LOOP::LOCAL_CRATERS craters_;
};
