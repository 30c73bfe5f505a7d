/*
 * Checks how WIND_SOCK_DRAW_CNTRL turns and droops the "Rudder" part of a pole, under a clock and
 * a wind that the tests set. Attach finds the part; Process then samples the wind when it is due
 * and rewrites the part's local matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/events/game_clock.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "world/objects/wind_sock.h"

namespace {

constexpr float kDegree = 0.017453292f;

// The lambdas given to the clock and the wind source capture nothing, so the values they return
// live at file level.
std::uint32_t clockNow = 0;
VECTOR3 wind{0, 0, 0};

class WindSock : public testing::Test {
protected:
    void SetUp() override {
        clockNow = 1000;
        wind = VECTOR3{0, 0, 0};
        GAME::GAME_TIME::SetSystemClock([] { return clockNow; }, [](std::uint32_t) {});
        // SetWindSource hands back the source it replaces, which TearDown puts in again.
        saved = WIND_SOCK_DRAW_CNTRL::SetWindSource([](const VECTOR3&) { return wind; });
        pole = std::make_unique<OBJECT>();
        pole->localMatrix.m[3][0] = 50.0f;  // placed somewhere, facing +y
        rudder = pole->AdoptChild(new OBJECT());
        rudder->SetRenderObject(new RDUMMY("Rudder"));
        rudder->localMatrix.m[3][2] = 4.0f;  // on top of the pole
    }
    void TearDown() override {
        WIND_SOCK_DRAW_CNTRL::SetWindSource(saved);
        GAME::GAME_TIME::Reset();
    }
    WIND_SOCK_DRAW_CNTRL::WIND_AT_POINT saved = nullptr;
    std::unique_ptr<OBJECT> pole;
    OBJECT* rudder = nullptr;
};

TEST(WindSockDroop, FollowsTheWindSpeed) {
    // The droop is -9 degrees for each unit of speed below 10: 5.5 gives -9 * 4.5 = -40.5. Speeds
    // under 0.5 count as 0.5, which limits it to -85.5, and from 10 upwards there is none.
    const struct {
        float speed, degrees;
    } cases[] = {{10.0f, 0.0f}, {25.0f, 0.0f}, {0.5f, -85.5f}, {0.0f, -85.5f}, {5.5f, -40.5f}, {9.0f, -9.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(WIND_SOCK_DRAW_CNTRL::Droop(c.speed), c.degrees * kDegree, 1e-5f);
    }
}

TEST_F(WindSock, TurnsIntoTheWindAndDroops) {
    WIND_SOCK_DRAW_CNTRL sock;
    sock.Attach(*pole);
    ASSERT_EQ(sock.Rudder(), rudder);
    // Set so that the test can see Process clear it; a stale cached world matrix would hide the
    // new local one.
    rudder->worldCached = 1;
    wind = VECTOR3{-5.5f, 0, 0};  // a quarter turn from the pole's heading
    ASSERT_EQ(sock.Process(*pole), 1);
    const float(*m)[4] = rudder->localMatrix.m;
    EXPECT_NEAR(m[0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(m[0][1], 1.0f, 1e-5f);
    EXPECT_NEAR(std::acos(m[2][2]), 40.5f * kDegree, 1e-4f);
    EXPECT_FLOAT_EQ(m[3][2], 4.0f);  // stays on the pole
    EXPECT_EQ(rudder->worldCached, 0);
}

TEST_F(WindSock, SamplesTheWindEveryTwentySeconds) {
    WIND_SOCK_DRAW_CNTRL sock;
    sock.Attach(*pole);
    wind = VECTOR3{0, 10, 0};
    sock.Process(*pole);
    EXPECT_FLOAT_EQ(sock.WindSpeed(), 10.0f);
    wind = VECTOR3{0, 2, 0};
    // Exactly 20000 after the sample the old wind still holds; one tick more takes a new one.
    clockNow += 20000;
    sock.Process(*pole);
    EXPECT_FLOAT_EQ(sock.WindSpeed(), 10.0f);
    clockNow += 1;
    sock.Process(*pole);
    EXPECT_FLOAT_EQ(sock.WindSpeed(), 2.0f);
    wind = VECTOR3{0, 3, 0};
    // The clock has not moved, so only this call can bring the new wind in.
    sock.ResampleWind();  // a mission re-entered
    sock.Process(*pole);
    EXPECT_FLOAT_EQ(sock.WindSpeed(), 3.0f);
}

TEST_F(WindSock, WithoutARudderNothingMoves) {
    OBJECT bare;
    bare.AdoptChild(new OBJECT())->SetRenderObject(new RDUMMY("rudder"));  // names are case-sensitive
    WIND_SOCK_DRAW_CNTRL sock;
    sock.Attach(bare);
    EXPECT_EQ(sock.Rudder(), nullptr);
    wind = VECTOR3{3, 3, 0};
    // The result is 0 when there is no part to move, against 1 for a sock that has one.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(sock.Process(bare), 0);
}

TEST_F(WindSock, ControllersCloneAndNameThemselves) {
    const WIND_SOCK_DRAW_CNTRL sock;
    std::unique_ptr<OBJECT_CONTROLLER> copy(sock.Clone());
    EXPECT_STREQ(copy->GetTypeName().c_str(), "WIND_SOCK_DRAW_CNTRL");
    const TRN_O_DRAW_CNTRL draw;
    EXPECT_STREQ(draw.GetTypeName().c_str(), "C_TRN_O_DRAW");
    EXPECT_NE(draw.GetTypeId(), sock.GetTypeId());
    OBJECT model;
    EXPECT_EQ(TRN_O_DRAW_CNTRL().Process(model), 1);
}

}  // namespace
