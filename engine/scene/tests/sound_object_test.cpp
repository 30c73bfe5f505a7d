// The positional sound render object over a recording sound device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/base/engine_clock.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/recording_sound.h"
#include "scene/view/scene.h"
#include "scene/view/sound_object.h"
#include "scene_test_support.h"
#include "setup/sound_listener.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"

namespace {

// Lays out the 25 bytes by hand: five floats at offsets 0 to 19, the mode at 20 and the name index
// at 21. The first test shows where the floats go: 90 and 180 to the cone, then the two distances,
// then 0.5 to the volume.
std::string Record(float minimum, float maximum, int nameIndex, signed char mode = 1) {
    std::string r(25, '\0');
    const float values[] = {90, 180, minimum, maximum, 0.5f};
    std::memcpy(&r[0], values, sizeof values);
    r[20] = static_cast<char>(mode);
    // Offset 21 is not a multiple of four, so the index has to be copied as bytes instead of
    // written through an int pointer.
    std::memcpy(&r[21], &nameIndex, 4);
    return r;
}

class SoundObjectTest : public ::testing::Test {
protected:
    // The clock, the search path, the selected device and the log are shared by the whole process.
    // The clock starts at a known 10.0, and the log is cleared last so that a test sees only its
    // own lines.
    SoundObjectTest() : saved_(g_EngineClock.time) {
        g_EngineClock.time = 10.0;
        VFS::PushSearchPath("objs\\");
        device_.Select();
        SCENE_TESTING::SoundLog().clear();
    }
    ~SoundObjectTest() override {
        VFS::PopSearchPath();
        g_EngineClock.time = saved_;
    }

    // The stream's names hold one string, so index 0 is x.wav. The cast is unchecked and relies on
    // RSOUND6 making an RSOUND; the caller owns the result.
    std::unique_ptr<RSOUND> Read(const std::string& bytes) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {"x.wav"}));
        return std::unique_ptr<RSOUND>(
            static_cast<RSOUND*>(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", "RSOUND6", stream)));
    }
    // Compares whole lines and ignores their order, so it shows that a call was made, not when.
    static bool Logged(const std::string& line) {
        const auto& log = SCENE_TESTING::SoundLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    static SCENE_TESTING::RECORDING_SOUND& Source(RSOUND& sound) {
        return static_cast<SCENE_TESTING::RECORDING_SOUND&>(*sound.source);
    }

    // Opens only the paths listed in existing, so a test fills that list before it calls Read.
    SCENE_TESTING::RECORDING_SOUND_DEVICE device_;

private:
    double saved_;
};

}  // namespace

TEST_F(SoundObjectTest, AMinimumNotBelowTheMaximumBecomesMaximumLessATenth) {
    device_.existing = {"objs\\x.wav"};
    std::unique_ptr<RSOUND> sound = Read(Record(100, 50, 0));
    // 100 is not below 50, so the minimum becomes 50 - 0.1 = 49.9.
    EXPECT_FLOAT_EQ(sound->minDistance, 49.9f);
    EXPECT_EQ(sound->maxDistance, 50.0f);
    EXPECT_TRUE(Logged("distances 49.9 50"));
    EXPECT_EQ(sound->volume, 0.5f);
    EXPECT_EQ(sound->coneInside, 90.0f);
    EXPECT_EQ(sound->coneOutside, 180.0f);
    EXPECT_EQ(sound->state, RSOUND::START_PENDING);
}

TEST_F(SoundObjectTest, TheSoundFoldersAreTriedInOrderUntilOneOpens) {
    device_.existing = {"sounds\\x.wav"};
    std::unique_ptr<RSOUND> sound = Read(Record(1, 2, 0));
    EXPECT_TRUE(Logged("load objs\\x.wav"));
    EXPECT_TRUE(Logged("load sounds\\x.wav"));
    EXPECT_EQ(Source(*sound).Path(), "sounds\\x.wav");

    SCENE_TESTING::SoundLog().clear();
    device_.existing = {"objs\\x.wav"};
    Read(Record(1, 2, 0));
    EXPECT_TRUE(Logged("load objs\\x.wav"));
    EXPECT_FALSE(Logged("load sounds\\x.wav"));
}

TEST_F(SoundObjectTest, AMissingSoundRaisesCantOpenFile) {
    // Index -1 gives an empty name, which is why the message begins with the colon.
    EXPECT_EQ(SCENE_TEST::MessageOf<VFS::OpeningException>([&] { Read(Record(1, 2, -1)); }),
              ": cant open file");
    EXPECT_EQ(SCENE_TEST::MessageOf<VFS::OpeningException>([&] { Read(Record(1, 2, 0)); }),
              "x.wav: cant open file");
    // With 24 of 25 bytes the name index is cut short, so the read itself fails before any file is
    // looked for.
    EXPECT_NE(SCENE_TEST::MessageOf<CORE::IOException>([&] { Read(Record(1, 2, 0).substr(0, 24)); }), "");
}

TEST_F(SoundObjectTest, StatesRunFromPendingToPlayingToPlayedOutAndBack) {
    device_.existing = {"objs\\x.wav"};
    std::unique_ptr<RSOUND> sound = Read(Record(1, 2, 0, 1));
    // Starts at 7 so that the 0 expected below must have been written by PrepareDraw.
    int render = 7;
    sound->worldMatrix.m[3][0] = 5;
    sound->PrepareDraw(&render);
    EXPECT_EQ(render, 0);
    EXPECT_EQ(sound->state, RSOUND::PLAYING);
    EXPECT_TRUE(Logged("play 1"));
    EXPECT_TRUE(Logged("velocity 0 0 0"));

    g_EngineClock.time += 0.5;  // the first velocity spans the time since creation
    // From x 5 to x 10 in 0.5 seconds is a velocity of 10.
    sound->worldMatrix.m[3][0] = 10;
    sound->PrepareDraw(&render);
    EXPECT_FLOAT_EQ(Source(*sound).velocity.x, 10.0f);
    sound->PrepareDraw(&render);  // no time passed: the velocity stays
    EXPECT_FLOAT_EQ(Source(*sound).velocity.x, 10.0f);

    Source(*sound).playing = 0;  // played out
    // The end of playing is noticed by the next PrepareDraw, which also hides the object; showing
    // it again only makes it pending.
    sound->PrepareDraw(&render);
    EXPECT_EQ(sound->state, RSOUND::STOPPED);
    EXPECT_TRUE(sound->IsHiddenItself());
    sound->SetHidden(false);
    EXPECT_EQ(sound->state, RSOUND::START_PENDING);
    sound->SetHidden(true);
    EXPECT_EQ(sound->state, RSOUND::STOPPED);
}

// The sound is heard from the camera of its scene: its place, and its x row
// (made unit length) as the listener's right; a stopped sound leaves the
// listener where it was.
TEST_F(SoundObjectTest, ASoundInAScenePutsTheListenerAtTheScenesCamera) {
    device_.existing = {"objs\\x.wav"};
    std::unique_ptr<RSOUND> sound = Read(Record(1, 2, 0, 1));
    SCENE scene;
    MATRIX4 camera = MATRIX4::Identity;
    // The x row is (0, 2, 0), of length 2, so the listener's right must come out as (0, 1, 0).
    camera.m[0][0] = 0, camera.m[0][1] = 2;
    camera.m[1][0] = -1, camera.m[1][1] = 0;
    camera.m[3][0] = 5, camera.m[3][1] = 6, camera.m[3][2] = 7;
    scene.SetCamera(camera, nullptr);
    sound->scene = &scene;
    SOUND_LAYER::SetListener(SOUND_LAYER::LISTENER{});
    int render = 0;
    sound->PrepareDraw(&render);
    const SOUND_LAYER::LISTENER& listener = SOUND_LAYER::GetListener();
    EXPECT_EQ(listener.position.x, 5.0f);
    EXPECT_EQ(listener.position.y, 6.0f);
    EXPECT_EQ(listener.position.z, 7.0f);
    EXPECT_FLOAT_EQ(listener.right.x, 0.0f);
    EXPECT_FLOAT_EQ(listener.right.y, 1.0f);

    sound->SetHidden(true);
    SOUND_LAYER::SetListener(SOUND_LAYER::LISTENER{});
    sound->PrepareDraw(&render);
    EXPECT_EQ(SOUND_LAYER::GetListener().position.x, 0.0f);
    // The scene is declared after the sound and so is destroyed first; the sound must not keep a
    // pointer to it.
    sound->scene = nullptr;
}

TEST_F(SoundObjectTest, AClonePendsOnADuplicatedSourceTakingTheSettingOver) {
    device_.existing = {"objs\\x.wav"};
    std::unique_ptr<RSOUND> sound = Read(Record(1, 2, 0));
    Source(*sound).setting = 22050;
    // Stops the original, so the copy's pending state cannot simply have been copied from it.
    sound->SetHidden(true);
    SCENE_TESTING::SoundLog().clear();
    std::unique_ptr<RSOUND> copy(static_cast<RSOUND*>(sound->Clone()));
    EXPECT_EQ(copy->state, RSOUND::START_PENDING);
    EXPECT_NE(copy->source.Get(), sound->source.Get());
    EXPECT_TRUE(Logged("duplicate objs\\x.wav"));
    EXPECT_EQ(Source(*copy).setting, 22050.0f);
    EXPECT_EQ(copy->minDistance, sound->minDistance);
}

TEST_F(SoundObjectTest, ANameLeavingTheSoundFoldersIsTreatedAsMissing) {
    // Both paths the name could lead to are listed as existing, so the exception must come from
    // refusing the name, not from a file that is absent.
    device_.existing = {"objs\\..\\..\\secret.wav", "..\\..\\secret.wav"};
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(Record(1, 2, 0), {"..\\..\\secret.wav"}));
    EXPECT_EQ(SCENE_TEST::MessageOf<VFS::OpeningException>(
                  [&] { delete REGISTRY::CreateRecord<ROBJECT>("ROBJECT", "RSOUND6", stream); }),
              "..\\..\\secret.wav: cant open file");
    // An empty log shows that the device was never asked to load either path.
    EXPECT_TRUE(SCENE_TESTING::SoundLog().empty());
}
