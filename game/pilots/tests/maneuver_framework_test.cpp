// The start protocol, the pilot slot and the registry.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "pilots/level_flight.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::MNVR_PARAMS;
using PILOTS::PILOT_PLANE;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// Follows a maneuver's life through the plane's single pilot slot, then checks the registry and
// the texts. StartManeuver asks a factory to Check the plane and Create the object; installing it
// calls Begin, and a reset calls End and deletes it. The counters live outside the probe because
// the plane deletes the probe before the tests read them. They are declared ahead of the plane and
// the probes, so they outlive both.
struct COUNTS {
    int begins = 0, ends = 0, deleted = 0;
};

// A maneuver that flies nothing and counts what happens to it. It can give up the slot from inside
// Begin or refuse to be replaced, the two cases the start protocol must handle.
class PROBE : public PILOTS::PLNMNVR {
public:
    PROBE(COUNTS& counts, const char* name, bool resetInBegin = false, bool interruptible = true)
        : counts_(counts), name_(name), resetInBegin_(resetInBegin), interruptible_(interruptible) {}
    ~PROBE() override { ++counts_.deleted; }
    // The count comes first and nothing of the probe is used after the reset, since the reset
    // takes this object out of the slot while it is still in Begin.
    void Begin(PILOT_PLANE& plane) override {
        ++counts_.begins;
        if (resetInBegin_)
            plane.ResetManeuver();
    }
    void Tick(PILOT_PLANE&) override {}
    // The base End must still run: it is what hands the controls back to the player.
    void End(PILOT_PLANE& plane) override {
        ++counts_.ends;
        PLNMNVR::End(plane);
    }
    bool IsInterruptible() const override { return interruptible_; }
    const char* GetManeuverName() const override { return name_; }

private:
    COUNTS& counts_;
    // Just the pointer is kept, so names must outlive the probe; the tests pass string literals.
    const char* name_;
    bool resetInBegin_, interruptible_;
};

class PROBE_FACTORY : public PILOTS::MNVRFACTORY {
public:
    // With makes false, Create returns null, which StartManeuver reports as kMnvrMissingParameter.
    PROBE_FACTORY(COUNTS& counts, const char* shortName, bool makes = true, bool resetInBegin = false)
        : counts_(counts), shortName_(shortName), makes_(makes), resetInBegin_(resetInBegin) {}
    const char* GetShortName() const override { return shortName_; }
    // The present pilot is asked first and the flight state second. Both refusals can give
    // kMnvrWrongState, so the tests set up one cause at a time.
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        if (!plane.PilotInterruptible())
            return PILOTS::kMnvrWrongState;
        return PILOTS::CheckInFlight(plane);
    }
    PILOTS::PLNMNVR* Create(const MNVR_PARAMS&) const override {
        return makes_ ? new PROBE(counts_, "probe", resetInBegin_) : nullptr;
    }

private:
    COUNTS& counts_;
    const char* shortName_;
    bool makes_, resetInBegin_;
};

TEST(StartManeuver, RefusalsLeaveThePilotAndEndedAtOnceDeletesTheObject) {
    COUNTS counts;
    RECORDING_PILOT_PLANE plane;
    // A pilot that may not be replaced (as a carrier landing) keeps flying.
    auto* landing = new PROBE(counts, "carrier landing", false, false);
    // Installed directly, without a factory's Check.
    plane.InstallManeuver(*landing);
    EXPECT_EQ(PILOTS::StartManeuver(PROBE_FACTORY(counts, "probe"), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrWrongState);
    EXPECT_EQ(plane.CurrentManeuver(), landing);
    // A reset does not ask whether the pilot may be interrupted; it empties the slot even for the
    // landing.
    plane.ResetManeuver();

    EXPECT_EQ(PILOTS::StartManeuver(PROBE_FACTORY(counts, "probe", false), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrMissingParameter);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);

    // The landing was already counted as deleted, so the difference is measured, not the total.
    const int deletedBefore = counts.deleted;
    EXPECT_EQ(PILOTS::StartManeuver(PROBE_FACTORY(counts, "probe", true, true), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrEndedAtOnce);
    EXPECT_EQ(counts.deleted, deletedBefore + 1);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_STREQ(plane.PilotName(), "dummy");

    // The slot is empty here, so the refusal comes from the flight state and not from a pilot that
    // may not be replaced.
    plane.state.flightState = 0;
    EXPECT_EQ(PILOTS::StartManeuver(PROBE_FACTORY(counts, "probe"), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrWrongState);
}

TEST(StartManeuver, InstallingTheCurrentPilotAgainDoesNothing) {
    COUNTS counts;
    RECORDING_PILOT_PLANE plane;
    auto* probe = new PROBE(counts, "probe");
    plane.InstallManeuver(*probe);
    // Treated as a replacement, this call would end and delete the very object being installed.
    plane.InstallManeuver(*probe);
    EXPECT_EQ(counts.begins, 1);
    EXPECT_EQ(counts.ends, 0);
    plane.ResetManeuver();
    EXPECT_EQ(counts.ends, 1);
    EXPECT_EQ(counts.deleted, 1);
}

TEST(StartManeuver, EndHandsTheControlsBackOnlyOnThePlayersPlane) {
    for (const bool player : {true, false}) {
        COUNTS counts;
        RECORDING_PILOT_PLANE plane;
        plane.player = player;
        // The lock is set beforehand so that its release shows. On a plane that is not the
        // player's, the lock and the zero inputs stay as they were.
        plane.playerInputs.throttleLock = true;
        plane.throttle = 0.6f;
        plane.state.yawInput = 0.1f;
        plane.state.pitchInput = -0.2f;
        plane.state.rollInput = 0.3f;
        ASSERT_EQ(PILOTS::StartManeuver(PROBE_FACTORY(counts, "probe"), plane, MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
        plane.ResetManeuver();
        const PLANES::PLAYER_CONTROL_VALUES& in = plane.playerInputs;
        if (player) {
            EXPECT_FLOAT_EQ(in.throttle, 0.6f);
            EXPECT_FLOAT_EQ(in.yaw, 0.1f);
            EXPECT_FLOAT_EQ(in.pitch, -0.2f);
            EXPECT_FLOAT_EQ(in.roll, 0.3f);
            EXPECT_FALSE(in.throttleLock);
        } else {
            EXPECT_FLOAT_EQ(in.throttle, 0.0f);
            EXPECT_FLOAT_EQ(in.roll, 0.0f);
            EXPECT_TRUE(in.throttleLock);
        }
    }
}

TEST(ManeuverRegistry, FortyNineNamesLookedUpExactly) {
    const PILOTS::MNVR_REGISTRY& registry = PILOTS::ManeuverRegistry();
    EXPECT_EQ(registry.Factories().size(), 49u);
    ASSERT_NE(registry.Find("levelf"), nullptr);
    EXPECT_EQ(registry.Find("levelf"), &PILOTS::LevelFlightFactory());
    // Neither a prefix, another case nor a longer name may match.
    EXPECT_EQ(registry.Find("level"), nullptr);
    EXPECT_EQ(registry.Find("LEVELF"), nullptr);
    EXPECT_EQ(registry.Find("levelf2"), nullptr);
    for (const char* name : {"aiming", "hturn180", "spin", "hammerr", "recovl", "avoidg", "dive2"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    // Strictly rising names mean sorted order without duplicates. The strings are needed because
    // comparing the char pointers would compare addresses.
    for (std::size_t i = 1; i < registry.Factories().size(); ++i)
        EXPECT_LT(std::string(registry.Factories()[i - 1]->GetShortName()),
                  std::string(registry.Factories()[i]->GetShortName()));
}

TEST(ManeuverRegistry, ASecondFactoryUnderOneNameIsRefused) {
    COUNTS counts;
    // The two equal names are kept apart by a third, so a check of neighbours in the order given
    // would miss them.
    PROBE_FACTORY a(counts, "same"), b(counts, "same"), c(counts, "other");
    const PILOTS::MNVRFACTORY* twice[] = {&a, &c, &b};
    EXPECT_THROW(PILOTS::MNVR_REGISTRY{twice}, std::logic_error);
}

TEST(ManeuverRegistry, ARefusedManeuverLeavesThePlaneWithoutOne) {
    RECORDING_PILOT_PLANE plane;  // no torpedo, no target
    const PILOTS::MNVRFACTORY* torpedoRun = PILOTS::ManeuverRegistry().Find("tship");
    ASSERT_NE(torpedoRun, nullptr);
    // The exact code is left open; what matters is that a refusal installs nothing.
    EXPECT_NE(PILOTS::StartManeuver(*torpedoRun, plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(ManeuverTexts, HelpLineAndTitle) {
    std::ostringstream out;
    PILOTS::ManeuverRegistry().Find("aiming")->PrintName(out);
    EXPECT_EQ(out.str(), "  aiming - aiming - target must be set\n");
    COUNTS counts;
    // This probe lives on the stack and is not installed, since a plane would delete it.
    PROBE bombShip(counts, "bomb ship");
    bombShip.phase = 2;
    EXPECT_STREQ(bombShip.GetManeuverTitle(), "bomb ship (2) ");
    // The probe does not override GetShortName, so the maneuver name serves for it.
    EXPECT_STREQ(bombShip.GetShortName(), "bomb ship");
    EXPECT_TRUE(bombShip.IsManeuver());
}

}  // namespace
