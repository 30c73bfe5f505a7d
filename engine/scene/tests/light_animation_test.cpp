// Light animation: radius, colour and intensity written into the device light.

#include "scene/tracks/light_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/engine_clock.h"
#include "core/runtime/factory.h"
#include "render/device/render_interface.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/track_builder.h"
#include "scene/view/light.h"
#include "scene_test_support.h"

namespace {

using SCENE_TESTING::EncodeTrack;

// Stands in for a device light so that no device is needed. The tests look only at the inherited
// desc, which the controller writes.
class PLAIN_LIGHT : public RENDER::LIGHT {
public:
    RENDER::LIGHT* Clone() const override { return new PLAIN_LIGHT(*this); }
    void Place() override {}
    void Apply(const RENDER::SURFACE_INFO&, const VECTOR3&, float) override {}
    void SwitchOff() override {}
};

class LightAnimationTest : public ::testing::Test {
protected:
    // The clock is global, so every test starts it at 0 and TearDown puts the old time back.
    void SetUp() override { saved_ = std::exchange(g_EngineClock.time, 0.0); }
    void TearDown() override { g_EngineClock.time = saved_; }

    // The controller comes from the factory by its class name, as it would from a file, and the
    // caller owns it.
    static std::unique_ptr<OBJECT_CONTROLLER> Read(const std::string& bytes) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, std::vector<std::string>()));
        return std::unique_ptr<OBJECT_CONTROLLER>(
            static_cast<OBJECT_CONTROLLER*>(CORE::CreateObject("CONTROLLER", "C_LIGHT6", stream)));
    }
    // The tracks must follow in the order radius, colour, intensity. Radius runs 5 to 7 and colour
    // white to red over 0..2, while intensity falls from 1 to 0 over 0..1. With 'C' the tracks
    // end; with 'Y' they repeat.
    static std::string Record(char after) {
        return EncodeTrack('C', after, {{0, {5}}, {2, {7}}}) +
               EncodeTrack('C', after, {{0, {1, 1, 1}}, {2, {1, 0, 0}}}) +
               EncodeTrack('C', after, {{0, {1}}, {1, {0}}});
    }

    double saved_ = 0;
};

// At 0.5 the colour (1, 0.75, 0.75) times intensity 0.5 gives (0.5, 0.375, 0.375). At 1.0 the
// intensity track has ended, so (1, 0.5, 0.5) is written unscaled. From 2.0 on nothing runs,
// Process returns 0 and the last values stay.
TEST_F(LightAnimationTest, ColourIsScaledByTheIntensityWhileThatTrackRuns) {
    OBJECT owner;
    owner.SetRenderObject(new RLIGHT("lamp", new PLAIN_LIGHT()));
    const RENDER::LIGHT_DESC& desc = static_cast<RLIGHT*>(owner.robject)->GetDeviceLight()->desc;
    const auto controller = Read(Record('C'));
    EXPECT_STREQ(controller->GetTypeName().c_str(), "C_LIGHT6");
    EXPECT_EQ(controller->GetTypeId(), -1);
    // The clone is stepped instead of the original, which shows that a copy carries the tracks
    // along.
    const std::unique_ptr<OBJECT_CONTROLLER> clone(controller->Clone());
    const struct {
        double time;
        VECTOR3 color;
        float size;
        int running;
    } steps[] = {{0.5, {0.5f, 0.375f, 0.375f}, 5.5f, 1},
                 {1.0, {1, 0.5f, 0.5f}, 6, 1},
                 {2.0, {1, 0, 0}, 7, 0},
                 {2.5, {1, 0, 0}, 7, 0}};
    for (const auto& step : steps) {
        g_EngineClock.time = step.time;
        EXPECT_EQ(clone->Process(owner), step.running) << step.time;
        EXPECT_FLOAT_EQ(desc.color.x, step.color.x) << step.time;
        EXPECT_FLOAT_EQ(desc.color.y, step.color.y) << step.time;
        EXPECT_FLOAT_EQ(desc.color.z, step.color.z) << step.time;
        EXPECT_FLOAT_EQ(desc.size, step.size) << step.time;
    }
}

TEST_F(LightAnimationTest, RepeatingTracksNeverFinish) {
    OBJECT owner;
    owner.SetRenderObject(new RLIGHT("lamp", new PLAIN_LIGHT()));
    const auto controller = Read(Record('Y'));
    for (double t : {0.0, 1.0, 5.0, 1000.5}) {
        g_EngineClock.time = t;
        EXPECT_EQ(controller->Process(owner), 1) << t;
    }
}

// Zero asks for removal. It is returned for an object without render object, for a light without
// device light, and for a render object of another type.
TEST_F(LightAnimationTest, AnOwnerWithoutDeviceLightRemovesTheController) {
    const auto controller = Read(Record('Y'));
    OBJECT dark;
    EXPECT_EQ(controller->Process(dark), 0);
    dark.SetRenderObject(new RLIGHT("dark", nullptr));
    EXPECT_EQ(controller->Process(dark), 0);
    dark.SetRenderObject(new SCENE_TEST::TEST_ROBJECT("box"));
    EXPECT_EQ(controller->Process(dark), 0);
}

TEST_F(LightAnimationTest, ShortOrEmptyTracksAreReadErrors) {
    const std::string good = Record('C');
    EXPECT_THROW(Read(good.substr(0, good.size() - 1)), CORE::IOException);
    // The empty track takes the place of the radius, and a whole record follows it, so missing
    // bytes cannot be the cause.
    EXPECT_THROW(Read(EncodeTrack('C', 'C', {}) + good), CORE::IOException);
}

}  // namespace
