// The soldiers at the size of a battle: 10 legions of 25 soldiers marching
// to a far goal and regrouping when scattered, for one second of steps (50
// frames of the legion processor, tasks and 20 ms steps).
//
// LegionMarch: the soldiers' own frame (StepSoldiers) on level ground,
// against the same walking law (steer to the formation place behind the
// leader, the motion step) in a plain loop over a std::vector of soldiers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/hostility.h"
#include "ai/framework/unit_settings.h"
#include "ai/ground/marker_units.h"
#include "ai/guns/gun_target.h"
#include "gamedata/soldier_files.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_mission_kind.h"
#include "units/soldiers/soldier_tasks.h"
#include "units/soldiers/soldier_types.h"

namespace {

// Ten legions of 25 make 250 soldiers, and 50 ticks of 0.02 s make one second, so an iteration
// counts 10 * 25 * 50 = 12500 soldier steps in both benchmarks.
constexpr int kLegions = 10;
constexpr int kMembers = 25;
constexpr int kTicks = 50;

struct LEVEL final : AI::TANK_GROUND {
    float HeightAt(float, float, VECTOR3& normal) const override {
        normal = VECTOR3{0, 0, 1};
        return 0.0f;
    }
    bool OnRoad(float, float) const override { return false; }
};

struct WORLD {
    WORLD() {
        // The rule is true only for two different sides. Every soldier here is of side 3, so it is
        // false for any pair of them.
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        AI::SetSoldierGround(&ground);
        AI::RegisterSoldierTasks();
        AI::UnitSettings().soldierLimit = 500;
        GAMEDATA::SOLDIER_TYPE_FILE type;
        type.side = 3;
        // Must equal the 0.95 that BM_StdLegionMarch passes to StepSoldierMotion, or the two
        // marches would not be comparable.
        type.forwardSpeed = 0.95f;
        bytes = GAMEDATA::WriteSoldierType(type);
        AI::SoldierTypes().Add("soldier", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // Legions start 200 apart along x, and the odd ones are then spread out: in legion 1,
        // member 7 goes to x = 200 + 8 * 2 = 216, y = 12 * 7 = 84.
        for (int l = 0; l < kLegions; ++l) {
            AI::DUMMYUNIT at;
            at.position = VECTOR3{200.0f * static_cast<float>(l), 0, 0};
            auto* legion = static_cast<AI::LEGION*>(
                AI::SoldierTypes().Find("soldier")->CreateUnit(&at, kMembers, "soldier-ge"));
            legion->Activate();
            // Every other legion scattered, so that it regroups.
            if (l % 2 == 1)
                for (std::size_t i = 0; i < legion->Members().size(); ++i)
                    legion->Members()[i]->Place(VECTOR3{at.position.x + 8.0f * static_cast<float>(i % 5),
                                                        12.0f * static_cast<float>(i), 0},
                                                VECTOR3{0, 1, 0});
            AI::DUMMYUNIT goal;
            goal.position = VECTOR3{at.position.x, 5000, 0};
            goal.radius = 5;
            legion->PushTaskOfKind(AI::kTaskKindGoto, &goal);
        }
    }
    // The soldier code holds the address of the member ground, so it is reset here, before the
    // members are destroyed.
    ~WORLD() {
        AI::EndSoldierMission();
        AI::SoldierTypes().Clear();
        AI::SetSoldierGround(nullptr);
        AI::ClearTargetIndexes();
    }
    LEVEL ground;
    std::string bytes;
};

void BM_LegionMarch(benchmark::State& state) {
    // Built once, outside the timed loop, so each iteration carries the march on from where the
    // last one left it.
    WORLD world;
    for (auto _ : state)
        for (int tick = 0; tick < kTicks; ++tick) AI::StepSoldiers();
    state.SetItemsProcessed(state.iterations() * kLegions * kMembers * kTicks);
}

// The peer: the same law over plain records.
struct PLAIN {
    AI::SOLDIER_MOTION motion;
    int legion = 0, index = 0;
};

void SteerPlain(AI::SOLDIER_MOTION& m, float x, float y, float speed) {
    float ux = x - m.position.x, uy = y - m.position.y;
    const float d = std::sqrt(ux * ux + uy * uy);
    // Close enough to stand still; leaving here also keeps the division below away from a zero
    // distance.
    if (d < 0.3f) {
        m.throttle = m.steering = 0;
        return;
    }
    ux /= d, uy /= d;
    // The three pieces meet without a jump: both neighbours give 1 at a distance of 5 and 2 at 10.
    const float gain = d < 5 ? 0.04f * d * d : d < 10 ? 0.2f * d : 2.0f;
    // c and s are the cosine and sine of the angle to the target, s being positive when it lies to
    // the right.
    const float c = m.forward.x * ux + m.forward.y * uy, s = m.forward.y * ux - m.forward.x * uy;
    // Beyond 45 degrees to either side, or behind, the turn is a full 2; inside that it grows with
    // s.
    const float turn = c < 0.707f ? (s >= 0 ? 2.0f : -2.0f) : s * 2.546479f;
    // Turning costs throttle. For a target 20 away and 30 degrees to the right, gain is 2 and turn
    // 1.27, so 1.733 - 0.955 leaves about 0.78.
    float throttle = c * gain + 0.001f - std::fabs((1 - s * s) * turn * gain * 0.5f);
    // Near the place the walker also takes on the wanted speed, with a weight of 0 at distance 5,
    // 0.75 at 2.5 and almost 1 close by.
    if (d < 5)
        throttle += (1 - 0.04f * d * d) * (speed - m.speed) * 0.2f;
    m.throttle = AI::AcceptedCommand(m.throttle, std::fmin(throttle, 1.0f));
    m.steering = AI::AcceptedCommand(m.steering, turn * gain);
}

void BM_StdLegionMarch(benchmark::State& state) {
    std::vector<PLAIN> soldiers;
    for (int l = 0; l < kLegions; ++l)
        for (int i = 0; i < kMembers; ++i) {
            PLAIN p;
            p.legion = l, p.index = i;
            // Every member starts in its formation place, and soldiers are stored legion by legion
            // with the leader first, which the leader lookup below relies on.
            p.motion.position = AI::FormationPlace(i, kMembers, VECTOR3{200.0f * static_cast<float>(l), 0, 0},
                                                   VECTOR3{0, 1, 0});
            soldiers.push_back(p);
        }
    for (auto _ : state)
        for (int tick = 0; tick < kTicks; ++tick)
            for (PLAIN& p : soldiers) {
                // Legion 3's leader is element 75. It is stepped before its followers, so they
                // steer by where it stands in this tick.
                const AI::SOLDIER_MOTION& lead =
                    soldiers[static_cast<std::size_t>(p.legion * kMembers)].motion;
                if (p.index == 0) {
                    SteerPlain(p.motion, lead.position.x, 5000, 0);
                } else {
                    // Followers aim a little ahead of their place, by 0.2 of the leader's
                    // velocity, so as not to trail behind a moving leader.
                    const VECTOR3 place = AI::FormationPlace(p.index, kMembers, lead.position, lead.forward);
                    SteerPlain(p.motion, place.x + lead.velocity.x * 0.2f, place.y + lead.velocity.y * 0.2f,
                               lead.speed);
                }
                AI::StepSoldierMotion(p.motion, 0.95f, 1.5f, 0.02f);
            }
    benchmark::DoNotOptimize(soldiers.data());
    state.SetItemsProcessed(state.iterations() * kLegions * kMembers * kTicks);
}

}  // namespace

BENCHMARK(BM_LegionMarch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdLegionMarch)->Unit(benchmark::kMicrosecond);
