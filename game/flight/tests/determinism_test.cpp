// The same inputs give the same states: a scripted sortie of FIGHTER1 and a
// four-engine type flown together three times (twice here, once in a child
// process) gives bit-identical digests of both planes after every step.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/small_utilities.h"
#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "flight/bodies/cylindrical_body.h"
#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/cargo_drop.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "flight/stores/store_tables.h"
#include "flight/testing/multi_engine_type.h"
#include "flight/testing/state_digest.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

// One phase of the sortie: the stick, pedals and throttle held for its steps.
struct PHASE {
    const char* what;
    int steps;
    float throttle, pitch, roll, yaw;
    bool fire, gearUp, gearDown;
    bool airborne = false;  // a plane still rolling at the phase's start is put into the air
    bool release = false;   // rockets, a bomb salvo, the drop tank and a paratrooper run
};

constexpr PHASE kSortie[] = {
    {"start and take-off roll", 1500, 1.0f, 0.0f, 0.0f, 0.0f, false, false, false},
    {"rotate", 300, 1.0f, 0.35f, 0.0f, 0.02f, false, false, false},
    {"climb, gear up", 600, 1.0f, 0.15f, 0.0f, 0.0f, false, true, false, true},
    {"stores away", 400, 1.0f, 0.1f, 0.0f, 0.0f, false, false, false, false, true},
    {"left turn", 400, 0.9f, 0.25f, -0.35f, -0.05f, false, false, false},
    {"burst", 60, 0.9f, 0.1f, 0.0f, 0.0f, true, false, false},
    {"right turn", 400, 0.9f, 0.3f, 0.4f, 0.05f, false, false, false},
    {"slow down", 500, 0.0f, 0.3f, 0.0f, 0.0f, false, false, false},
    {"stall", 400, 0.0f, 1.0f, 0.0f, 0.3f, false, false, false},
    {"recover", 500, 0.6f, 0.0f, 0.0f, 0.0f, false, false, false},
    {"burst", 60, 0.8f, 0.05f, 0.0f, 0.0f, true, false, false},
    {"approach, gear down", 1500, 0.35f, 0.03f, 0.0f, 0.0f, false, false, true},
    {"flare and roll out", 1500, 0.0f, 0.1f, 0.0f, 0.0f, false, false, false},
};

struct FLYER {
    TEST_PLANE plane;
    std::vector<PLN_GUN*> guns;
    std::vector<std::unique_ptr<PHYS_ROUND_BODY>> released;  // the stores in flight
    int paratroopers = 0;
};

// Arms every release at the phase's start; each step offers bodies to the
// release control and steps the stores already flying.
void ReleaseStores(FLYER& f, bool phaseStart) {
    PLN_PHYS& m = f.plane;
    if (phaseStart) {
        m.BuildRacks();  // in the air: the loads are hung on at the phase's start
        m.bombSalvo = 2;
        m.bombInterval = 0;
        m.ArmRockets();
        m.ArmBombs(false);
        m.ArmDropTanks();
        m.StartCargoDrop();
    }
    int count = 0, racks[4] = {};
    auto rocket = std::make_unique<PHYS_ROUND_BODY>();
    if (m.StepRocketRelease(1, rocket.get(), &count, racks))
        f.released.push_back(std::move(rocket));
    std::unique_ptr<PHYS_CYLINDRICAL_BODY> owned[4];
    PHYS_CYLINDRICAL_BODY* bodies[4];
    for (int i = 0; i < 4; ++i) {
        owned[i] = std::make_unique<PHYS_CYLINDRICAL_BODY>();
        bodies[i] = owned[i].get();
    }
    const auto keep = [&](bool started) {
        for (int i = 0; started && i < count; ++i) f.released.push_back(std::move(owned[i]));
        for (int i = 0; i < 4; ++i)
            if (owned[i] == nullptr) {
                owned[i] = std::make_unique<PHYS_CYLINDRICAL_BODY>();
                bodies[i] = owned[i].get();
            }
    };
    keep(m.StepBombRelease(4, bodies, &count, racks));
    keep(m.StepDropTankRelease(4, bodies, &count, racks));
    CARGO_CONTENTS unit{0, 90.0f, 0.0f, 0.0f};
    if (m.DropNextCargoUnit(&unit))
        ++f.paratroopers;
}

// The digest of the plane with the state of every store it released.
std::uint64_t DigestWithStores(FLYER& f) {
    std::uint64_t digest = FLIGHT_TESTING::StateDigest(f.plane);
    const auto mix = [&digest](const void* bytes, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) digest = (digest ^ b[i]) * 1099511628211ull;
    };
    for (const auto& body : f.released) {
        body->Step();
        mix(body->Position(), 3 * sizeof(double));
        const VECTOR3& v = body->Velocity();
        const float velocity[3] = {v.x, v.y, v.z};
        mix(velocity, sizeof velocity);
    }
    mix(&f.paratroopers, sizeof f.paratroopers);
    return digest;
}

void CollectGuns(PLN_ELEM& e, std::vector<PLN_GUN*>& guns) {
    if (auto* gun = dynamic_cast<PLN_GUN*>(&e))
        guns.push_back(gun);
    for (int i = 0; i < e.childCount; ++i)
        if (e.children[i] != nullptr)
            CollectGuns(*e.children[i], guns);
}

void ApplyPhase(FLYER& f, const PHASE& p, bool phaseStart) {
    PLN_PHYS& m = f.plane;
    if (phaseStart && p.airborne && m.flightState == 0) {
        // Lifted off 300 m above the runway at cruise, gear still down.
        const double above[3] = {m.worldPosition[0], m.worldPosition[1] + 300.0, m.worldPosition[2]};
        const VECTOR3 forward = m.attitude.forward;
        m.PlaceFlightModel(1, above, &forward, nullptr, nullptr, false);
    }
    if (phaseStart) {
        m.SetThrottle(p.throttle, 0);
        if (p.gearUp)
            m.RaiseGear();
        if (p.gearDown)
            m.LowerGear();
        for (PLN_GUN* gun : f.guns) {
            if (p.fire)
                gun->PressTrigger();
            else
                gun->ReleaseTrigger();
        }
    }
    if (p.release)
        ReleaseStores(f, phaseStart);
    m.FilterPitchInput(p.pitch, 1);
    m.FilterRollInput(p.roll, 1);
    m.FilterYawInput(p.yaw, 1);
    if (p.fire)
        for (PLN_GUN* gun : f.guns) {
            int rounds = 0;
            gun->FireStep(nullptr, &rounds, false, nullptr);
        }
}

// The draws of the table random generator's rule from a ring seeded with a
// fixed value, in place of the program's one while it lives (so the shared
// ring the other tests see stays as it was).
class SEEDED_TABLE_RANDOM {
public:
    explicit SEEDED_TABLE_RANDOM(std::uint32_t seed) {
        Ring().Seed(seed);
        previous_ = FLIGHT::SetDrawSource([]() -> std::uint32_t { return Ring().Next(); });
    }
    ~SEEDED_TABLE_RANDOM() { FLIGHT::SetDrawSource(previous_); }
    SEEDED_TABLE_RANDOM(const SEEDED_TABLE_RANDOM&) = delete;
    SEEDED_TABLE_RANDOM& operator=(const SEEDED_TABLE_RANDOM&) = delete;

private:
    static GAME::TABLE_RANDOM_RING& Ring() {
        static GAME::TABLE_RANDOM_RING ring;
        return ring;
    }
    FLIGHT::DRAW_SOURCE previous_;
};

// The digests of both planes after every step of the sortie.
std::vector<std::uint64_t> FlySortie(const PLN_PHYS_DATA& fighter, const PLN_PHYS_DATA& bomber,
                                     int* stalledSteps = nullptr, int* released = nullptr) {
    const SEEDED_TABLE_RANDOM draws(12345);
    FLYER flyers[2];
    const PLN_PHYS_DATA* types[2] = {&fighter, &bomber};
    std::vector<std::uint64_t> digests;
    for (int i = 0; i < 2; ++i) {
        TEST_PLANE& p = flyers[i].plane;
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(2);
        p.ConfigureOptions(3, &options, 1, 1);
        p.fullLoad = 1;
        if (!p.Setup(types[i]))
            return digests;
        p.surroundings.groundHeight = 20.0f;
        p.surroundings.wind = VECTOR3{2.0f, 0.0f, -1.0f};
        const double position[3] = {100.0 * i, 20.0, 0.0};
        p.PlaceOnGround(position, nullptr);
        p.SetWheelBrake(0.0f);
        p.StartEngine(0);  // a multi-engine plane starts the others one after another
        CollectGuns(p, flyers[i].guns);
    }
    // The fighter is to carry rockets under its left wing, bombs under its
    // right and a drop tank under its fuselage; the other plane six paratroopers.
    PLN_PHYS& fighterModel = flyers[0].plane;
    fighterModel.chosenLoad[0][0] = RACK_LOAD::WithRocketCount(0, 1, 4);
    fighterModel.chosenLoad[1][0] = 200;
    fighterModel.chosenLoad[2][1] = RACK_LOAD::WithBombCount(0, 1, 2);
    PLN_PHYS& transport = flyers[1].plane;
    transport.cargoKind = 1;
    transport.paratrooperCount = 6;
    transport.cargoMass[1] = 120.0f;
    transport.bombSalvo = 3;
    for (const PHASE& phase : kSortie)
        for (int step = 0; step < phase.steps; ++step)
            for (FLYER& f : flyers) {
                ApplyPhase(f, phase, step == 0);
                f.plane.StepOnce();
                digests.push_back(DigestWithStores(f));
                if (f.plane.flightState == 2 && stalledSteps != nullptr)
                    ++*stalledSteps;
            }
    for (const FLYER& f : flyers) EXPECT_EQ(f.plane.FirstNonFinite(), nullptr);
    if (released != nullptr)
        for (const FLYER& f : flyers) *released += static_cast<int>(f.released.size()) + f.paratroopers;
    for (FLYER& f : flyers) f.plane.ClearRacks();
    return digests;
}

class Determinism : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::TEXT_BUFFER buffer;
        ASSERT_NE(buffer.LoadFile(GUN_TABLE::kPath, 0), 0);
        ASSERT_TRUE(LoadedGunTable().Load(buffer.Data(), static_cast<std::size_t>(buffer.Size())));
        LoadTable(BOMB_TABLE_RECORD::kPath, LoadedBombTable());
        LoadTable(ROCKET_TABLE_RECORD::kPath, LoadedRocketTable());
        LoadTable(DROP_TANK_TABLE_RECORD::kPath, LoadedDropTankTable());
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
        bomberImage_ = FLIGHT_TESTING::MultiEngineImage(*file_.Data(), 4);
        bomber_ = FLIGHT_TESTING::View(bomberImage_);
    }
    void TearDown() override {
        file_.Release();
        LoadedGunTable().Free();
        LoadedBombTable().Free();
        LoadedRocketTable().Free();
        LoadedDropTankTable().Free();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    template <class TABLE>
    static void LoadTable(const char* path, TABLE& table) {
        GAME::TEXT_BUFFER buffer;
        ASSERT_NE(buffer.LoadFile(path, 0), 0) << path;
        ASSERT_TRUE(table.Load(buffer.Data(), static_cast<std::size_t>(buffer.Size()))) << path;
    }
    // The sortie flown in a forked child, its digests passed back through a pipe.
    std::vector<std::uint64_t> FlyInAChild() {
        int fds[2];
        if (pipe(fds) != 0)
            return {};
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const std::vector<std::uint64_t> d = FlySortie(*file_.Data(), bomber_);
            const char* at = reinterpret_cast<const char*>(d.data());
            std::size_t left = d.size() * sizeof(std::uint64_t);
            while (left > 0) {
                const ssize_t n = write(fds[1], at, left);
                if (n <= 0)
                    _exit(1);
                at += n;
                left -= static_cast<std::size_t>(n);
            }
            _exit(0);
        }
        close(fds[1]);
        std::string bytes;
        char chunk[65536];
        for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::vector<std::uint64_t> d(bytes.size() / sizeof(std::uint64_t));
        std::memcpy(d.data(), bytes.data(), d.size() * sizeof(std::uint64_t));
        return d;
    }

    PLN_PHYS_DATA_FILE file_;
    std::string bomberImage_;
    PLN_PHYS_DATA bomber_;
};

// The first step at which two runs differ, or -1.
long FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    if (a.size() != b.size())
        return static_cast<long>(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return -1;
}

TEST_F(Determinism, TheSameSortieGivesTheSameStates) {
    int stalledSteps = 0, released = 0;
    const std::vector<std::uint64_t> first = FlySortie(*file_.Data(), bomber_, &stalledSteps, &released);
    EXPECT_GT(stalledSteps, 0);  // the sortie passes through stalled flight
    // The fighter's four rockets, two bombs and drop tank left, and paratroopers.
    EXPECT_GE(released, 8);
    int steps = 0;
    for (const PHASE& p : kSortie) steps += p.steps;
    ASSERT_EQ(first.size(), 2u * static_cast<std::size_t>(steps));
    EXPECT_EQ(FirstDifference(first, FlySortie(*file_.Data(), bomber_)), -1);
    EXPECT_EQ(FirstDifference(first, FlyInAChild()), -1);
}

}  // namespace
