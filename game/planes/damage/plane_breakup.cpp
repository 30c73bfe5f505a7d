// A damaged plane comes apart: the flight model's pending breaks are snapped
// to the type's break levels and cut off the model and its shadow; each
// lost piece takes what it carried and flies off (or is laid down) as a
// broken-off part. The whole plane breaks up when it explodes or is
// wrecked.

#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "core/maths/random15.h"
#include "core/text/text.h"
#include "flight/elements/effect_sources.h"
#include "flight/engines/engine_element.h"
#include "flight/ground/mounting_element.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_break_levels.h"
#include "planes/damage/plane_cockpit_cuts.h"
#include "planes/damage/plane_part.h"
#include "planes/damage/plane_parts.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/view/lod.h"
#include "world/engine_effects.h"
#include "worldfx/mesh_cut.h"
#include "worldfx/stencil_shadow_object.h"

namespace PLANES {

namespace {

const float kModelCapColour[4] = {0.22f, 0.24f, 0.20f, 1.0f};
const float kShadowCapColour[4] = {0.25f, 0.25f, 0.25f, 0.75f};
// Holds the three gear bits and kRearLost but not kExploded, so a break-up by itself does not make
// the pieces fly apart as in an explosion.
constexpr std::uint32_t kBreakUpFlags = 0xE3B400E1u;
constexpr std::uint32_t kExploded = 0x10;
constexpr std::uint32_t kLeftGearLost = 0x20000000u, kRightGearLost = 0x40000000u;
// kRearLost contains the kAllFinsLost bit, so losing the tail also reports the fins as lost.
constexpr std::uint32_t kRearLost = 0x840000u, kFinLost = 0x20000u, kAllFinsLost = 0x40000u;
constexpr std::uint32_t kThirdGearLost = 0x80000000u;
// The second flag word's fins: the left and right tail units and the centre fin.
constexpr std::uint32_t kCentreFinGone = 0x2000u, kSideFinsGone = 0x1000u | 0x4000u;
// The flight-model data's store places (lateral distances from the centre line).
constexpr int kWingStationField = 556, kRocketRailField = 564, kWingTorpedoField = 568;
constexpr int kWingDropTankField = 580;
// Stabilisers and fins go before the tail that carries them, so they come off as pieces of their
// own. The wings go last because a twin-boom wing cut may order and make a tail cut itself, after
// the tail's own turn has passed.
constexpr int kCommitOrder[9] = {2, 3, 4, 5, 6, 7, 8, 0, 1};
constexpr int kLengthField = 352, kSpanField = 356;
constexpr int kBreakEffect = 9;
constexpr int kBreakSound = 49, kBreakSoundFlags = 0x80;

// A world-space vector a0 row0 + a1 row1 + a2 row2, the row1 term in x and
// y only when flat is set.
struct ROWS_MIX {
    float a0, a1, a2;
    bool flat;
};

// How a section's piece moves: its spread offset, explosion push and
// resting offset, and its drag and tumble (a wing's tumble is 0.5 r).
struct SECTION_MOTION {
    ROWS_MIX spread, push, rest;
    float drag, tumble;
};

// Indexed by section: left and right wing, left and right stabiliser, centre, left and right fin,
// tail, nose. Row 0 points right, row 1 forward and row 2 up, so the left wing's push of -5 on row
// 0 sends it to the left.
constexpr SECTION_MOTION kMotion[9] = {
    {{-1, 0, 0, false}, {-5, 0, 0, false}, {-5, 0, 0, false}, 0.15f, 0.5f},
    {{1, 0, 0, false}, {5, 0, 0, false}, {5, 0, 0, false}, 0.15f, 0.5f},
    {{0.5f, 0.5f, 0, false}, {-3, -2, 0, false}, {3, 3, 0, false}, 0.1f, 0.1f},
    {{0.5f, -0.5f, 0, false}, {3, -2, 0, false}, {3, -3, 0, false}, 0.1f, 0.1f},
    {{0, -1, 0, true}, {0, -3, 2, false}, {0, -4, 0, false}, 0.1f, 0.1f},
    {{-0.3f, -0.5f, 0, true}, {0, -3, 2, false}, {-2, -3, 0, false}, 0.1f, 0.1f},
    {{0.3f, -0.5f, 0, true}, {0, -3, 2, false}, {2, -3, 0, false}, 0.1f, 0.1f},
    {{0, -1, 0, true}, {0, -5, 0, false}, {0, -2, 0, false}, 0.1f, 0.1f},
    {{0, 1, 0, true}, {0, 4, 0, false}, {0, -3, 0, false}, 0.05f, 0.025f},
};

VECTOR3 Row(const MATRIX4& m, int r) {
    return {m.m[r][0], m.m[r][1], m.m[r][2]};
}

// With flat set, the height part of the forward term is left out, so a spread along the fuselage
// of a pitched plane does not lift or sink the piece by that term.
VECTOR3 Mix(const ROWS_MIX& k, const MATRIX4& m) {
    const VECTOR3 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2);
    VECTOR3 v{k.a0 * r0.x + k.a1 * r1.x + k.a2 * r2.x, k.a0 * r0.y + k.a1 * r1.y + k.a2 * r2.y,
              k.a0 * r0.z + k.a2 * r2.z};
    if (!k.flat)
        v.z += k.a1 * r1.z;
    return v;
}

void AddScaled(VECTOR3& v, const VECTOR3& a, float s) {
    v.x += a.x * s, v.y += a.y * s, v.z += a.z * s;
}

// A random unit vector from three draws of the program's generator.
VECTOR3 RandomUnit() {
    VECTOR3 u{};
    // The scale maps draws of 0..32767 onto about -1..1. A vector shorter than 0.00001 is returned
    // unscaled, which avoids a division by nearly zero.
    u.x = static_cast<float>(Random15()) * 6.1037e-5f - 1.0f;
    u.y = static_cast<float>(Random15()) * 6.1037e-5f - 1.0f;
    u.z = static_cast<float>(Random15()) * 6.1037e-5f - 1.0f;
    const float l = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    if (l >= 0.00001f)
        u.VectorScale(1.0f / l);
    return u;
}

bool IsLateral(int section) {
    return section <= 3;
}

bool IsFin(int section) {
    return section >= 4 && section <= 6;
}

// The signs follow one pattern in this file: for a main cut, ax + by + cz + d is negative on the
// piece that comes off. A left wing cut at 3 uses x + 3, which is negative for x below -3.
MESH_CUT::PLANE Cut(float a, float b, float c, float d) {
    MESH_CUT::PLANE p;
    p.a = a, p.b = b, p.c = c, p.d = d;
    return p;
}

}  // namespace

// The table is read from the type's bytes at first use and kept. After a failed read it is all
// zeros, so no group has levels, each cut is refused or dropped, and the message is logged once
// instead of at each break.
const PLN_BREAK_TABLE& PLANE::BreakTable() {
    if (breakTable_ == nullptr) {
        breakTable_ = std::make_shared<PLN_BREAK_TABLE>();
        const std::vector<unsigned char>& bytes = TypeInfo().bytes;
        std::string error;
        if (!ReadBreakTable(bytes.data(), static_cast<int>(bytes.size()), *breakTable_, error)) {
            DebugLogPrintf(nullptr, "Plane break-up: %s: %s\n", GetName(), error.c_str());
            *breakTable_ = PLN_BREAK_TABLE{};
        }
    }
    return *breakTable_;
}

void PLANE::DropParticleEffects() {
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    for (auto* node = model->controllers.First(); node != nullptr;) {
        // The next node is fetched first because Remove may take the current one out of the list.
        auto* next = node->Next();
        if (node->value != nullptr && CORE::MatchWildcard("C_VEX_PS", node->value->GetTypeName().c_str()))
            model->controllers.Remove(node, *model);
        node = next;
    }
}

void PLANE::CommitDamage(float spread, int resting) {
    if (pendingSectionMask == 0)
        return;
    DropParticleEffects();
    // The bit is tested afresh at each section's turn, since the cuts change the mask as they go:
    // refused sections lose their bit and a wing cut may set the tail's.
    for (const int section : kCommitOrder)
        if ((pendingSectionMask & (1u << section)) != 0)
            CutSection(section, 1, spread, resting);
    // The cuts above pass 1 for deferShadow, so the shadow volumes are rebuilt once after all of
    // them instead of once per section.
    if (auto* shadow = dynamic_cast<STENCIL_SHADOW_OBJECT*>(shadow_))
        shadow->RebuildVolumes();
    // The flight model commits last, when pending holds the snapped positions and the mask keeps
    // the bits of the accepted cuts.
    PLN_PHYS::CommitDamage(0, resting);
}

// The chosen level of the section's pending break; -1 when the cut is
// refused (pending reverted and its bit cleared).
int PLANE::BreakLevelFor(int section) {
    const PLN_BREAK_TABLE& table = BreakTable();
    const PLN_BREAK_LEVELS& levels = table.model;
    const PLN_PHYS_DATA& d = TypeInfo().physData;
    const float span = d.Float(kSpanField), length = d.Float(kLengthField);
    // These are references into the plane's own arrays, so the selectors move the stored positions
    // directly.
    float& pending = pendingSectionValues[section];
    float& current = sectionValues[section];
    const int fins = HitGeometry().fins;
    // The level stays refused for fins the type does not have: the centre fin with two fins or
    // more than three, the side fins with fewer than two. The wings' 0.51 and the stabilisers'
    // 0.251 of the span are the distances written when a group has no levels.
    int level = kRejected;
    if (section <= 1)
        level = SelectLateralLevel(levels.wing, levels.counts[kWingGroup], table.outermostWing, section == 0,
                                   0.51f * span, pending, current);
    else if (section <= 3)
        level = SelectLateralLevel(levels.stabiliser, levels.counts[kStabiliserGroup], table.outermostStab,
                                   section == 2, 0.251f * span, pending, current);
    else if (section == 4 && (fins == 2 || fins > 3))
        level = kRejected;
    else if ((section == 5 || section == 6) && fins < 2)
        level = kRejected;
    else if (section <= 6)
        level = SelectFinLevel(levels.fin, levels.counts[kFinGroup], table.highestFin, pending, current);
    else if (section == 7)
        level = SelectRearLevel(table, length, pending, current);
    else
        level = SelectFrontLevel(table, length, pending, current);
    if (level >= 0)
        return level;
    // A refused cut takes back its request. A dropped one keeps the position the selector wrote
    // and loses just its bit.
    if (level == kRejected)
        pending = current;
    pendingSectionMask = static_cast<std::uint16_t>(pendingSectionMask & ~(1u << section));
    return -1;
}

// The engines a wing cut at the distance takes: E the engines' lateral
// position (the inner pair's on four engines), t the distance less 0.05.
void PLANE::LoseWingEngines(bool left, float distance) {
    const int n = engineCount;
    if (n < 2 || n > 4)
        return;
    const auto lateral = [this](int i) {
        return engines[i] != nullptr ? std::fabs(engines[i]->position.x) : 0.0f;
    };
    // With three engines, engine 0 is the centre one, so the side distance comes from engine 1.
    // The 0.05 lets a cut just outboard of an engine still take it.
    const float e = lateral(n == 3 ? 1 : 0), t = distance - 0.05f;
    const auto lose = [this](int i) {
        if (engines[i] == nullptr)
            return;
        engines[i]->Destroy();
        if (auto* engine = dynamic_cast<PLN_ENGINE*>(engines[i]))
            engine->running = 0;
    };
    if (n == 2 && e >= t)
        lose(left ? 0 : 1);
    if (n == 3 && e >= t)
        lose(left ? 1 : 2);
    // Engines 2 and 3 are the outer pair, taken to sit at about twice the inner distance. With the
    // inner pair at 2, a cut at 4 gives t = 3.95, which is within 4.2 but beyond 2, so just the
    // outer engine goes; a cut at 1.9 takes both on that side.
    if (n == 4) {
        if (t <= 2.0f * e + 0.2f)
            lose(left ? 2 : 3);
        if (e >= t)
            lose(left ? 0 : 1);
    }
}

namespace {

// The stores of a wing rack (group 0 or 2) outside the new break distance
// D. They go through the plane's rack losses so that their payload slots
// empty with them.
void LoseWingStores(PLANE& plane, int group, const PLN_PHYS_DATA& d, float distance) {
    const PLN_BAY_OR_RACK* rack = plane.racks[group];
    if (rack == nullptr)
        return;
    // A torpedo or drop tank without a place of its own hangs at the bomb station. A place of zero
    // after that means the store has no wing position, and the cut leaves it alone.
    const float bombX = d.Float(kWingStationField), rocketX = d.Float(kRocketRailField);
    const float torpedoX = d.Float(kWingTorpedoField) != 0.0f ? d.Float(kWingTorpedoField) : bombX;
    const float tankX = d.Float(kWingDropTankField) != 0.0f ? d.Float(kWingDropTankField) : bombX;
    // A row of stores reaches outward with its count. Three bombs at station 2 reach 2 + 0.3 * 3 =
    // 2.9, so a cut at 2.5 takes them and one at 3 does not. Rockets use 0.25 each, and a tank is
    // tested at its place without any margin.
    if (rocketX != 0.0f && rack->rocketCount != 0 &&
        rocketX + 0.25f * static_cast<float>(rack->rocketCount) >= distance)
        plane.LoseRackRockets(group);
    if (rack->torpedoCount != 0 && torpedoX != 0.0f && torpedoX + 0.25f >= distance)
        plane.LoseRackTorpedo(group);
    if (rack->dropTankMass != 0 && tankX != 0.0f && distance <= tankX)
        plane.LoseRackDropTank(group);
    if (rack->bombCount != 0 && bombX != 0.0f &&
        bombX + 0.3f * static_cast<float>(rack->bombCount) >= distance)
        plane.LoseRackBombs(group);
}

void LoseAllStores(PLANE& plane, int group) {
    plane.LoseRackRockets(group);
    plane.LoseRackBombs(group);
    plane.LoseRackTorpedo(group);
    plane.LoseRackDropTank(group);
}

}  // namespace

// The guns on the lost piece are destroyed: fixed guns by their lateral
// place (wings, nose), gunner guns by their longitudinal one (tail, nose).
void PLANE::LoseSectionGuns(int section, float p, const PLN_BREAK_LEVEL& l) {
    const GUN_MANAGER& guns = Guns();
    for (int i = 0; i < guns.FixedCount(); ++i) {
        PLN_GUN& gun = guns.FixedGun(i);
        const float x = gun.position.x;
        // p is signed, so the left wing loses guns below it and the right wing those above it,
        // each with 0.05 to spare: a left cut at -3 takes a gun at -2.97.
        if ((section == 0 && x <= p + 0.05f) || (section == 1 && x >= p - 0.05f) ||
            (section == 8 && l.inner <= x && x <= l.outer))
            gun.Destroy();
    }
    // Gunner guns are looked at for tail and nose cuts alone; a wing, stabiliser or fin cut leaves
    // them.
    if (section != 7 && section != 8)
        return;
    const PLANE_GUNNERS& gunners = Gunners();
    for (int n = 0; n < gunners.Count(); ++n) {
        PLN_GUN* gun = gunners.ElementForSection(PLANE_GUNNERS::FirstSection(n));
        if (gun == nullptr)
            continue;
        const float x = gun->position.x, y = gun->position.z;  // flight-model order: z forward
        // The tail takes the guns at or behind the cut. The nose takes those from 0.4 behind the
        // cut forward, as long as they lie in the level's lateral band, so guns outside the
        // removed strip stay.
        if ((section == 7 && y <= p) || (section == 8 && y >= p - 0.4f && l.inner <= x && x <= l.outer))
            gun->Destroy();
    }
}

// A centre engine on the lost tail or nose (odd engine counts): engine 0,
// switched off on the tail, and on the nose when it sits ahead of the origin.
void PLANE::LoseCentreEngine(int section) {
    // With an even count there is no engine on the centre line. An odd count has it in slot 0, the
    // sides following from 1.
    if (engineCount % 2 == 0 || engines[0] == nullptr)
        return;
    const float y = engines[0]->position.z;
    // An engine at or ahead of the origin stays when the tail goes.
    if (section == 7 && !(y < 0.0f))
        return;
    engines[0]->Destroy();
    if (section == 7 || y > 0.0f)
        if (auto* engine = dynamic_cast<PLN_ENGINE*>(engines[0]))
            engine->running = 0;
}

// What the lost piece carried: gear legs, stores, guns, engines, the fins'
// and the tail's flags.
void PLANE::CarrySectionItems(int section, float p, float distance, const PLN_BREAK_LEVEL& level) {
    const PLN_BREAK_TABLE& table = BreakTable();
    const PLN_PHYS_DATA& d = TypeInfo().physData;
    const bool noseGear = Mounting() != nullptr && Mounting()->ThreePoint();
    switch (section) {
        case 0:
        case 1: {
            // distance is measured from the centre line, so a cut at or inside the gear root takes
            // the leg: with a root of 1.5, a cut at 1.2 does and one at 2 does not. A root of zero
            // leaves the gear flags alone.
            if (table.wingGearRoot != 0.0f && distance <= table.wingGearRoot)
                stateFlags |= section == 0 ? kLeftGearLost : kRightGearLost;
            LoseWingStores(*this, section == 0 ? 0 : 2, d, distance);
            LoseWingEngines(section == 0, distance);
            break;
        }
        case 4:
            // Tested through lostPartsMask so that a second, lower cut of the centre fin changes
            // nothing here. With three fins, all count as lost once both side fins are gone as
            // well.
            if ((lostPartsMask & kCentreFinGone) == 0) {
                lostPartsMask |= kCentreFinGone;
                const int fins = HitGeometry().fins;
                if (fins < 2 || (fins == 3 && (lostPartsMask & kSideFinsGone) == kSideFinsGone))
                    stateFlags |= kAllFinsLost;
            }
            break;
        case 5:
        case 6:
            stateFlags |= kFinLost;
            break;
        case 7:
            stateFlags |= kRearLost;
            // The third leg goes with the end it stands under: the nose on types with a nose
            // wheel, the tail on the others. Both cases test the same value, so one cut or the
            // other takes the leg.
            if (!noseGear)
                stateFlags |= kThirdGearLost;
            LoseAllStores(*this, 1);
            LoseCentreEngine(section);
            break;
        case 8:
            if (noseGear)
                stateFlags |= kThirdGearLost;
            // Wing stations closer than 0.8 to the centre line lose their bombs, tanks and
            // torpedoes with the nose. The wing rockets are left, and of the fuselage rack only
            // the torpedo goes.
            if (d.Float(kWingStationField) < 0.8f)
                for (const int group : {0, 2}) {
                    LoseRackBombs(group);
                    LoseRackDropTank(group);
                    LoseRackTorpedo(group);
                }
            LoseRackTorpedo(1);
            LoseCentreEngine(section);
            break;
        default:
            break;
    }
    LoseSectionGuns(section, p, level);
}

// The smoke and fire flags of the trails that hang on the lost piece: the
// state checks then take their sources away.
void PLANE::ClearSectionEffects(int section, float p) {
    struct TRAIL_TEST {
        int slot;
        std::uint32_t bit;
    };
    static constexpr TRAIL_TEST kLeft[] = {
        {0, FLIGHT::kLeftFire1}, {1, FLIGHT::kLeftFire2}, {5, FLIGHT::kLeftLeak}};
    static constexpr TRAIL_TEST kRight[] = {
        {3, FLIGHT::kRightFire1}, {4, FLIGHT::kRightFire2}, {7, FLIGHT::kRightLeak}};
    static constexpr TRAIL_TEST kFuselage[] = {{2, FLIGHT::kFuselageFire}, {6, FLIGHT::kFuselageLeak}};
    std::span<const TRAIL_TEST> trails;
    if (section == 0)
        trails = kLeft;
    else if (section == 1)
        trails = kRight;
    else if (section == 7 || section == 8)
        trails = kFuselage;
    // Stabilisers and fins have no trails, so the list is empty for them. A slot without a running
    // source is passed over and its flag stays as it is.
    for (const TRAIL_TEST& t : trails) {
        if (checks_.effects.sources[t.slot] == nullptr)
            continue;
        const VECTOR3& at = effectPositions[FLIGHT::EffectIndex(t.bit)];  // x, up, forward
        // A wing also loses trails up to 0.25 inboard of the cut: with p = -3, one at -2.8 goes.
        // For the fuselage the cut position does not count; the trails more than 0.5 behind or
        // ahead of the origin go with the tail or the nose.
        const bool lost = section == 0   ? at.x < p + 0.25f
                          : section == 1 ? at.x > p - 0.25f
                          : section == 7 ? at.z < -0.5f
                                         : at.z > 0.5f;
        if (lost)
            stateFlags &= ~t.bit;
    }
}

// A wing or fuselage cut that took a gear leg leaves the shadow's gear
// still: the leg it moved is gone.
bool PLANE::ShadowGearLost(int section) const {
    const std::uint32_t leg = section == 0   ? kLeftGearLost
                              : section == 1 ? kRightGearLost
                              : section >= 7 ? kThirdGearLost
                                             : 0u;
    return (stateFlags & leg) != 0;
}

// The order matters throughout: BreakLevelFor settles the position, the carried items go before
// the shadow test reads the gear flags, and the piece is flung before sectionValues takes the new
// end. With resting set the piece is laid down; with deferShadow set the caller has to rebuild the
// shadow volumes.
void PLANE::CutSection(int section, int deferShadow, float spread, int resting) {
    // Kept because sectionValues is overwritten below, while the size of the break is still needed
    // for the effects.
    const float previous = sectionValues[section];
    const int level = BreakLevelFor(section);
    if (level < 0)
        return;
    const float p = pendingSectionValues[section];
    // Left wing, left stabiliser and tail store negative positions; this is the same cut as a
    // positive distance.
    const float distance = (section == 0 || section == 2 || section == 7) ? -p : p;
    const PLN_BREAK_LEVELS& levels = BreakTable().model;
    const PLN_BREAK_LEVEL& l = IsLateral(section) ? (section <= 1 ? levels.wing : levels.stabiliser)[level]
                               : IsFin(section)   ? levels.fin[level]
                                                  : levels.fuselage[level];
    CarrySectionItems(section, p, distance, l);
    everBrokenSectionMask = static_cast<std::uint16_t>(everBrokenSectionMask | (1u << section));
    // Without a model the stores, guns, engines and flags are already gone and the section is
    // marked as broken, but there is no piece, no collision cut and no effect.
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    modelCut_ = true;
    ClearSectionEffects(section, p);
    const PLANE_HIT_GEOMETRY& g = HitGeometry();
    MESH_CUT::PLANE main;
    MESH_CUT::PLANES a, b;
    // The planes in a are positive inside the level's band, so they confine the cut to it: for a
    // wing, y - rear and front - y are both positive between rear and front. This keeps whatever
    // else lies beyond the main plane on the model.
    if (IsLateral(section)) {
        main = Cut(section % 2 == 0 ? 1.0f : -1.0f, 0, 0, distance);
        a.Add(Cut(0, 1, 0, -l.rear));
        a.Add(Cut(0, -1, 0, l.front));
        if (section <= 1 && g.fuselages > 1 && distance < g.boomOffset + 0.1f)
            b.Add(Cut(0, 1, 0, 4.0f));
    } else if (IsFin(section)) {
        main = Cut(0, 0, -1, p);
        a.Add(Cut(0, -1, 0, l.front));
        // The left fin's band is the mirrored one, from -outer to -inner. The centre and right
        // fins use inner..outer as stored.
        if (section == 5) {
            a.Add(Cut(1, 0, 0, l.outer));
            a.Add(Cut(-1, 0, 0, -l.inner));
        } else {
            a.Add(Cut(1, 0, 0, -l.inner));
            a.Add(Cut(-1, 0, 0, l.outer));
        }
    } else if (section == 7) {
        main = Cut(0, 1, 0, distance);
        if (g.fuselages > 1)
            b.Add(Cut(1, 0, 0, 0));
    } else {
        main = Cut(0, -1, 0, p);
        a.Add(Cut(1, 0, 0, -l.inner));
        a.Add(Cut(-1, 0, 0, l.outer));
    }
    if (auto* shadow = dynamic_cast<STENCIL_SHADOW_OBJECT*>(shadow_)) {
        if (ShadowGearLost(section))
            shadowAnimations_.clear();
        // The shadow model has to lose the same region as the plane. Its offcut has no use and is
        // deleted at once, whereas the model's own piece goes on to FlingPiece.
        if (OBJECT* shadowModel = shadow->GetModel())
            if (OBJECT* offcut = CloneObjectPart(*shadowModel, main, a, b, kShadowCapColour))
                DeleteSceneObject(offcut);
        if (deferShadow == 0)
            shadow->RebuildVolumes();
    }
    if (OBJECT* piece = CloneObjectPart(*model, main, a, b, kModelCapColour))
        FlingPiece(section, piece, previous, spread, resting);
    CutDrawnSection(section, p, resting != 0);
    // From here on the snapped position is the section's end, so a later break has to go at least
    // the minimum step further in.
    sectionValues[section] = p;
    if (GAME::IsInstalled<PLANE_COCKPIT_CUTS>())
        GAME::Use<PLANE_COCKPIT_CUTS>().CutCockpitSection(*this, section, level);
    CutCollision(section, p, l);
    // A deepening of 0.3 or less, a wreck being laid out, a spread break-up and an exploded plane
    // all stay without break effects.
    if (std::fabs(p - previous) > 0.3f && resting == 0 && spread == 0.0f && (stateFlags & kExploded) == 0)
        StartBreakEffects(section, p);
    if (section <= 1)
        CutBoomsWithWing(distance, deferShadow, spread, resting);
}

// The draw controller drops what the cut left of the section.
void PLANE::CutDrawnSection(int section, float p, bool quiet) {
    // Without a draw controller there are no drawn parts to drop. Wings, tail and nose pass on the
    // position of the cut, the other sections just that they were cut.
    PLANE_DRAW_CNTRL* draw = DrawController();
    if (draw == nullptr)
        return;
    switch (section) {
        case 0:
            draw->CutLeftWing(p, quiet);
            break;
        case 1:
            draw->CutRightWing(p, quiet);
            break;
        case 2:
            draw->CutLeftElevator(quiet);
            break;
        case 3:
            draw->CutRightElevator(quiet);
            break;
        case 4:
            draw->CutRudder1(quiet);
            break;
        case 5:
            draw->CutRudder2(quiet);
            break;
        case 6:
            draw->CutRudder3(quiet);
            break;
        case 7:
            draw->CutTail(p, quiet);
            break;
        default:
            draw->CutNose(p, quiet);
            break;
    }
}

// The collision model loses the same region as the model.
void PLANE::CutCollision(int section, float p, const PLN_BREAK_LEVEL& l) {
    // The bounds are widened by 0.1 against the level's band. For the side fins they are mirrored:
    // an inner edge of 1.2 gives -1.1 on the left and 1.1 on the right. The tail's bound of 0.51
    // of the span covers the whole width.
    if (section <= 1)
        CutAcrossX(p, l.rear - 0.1f, 0);
    else if (section <= 3)
        CutAcrossX(p, l.front + 0.1f, 1);
    else if (section == 4)
        CutAcrossZ(p, l.front + 0.1f, 1, 0.0f);
    else if (section == 5)
        CutAcrossZ(p, l.front + 0.1f, 1, 0.1f - l.inner);
    else if (section == 6)
        CutAcrossZ(p, l.front + 0.1f, 1, l.inner - 0.1f);
    else if (section == 7)
        CutAcrossY(p, 0.51f * TypeInfo().physData.Float(kSpanField));
    else
        CutAcrossY(p, l.outer);
}

// A big break in flight: the break effect and sound where the wing or the
// tail went.
void PLANE::StartBreakEffects(int section, float p) {
    if (section != 0 && section != 1 && section != 7)
        return;
    // The model is there because CutSection returns earlier without one. The effects need world
    // positions, so local points go through its matrix, while the sound is given the local point.
    const MATRIX4& m = Model()->localMatrix;
    const auto at = [&m](float x, float y) {
        VECTOR3 w{};
        TransformPoint(w, VECTOR3{x, y, 0.0f}, m);
        return w;
    };
    const PLANE_HIT_GEOMETRY& g = HitGeometry();
    const VECTOR3 local = section <= 1 ? VECTOR3{p, 0.0f, 0.0f} : VECTOR3{0.0f, p, 0.0f};
    if (section <= 1) {
        OXLIN_INTERFACE::StartEffectWithParameter(at(p, 0.0f), 30, kBreakEffect);
        Sounds().StartAt(kBreakSound, kBreakSoundFlags, local);
        return;
    }
    Sounds().StartAt(kBreakSound, kBreakSoundFlags, local);
    // A twin-boom tail breaks in two places, so each boom gets its own effect; the sound is
    // started once, on the centre line.
    if (g.fuselages == 1) {
        OXLIN_INTERFACE::StartEffectWithParameter(at(0.0f, p), 30, kBreakEffect);
    } else {
        OXLIN_INTERFACE::StartEffectWithParameter(at(g.boomOffset, p), 30, kBreakEffect);
        OXLIN_INTERFACE::StartEffectWithParameter(at(-g.boomOffset, p), 30, kBreakEffect);
    }
}

// A twin-boom type's wing cut inside a boom takes the booms' tail too.
void PLANE::CutBoomsWithWing(float distance, int deferShadow, float spread, int resting) {
    const PLN_BREAK_TABLE& table = BreakTable();
    const PLANE_HIT_GEOMETRY& g = HitGeometry();
    // The last test skips a tail that is already cut, or asked to be cut, at its rearmost break
    // place or further in. Without it the second wing would order the tail cut again.
    if (g.fuselages <= 1 || distance >= g.boomOffset + 0.1f || table.cockpit.counts[kFuselageGroup] == 0 ||
        !(pendingSectionValues[7] < table.rearRearmost - 0.02f))
        return;
    // A quarter of the way from the rearmost to the foremost break place: with -6 and -2 this is
    // -5. The bit is set as well, so the flight model's commit sees the tail cut. Section 7 does
    // not lead back here, so the call goes one level deep.
    pendingSectionValues[7] = 0.25f * table.rearForemost + 0.75f * table.rearRearmost;
    pendingSectionMask = static_cast<std::uint16_t>(pendingSectionMask | 0x80);
    CutSection(7, deferShadow, spread, resting);
}

// The cut-off piece starts where it was on the plane and flies off (or is
// laid on the ground) as a broken-off part; a twin-boom tail comes off in
// two pieces, one for each boom.
void PLANE::FlingPiece(int section, OBJECT* piece, float previous, float spread, int resting) {
    // A copy of the plane's matrix. The piece's mesh is still in the plane's model frame, so with
    // this matrix it appears exactly where it was attached.
    const MATRIX4 rows = Model()->localMatrix;
    const SECTION_MOTION& motion = kMotion[section];
    VECTOR3 position = Row(rows, 3);
    if (spread != 0.0f)
        AddScaled(position, Mix(motion.spread, rows), spread);
    OBJECT* second = nullptr;
    if (section == 7 && HitGeometry().fuselages > 1) {
        const MESH_CUT::PLANES none;
        // Everything left of x = -0.1 becomes the second piece; the right boom stays in piece.
        second = CloneObjectPart(*piece, Cut(1, 0, 0, 0.1f), none, none, kModelCapColour);
    }
    const float ground = groundZ_;
    const auto place = [&rows](OBJECT* p, const VECTOR3& at) {
        MATRIX4 m = rows;
        m.m[3][0] = at.x, m.m[3][1] = at.y, m.m[3][2] = at.z;
        p->SetLocalMatrix(m);
    };
    // A laid-down piece gets no velocity or spin. It is set 0.5 above the ground, and without a
    // spread it is moved aside by its resting offset so the pieces do not lie on top of each
    // other.
    if (resting != 0) {
        position.z = ground + 0.5f;
        if (second != nullptr) {
            // Each boom's piece a further two back and two aside of the last.
            const VECTOR3 step = Mix(ROWS_MIX{2, -2, 0, false}, rows);
            if (spread == 0.0f)
                position.x += step.x, position.y += step.y;
            place(second, position);
            new PLN_PART(second, ground);
            if (spread == 0.0f)
                position.x += step.x, position.y += step.y;
        } else if (spread == 0.0f) {
            const VECTOR3 rest = Mix(motion.rest, rows);
            position.x += rest.x, position.y += rest.y;
        }
        place(piece, position);
        new PLN_PART(piece, ground);
        return;
    }
    // A piece of a plane on or below the ground starts at least 0.1 above it.
    if (position.z < ground + 0.1f)
        position.z = ground + 0.1f;
    VECTOR3 velocity = GetVelocity();
    // The flight model orders its axes x, up, forward and the parts x, forward, up, so y and z
    // change places. spin.y is therefore the roll about the fuselage.
    VECTOR3 spin{angularVelocity.x, angularVelocity.z, angularVelocity.y};
    const bool exploded = (stateFlags & kExploded) != 0;
    const float s = exploded ? 3.14159265f : 0.5f;
    const float v = trueAirspeed;
    float tumble = motion.tumble;
    float randomScale = s;
    if (section <= 1) {
        const float span = TypeInfo().physData.Float(kSpanField);
        // The share of a half span lost in this cut, not since the plane was whole. With a span of
        // 12 and a cut from -6 to -3 it is 2 * 3 / 12 = 0.5, and the wing's tumble becomes 0.5 *
        // 0.5 = 0.25.
        const float r =
            span > 0.0f ? 2.0f * std::fabs(previous - pendingSectionValues[section]) / span : 0.0f;
        tumble *= r;
        // A wing's random spin grows with airspeed: 0.5 * 100 * 0.0005 = 0.025 at 100. The other
        // sections use the full scale at any speed.
        randomScale = s * v * 0.0005f;
        if (v > 0.5f)
            LiftOffWing(section == 0, r, v, velocity, spin);
        // A wing that was not blown off drifts inward across the plane, the left one to the right
        // and the right one to the left, at a tenth of the airspeed.
        if (!exploded && v > 10.0f)
            AddScaled(velocity, Row(rows, 0), (section == 0 ? 0.1f : -0.1f) * v);
    }
    if (exploded)
        velocity.VectorAdd(Mix(motion.push, rows));
    if (second != nullptr) {
        // The left boom rolls one way, the right the other, pushed apart by
        // an explosion.
        const float roll = 0.3f + 0.005f * v;
        // Both booms share velocity and spin, changed in turn. The left one gets -roll and -4
        // sideways; adding twice the roll and 8 afterwards leaves the right one with +roll and +4.
        // At an airspeed of 100 the roll is 0.8.
        spin.y -= roll;
        if (exploded)
            AddScaled(velocity, Row(rows, 0), -4.0f);
        AddScaled(spin, RandomUnit(), randomScale);
        place(second, position);
        new PLN_PART(second, velocity, spin, ground, motion.drag, 0.075f);
        if (exploded)
            AddScaled(velocity, Row(rows, 0), 8.0f);
        spin.y += 2.0f * roll;
    }
    // For a twin-boom tail this comes on top of the random spin already added for the left boom.
    AddScaled(spin, RandomUnit(), randomScale);
    place(piece, position);
    new PLN_PART(piece, velocity, spin, ground, motion.drag, tumble);
}

// A wing torn off in flight loses its lift and rolls away: pushed against
// the plane's up (its down under negative load) and sideways, by the share
// r of the span cut off and the airspeed.
void PLANE::LiftOffWing(bool left, float r, float v, VECTOR3& velocity, VECTOR3& spin) const {
    // With half a wing lost at 100, k is 0.5 * 100 * 0.01 = 0.5 and the roll is 2 * 0.5 = 1, so
    // both grow with speed and with the size of the piece.
    const float k = r * v * 0.01f;
    // At a load factor of exactly zero the wing gets no roll, yet upSign stays 1 so that the push
    // still has a direction.
    const float sign = loadFactor < 0.0f ? -1.0f : loadFactor > 0.0f ? 1.0f : 0.0f;
    const float upSign = loadFactor < 0.0f ? -1.0f : 1.0f;
    // The attitude vectors are in the flight model's order too, so y and z are swapped as for the
    // spin.
    const VECTOR3 up{attitude.up.x * upSign, attitude.up.z * upSign, attitude.up.y * upSign};
    const VECTOR3 side{attitude.right.x, attitude.right.z, attitude.right.y};
    const float roll = 2.0f * sign * v * r * 0.01f;
    if (left) {
        AddScaled(velocity, up, -0.5f * k);
        AddScaled(velocity, side, -0.05f * k);
        spin.y += roll;
    } else {
        AddScaled(velocity, up, -k);
        AddScaled(velocity, side, 0.05f * k);
        spin.y -= roll;
    }
}

// Before a whole break-up: the canopy, propellers, the stores still hanging
// outside and the gear legs leave the model.
void PLANE::DropDetachableNodes() {
    PLANE_DRAW_CNTRL* draw = DrawController();
    if (draw == nullptr)
        return;
    for (const auto& [first, count] : {std::pair{8, 2}, {1, 5}, {6, 2}, {10, 1}, {20, 1}})
        draw->RemoveNodes(first, count);
    // The first engine's nodes 10 and 20 went in the list above; the others follow by index, so
    // engine 2 has 12 and 22. The limit of 4 keeps the numbers within 11..13 and 21..23.
    for (int e = 1; e < engineCount && e < 4; ++e) {
        draw->RemoveNodes(10 + e, 1);
        draw->RemoveNodes(20 + e, 1);
    }
    // Racks 0 and 2 on the wings, rack 1 under the fuselage (only doorless).
    struct RACK_IDS {
        int bombs, tank, torpedo, rockets, rails;
    };
    static constexpr RACK_IDS kRackIds[3] = {
        {180, 175, 170, 210, 280}, {200, 177, 171, 230, 0}, {190, 176, 172, 220, 282}};
    for (int r = 0; r < 3; ++r) {
        const PLN_BAY_OR_RACK* rack = racks[r];
        if (rack == nullptr)
            continue;
        const RACK_IDS& ids = kRackIds[r];
        // Just the kinds the rack still holds are removed. The fuselage rack has no rails, which
        // its 0 marks.
        if (rack->bombCount != 0)
            draw->RemoveNodes(ids.bombs, 6);
        if (rack->dropTankMass != 0)
            draw->RemoveNodes(ids.tank, 1);
        if (rack->torpedoCount != 0)
            draw->RemoveNodes(ids.torpedo, 1);
        if (rack->rocketCount != 0) {
            draw->RemoveNodes(ids.rockets, 10);
            if (ids.rails != 0)
                draw->RemoveNodes(ids.rails, 2);
        }
    }
    for (const int leg : {100, 110, 120}) {
        draw->RemoveNodes(leg + 6, 1);
        draw->RemoveNodes(leg, 5);
        for (const int k : {7, 5, 8, 9}) draw->ForgetNodes(leg + k, 1);
    }
}

// Strips the plane of its controllers and loose parts, then asks for a cut of each section the
// type can lose, at its innermost place where there are levels, and hands them to CommitDamage.
// spread moves the pieces apart at the start; resting lays them on the ground.
void PLANE::BreakUp(float spread, int resting) {
    DropParticleEffects();
    OBJECT* model = Model();
    if (shadow_ != nullptr && model != nullptr) {
        // The type name is taken before the pointer is cleared, and the pointer is cleared before
        // the controller goes, so nothing here can reach the removed shadow. The cuts below then
        // find no shadow to work on.
        const CORE::STRING type = shadow_->GetTypeName();
        shadow_ = nullptr;
        shadowAnimations_.clear();
        model->RemoveControllers(type.c_str());
    }
    stateFlags |= kBreakUpFlags;
    if (model != nullptr) {
        modelCut_ = true;
        // The flag has to be set on the detail controllers before they are removed, since it is
        // what they have to go by when they are detached.
        OBJECT::CONTROLLERS lods;
        model->CollectControllers(LODC::kTypeName, lods);
        for (int i = 0; i < lods.Count(); ++i)
            if (auto* lod = dynamic_cast<LODC*>(lods[i]))
                lod->keepOnDetach = GAME::Use<PLANE_SCENE>().PlaneDetail() <= 2 ? 1 : 0;
        model->RemoveControllers(LODC::kTypeName);
        // Works through the draw controller, so it has to come before that controller is removed
        // on the next line.
        DropDetachableNodes();
        model->RemoveControllers("C_PLN_DRAW");
    }
    if (GAME::IsInstalled<PLANE_COCKPIT_CUTS>())
        GAME::Use<PLANE_COCKPIT_CUTS>().RemoveCockpitControllers(*this);
    // At low plane detail a wreck lying on the ground stays in one piece: it has lost its loose
    // parts and has the flags of a broken plane, but no section is cut.
    if (resting != 0 && GAME::Use<PLANE_SCENE>().PlaneDetail() < 2)
        return;
    const PLN_BREAK_TABLE& table = BreakTable();
    const PLN_BREAK_LEVELS& levels = table.model;
    const int fins = HitGeometry().fins;
    // Bits 0 to 3 are the wings and stabilisers, 7 the tail and 8 the nose. The fins add bit 4 for
    // a single one, 5 and 6 for two and all three bits beyond that. Sections without break data
    // lose their bit again below.
    std::uint16_t mask = 0x18f;
    mask |= fins <= 1 ? 0x010 : fins == 2 ? 0x060 : 0x070;
    pendingSectionMask = mask;
    const auto clear = [this](std::uint16_t bits) {
        pendingSectionMask = static_cast<std::uint16_t>(pendingSectionMask & ~bits);
    };
    if (const int n = levels.counts[kStabiliserGroup]; n > 0) {
        // The levels run outermost first, so the last one's inner end is the deepest cut and gives
        // the largest piece.
        pendingSectionValues[2] = -levels.stabiliser[n - 1].inner;
        pendingSectionValues[3] = levels.stabiliser[n - 1].inner;
    } else {
        clear(0x00c);
    }
    if (table.frontForemost != 0.0f)
        pendingSectionValues[8] = table.frontBreakUp;
    else
        clear(0x100);
    const float length = TypeInfo().physData.Float(kLengthField);
    // A foremost tail break further back than 0.6 of the length is not used: at length 10 it has
    // to be -6 or more. The cut goes four fifths of the way towards it, so -6 and -2 give -2.8.
    if (table.rearForemost >= -0.6f * length)
        pendingSectionValues[7] = 0.2f * table.rearRearmost + 0.8f * table.rearForemost;
    else
        clear(0x080);
    if (const int n = levels.counts[kFinGroup]; n > 0) {
        const float f3 = levels.fin[n - 1].lower;
        if (fins > 1) {
            pendingSectionValues[5] = pendingSectionValues[6] = f3;
            if (fins > 2)
                pendingSectionValues[4] = f3;
            else
                clear(0x010);
        } else {
            pendingSectionValues[4] = f3;
            clear(0x060);
        }
    } else {
        clear(0x070);
    }
    if (const int n = levels.counts[kWingGroup]; n > 0) {
        pendingSectionValues[0] = -levels.wing[n - 1].inner;
        pendingSectionValues[1] = levels.wing[n - 1].inner;
    } else {
        clear(0x003);
    }
    // The positions were set without looking at earlier damage. BreakLevelFor refuses those that
    // would not cut deeper, so a section already broken that far in keeps its end and throws off
    // no second piece.
    CommitDamage(spread, resting);
}

}  // namespace PLANES
