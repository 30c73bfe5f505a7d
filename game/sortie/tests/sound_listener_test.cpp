// The sound listener at the view camera: after a flying frame's listener
// step and after a played film's frame (whose own update hears them, with
// no frame's lag), a static source 100 m east of a
// camera far from the map's origin, looking north, is panned fully right at
// the level of its 100 m; a camera sound stays at the listener; the
// listener moves with what the view follows (in a film, the film plane's
// recorded velocity).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "cockpit/tests/view_test_support.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/flight/sound_listener.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"

namespace {

namespace S = GAME::SOUND;

constexpr unsigned char kSilentWave[4] = {};
constexpr int kSound = 9;
// Full level within 50 m, silent beyond 1050 m.
const S::DEFINITION kDefinition{50.0f, 1050.0f, 1.0f / 1000.0f, 1, 0, 1.0f};
const VECTOR3 kPlane{30000.0f, 20000.0f, 500.0f};

class SoundListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = GAME::IsInstalled<COCKPIT::VIEW_HOST>() ? &GAME::Use<COCKPIT::VIEW_HOST>() : nullptr;
        GAME::Remove<COCKPIT::VIEW_HOST>();
        GAME::Install<COCKPIT::VIEW_HOST>(host);
        COCKPIT::ResetView();
        S::DefineSound(kSound, kDefinition, S::WAVE{kSilentWave, 4});
        // The view camera of the frame: the pilot's eye of a plane heading north.
        COCKPIT::SetViewMode(COCKPIT::VIEW_FULLSCREEN, plane.get(), false);
        COCKPIT::UpdateViewCamera(*camera);
    }
    void TearDown() override {
        S::DeleteAllSources();
        S::ClearSounds();
        S::ResetListener();
        COCKPIT::ResetView();
        GAME::Remove<COCKPIT::VIEW_HOST>();
        if (previous_ != nullptr)
            GAME::Install<COCKPIT::VIEW_HOST>(*previous_);
    }
    VECTOR3 CameraAt() const {
        const MATRIX4& m = COCKPIT::LastViewMatrix();
        return VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
    }
    // A static source 100 m east of the camera and a camera source, heard.
    void SoundAroundTheCamera() {
        CreateSoundsAroundTheCamera();
        S::UpdateSources();
    }
    void CreateSoundsAroundTheCamera() {
        const VECTOR3 at = CameraAt();
        ASSERT_EQ(S::CreateStaticSource(VECTOR3{at.x + 100.0f, at.y, at.z}, kSound), 1);
        ASSERT_EQ(S::CreateCameraSource(kSound), 1);
    }
    const SOUND_TESTING::COUNTING_CHANNEL* ChannelOf(bool camera) const {
        for (const auto& channel : channels.channels)
            if (channel.source != nullptr && (channel.source->distance < 1.0f) == camera)
                return &channel;
        return nullptr;
    }
    void ExpectHeardFromTheCamera() {
        const S::LISTENER& listener = S::Listener();
        EXPECT_FLOAT_EQ(listener.position.x, CameraAt().x);
        EXPECT_FLOAT_EQ(listener.position.y, CameraAt().y);
        const SOUND_TESTING::COUNTING_CHANNEL* east = ChannelOf(false);
        ASSERT_NE(east, nullptr) << "the source 100 m away is heard";
        EXPECT_NEAR(east->source->distance, 100.0f, 0.1f);
        EXPECT_NEAR(east->volume, 1.0f - 50.0f / 1000.0f, 1e-3f) << "the level of its 100 m";
        EXPECT_GE(east->pan, 1495) << "fully right (the fast square root rounds)";
        const SOUND_TESTING::COUNTING_CHANNEL* own = ChannelOf(true);
        ASSERT_NE(own, nullptr);
        EXPECT_FLOAT_EQ(own->volume, 1.0f) << "a camera sound stays at the listener";
        EXPECT_EQ(own->pan, 0);
    }

    COCKPIT_TESTING::FAKE_VIEW_HOST host;
    SOUND_TESTING::COUNTING_CHANNELS channels;
    std::unique_ptr<OBJECT> camera{COCKPIT_TEST::NewCamera()};
    std::unique_ptr<INTERFACE_OBJECT> plane = COCKPIT_TEST::ObjectAt(kPlane);

private:
    COCKPIT::VIEW_HOST* previous_ = nullptr;
};

TEST_F(SoundListenerTest, AfterAFlyingFrameTheSoundsAreHeardFromTheViewCamera) {
    host.velocity[1] = 80.0f;
    SORTIE::PlaceSoundListenerAtView();
    SoundAroundTheCamera();
    ExpectHeardFromTheCamera();
    EXPECT_FLOAT_EQ(S::Listener().velocity.y, 80.0f) << "moving with the view's target";
    EXPECT_FLOAT_EQ(S::Listener().axisA.y, 1.0f) << "listening north";
}

// A film plane's position record 97 at the plane, with a velocity word of
// 50 m/s north.
std::array<std::uint8_t, 24> PositionRecord(int number) {
    std::array<std::uint8_t, 24> r{97, static_cast<std::uint8_t>(number)};
    const float at[3] = {kPlane.x, kPlane.y, kPlane.z}, forward[3] = {0, 1, 0}, up[3] = {0, 0, 1};
    GAME::PackPositionFine(r.data() + 2, at);
    GAME::PackOrientation(r.data() + 11, forward, up);
    const std::uint32_t word = 200u << 10;
    for (int i = 0; i < 4; ++i)
        r[static_cast<std::size_t>(20 + i)] = static_cast<std::uint8_t>(word >> (8 * i));
    return r;
}

TEST_F(SoundListenerTest, AfterAFilmFrameTheSoundsAreHeardFromTheViewCamera) {
    SORTIE::FILM_WORLD_REPLAY replay;
    FILM_REPLAY::PLANE_BIRTH birth;
    birth.number = 1;
    birth.typeIndex = 999;
    birth.player = true;
    replay.CreatePlane(birth);
    const auto record = PositionRecord(1);
    replay.PlaneRecord(1, record, true);
    COCKPIT::View().target = replay.Planes().Object(1);
    COCKPIT::View().followTarget = true;
    // The frame's own update hears the sounds from where it placed the
    // listener: no frame behind the camera.
    CreateSoundsAroundTheCamera();
    replay.UpdateFromFilm(0);
    ExpectHeardFromTheCamera();
    EXPECT_FLOAT_EQ(S::Listener().velocity.y, 50.0f) << "the film plane's recorded velocity";
    replay.Stopped();
}

// While a film plays the dialog pass of its key step leaves the sounds to
// the frame, which updates them once its listener stands at the camera;
// outside a film the pass updates them.
TEST_F(SoundListenerTest, WhileAFilmPlaysTheDialogPassLeavesTheSoundsToTheFrame) {
    UI_TESTING::RECORDING_HOST toolkit;
    SORTIE::FILM_WORLD_REPLAY replay;
    replay.Started();
    UI::ProcessDialogs();
    EXPECT_TRUE(toolkit.Lines("sounds").empty());
    replay.Stopped();
    UI::ProcessDialogs();
    EXPECT_EQ(toolkit.Lines("sounds").size(), 1u);
}

}  // namespace
