// Broken sections cut off the cockpit model.

#include "cockpit/cockpit_section_cuts.h"

#include <cmath>
#include <limits>

#include "cockpit/cockpit_draw_controller.h"
#include "core/text/text.h"
#include "planes/damage/plane_break_levels.h"
#include "scene/objects/scene_object.h"
#include "worldfx/mesh_cut.h"

namespace COCKPIT {

namespace {

constexpr float kNoseGunReach = 0.8f;

const float kCapColour[4] = {0.22f, 0.24f, 0.20f, 1.0f};

// Packs the four coefficients in the order a, b, c, d. The callers below pair them so that a*x +
// b*y + c*z + d is zero on the cut: (1, 0, 0, 2) lies at x = -2.
MESH_CUT::PLANE Cut(float a, float b, float c, float d) {
    MESH_CUT::PLANE p;
    p.a = a, p.b = b, p.c = c, p.d = d;
    return p;
}

// Numbers outside 0..8 still land in a valid group, which lets CutCockpitSection look the group up
// before it checks the section.
int GroupOf(int section) {
    if (section <= 1)
        return PLANES::kWingGroup;
    if (section <= 3)
        return PLANES::kStabiliserGroup;
    if (section <= 6)
        return PLANES::kFinGroup;
    return PLANES::kFuselageGroup;
}

// The plane range [lo, hi] mapped onto the cockpit's.
float Map(float p, float planeHi, float planeLo, float cockpitHi, float cockpitLo) {
    const float span = planeHi - planeLo;
    // A range of no width would divide by zero below, so it maps to the cockpit's low end.
    if (span == 0.0f)
        return cockpitLo;
    // Linear and not clamped. With a plane range of 2..6 and a cockpit range of 1..3, p = 5 gives
    // 1 + 3 * 2 / 4 = 2.5, while a p beyond the plane's range lands beyond the cockpit's.
    return cockpitLo + (p - planeLo) * (cockpitHi - cockpitLo) / span;
}

void DropParticleEffects(OBJECT& model) {
    for (auto* node = model.controllers.First(); node != nullptr;) {
        // The link is read before Remove, because the node can't be relied on once it is off the
        // list.
        auto* next = node->Next();
        if (node->value != nullptr && CORE::MatchWildcard("C_VEX_PS", node->value->GetTypeName().c_str()))
            model.controllers.Remove(node, model);
        node = next;
    }
}

CBN_DRAW_CNTRL* DrawOf(OBJECT& model) {
    for (auto* node = model.controllers.First(); node != nullptr; node = node->Next())
        if (auto* draw = dynamic_cast<CBN_DRAW_CNTRL*>(node->value))
            return draw;
    return nullptr;
}

// The second argument of RemoveNodes and ForgetNodes is a count, so (8, 2) means ids 8 and 9. Ids
// 31 and 32 belong to the left and right side, while 8, 9 and 30 are shared and can go with
// either.
void CutElevator(CBN_DRAW_CNTRL& d, bool left, unsigned flags) {
    d.RemoveNodes(8, 2);
    if ((flags & (left ? 0x1000000u : 0x2000000u)) != 0)
        d.RemoveNodes(left ? 31 : 32, 1);
    if ((flags & 0x800000u) != 0)
        d.RemoveNodes(30, 1);
    if ((flags & 0x400000u) != 0) {
        d.ForgetNodes(left ? 31 : 32, 1);
        d.ForgetNodes(30, 1);
    }
}

// The second flag word's bit of each fin: central, left, right.
constexpr unsigned kFinGone[3] = {0x2000u, 0x1000u, 0x4000u};

void CutRudder(CBN_DRAW_CNTRL& d, int fin, unsigned flags, unsigned secondFlags) {
    // Bit 0x40000 takes whichever fin is being cut, the second word's bits one fin each. Section 5
    // is fin 1, so it tests 0x1000 and works on id 41. Removal wins over the weaker 0x20000 case.
    if ((flags & 0x40000u) != 0 || (secondFlags & kFinGone[fin]) != 0) {
        d.RemoveNodes(8, 2);
        d.RemoveNodes(40 + fin, 1);
    } else if ((flags & 0x20000u) != 0) {
        d.ForgetNodes(40 + fin, 1);
    }
}

// The wing rack's stores outside the break: its rockets, torpedo and drop tank.
void CutWingStores(CBN_DRAW_CNTRL& d, bool left, float b, const COCKPIT_CUT_PLANE& plane) {
    const COCKPIT_CUT_PLANE::WING_RACK& rack = plane.racks[left ? 0 : 1];
    if (!rack.present)
        return;
    // A zero position means no place is known and keeps the rockets. Otherwise the row is taken to
    // reach 0.25 outward per rocket: four rockets from 2.0 reach 3.0, so a break at 2.9 drops the
    // wing's twelve rocket ids and one at 3.1 drops none.
    if (plane.rocketPosition != 0.0f && rack.rockets != 0 &&
        plane.rocketPosition + 0.25f * static_cast<float>(rack.rockets) >= b)
        d.RemoveNodes(left ? 176 : 188, 12);
    // A store without a place of its own uses the common one; if that is zero too, the store is
    // left on.
    const auto or_stores = [&plane](float p) { return p != 0.0f ? p : plane.storesPosition; };
    if (const float at = or_stores(plane.torpedoPosition); rack.torpedo && at != 0.0f && b <= at + 0.25f)
        d.RemoveNodes(left ? 172 : 173, 1);
    if (const float at = or_stores(plane.dropTankPosition); rack.dropTank && at != 0.0f && b <= at + 0.1f)
        d.RemoveNodes(left ? 174 : 175, 1);
}

void CutWing(CBN_DRAW_CNTRL& d, bool left, const COCKPIT_CUT_PLANE& plane) {
    // The sign goes, so both wings compare plain distances from the centre line, and 0.05 is taken
    // off so that things just inside the break count as lost. A position of -3.0 gives 2.95.
    const float b = std::fabs(plane.position) - 0.05f;
    CutWingStores(d, left, b, plane);
    const int n = plane.engineCount;
    const float e = plane.enginePosition;
    // The outer engine's place isn't stored but estimated from the inner one's. With e = 2.0 a
    // break at 3.0 is within 4.2 and takes the outer engine alone; one at 1.9 also meets the next
    // test and takes both.
    if (n == 4 && b <= 2.0f * e + 0.2f) {
        d.RemoveNodes(left ? 12 : 13, 1);
        d.RemoveNodes(left ? 22 : 23, 1);
        d.ForgetNodes(left ? 17 : 18, 1);
    }
    if ((n == 2 || n == 4) && b <= e) {
        d.RemoveNodes(left ? 10 : 11, 1);
        d.RemoveNodes(left ? 20 : 21, 1);
        d.ForgetNodes(left ? 15 : 16, 1);
    }
    // With three engines the wing ids are one higher than for two, since 10, 15 and 20 then belong
    // to the centre engine that the nose case drops.
    if (n == 3 && b <= e) {
        d.RemoveNodes(left ? 11 : 12, 1);
        d.RemoveNodes(left ? 21 : 22, 1);
        d.ForgetNodes(left ? 16 : 17, 1);
    }
    d.ForgetNodes(left ? 260 : 280, left ? 20 : 19);
    d.RemoveNodes(left ? 50 : 51, 1);
    if ((plane.flags & (left ? 0x20000000u : 0x40000000u)) != 0)
        d.ForgetNodes(left ? 100 : 110, 10);
    // The fire of the guns out on the lost part of the wing.
    if (left)
        d.RemoveGunFire(-std::numeric_limits<float>::infinity(), -b);
    else
        d.RemoveGunFire(b, std::numeric_limits<float>::infinity());
    d.ForgetNodes(left ? 55 : 56, 1);
}

}  // namespace

void CutCockpitNodes(CBN_DRAW_CNTRL& d, int section, const COCKPIT_CUT_PLANE& plane) {
    switch (section) {
        case 0:
        case 1:
            CutWing(d, section == 0, plane);
            break;
        case 2:
        case 3:
            CutElevator(d, section == 2, plane.flags);
            break;
        case 4:
        case 5:
        case 6:
            CutRudder(d, section - 4, plane.flags, plane.secondFlags);
            break;
        // Losing the rear section takes both elevators and the three fins with it, so their own
        // cuts are reused under the same damage flags.
        case 7:
            CutElevator(d, true, plane.flags);
            CutElevator(d, false, plane.flags);
            for (int fin = 0; fin < 3; ++fin) CutRudder(d, fin, plane.flags, plane.secondFlags);
            d.ForgetTurrets();
            d.ForgetNodes(260, 20);
            d.ForgetNodes(280, 19);
            break;
        default:
            // The nose takes the fire of the guns within 0.8 of the centre line.
            d.RemoveGunFire(std::nextafter(-kNoseGunReach, 0.0f), std::nextafter(kNoseGunReach, 0.0f));
            // An odd engine count means one engine sits on the centre line and goes with the nose.
            if (plane.engineCount % 2 == 1) {
                d.RemoveNodes(10, 1);
                d.RemoveNodes(20, 1);
                d.ForgetNodes(15, 1);
                d.ForgetNodes(260, 20);
                d.ForgetNodes(280, 19);
            }
            break;
    }
}

bool CutCockpitSection(OBJECT& model, const PLANES::PLN_BREAK_TABLE& table, int section, int level,
                       const COCKPIT_CUT_PLANE& plane) {
    // Done ahead of the checks, so a call that answers false has still taken these controllers
    // off.
    DropParticleEffects(model);
    const int group = GroupOf(section);
    // The level counts must agree because one level index is used in both tables below.
    if (section < 0 || section > 8 || level < 0 || level >= PLANES::kMaxBreakLevels[group] ||
        table.cockpit.counts[group] != table.model.counts[group])
        return false;
    const PLANES::PLN_BREAK_LEVEL& e = table.model.Group(group)[level];
    const PLANES::PLN_BREAK_LEVEL& c = table.cockpit.Group(group)[level];
    if (c.outer <= c.inner)
        return false;
    // The left sections store their break as a negative position; turned positive, it can be
    // mapped with the same ranges as the right.
    const float p = (section == 0 || section == 2) ? -plane.position : plane.position;
    MESH_CUT::PLANE main;
    MESH_CUT::PLANES a, b;
    float m = 0.0f;
    if (section <= 3) {
        m = Map(p, e.outer, e.inner, c.outer, c.inner);
        // m is a distance from the centre line, so the sign picks the side: m = 2 cuts at x = -2
        // for the left sections and at x = 2 for the right.
        main = Cut(section % 2 == 0 ? 1.0f : -1.0f, 0, 0, m);
        // The pair brackets y between the cockpit range's rear and front, keeping the cut to the
        // depth of the wing or stabiliser.
        a.Add(Cut(0, 1, 0, -c.rear));
        a.Add(Cut(0, -1, 0, c.front));
        if (section <= 1 && plane.tailBooms > 1 && plane.boomOffset + 0.1f > m)
            b.Add(Cut(0, 1, 0, 4.0f));
    } else if (section <= 6) {
        // Fins break at a height, so the cut is level and the side planes hold it between inner
        // and outer.
        m = Map(p, e.upper, e.lower, c.upper, c.lower);
        main = Cut(0, 0, -1, m);
        a.Add(Cut(0, -1, 0, c.front));
        a.Add(Cut(1, 0, 0, -c.inner));
        a.Add(Cut(-1, 0, 0, c.outer));
    } else {
        m = Map(p, e.front, e.rear, c.front, c.rear);
        if (section == 7) {
            main = Cut(0, 1, 0, -m);
            if (plane.tailBooms > 1)
                b.Add(Cut(1, 0, 0, 0));
        } else {
            main = Cut(0, -1, 0, m);
            a.Add(Cut(1, 0, 0, -c.inner));
            a.Add(Cut(-1, 0, 0, c.outer));
        }
    }
    // A model without a draw controller is still clipped; it just has no node ids to let go.
    if (CBN_DRAW_CNTRL* draw = DrawOf(model))
        CutCockpitNodes(*draw, section, plane);
    if (OBJECT* piece = CloneObjectPart(model, main, a, b, kCapColour))
        DeleteSceneObject(piece);
    return true;
}

void RemoveCockpitControllers(OBJECT& model) {
    model.RemoveControllers(CBN_DRAW_CNTRL::kTypeName);
}

}  // namespace COCKPIT
