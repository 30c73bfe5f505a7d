// The pilots' Tick time per frame for 200 computer fighters (FIGHTER1 on the
// real flight model) in a mix of level flight, hard turns, full circles,
// recoveries, the landing pattern, the landing and the carrier's pattern,
// against the flight model's step of the same planes (the peer).
// And one AI step of 256 such planes in 26 groups, half of them on routes
// and half attacking them, with their manoeuvres and steps, against the same
// planes under the idle pilot (the ratio is the task layer's share).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "ai/ground/marker_units.h"
#include "ai/ground/target_processor.h"
#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/testing/test_plane.h"
#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/fly_turn.h"
#include "pilots/hard_turn.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/landing/landing.h"
#include "pilots/level_flight.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"
#include "pilots/tasks/patrol.h"
#include "pilots/testing/fake_airfields.h"

#include "pilots/tasks/plane_orders.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/flown_test_plane.h"
#include "testing/engine_start.h"

namespace {

// Shared by all the benchmarks below. pilots[i] is built on *planes[i], and holding the planes by
// pointer keeps their addresses fixed while the vectors grow.
struct FLEET {
    std::vector<std::unique_ptr<FLIGHT_TESTING::TEST_PLANE>> planes;
    std::vector<std::unique_ptr<PILOTS_TESTING::FLOWN_TEST_PLANE>> pilots;
};

// The manoeuvre depends on the index alone, so a pilot restarts the same one each time. Of 200
// pilots, the first four kinds get 29 each and the last three 28. The default case is remainder 6,
// which must match the planes given the deck in BM_PilotsTick.
const PILOTS::MNVRFACTORY& FactoryFor(int i) {
    switch (i % 7) {
        case 0:
            return PILOTS::LevelFlightFactory();
        case 1:
            return PILOTS::HardTurn180Factory();
        case 2:
            return PILOTS::FlyTurnFullFactory();
        case 3:
            return PILOTS::RecoverLevelFactory();
        case 4:
            return PILOTS::Fly2LandingFactory();
        case 5:
            return PILOTS::LandingFactory();
        default:
            return PILOTS::CarrierFly2Factory();
    }
}

// Every pilot flying again once its manoeuvre ended.
void KeepFlying(FLEET& fleet) {
    for (std::size_t i = 0; i < fleet.pilots.size(); ++i)
        if (fleet.pilots[i]->CurrentManeuver() == nullptr) {
            PILOTS::MNVR_PARAMS params;
            // The angle is given in radians through kDegree, and to every manoeuvre alike.
            params.gam = 45.0f * PILOTS::kDegree;
            PILOTS::StartManeuver(FactoryFor(static_cast<int>(i)), *fleet.pilots[i], params);
        }
}

void BM_PilotsTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("no game data in the run folder");
        return;
    }
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    FLEET fleet;
    // The runway and the moving deck the landing planes fly to.
    PILOTS_TESTING::FAKE_AIRFIELD runway({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f);
    PILOTS_TESTING::FAKE_DECK deck(15000.0f, 15000.0f, 0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
    for (int i = 0; i < count; ++i) {
        auto plane = std::make_unique<FLIGHT_TESTING::TEST_PLANE>();
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(1);
        plane->ConfigureOptions(2, &options, 1, 1);
        plane->Setup(file.Data());
        const double position[3] = {100.0 * i, 1500.0 + 10.0 * (i % 7), 0.0};
        plane->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
        fleet.pilots.push_back(std::make_unique<PILOTS_TESTING::FLOWN_TEST_PLANE>(*plane));
        // Remainder 6 is the carrier pattern in FactoryFor, so just those planes get the deck. The
        // cast gives both arms of the conditional a common pointer type.
        fleet.pilots.back()->airfield = i % 7 == 6 ? static_cast<TERRAIN_WORLD::AIRFIELD*>(&deck) : &runway;
        fleet.planes.push_back(std::move(plane));
    }
    double pilotSeconds = 0.0, stepSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Ended manoeuvres are restarted before the first clock reading, so the cost of starting
        // one is in neither counter.
        KeepFlying(fleet);
        const auto t0 = std::chrono::steady_clock::now();
        for (auto& pilot : fleet.pilots) pilot->Fly();
        const auto t1 = std::chrono::steady_clock::now();
        for (auto& pilot : fleet.pilots) pilot->Step();
        const auto t2 = std::chrono::steady_clock::now();
        pilotSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    // The runway and deck are declared after the fleet and so are destroyed before it. Clearing
    // here means no pilot outlives the airfield it points to, and no plane outlives the data it
    // was set up from.
    fleet.pilots.clear();
    fleet.planes.clear();
    file.Release();
    GAME::RFILE_SYSTEM::UnmountAll();
    const double pilotNs = frames > 0 ? pilotSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    const double peerNs = frames > 0 ? stepSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["pilots_ns"] = pilotNs;
    state.counters["peer_ns"] = peerNs;
    state.counters["ratio"] = peerNs > 0.0 ? pilotNs / peerNs : 0.0;
}
BENCHMARK(BM_PilotsTick)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(500);

// ---- the task layer ----

class BENCH_GROUP;

// Joins a flown test plane to the task layer: tasks see a unit with a side, a group and a
// position, and steer through Pilot(). The weapon calls do nothing and the facts never change, so
// a plane always reports 2 guns and 4 rockets however often a task fires.
class BENCH_PLANE final : public AI::UNITI, public PILOTS::TASK_PLANE {
public:
    // The pilot is kept by reference and not owned, so it must outlive this object.
    BENCH_PLANE(PILOTS_TESTING::FLOWN_TEST_PLANE& pilot, int side) : pilot_(pilot), side_(side) {
        facts_.guns = 2;
        facts_.rockets = 4;
    }
    // The none task is pushed while this is still a whole BENCH_PLANE. Once the destructor has
    // finished, the members are gone and virtual calls no longer reach these overrides.
    ~BENCH_PLANE() override { PushTaskOfKind(AI::kTaskKindNone, nullptr); }
    const char* GetName() const override { return "bench plane"; }
    const char* GetClassName() const override { return "PLANE"; }
    int GetSide() const override { return side_; }
    VECTOR3 GetPosition() const override {
        const double* p = pilot_.State().position;
        // The flight model keeps height in the middle and units keep it last, so {600, 2000, 80}
        // becomes (600, 80, 2000).
        return VECTOR3{static_cast<float>(p[0]), static_cast<float>(p[2]), static_cast<float>(p[1])};
    }
    AI::UNITI* GetGroup() const override;
    AI::UNITI& Unit() override { return *this; }
    PILOTS::PILOT_PLANE& Pilot() override { return pilot_; }
    PILOTS::TASK_PLANE_FACTS Facts() const override { return facts_; }
    void FireRockets() override {}
    void StopRockets() override {}
    void PressTriggers() override {}
    void ReleaseTriggers() override {}
    void FireGunsAt(AI::UNITI&) override {}
    void HoldFire() override {}
    bool TakeNearestShipAirfield(float) override { return false; }
    // The place in an echelon: 30 right and 40 back per member ahead.
    VECTOR3 GroupFormationOffset(int) const override {
        // The argument is ignored and the plane's own place decides: place 3 gives (90, -120, 0).
        // TASKED_FLEET leaves place at 0, so there the offset is zero.
        return VECTOR3{30.0f * static_cast<float>(place), -40.0f * static_cast<float>(place), 0.0f};
    }
    // Not owned; whoever builds the plane sets it and also adds the plane to the group's members.
    BENCH_GROUP* group = nullptr;
    int place = 0;

private:
    PILOTS_TESTING::FLOWN_TEST_PLANE& pilot_;
    int side_;
    PILOTS::TASK_PLANE_FACTS facts_;
};

// A group that owns none of its planes. The first member stands for the whole group, giving its
// side and position, so a group needs a member before anything asks for these: front() on an empty
// vector is undefined.
class BENCH_GROUP final : public AI::UNITI, public PILOTS::TASK_GROUP {
public:
    ~BENCH_GROUP() override { PushTaskOfKind(AI::kTaskKindNone, nullptr); }
    std::vector<BENCH_PLANE*> members;
    const char* GetName() const override { return "PlnGroup"; }
    const char* GetClassName() const override { return "PLNGROUP"; }
    int GetSide() const override { return members.front()->GetSide(); }
    VECTOR3 GetPosition() const override { return members.front()->GetPosition(); }
    AI::UNITI* GetFirstMember() const override { return members.front(); }
    AI::UNITI& Unit() override { return *this; }
    int MemberCount() const override { return static_cast<int>(members.size()); }
    AI::UNITI* Member(int i) const override {
        // An index outside the list gives null instead of reading past the members.
        return i >= 0 && i < MemberCount() ? members[static_cast<std::size_t>(i)] : nullptr;
    }
    bool IsOnGround() const override { return false; }
    void RemovePlane(AI::UNITI&) override {}
    void PutOutOfAction(AI::UNITI&) override {}
};

// Defined down here because turning a BENCH_GROUP pointer into a UNITI pointer needs the complete
// class, which is just a forward declaration above BENCH_PLANE.
AI::UNITI* BENCH_PLANE::GetGroup() const {
    return group;
}

// The hostility rule handed to AI::InitHostility: sides 0 and 1 are enemies, and a side is never
// its own enemy.
bool DifferentSides(int a, int b) {
    return a != b;
}

// Updates the top task alone, through the factory it belongs to. The idle task is recognised by
// its address and skipped, so a unit without orders costs little more than the comparison.
void StepTask(AI::UNITI& unit) {
    AI::TASKI* top = unit.TopTask();
    if (top != &AI::IdleTask())
        top->Factory().UpdateTask(top, &unit);
}

// 256 flown planes in 26 groups of two sides (the first 13 groups side 0),
// each group's members in turn, spread 600 apart east to west.
struct TASKED_FLEET {
    // 256 = 26 * 9 + 22, so groups 0 to 21 have ten planes and groups 22 to 25 have nine.
    static constexpr int kPlanes = 256, kGroups = 26;
    FLEET fleet;
    std::vector<std::unique_ptr<BENCH_PLANE>> planes;
    std::vector<std::unique_ptr<BENCH_GROUP>> groups;

    // With units false just the flown planes are made, and groups and planes stay empty; such a
    // fleet is run through its pilots, as Step() would find nothing to do.
    void Build(PLN_PHYS_DATA_FILE& file, bool units) {
        for (int i = 0; i < kPlanes; ++i) {
            auto plane = std::make_unique<FLIGHT_TESTING::TEST_PLANE>();
            PLN_PHYS_OPTIONS options;
            options.SetDefaults(1);
            plane->ConfigureOptions(2, &options, 1, 1);
            plane->Setup(file.Data());
            const int g = i % kGroups;
            // Planes are dealt to the groups in turn. Plane 27 falls in group 1 as its second
            // member and starts at x 640, height 2000 and 80 north.
            const double position[3] = {600.0 * g + 40.0 * (i / kGroups), 2000.0, 80.0 * (i / kGroups)};
            plane->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
            fleet.pilots.push_back(std::make_unique<PILOTS_TESTING::FLOWN_TEST_PLANE>(*plane));
            fleet.planes.push_back(std::move(plane));
        }
        if (!units)
            return;
        // The groups come first because each plane below takes a pointer to its own.
        for (int g = 0; g < kGroups; ++g) groups.push_back(std::make_unique<BENCH_GROUP>());
        for (int i = 0; i < kPlanes; ++i) {
            const int g = i % kGroups;
            auto plane =
                std::make_unique<BENCH_PLANE>(*fleet.pilots[static_cast<std::size_t>(i)], g < 13 ? 0 : 1);
            plane->group = groups[static_cast<std::size_t>(g)].get();
            // Plane g is the first one added to group g, which makes it the member that stands for
            // the group. planes also keeps the order of fleet.pilots, and Step() relies on that by
            // using one index for both.
            groups[static_cast<std::size_t>(g)]->members.push_back(plane.get());
            planes.push_back(std::move(plane));
        }
    }
    BENCH_GROUP& Group(int g) { return *groups[static_cast<std::size_t>(g)]; }
    // One AI step: the groups' strategies, then each plane's task and flight.
    double Step() {
        const auto t0 = std::chrono::steady_clock::now();
        // Groups go before planes, so a task that a strategy gives to a member is already on top
        // when that member is stepped below.
        for (auto& group : groups) StepTask(*group);
        for (std::size_t i = 0; i < planes.size(); ++i) {
            // Flight model steps are inside the measured time here, so the peer has to include
            // them as well.
            fleet.pilots[i]->Fly();
            StepTask(*planes[i]);
            fleet.pilots[i]->Step();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    ~TASKED_FLEET() {
        // Taken down from the users to the used: groups point to planes, planes refer to pilots,
        // and pilots are built on the flight models. The groups' destructors thus still find their
        // members alive.
        groups.clear();
        planes.clear();
        fleet.pilots.clear();
        fleet.planes.clear();
    }
};

// Opens the game data and the task lists; false (the state told) without data.
bool StartTaskBench(benchmark::State& state, PLN_PHYS_DATA_FILE& file) {
    TESTING::StartEngineOnce();
    // On failure neither the hostility rule nor the task lists have been started, so the caller
    // returns without calling StopTaskBench.
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("no game data in the run folder");
        return false;
    }
    AI::InitHostility(4, &DifferentSides);
    PILOTS::StartPlaneTasks();
    file.Load("FIGHTER1");
    return true;
}

// Call this once every fleet is gone: the units push a last task in their destructors, and the
// flight models were set up from the file's data. The callers keep their fleets in an inner block
// for this reason.
void StopTaskBench(PLN_PHYS_DATA_FILE& file) {
    PILOTS::StopPlaneTasks();
    AI::InitHostility(0, nullptr);
    file.Release();
    GAME::RFILE_SYSTEM::UnmountAll();
}

void SetCounters(benchmark::State& state, double taskSeconds, double peerSeconds, std::int64_t frames) {
    // Mean per frame: 0.3 s over 300 frames gives 1,000,000 ns. Without frames, or with a peer
    // time of zero, the results are 0 and nothing is divided by zero.
    const double taskNs = frames > 0 ? taskSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    const double peerNs = frames > 0 ? peerSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["tasks_ns"] = taskNs;
    state.counters["peer_ns"] = peerNs;
    state.counters["ratio"] = peerNs > 0.0 ? taskNs / peerNs : 0.0;
}

// The first groups on routes north and back east.
void OrderRoutes(TASKED_FLEET& tasked, int count) {
    for (int g = 0; g < count; ++g) {
        // Route points are in unit order, height last. Group 2 flies to (1200, 20000, 2000) and
        // then to (9200, 0, 2000).
        const VECTOR3 route[] = {VECTOR3{600.0f * g, 20000.0f, 2000.0f},
                                 VECTOR3{600.0f * g + 8000.0f, 0.0f, 2000.0f}};
        PILOTS::OrderRoute(tasked.Group(g), route, 300.0f);
    }
}

void BM_PlaneTasksStep(benchmark::State& state) {
    PLN_PHYS_DATA_FILE file;
    if (!StartTaskBench(state, file))
        return;
    {
        // One fleet with its orders, the same fleet idle.
        TASKED_FLEET tasked, idle;
        tasked.Build(file, true);
        // No units for the idle fleet: its pilots are run directly with Frame() in the loop, free
        // of any task code.
        idle.Build(file, false);
        OrderRoutes(tasked, 13);
        // Each side 1 group attacks the group 13 before it, so 13 goes for 0 and 25 for 12; all
        // the targets are groups on routes.
        for (int g = 13; g < TASKED_FLEET::kGroups; ++g)
            tasked.Group(g).PushTaskOfKind(AI::kTaskKindAttack, &tasked.Group(g - 13));
        double taskSeconds = 0.0, idleSeconds = 0.0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            taskSeconds += tasked.Step();
            const auto t1 = std::chrono::steady_clock::now();
            for (auto& pilot : idle.fleet.pilots) pilot->Frame();
            idleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
            ++frames;
        }
        SetCounters(state, taskSeconds, idleSeconds, frames);
    }
    StopTaskBench(file);
}
BENCHMARK(BM_PlaneTasksStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

// One AI step of the 26 groups under the defence and ground strategies:
// patrols round a marker and escorts of the group before them (side 0),
// ground attacks on a place with 40 hostile ground targets filed round it
// (side 1), the patrols' target scans over the 256 planes included. The
// peer: the same groups on routes.
struct BENCH_GROUND_TARGET final : AI::GUNTARGET, AI::GRDTARGET {
    VECTOR3 at{};
    float GetRadius() const override { return 5.0f; }
    float GetArmour() const override { return 0.0f; }
    float GetHeight() const override { return at.z; }
    VECTOR3 GetPosition() const override { return at; }
    VECTOR3 GetDirection() const override { return VECTOR3{0.0f, 1.0f, 0.0f}; }
    VECTOR3 GetVelocity() const override { return VECTOR3{0.0f, 0.0f, 0.0f}; }
    std::uint32_t GetSideMask() const override { return 1u; }
    int GetValue() const override { return 0; }
    AI::UNITI* AsUnit() const override { return nullptr; }
    AI::GUNTARGET& GetGunTarget() override { return *this; }
};

void BM_DefenceAndStrikeStep(benchmark::State& state) {
    PLN_PHYS_DATA_FILE file;
    if (!StartTaskBench(state, file))
        return;
    {
        std::vector<AI::UNITI*> all;
        TASKED_FLEET tasked, routed;
        tasked.Build(file, true);
        routed.Build(file, true);
        for (auto& plane : tasked.planes) all.push_back(plane.get());
        // A lambda without captures cannot reach the local vector but can name a static. The
        // pointer is set by a separate assignment because a static's initialiser runs just once,
        // while the benchmark may run again with a new vector.
        static std::vector<AI::UNITI*>* list = nullptr;
        list = &all;
        const PILOTS::PATROL_PLANE_LIST programList = PILOTS::PatrolPlaneList();
        // The return type is deduced as a plain vector, so each call hands out a copy of the list.
        PILOTS::PatrolPlaneList() = [] { return *list; };
        std::vector<std::unique_ptr<BENCH_GROUND_TARGET>> targets;
        for (int i = 0; i < 40; ++i) {
            targets.push_back(std::make_unique<BENCH_GROUND_TARGET>());
            // Rows of eight, 50 apart, five rows deep: target 13 has column 5 and row 1 and stands
            // at (8250, 30050, 0).
            targets.back()->at = VECTOR3{8000.0f + 50.0f * static_cast<float>(i % 8),
                                         30000.0f + 50.0f * static_cast<float>(i / 8), 0.0f};
            // Registered with its position, so at has to be filled in first.
            targets.back()->Register(targets.back()->at);
        }
        AI::DUMMYUNIT marker, place;
        marker.position = VECTOR3{4000.0f, 4000.0f, 0.0f};
        place.position = VECTOR3{8000.0f, 30000.0f, 0.0f};
        for (int g = 0; g < TASKED_FLEET::kGroups; ++g) {
            BENCH_GROUP& group = tasked.Group(g);
            // Groups 13 to 25 attack the place. Below that, odd groups escort the one before them
            // (11 follows 10), and the seven even ones patrol round the marker.
            if (g >= 13)
                group.PushTaskOfKind(AI::kTaskKindAttack, &place);
            else if (g % 2 == 1)
                group.PushTaskOfKind(AI::kTaskKindDefence, &tasked.Group(g - 1));
            else
                group.PushTaskOfKind(AI::kTaskKindDefence, &marker);
        }
        OrderRoutes(routed, TASKED_FLEET::kGroups);
        double taskSeconds = 0.0, routeSeconds = 0.0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            taskSeconds += tasked.Step();
            // Step() times itself, so this pass over the ground targets is in neither counter,
            // though it is in the library's own loop time.
            AI::TARGETPROCESSOR::Instance().ProcessKind(AI::TARGET_KIND::kGround);
            routeSeconds += routed.Step();
            ++frames;
        }
        SetCounters(state, taskSeconds, routeSeconds, frames);
        // The targets, the indexes and the processor outlast this function unless cleared, and a
        // later benchmark would otherwise start with these 40 still filed.
        targets.clear();
        AI::ClearTargetIndexes();
        AI::TARGETPROCESSOR::Instance().ResetForTests();
        // The replaced list reads the local vector, so the saved one must be back before this
        // block ends.
        PILOTS::PatrolPlaneList() = programList;
    }
    StopTaskBench(file);
}
BENCHMARK(BM_DefenceAndStrikeStep)->Unit(benchmark::kMicrosecond)->Iterations(300);

// FlyInFormation for 256 planes in groups of ten, each member a wingman of
// its leader, per AI step; the peer is the bare flight-model steps of the
// same planes.
void BM_FlyInFormation(benchmark::State& state) {
    // 256 planes make 25 full groups and a last one of six.
    constexpr int kPlanes = 256, kGroupSize = 10;
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("no game data in the run folder");
        return;
    }
    PILOTS::StartPlaneTasks();
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    // Both fleets start out identical; the first flies with tasks and the second is the peer.
    FLEET fleets[2];
    for (FLEET& fleet : fleets)
        for (int i = 0; i < kPlanes; ++i) {
            auto plane = std::make_unique<FLIGHT_TESTING::TEST_PLANE>();
            PLN_PHYS_OPTIONS options;
            options.SetDefaults(1);
            plane->ConfigureOptions(2, &options, 1, 1);
            plane->Setup(file.Data());
            const int g = i / kGroupSize, k = i % kGroupSize;
            // Members start 35 right and 50 back per place, while GroupFormationOffset asks for 30
            // and 40. Member 3 thus begins 15 and 30 away from its slot.
            const double position[3] = {1000.0 * g + 35.0 * k, 2000.0, -50.0 * k};
            plane->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
            fleet.pilots.push_back(std::make_unique<PILOTS_TESTING::FLOWN_TEST_PLANE>(*plane));
            fleet.planes.push_back(std::move(plane));
        }
    std::vector<std::unique_ptr<BENCH_GROUP>> groups;
    std::vector<std::unique_ptr<BENCH_PLANE>> planes;
    for (int i = 0; i < kPlanes; ++i) {
        // Groups are consecutive blocks here, unlike in TASKED_FLEET. Plane 0 opens the first
        // group, so groups.back() below always has one to return, and the plane with place 0
        // becomes the front member.
        if (i % kGroupSize == 0)
            groups.push_back(std::make_unique<BENCH_GROUP>());
        auto plane = std::make_unique<BENCH_PLANE>(*fleets[0].pilots[static_cast<std::size_t>(i)], 0);
        plane->group = groups.back().get();
        plane->place = i % kGroupSize;
        groups.back()->members.push_back(plane.get());
        planes.push_back(std::move(plane));
    }
    // Found by name, which needs the task lists started above; one lookup serves all the wingmen.
    AI::TASKFACTORYI* wingman = PILOTS::FindPlaneTaskFactory("PT_FLY2WINGMANFACTORY");
    // Leaders get no wingman task.
    for (auto& plane : planes)
        if (plane->place > 0)
            wingman->PushTask(plane.get(), nullptr);
    double taskSeconds = 0.0, peerSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < planes.size(); ++i) {
            // Fly, task, step for each plane in turn, the same order as in TASKED_FLEET::Step, so
            // that the two benchmarks time alike work.
            fleets[0].pilots[i]->Fly();
            StepTask(*planes[i]);
            fleets[0].pilots[i]->Step();
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (auto& pilot : fleets[1].pilots) pilot->Frame();
        const auto t2 = std::chrono::steady_clock::now();
        taskSeconds += std::chrono::duration<double>(t1 - t0).count();
        peerSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    // All tasks are dropped while every plane and group still exists. Left to the destructors,
    // some planes would drop theirs after others in their group were already gone.
    for (auto& plane : planes) plane->PushTaskOfKind(AI::kTaskKindNone, nullptr);
    planes.clear();
    groups.clear();
    for (FLEET& fleet : fleets) {
        fleet.pilots.clear();
        fleet.planes.clear();
    }
    PILOTS::StopPlaneTasks();
    file.Release();
    GAME::RFILE_SYSTEM::UnmountAll();
    const double taskNs = frames > 0 ? taskSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    const double peerNs = frames > 0 ? peerSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["formation_ns"] = taskNs;
    state.counters["peer_ns"] = peerNs;
    state.counters["ratio"] = peerNs > 0.0 ? taskNs / peerNs : 0.0;
}
BENCHMARK(BM_FlyInFormation)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
