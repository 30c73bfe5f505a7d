/*
 * Connects shots, bombs, rockets and torpedoes to the loaded world: terrain and airfield queries
 * go to the world, while hits and blasts are routed to whatever owns the struck object. A segment
 * test moves the shot into the object's model frame, searches its collision boxes there and
 * returns a world point, which the delivery step then turns into a ground hit or passes to the
 * installed plane or unit targets. Area damage comes back through the hit-target methods in the
 * second half. The cell tables, the current world, the mission and the installed targets may each
 * be null, and each path then answers with a neutral value or does nothing.
 */
#include "mission/weapons/world_projectile_world.h"

#include "base/events/game_clock.h"
#include "base/small_utilities.h"
#include "mission/core/area_query.h"
#include "mission/core/mission.h"
#include "mission/records/game_log.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/filmed_weapons.h"
#include "mission/weapons/plane_targets.h"
#include "mission/weapons/unit_targets.h"
#include "scene/objects/scene_object.h"
#include "scene/view/world.h"
#include "world/engine_effects.h"
#include "world/objects/game_object.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace {

// What a ground object needs to know of the shot that hit it.
TERRAIN_WORLD::GROUND_HIT GroundHit(const PROJTILE& projectile, int camp) {
    // The side is filled in before the hostility test, which reads it back from the hit. The bomb
    // fields are set only when the cast succeeds; for other shots they keep the defaults of
    // GROUND_HIT.
    TERRAIN_WORLD::GROUND_HIT hit;
    hit.damage = projectile.GetHitEnergy(VECTOR3{0, 0, 0});
    hit.side = projectile.OwnerSide();
    hit.hostile = GAME_LOG::AreSidesHostile(hit.side, camp) != 0;
    hit.shooterClass = projectile.ShooterType();
    hit.shellOrBullet = projectile.GetKind() == PROJECTILE::kKind;
    hit.exploded = projectile.IsLiveCharge();
    if (const auto* bomb = dynamic_cast<const BOMB*>(&projectile)) {
        hit.bomb = true;
        hit.bombWeight = bomb->Body().SizeValue();
    }
    return hit;
}

// A definition without boxes whose root box has no volume holds nothing a
// segment could meet: its object counts as one without boxes.
bool IsEmptyDefinition(const COLLISION_OBJECT::OBJECT_DEF& definition) {
    // The bounds are low and high pairs for each axis, and all three must have a positive extent.
    // A root of {0, 4, 0, 4, 2, 2} fails on 2 < 2, so without boxes it counts as empty; with even
    // one box the definition is never empty.
    const float* b = definition.root.bounds;
    return definition.boxes.IsEmpty() && !(b[0] < b[1] && b[2] < b[3] && b[4] < b[5]);
}

}  // namespace

float WORLD_PROJECTILE_WORLD::GroundHeight(float x, float y) {
    return GetGroundHeightAboveZero(VECTOR3{x, y, 0.0f}, 0.0f);
}

int WORLD_PROJECTILE_WORLD::SurfaceType(float x, float y) {
    return TERRAIN_WORLD::GetSurfaceTypeAt(VECTOR3{x, y, 0.0f});
}

bool WORLD_PROJECTILE_WORLD::IntersectTerrain(const VECTOR3& from, const VECTOR3& to, VECTOR3& point) {
    WORLD* world = WORLD::GetCurrent();
    // Without a world the point is left as the caller passed it, so it may be read only after a
    // true answer. The normal and surface exist just to satisfy the call and are dropped.
    if (world == nullptr)
        return false;
    VECTOR3 normal{0, 0, 1};
    int surface = 0;
    return world->IntersectSegment(from, to, point, normal, surface);
}

float WORLD_PROJECTILE_WORLD::TallestObjectHeight() {
    return TERRAIN_WORLD::WorldTables().largestObjectHeight;
}

float WORLD_PROJECTILE_WORLD::HighestGround() {
    const TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    // Both the world and its terrain are checked, as a world can be current with no terrain; the
    // answer is then 0.
    return world != nullptr && world->Terrain() != nullptr ? world->Terrain()->max.z : 0.0f;
}

VECTOR3 WORLD_PROJECTILE_WORLD::CameraPosition() {
    return GetCameraPosition();
}

VECTOR3 WORLD_PROJECTILE_WORLD::ObjectPosition(INTERFACE_OBJECT& object) {
    const MATRIX4 frame = ObjectFrame(object);
    return VECTOR3{frame.m[3][0], frame.m[3][1], frame.m[3][2]};
}

MATRIX4 WORLD_PROJECTILE_WORLD::ObjectFrame(INTERFACE_OBJECT& object) {
    // A model's matrix wins over the record's position. An object with neither a model nor a
    // ground record gets the plain identity, which places it at the world origin.
    if (object.Model() != nullptr)
        return object.Model()->localMatrix;
    MATRIX4 frame = MATRIX4::Identity;
    if (const auto* ground = dynamic_cast<const TERRAIN_WORLD::TRN_OBJECT*>(&object)) {
        const VECTOR3 p = ground->Position();
        frame.m[3][0] = p.x;
        frame.m[3][1] = p.y;
        frame.m[3][2] = p.z;
    }
    return frame;
}

void WORLD_PROJECTILE_WORLD::ToModelFrame(const MATRIX4& matrix, const VECTOR3& point, float out[3]) {
    const float(*m)[4] = matrix.m;
    // The position comes off first, then the difference is projected on each row. This inverts the
    // matrix only while its rows are orthonormal; a scaled matrix would give wrong lengths. With
    // rows (0,1,0), (-1,0,0), (0,0,1) and position (100,0,0), the point (100,5,0) leaves (0,5,0)
    // and comes out as (5,0,0).
    const float d[3] = {point.x - m[3][0], point.y - m[3][1], point.z - m[3][2]};
    // The transposed rotation takes the difference into the model's frame.
    for (int k = 0; k < 3; ++k) out[k] = d[0] * m[k][0] + d[1] * m[k][1] + d[2] * m[k][2];
}

bool WORLD_PROJECTILE_WORLD::TestSegment(INTERFACE_OBJECT& object, const VECTOR3& from, const VECTOR3& to,
                                         PROJECTILE_HIT& hit) {
    const COLLISION_OBJECT::OBJECT_DEF* definition = object.ActiveDef();
    // An object with no shape to test counts as struck at once: box -1, at the segment's start.
    // Callers therefore get a hit for every such object they offer, however far the segment passes
    // from it, and must choose candidates by other means first.
    if (definition == nullptr || IsEmptyDefinition(*definition)) {
        hit.box = -1;
        hit.point = from;
        return true;
    }
    // The query carries both input and result: start and end must be in the model frame before the
    // search, and the hit fields are read from it only after a successful one.
    COLLISION_QUERY& query = COLLISION_OBJECT::Query();
    const MATRIX4 matrix = ObjectFrame(object);
    ToModelFrame(matrix, from, query.start);
    ToModelFrame(matrix, to, query.end);
    // The boxes of the parts a plane lost take no more shots.
    INTERFACE_OBJECT* plane = object.AsPlane();
    const COLLISION_PART_MASK* mask = plane != nullptr ? plane->PartMask() : nullptr;
    if (!definition->FindNearestSegmentHit(query, mask))
        return false;
    // The box number is the found box's offset from the first one, so the third box gives 2. A
    // negative part means no box of the list was met, and hitBox is then not used.
    hit.box = query.hitPart < 0 ? -1 : static_cast<int>(query.hitBox - definition->boxes.begin());
    // Back into world axes.
    const float(*m)[4] = matrix.m;
    const float* p = query.hitPoint;
    // This is the inverse of ToModelFrame, with the same matrix: there (100,5,0) became (5,0,0),
    // and here 100 + 5 x 0 and 0 + 5 x 1 give (100,5,0) back.
    hit.point = VECTOR3{m[3][0] + p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0],
                        m[3][1] + p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1],
                        m[3][2] + p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2]};
    return true;
}

// A ground object takes the strike at the hit's point in its model's frame.
void WORLD_PROJECTILE_WORLD::DeliverHit(INTERFACE_OBJECT& object, PROJTILE& projectile,
                                        const PROJECTILE_HIT& hit) {
    // The ground cast comes first, so the category is consulted only for objects that are not
    // ground records. Of those, wrecks alone are told the box, and any category not named here
    // goes to the units. A strike whose receiver is not installed is dropped.
    auto* ground = dynamic_cast<TERRAIN_WORLD::TRN_OBJECT*>(&object);
    if (ground == nullptr) {
        // Planes, parachutists and the wrecks of the ring take their
        // strikes above the mission.
        const std::uint32_t category = object.cellNode.category;
        MISSION_LOOP::PLANE_TARGETS* planes = MISSION_LOOP::PlaneTargets();
        if (category == AREA_CATEGORY::kPlane || category == AREA_CATEGORY::kParachutist) {
            if (planes != nullptr)
                planes->ShotHit(object, projectile, hit.point);
        } else if (category == AREA_CATEGORY::kWreck) {
            if (planes != nullptr)
                planes->WreckHit(object, projectile, hit.box, hit.point);
        } else if (MISSION_LOOP::UNIT_TARGETS* units = MISSION_LOOP::UnitTargets()) {
            units->ShotHit(object, projectile, hit.point);
        }
        return;
    }
    float local[3];
    // The hit's point is in world axes, so it goes back through the object's frame. For an object
    // without a collision shape it is the segment's start, and the box passed on is -1.
    ToModelFrame(ObjectFrame(object), hit.point, local);
    ground->OnHit(GroundHit(projectile, ground->Camp()), hit.box, VECTOR3{local[0], local[1], local[2]});
}

void WORLD_PROJECTILE_WORLD::StartEffect(int kind, const VECTOR3& point, int sound) {
    OXLIN_INTERFACE::StartEffect(kind, point, sound);
}

bool WORLD_PROJECTILE_WORLD::AirBurst(PROJTILE& projectile, const VECTOR3&, float, float) {
    // The burst is worked out from the projectile itself; the point, radius and damage handed in
    // are not read. Without plane cells nothing bursts.
    return planes_ != nullptr && MISSION_HITS::ProjectileAirBurst(*planes_, targets_, projectile);
}

void WORLD_PROJECTILE_WORLD::Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    // The area blast needs both cell tables, and one missing table skips it for ground objects and
    // planes alike. The units are asked regardless, since they do not depend on the cells.
    if (cells_ != nullptr && planes_ != nullptr)
        MISSION_HITS::ExplosionBlast(*cells_, *planes_, targets_, source, directHit);
    if (MISSION_LOOP::UNIT_TARGETS* units = MISSION_LOOP::UnitTargets())
        units->Blast(source, directHit);
}

INTERFACE_OBJECT* WORLD_PROJECTILE_WORLD::UnitHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                                  PROJECTILE_HIT& hit) {
    MISSION_LOOP::UNIT_TARGETS* units = MISSION_LOOP::UnitTargets();
    if (units == nullptr)
        return nullptr;
    // Units report no box, so it is set to -1 before the search, even if no hull is met. The hit
    // counts only when the answer is not null.
    hit.box = -1;
    return units->SegmentHit(shot, from, to, hit.point);
}

bool WORLD_PROJECTILE_WORLD::FriendlyAirfieldAt(const VECTOR3& point, int side) {
    const TERRAIN_WORLD::AIRFIELD* airfield = TERRAIN_WORLD::FindAirfieldAt(point);
    // Any side not hostile to the airfield's camp passes, not just the same one. Finding an
    // airfield is not enough: it must also contain the point.
    return airfield != nullptr && !targets_.AreSidesHostile(airfield->camp, side) &&
           airfield->Contains(point) != 0;
}

VECTOR3 WORLD_HIT_TARGETS::PositionOf(INTERFACE_OBJECT& object) {
    // Taking the same frame as the segment tests keeps blast distances and shot hits agreed on
    // where an object stands.
    const MATRIX4 frame = WORLD_PROJECTILE_WORLD::ObjectFrame(object);
    return VECTOR3{frame.m[3][0], frame.m[3][1], frame.m[3][2]};
}

void WORLD_HIT_TARGETS::ObjectBlast(INTERFACE_OBJECT& object, BLAST_SOURCE&, float, float damage) {
    auto* ground = dynamic_cast<TERRAIN_WORLD::TRN_OBJECT*>(&object);
    if (ground == nullptr)
        return;
    // Only the damage is filled in, so the ground object learns neither side nor shooter from a
    // blast. The damage is applied as given, without using the distance here.
    TERRAIN_WORLD::GROUND_HIT hit;
    hit.damage = damage;
    ground->OnProjectileHit(hit);
}

float WORLD_HIT_TARGETS::PlaneBlast(INTERFACE_OBJECT& plane, BLAST_SOURCE& source, float distance,
                                    float damage) {
    MISSION_LOOP::PLANE_TARGETS* planes = MISSION_LOOP::PlaneTargets();
    // With no plane targets installed the plane takes nothing and the answer is 0.
    return planes != nullptr ? planes->BlastHit(plane, source, distance, damage) : 0.0f;
}

bool WORLD_HIT_TARGETS::GameObjectSide(INTERFACE_OBJECT& object, int& side) {
    const auto* game = dynamic_cast<const GAME_OBJECT*>(&object);
    // The side is left unset on false, so callers must test the answer before using it.
    if (game == nullptr)
        return false;
    side = game->Side();
    return true;
}

bool WORLD_HIT_TARGETS::AreSidesHostile(int a, int b) {
    return GAME_LOG::AreSidesHostile(a, b) != 0;
}

void WORLD_HIT_TARGETS::ObjectExplosion(INTERFACE_OBJECT& object, float damage, int destroyerSide,
                                        const VECTOR3&) {
    if (auto* ground = dynamic_cast<TERRAIN_WORLD::TRN_OBJECT*>(&object))
        ground->TakeDamage(damage, nullptr, destroyerSide);
}

void WORLD_HIT_TARGETS::PlaneExplosion(INTERFACE_OBJECT& plane, float damage, int destroyerSide,
                                       const VECTOR3& at) {
    if (MISSION_LOOP::PLANE_TARGETS* planes = MISSION_LOOP::PlaneTargets())
        planes->ExplosionHit(plane, damage, Destroyer(), destroyerSide, at);
}

std::int32_t WORLD_PROJECTILE_WORLD::NextRandom() {
    return static_cast<std::int32_t>(GAME::TABLE_RANDOM::Next());
}

void WORLD_PROJECTILE_WORLD::MotorBurnedOut(PROJTILE& rocket) {
    // The rocket's motor state must already be cleared when this is called; while it still burns,
    // nothing is filmed.
    if (!rocket.MotorBurning())
        FilmRocketBurnedOut(rocket);
}

void WORLD_PROJECTILE_WORLD::TorpedoRuns(PROJTILE& torpedo) {
    FilmTorpedoRuns(torpedo);
}

void WORLD_PROJECTILE_WORLD::CreateCrater(const VECTOR3& point, int sizeClass, bool replica) {
    // Creating and flushing read the same frame clock, so a crater's waiting time is measured on
    // one time base. With no mission running, the crater is not made.
    if (MISSION* mission = MISSION::Current())
        craters_.Create(mission->Craters(), point, sizeClass, replica, GAME::GAME_TIME::GetFrameTime());
}

void WORLD_PROJECTILE_WORLD::FlushCraters() {
    if (MISSION* mission = MISSION::Current())
        craters_.Flush(mission->Craters(), GAME::GAME_TIME::GetFrameTime());
}
