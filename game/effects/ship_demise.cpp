/*
 * Runs a ship's sinking through two controllers, one on the ship and one on a dummy object, joined
 * by a shared link that StartShipDemise hands to both. The ship's side measures the waterline and
 * pushes it into the dummy's side with SetWaterline; the dummy's Process turns it into bursts and
 * jets. Fewer than three points set the sunk flag, which stops new jets. The dummy then lives on
 * until the shared child count is zero and its jet slots are free. Times are EffectTime values in
 * milliseconds, compared by the sign of their difference.
 */
#include "effects/ship_demise.h"

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"
#include "core/base/debug_log.h"
#include "effects/particle_objects.h"
#include "effects/particle_system.h"
#include "effects/smoke_sources.h"
#include "files/fatal_report.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "sound/sound_sources.h"
#include "world/objects/interface_object.h"
#include "world/world_queries.h"

namespace EFFECTS {

namespace {

// The edges of the box in the order they are cut.
constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {0, 4}, {1, 5},
                               {3, 7}, {2, 6}, {4, 5}, {5, 7}, {7, 6}, {6, 4}};
constexpr int kSmokeEffectParameter = 30;

void PlayStatic(int number, const VECTOR3& point) {
    GAME::SOUND::CreateStaticSource(point, number);
}

// Null stands for the default, so setting a null sound brings PlayStatic back.
DEMISE_SOUND& Sound() {
    static DEMISE_SOUND sound = nullptr;
    return sound;
}

// Held without ownership: nothing here deletes it, and it is read anew for each jet.
SMOKE_SOURCES*& Smokes() {
    static SMOKE_SOURCES* smokes = nullptr;
    return smokes;
}

void Play(int number, const VECTOR3& point) {
    (Sound() != nullptr ? Sound() : PlayStatic)(number, point);
}

// Uniform in [0, 1).
float DemiseRandom() {
    return static_cast<float>(GAME::TABLE_RANDOM::Next() & 0x7FFFFFFFu) * (1.0f / 2147483648.0f);
}

// Both tests are strict, so an edge that only touches the level or lies in it gives no point, and
// the division below never meets a zero height difference. From z = 2 to z = -6 with level 0, t is
// -2 / -8 = 0.25, a quarter of the way along.
bool IntersectEdge(const VECTOR3& a, const VECTOR3& b, float level, VECTOR3& out) {
    if (!((a.z > level && b.z < level) || (a.z < level && b.z > level)))
        return false;
    const float t = (level - a.z) / (b.z - a.z);
    out = VECTOR3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level};
    return true;
}

// The squared distance, enough for finding the nearest point without a root.
float ChainDistance(const VECTOR3& a, const VECTOR3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The count must not be zero; SetWaterline calls this with three points or more.
VECTOR3 MeanOf(const VECTOR3* points, int count) {
    VECTOR3 sum{0, 0, 0};
    for (int i = 0; i < count; ++i) sum.x += points[i].x, sum.y += points[i].y, sum.z += points[i].z;
    const float n = static_cast<float>(count);
    return VECTOR3{sum.x / n, sum.y / n, sum.z / n};
}

// Looked up at each use instead of being remembered, so a controller that has left the dummy shows
// up as null.
SHIP_DEMISE_CONTROLLER* DemiseOf(OBJECT& dummy) {
    OBJECT::CONTROLLERS found;
    dummy.CollectControllers(SHIP_DEMISE_CONTROLLER::kTypeName, found);
    for (OBJECT_CONTROLLER* c : found)
        if (auto* demise = dynamic_cast<SHIP_DEMISE_CONTROLLER*>(c))
            return demise;
    return nullptr;
}

MATRIX4 DummyAt(const VECTOR3& p) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = p.x, m.m[3][1] = p.y, m.m[3][2] = p.z;
    return m;
}

// Numbers the waiting controllers from 1 up, apart from the serial of the sinking.
int& SerialCounter() {
    static int counter = 0;
    return counter;
}

}  // namespace

void SetDemiseSound(DEMISE_SOUND sound) {
    Sound() = sound;
}

void SetDemiseSmokes(SMOKE_SOURCES* smokes) {
    Smokes() = smokes;
}

// Points come out in edge order, which can cross over. An upright box 10 long in x and 4 wide in y
// yields (0,4), (0,0), (10,4), (10,0); the chaining below swaps the last two, so that neighbours
// in the list are neighbours on the outline. Three points or fewer need no ordering.
int CutWaterline(const VECTOR3 corners[8], float level, VECTOR3 out[kWaterlinePoints]) {
    int count = 0;
    for (const auto& edge : kEdges) {
        VECTOR3 p;
        if (count < kWaterlinePoints && IntersectEdge(corners[edge[0]], corners[edge[1]], level, p))
            out[count++] = p;
    }
    if (count < 4)
        return count;
    // The first point stays as the start. Each pass swaps the nearest of the remaining points into
    // place i, and the last place needs no pass because only one point is left for it.
    for (int i = 1; i < count - 1; ++i) {
        int best = i;
        float bestDistance = 1e10f;
        for (int j = i; j < count; ++j) {
            const float d = ChainDistance(out[j], out[i - 1]);
            if (d < bestDistance)
                bestDistance = d, best = j;
        }
        const VECTOR3 swap = out[i];
        out[i] = out[best];
        out[best] = swap;
    }
    return count;
}

// ---- the dummy ----

SHIP_DEMISE_DUMMY::SHIP_DEMISE_DUMMY() : ROBJECT(CORE::STRING("S_P_DUMMY")) {}

// The link is deliberately not copied: with it, the destructor of a clone would clear the dummy in
// the link while the original still stands.
SHIP_DEMISE_DUMMY::SHIP_DEMISE_DUMMY(const SHIP_DEMISE_DUMMY& other) : ROBJECT(other) {}

// Clears the link however the dummy came to be deleted, so the ship's controller finds null there
// at its next update.
SHIP_DEMISE_DUMMY::~SHIP_DEMISE_DUMMY() {
    if (link != nullptr)
        link->dummy = nullptr;
}

ROBJECT* SHIP_DEMISE_DUMMY::Clone() const {
    return new SHIP_DEMISE_DUMMY(*this);
}

const CORE::STRING& SHIP_DEMISE_DUMMY::GetTypeName() const {
    static const CORE::STRING name("VEX_SPDUMMY");
    return name;
}

OBJECT* SHIP_DEMISE_DUMMY::Create() {
    OBJECT* dummy = NewSceneObject(OBJECT());
    dummy->SetRenderObject(new SHIP_DEMISE_DUMMY());
    dummy->controllers.AddAttached(SHIP_DEMISE_CONTROLLER(), false, *dummy);
    return dummy;
}

// ---- the ship's controller ----

VEX_OBJECT_DEMISE_CONTROLLER::VEX_OBJECT_DEMISE_CONTROLLER(OBJECT* dummy)
    : link(std::make_shared<DEMISE_LINK>()) {
    link->dummy = dummy;
}

VEX_OBJECT_DEMISE_CONTROLLER::~VEX_OBJECT_DEMISE_CONTROLLER() {
    LetGo();
}

void VEX_OBJECT_DEMISE_CONTROLLER::LetGo() {
    // Only the controller that StartShipDemise has marked as linked may take the dummy down. The
    // temporary it passes to AddAttached shares the link but has linked at 0, so its destruction
    // leaves the dummy alone.
    if (link == nullptr || link->dummy == nullptr || linked == 0)
        return;
    OBJECT* dummy = link->dummy;
    if (SHIP_DEMISE_CONTROLLER* demise = DemiseOf(*dummy))
        if (demise->link == link)
            link->ownerGone = 1;
    SCENE::QueueDeleteObject(dummy);
    // Cleared at once, so that the destructor running after OnDetach does not queue the dummy a
    // second time.
    link->dummy = nullptr;
    DebugLogPrintf(nullptr, "Ship sinking %d: the ship's object went, the dummy goes\n", serial);
}

void VEX_OBJECT_DEMISE_CONTROLLER::OnDetach(OBJECT&) {
    // Must come before linked is cleared, or LetGo would return without doing anything.
    LetGo();
    linked = 0;
}

int VEX_OBJECT_DEMISE_CONTROLLER::Process(OBJECT& ship) {
    const std::int32_t now = EffectTime();
    // The first update runs at once. After one at 1000 the next is due at 1250, but equality still
    // waits, so it runs at 1251 or later.
    if (first == 0 && nextUpdate - now >= 0)
        return 1;
    OBJECT* dummy = link != nullptr ? link->dummy : nullptr;
    if (dummy == nullptr || active == 0)
        return 1;
    nextUpdate = now + kPeriodMs;
    SHIP_DEMISE_CONTROLLER* demise = DemiseOf(*dummy);
    // A dummy that has lost its controller can no longer end itself, so it is deleted from this
    // side.
    if (demise == nullptr) {
        SCENE::QueueDeleteObject(dummy);
        link->dummy = nullptr;
        return 1;
    }
    VECTOR3 corners[8];
    float radius = 0.0f;
    VECTOR3 points[kWaterlinePoints] = {};
    int count = 0;
    // A ship object without a box has no waterline.
    if (ship.GetWorldBoundingBox(corners, radius) != 0) {
        MATRIX4 world;
        ship.GetWorldMatrix(world);
        // One height, taken at the ship's origin, serves the whole box, so the cut is always
        // level.
        const float level = GetGroundHeight(VECTOR3{world.m[3][0], world.m[3][1], world.m[3][2]});
        count = CutWaterline(corners, level, points);
        if (first != 0)
            DebugLogPrintf(
                nullptr, "Ship sinking %d: the hull's box from %.1f to %.1f over the water at %.1f\n", serial,
                static_cast<double>(std::min({corners[0].z, corners[3].z, corners[4].z, corners[7].z})),
                static_cast<double>(std::max({corners[0].z, corners[3].z, corners[4].z, corners[7].z})),
                static_cast<double>(level));
    } else if (first != 0) {
        DebugLogPrintf(nullptr, "Ship sinking %d: the ship's object has no box\n", serial);
    }
    // A count of 0 is passed on too, since that is how the dummy learns that the ship is under.
    // After it active goes to 0 and the box is not measured again.
    demise->SetWaterline(points, count);
    if (count == 0)
        active = 0;
    first = 0;
    return 1;
}

// ---- the dummy's controller ----

SHIP_DEMISE_CONTROLLER::SHIP_DEMISE_CONTROLLER(const SHIP_DEMISE_CONTROLLER& other)
    : OBJECTCONTROLLERQ<SHIP_DEMISE_CONTROLLER>(other),
      noWaterline(other.noWaterline),
      centre(other.centre),
      hasWaterline(other.hasWaterline),
      sunk(other.sunk),
      offset(other.offset),
      pointCount(other.pointCount),
      children(std::make_shared<int>(*other.children)),
      first(other.first),
      now(other.now),
      start(other.start),
      burstEnd(other.burstEnd),
      burstClock(other.burstClock),
      firstBurst(other.firstBurst),
      jetClock(other.jetClock),
      jets(other.jets.size()),
      freeJets(static_cast<int>(other.jets.size())),
      link(other.link),
      serial(other.serial) {
    // The copy gets a child count of its own and as many jet slots as the original, all free, so
    // neither controller counts off or releases what belongs to the other.
    for (int i = 0; i < kWaterlinePoints; ++i) points[i] = other.points[i];
}

SHIP_DEMISE_CONTROLLER::~SHIP_DEMISE_CONTROLLER() {
    ReleaseJets();
}

// Emptying each slot after its release makes a second call harmless: OnDetach and then the
// destructor release a source once.
void SHIP_DEMISE_CONTROLLER::ReleaseJets() {
    for (JET_HOLDER& jet : jets) {
        if (jet.source != nullptr)
            jet.source->Release();
        jet = JET_HOLDER{};
    }
    freeJets = static_cast<int>(jets.size());
}

void SHIP_DEMISE_CONTROLLER::OnDetach(OBJECT&) {
    ReleaseJets();
}

// The first waterline of three points or more fixes the centre for good, and the dummy stays
// there. Later waterlines are stored relative to that centre, not to their own middle.
void SHIP_DEMISE_CONTROLLER::SetWaterline(const VECTOR3* given, int count) {
    count = count < 0 ? 0 : count > kWaterlinePoints ? kWaterlinePoints : count;
    for (int i = 0; i < count; ++i) points[i] = given[i];
    pointCount = count;
    if (hasWaterline == 0 && count >= 3) {
        centre = MeanOf(points, count);
        hasWaterline = 1;
        DebugLogPrintf(nullptr, "Ship sinking %d: a waterline of %d points round (%.1f, %.1f, %.1f)\n",
                       serial, count, static_cast<double>(centre.x), static_cast<double>(centre.y),
                       static_cast<double>(centre.z));
    }
    // Nothing here clears sunk again, so a hull that surfaces once more does not restart the jets;
    // the log line appears once.
    if (count < 3) {
        if (sunk == 0)
            DebugLogPrintf(nullptr, "Ship sinking %d: the waterline vanished after %d bursts and %d jets\n",
                           serial, bursts, jetsStarted);
        sunk = 1;
        return;
    }
    for (int i = 0; i < count; ++i)
        points[i] = VECTOR3{points[i].x - centre.x, points[i].y - centre.y, points[i].z - centre.z};
    // How far the present waterline's middle has moved from the fixed centre: with the centre at x
    // = 100 and points now averaging 103, the offset is 3. UpdateJets uses it to find which way is
    // outward.
    offset = MeanOf(points, count);
}

int SHIP_DEMISE_CONTROLLER::GetJetHolder(bool make) {
    if (make) {
        jets.assign(kFirstJetSlots, JET_HOLDER{});
        freeJets = kFirstJetSlots;
        return -1;
    }
    // With all 16 slots taken the list grows to 32, and the old size is exactly the number of new
    // free slots. Growing may move the holders, so callers get an index and not a pointer.
    if (freeJets <= 0) {
        freeJets = static_cast<int>(jets.size());
        jets.resize(jets.size() * 2);
    }
    for (std::size_t i = 0; i < jets.size(); ++i)
        if (jets[i].free != 0) {
            jets[i].free = 0;
            --freeJets;
            return static_cast<int>(i);
        }
    GAME::FatalError("Logic error in SHIP_DEMISE_CONTROLLER::GetJetHolder()");
    return -1;
}

// A mean with random weights that are not negative stays within the outline of the points. Weights
// 0.5, 0.25 and 0.25 on (4,0), (0,4) and (0,0) give (2,1). With no points, or a sum too small to
// divide by, the centre is taken.
VECTOR3 SHIP_DEMISE_CONTROLLER::RandomPoint() const {
    float weights[kWaterlinePoints];
    float sum = 0.0f;
    for (int i = 0; i < pointCount; ++i) sum += weights[i] = DemiseRandom();
    if (!(sum > 0.1f))
        return VECTOR3{0, 0, 0};
    VECTOR3 p{0, 0, 0};
    for (int i = 0; i < pointCount; ++i)
        p.x += weights[i] * points[i].x, p.y += weights[i] * points[i].y, p.z += weights[i] * points[i].z;
    return VECTOR3{p.x / sum, p.y / sum, p.z / sum};
}

// The position is relative to the dummy. Each effect counted here has one waiter that counts it
// off; the counter is shared, so it stays valid for the waiter even if this controller goes first.
void SHIP_DEMISE_CONTROLLER::AddEffectChild(OBJECT& dummy, OBJECT* effect, const VECTOR3& at) {
    if (effect == nullptr)
        return;
    effect->DetachAllControllers();
    effect->SetLocalMatrix(DummyAt(at));
    VEX_DEMISE_WAIT_CHILD_DEATH_CONTROLLER wait;
    wait.child = dummy.AdoptChild(effect);
    wait.counter = children;
    wait.serial = ++SerialCounter();
    dummy.controllers.AddAttached(wait, false, dummy);
    ++*children;
}

void SHIP_DEMISE_CONTROLLER::UpdateBursts(OBJECT& dummy) {
    // Catches up in steps of 10 ms, so the burst rate does not depend on the frame rate: a gap of
    // 50 ms makes five draws. At 0.15 a step, the 200 steps of the burst time give about 30
    // bursts.
    while (now - burstClock > 0) {
        if (firstBurst != 0) {
            AddEffectChild(dummy, CreateParticleSystemObject(71, kSmokeEffectParameter), VECTOR3{0, 0, 1});
            firstBurst = 0;
        }
        const float r = DemiseRandom();
        if (r < 0.15f) {
            const VECTOR3 p = RandomPoint();
            // Stretches the part of r below 0.15 back to 0..1, which saves a second draw. With r =
            // 0.075, q is 0.5: effect 70 with sound 80, at a height of 0 to 2. The two tables
            // below share their limits and have to change together.
            const float q = r / 0.15f;
            const int effect = q < 0.1f ? 71 : q < 0.6f ? 70 : q < 0.8f ? 73 : 72;
            const int sound = q < 0.1f ? 79 : q < 0.6f ? 80 : q < 0.8f ? 81 : 82;
            OBJECT* made = CreateParticleSystemObject(effect, kSmokeEffectParameter);
            const float height = (q < 0.6f ? 0.0f : 1.0f) + DemiseRandom() * 2.0f;
            Play(sound, TransformPoint(p, dummy.localMatrix));
            AddEffectChild(dummy, made, VECTOR3{p.x, p.y, height});
            ++bursts;
        }
        burstClock += kStepMs;
    }
}

void SHIP_DEMISE_CONTROLLER::UpdateJets(OBJECT& dummy) {
    // The sweep comes before the early returns, so running jets expire and free their slots even
    // after the waterline has gone. An expired source is told to stop but keeps its slot until it
    // reports itself inactive.
    for (JET_HOLDER& jet : jets) {
        if (jet.free != 0)
            continue;
        if (jet.source != nullptr && jet.expiry - now <= 0)
            jet.source->StopEmission();
        if (jet.source == nullptr || jet.source->IsActive() == 0) {
            if (jet.source != nullptr)
                jet.source->Release();
            jet = JET_HOLDER{};
            ++freeJets;
        }
    }
    // Unlike the bursts, missed steps are skipped and not made up: a gap of 35 ms moves the clock
    // by 40 but makes one draw, so an update starts at most one jet.
    if (!(now - jetClock > 0))
        return;
    while (now - jetClock > 0) jetClock += kStepMs;
    if (sunk != 0 || !(DemiseRandom() < 0.03f))
        return;
    const VECTOR3 p = RandomPoint();
    const int slot = GetJetHolder(false);
    // This one draw settles the kind, the lifetime, the effect and the sound. For r = 0.2 that is
    // kind 20 for 3000 to 5000 ms with effect 75 and sound 84; for r = 0.7 it is kind 22 for 1000
    // to 2000 ms with neither.
    const float r = DemiseRandom();
    const int kind = r < 0.1f ? 21 : r < 0.3f ? 20 : r < 0.6f ? 19 : r < 0.8f ? 22 : 23;
    SMOKE_SOURCES* maker = Smokes();
    auto* source = maker != nullptr ? dynamic_cast<SMOKE_SOURCE*>(maker->AddSmoke(&dummy, kind, p)) : nullptr;
    const std::int32_t expiry = r < 0.3f   ? now + GAME::TABLE_RANDOM::Range(3000, 5000)
                                : r < 0.6f ? now + GAME::TABLE_RANDOM::Range(2000, 4000)
                                           : now + GAME::TABLE_RANDOM::Range(1000, 2000);
    const int effect = r < 0.3f ? 75 : r < 0.6f ? 74 : 0;
    OBJECT* made = effect != 0 ? CreateParticleSystemObject(effect, kSmokeEffectParameter) : nullptr;
    if (effect != 0)
        Play(r < 0.1f ? 85 : r < 0.3f ? 84 : 83, TransformPoint(p, dummy.localMatrix));
    // Points from the waterline's present middle out to the jet. A length near zero is left as it
    // is, which avoids dividing by it.
    VECTOR3 d{p.x - offset.x, p.y - offset.y, p.z - offset.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length >= 0.00001f)
        d = VECTOR3{d.x / length, d.y / length, d.z / length};
    const float a = DemiseRandom();
    const float b = DemiseRandom();
    if (source != nullptr) {
        // Leans the jet outward by a random share on each axis while the upward part stays 1: d =
        // (0.6, 0.8) with b = 0.5 and a = 0.25 gives (0.3, 0.2, 1).
        source->SetDirection(VECTOR3{b * d.x, a * d.y, 1.0f});
        source->AddToScene();
        jets[static_cast<std::size_t>(slot)].source = source;
        jets[static_cast<std::size_t>(slot)].expiry = expiry;
        ++jetsStarted;
    } else {
        // No smoke to hold: the slot stays free.
        jets[static_cast<std::size_t>(slot)].free = 1;
        ++freeJets;
    }
    AddEffectChild(dummy, made, p);
}

int SHIP_DEMISE_CONTROLLER::End(OBJECT& dummy) {
    DebugLogPrintf(nullptr, "Ship sinking %d: over, the dummy goes\n", serial);
    // Cleared before the deletion is queued, so the ship's controller does not reach for a dummy
    // that is on its way out.
    if (link != nullptr && link->ownerGone == 0)
        link->dummy = nullptr;
    SCENE::QueueDeleteObject(&dummy);
    return 0;
}

int SHIP_DEMISE_CONTROLLER::Process(OBJECT& dummy) {
    now = EffectTime();
    if (first != 0) {
        // The ship may report no waterline before the first step here; then nothing is started at
        // all.
        if (sunk != 0)
            return End(dummy);
        *children = 0;
        // The clocks begin at the present time, so the first draws come with a later update.
        start = burstClock = jetClock = now;
        burstEnd = now + kBurstMs;
        GetJetHolder(true);
        first = 0;
    }
    if (hasWaterline != 0) {
        // The dummy stands at the centre before anything is placed, so
        // that the first bursts' sounds play at the ship.
        dummy.SetLocalMatrix(DummyAt(centre));
        if (now - burstEnd <= 0)
            UpdateBursts(dummy);
        // Jets also start during the burst time, and this call goes on after it.
        UpdateJets(dummy);
        for (const JET_HOLDER& jet : jets)
            if (jet.source != nullptr)
                jet.source->Update(dummy.localMatrix);
    } else {
        // Three updates pass with the count at 0, 1 and 2; the fourth gives up. The dummy is not
        // queued for deletion here: the ship's controller does that when it finds the dummy
        // without this one.
        if (noWaterline >= 3) {
            DebugLogPrintf(nullptr, "Ship sinking: no waterline in three updates\n");
            return 0;
        }
        DebugLogPrintf(nullptr, "Ship sinking: no waterline yet (%d)\n", noWaterline);
        ++noWaterline;
    }
    if (sunk != 0 && *children <= 0 && freeJets >= static_cast<int>(jets.size()))
        return End(dummy);
    return 1;
}

// ---- the children's waiter ----

int VEX_DEMISE_WAIT_CHILD_DEATH_CONTROLLER::Process(OBJECT& dummy) {
    const std::int32_t now = EffectTime();
    if (first != 0) {
        first = 0;
        start = now;
    }
    // A child without a particle system is removed at once, and a negative duration leaves IsAlive
    // alone to decide. With a start of 1000 and a duration of 1500 the child may stay through
    // 2500.
    const PARTICLE_SYSTEM_INSTANCE* system = child != nullptr ? SystemOf(*child) : nullptr;
    // A system ages only while it is drawn: one out of sight is over once
    // its whole duration has passed.
    const bool lasting = system != nullptr && system->IsAlive() != 0 &&
                         (system->GetDuration() < 0 || now - start <= system->GetDuration());
    if (lasting)
        return 1;
    if (child != nullptr)
        dummy.RemoveChild(child);
    child = nullptr;
    // Lets the dummy end once the last effect has been counted off.
    if (counter != nullptr)
        --*counter;
    return 0;
}

// ---- the start ----

OBJECT* StartShipDemise(OBJECT* ship, int serial) {
    OBJECT_WORLD* world = OBJECT_WORLD::Current();
    if (ship == nullptr || world == nullptr)
        return nullptr;
    OBJECT* dummy = SHIP_DEMISE_DUMMY::Create();
    ship->controllers.AddAttached(VEX_OBJECT_DEMISE_CONTROLLER(dummy), false, *ship);
    // The list holds its own copy of the controller, so that copy has to be found again. The ship
    // may carry others from earlier starts; the dummy in the link tells them apart.
    OBJECT::CONTROLLERS found;
    ship->CollectControllers(VEX_OBJECT_DEMISE_CONTROLLER::kTypeName, found);
    VEX_OBJECT_DEMISE_CONTROLLER* owner = nullptr;
    for (auto it = found.begin(); it != found.end() && owner == nullptr; ++it)
        if (auto* c = dynamic_cast<VEX_OBJECT_DEMISE_CONTROLLER*>(*it);
            c != nullptr && c->link->dummy == dummy)
            owner = c;
    SHIP_DEMISE_CONTROLLER* demise = DemiseOf(*dummy);
    if (owner == nullptr || demise == nullptr) {
        DeleteSceneObject(dummy);
        return nullptr;
    }
    // From here both controllers and the render object share one link, and setting linked arms
    // LetGo. This is done on the stored controllers, before the world receives the dummy.
    demise->link = owner->link;
    demise->serial = serial;
    owner->serial = serial;
    owner->linked = 1;
    static_cast<SHIP_DEMISE_DUMMY*>(dummy->robject)->link = owner->link;
    world->AddCamDependedObject(dummy);
    DebugLogPrintf(nullptr, "Ship sinking %d: started\n", serial);
    return dummy;
}

}  // namespace EFFECTS
