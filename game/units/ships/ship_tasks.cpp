/*
 * Steers single ships by tasks on their stacks. A go-to task's Update has a fixed order: ask for
 * the target point, take one steering step toward it, then let the ending rule decide whether to
 * leave the stack. The concrete tasks supply only the point and the rule. Follower and escort work
 * their points out anew at each step from where other ships are, so a formation moves along with
 * them.
 */
#include "units/ships/ship_tasks.h"

#include <cmath>
#include <cstring>

#include "units/ships/ship_steering.h"

namespace AI {
namespace {

void Stop(SHIP_MEMBER& ship) {
    ship.Ship().SetEngine(0.0f);
    ship.Ship().SetRudder(0.0f);
}

SHIP_POINT Here(const UNITI& unit) {
    const VECTOR3 p = unit.GetPosition();
    return SHIP_POINT{p.x, p.y};
}

// Pops the ship's top task only while it is still this task.
void PopIfTop(SHIP_MEMBER& ship, const TASKI& task) {
    // The follower can pop itself while its point is computed and then reach its ending rule in
    // the same Update. Without this test the second pop would take the task beneath it.
    if (ship.TopTask() == &task)
        ship.PopTask();
}

}  // namespace

bool SteerMember(SHIP_MEMBER& ship, const SHIP_POINT& target) {
    const bool arrived = SteerShipTo(ship.Ship(), target.x, target.y);
    // Comes after the steering step because it caps the engine setting that step left: 1.0 becomes
    // 0.9, while 0.6 stays.
    if (ship.leader && ship.group != nullptr && ship.group->EscortCount() != 0 &&
        ship.Ship().Motion().engine > 0.9f)
        ship.Ship().SetEngine(0.9f);
    return arrived;
}

void SHIPTASKGOTO::Start(SHIP_MEMBER* ship) {
    Stop(*ship);
}

void SHIPTASKGOTO::Finish(SHIP_MEMBER* ship) {
    Stop(*ship);
}

void SHIPTASKGOTO::Update(SHIP_MEMBER* ship) {
    const SHIP_POINT target = GetTargetPoint(*ship);
    // OnStep may delete this task, so nothing of it may be touched after the call.
    OnStep(*ship, SteerMember(*ship, target));
}

void SHIPTASKGOTOORG2::OnStep(SHIP_MEMBER& ship, bool arrived) {
    if (arrived)
        PopIfTop(ship, *this);  // deletes this task
}

void SHIPTASKGOTOORG2NEXT::Start(SHIP_MEMBER* ship) {
    SHIPTASKGOTO::Start(ship);
    // The object lives in its strategy and can be pushed again, so the mark of an earlier arrival
    // must be cleared.
    reached = 0;
}

void SHIPTASKGOTOORG2NEXT::OnStep(SHIP_MEMBER& ship, bool arrived) {
    if (!arrived)
        return;
    PopIfTop(ship, *this);
    // Writing after the pop works because the strategies that hold this task as a member leave
    // their DeleteTask empty.
    reached = 1;
}

SHIP_POINT SHIPTASKFOLLOWPREV::GetTargetPoint(SHIP_MEMBER& ship) {
    SHIPGROUP* group = ship.group;
    SHIP_MEMBER* p = group != nullptr ? group->Prev(ship) : nullptr;
    // The popped follower is a shared object that is not deleted, so the rest of Update still
    // runs, with the ship's own position as its point.
    if (p == nullptr || p == &ship) {
        PopIfTop(ship, *this);
        return Here(ship);
    }
    // In an even column the three points coincide. With all radii 40, a is 50, s1 and s3 are 180
    // and s2 is 360: the place 180 behind the ship ahead is also 360 behind the one before it and
    // 180 ahead of the next.
    const float a = ship.GetRadius() + 10.0f;
    const VECTOR3 pp = p->GetPosition(), pf = p->GetDirection();
    const float s1 = 2.0f * (p->GetRadius() + a);
    const SHIP_POINT p1{pp.x - pf.x * s1, pp.y - pf.y * s1};
    // A missing neighbour falls back on the point before it, so with neither q nor n the blend is
    // p1 itself.
    SHIP_POINT p2 = p1;
    if (const SHIP_MEMBER* q = group->Prev(*p)) {
        const VECTOR3 qp = q->GetPosition(), qf = q->GetDirection();
        const float s2 = 4.0f * (a + q->GetRadius());
        p2 = SHIP_POINT{qp.x - qf.x * s2, qp.y - qf.y * s2};
    }
    SHIP_POINT p3 = p2;
    if (const SHIP_MEMBER* n = group->Next(ship)) {
        const VECTOR3 np = n->GetPosition(), nf = n->GetDirection();
        const float s3 = 2.0f * (a + n->GetRadius());
        p3 = SHIP_POINT{np.x + nf.x * s3, np.y + nf.y * s3};
    }
    return SHIP_POINT{0.25f * p1.x + 0.5f * p2.x + 0.25f * p3.x, 0.25f * p1.y + 0.5f * p2.y + 0.25f * p3.y};
}

void SHIPTASKFOLLOWPREV::OnStep(SHIP_MEMBER& ship, bool arrived) {
    if (!arrived)
        return;
    const SHIP_MEMBER* p = ship.group != nullptr ? ship.group->Prev(ship) : nullptr;
    // Arrival alone does not end the following, as the ship ahead may sail on. The task ends once
    // that ship is idle or gone.
    if (p == nullptr || p->TopTask() == &IdleTask())
        PopIfTop(ship, *this);
}

bool EscortPoint(const SHIPGROUP& g, float radius, int k, SHIP_POINT* out) {
    const SHIP_MEMBER* first = g.First();
    if (k < 0 || first == nullptr)
        return false;
    // For a group of 3 there are 4 places on each side: 0 ahead of the first ship, 1 and 2 between
    // neighbours, 3 behind the last. Indices 0 to 3 fill one set and 4 to 7 the opposite one; 8
    // starts over at 0, so escorts beyond that share places.
    const int o = g.GetUnitCount() + 1;
    k %= 2 * o;
    const int i = k < o ? k : k - o;
    VECTOR3 base, dir, vel;
    if (i == 0) {
        const VECTOR3 p = first->GetPosition(), f = first->GetDirection();
        base = VECTOR3{p.x + f.x * (radius + 150.0f), p.y + f.y * (radius + 150.0f), 0};
        dir = VECTOR3{0.75f * f.x, 0.75f * f.y, 0}, vel = first->Ship().Motion().velocity;
    } else {
        const SHIP_MEMBER* s = first;
        for (int step = 1; step < i && g.Next(*s) != nullptr; ++step) s = g.Next(*s);
        const VECTOR3 p = s->GetPosition(), f = s->GetDirection(), v = s->Ship().Motion().velocity;
        if (const SHIP_MEMBER* n = g.Next(*s)) {
            const VECTOR3 np = n->GetPosition(), nv = n->Ship().Motion().velocity;
            base = VECTOR3{(p.x + np.x) * 0.5f, (p.y + np.y) * 0.5f, 0};
            float dx = p.x - np.x, dy = p.y - np.y;
            // Two ships at the same spot leave the direction at zero, which avoids a division by
            // zero and gives no sideways offset.
            const float l = std::sqrt(dx * dx + dy * dy);
            if (l > 0.0f)
                dx /= l, dy /= l;
            dir = VECTOR3{dx, dy, 0}, vel = VECTOR3{(v.x + nv.x) * 0.5f, (v.y + nv.y) * 0.5f, 0};
        } else {
            base = VECTOR3{p.x - f.x * (radius + 150.0f), p.y - f.y * (radius + 150.0f), 0};
            dir = VECTOR3{0.75f * f.x, 0.75f * f.y, 0}, vel = v;
        }
    }
    // The offset is square to dir: with both radii 40, w is 155 beside the column and, as dir is
    // only 0.75 long there, 116.25 at its ends.
    const float w = radius + first->GetRadius() + 75.0f;
    float sx = dir.y * w, sy = -dir.x * w;
    if (k >= o)
        sx = -sx, sy = -sy;
    // Odd places change sides, so the first set zigzags down the column and the second mirrors it.
    // The velocity added below leads the place: at speed 10 it lies 150 further on.
    if (i % 2 == 1)
        sx = -sx, sy = -sy;
    *out = SHIP_POINT{base.x + sx + vel.x * 15.0f, base.y + sy + vel.y * 15.0f};
    return true;
}

SHIP_POINT SHIPTASKFOLLOWORDER::GetTargetPoint(SHIP_MEMBER& ship) {
    SHIP_POINT point = Here(ship);
    if (ship.group == nullptr)
        return point;
    const SHIPGROUP* defended = AsShipGroup(ship.group->TopTask()->GetTarget());
    // Without a defended group, or with an empty one, the point stays the ship's own position.
    if (defended != nullptr)
        EscortPoint(*defended, ship.GetRadius(), ship.formationIndex, &point);
    return point;
}

void SHIPTASKWAIT::Start(SHIP_MEMBER* ship) {
    Stop(*ship);
}

// 0 accepts and 2 refuses. CreateTask dereferences param unchecked, so null has to be turned away
// here.
int SHIPTASKGOTOORG2FACTORY::Refuse(UNITI* unit, void* param) {
    return unit != nullptr && param != nullptr && std::strcmp(unit->GetClassName(), "SHIP") == 0 ? 0 : 2;
}

TASKI* SHIPTASKGOTOORG2FACTORY::CreateTask(UNITI*, void* param) {
    // The position is copied once, so the ship sails to where the goal was at this moment even if
    // it moves.
    const VECTOR3 p = static_cast<UNITI*>(param)->GetPosition();
    return new SHIPTASKGOTOORG2(*this, SHIP_POINT{p.x, p.y});
}

SHIPTASKGOTOORG2FACTORY& SHIPTASKGOTOORG2FACTORY::Instance() {
    static SHIPTASKGOTOORG2FACTORY factory;
    return factory;
}

SHIPTASKFOLLOWPREVFACTORY& SHIPTASKFOLLOWPREVFACTORY::Instance() {
    // One task can serve all ships because it keeps no state of its own: the ship comes in with
    // each call.
    static SHIPTASKFOLLOWPREVFACTORY factory;
    return factory;
}

SHIPTASKFOLLOWORDERFACTORY& SHIPTASKFOLLOWORDERFACTORY::Instance() {
    static SHIPTASKFOLLOWORDERFACTORY factory;
    return factory;
}

}  // namespace AI
