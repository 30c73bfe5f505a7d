// One sound device shared by the parts that open it (the game's channels and
// the engine's sound manager), on the library's null output: no sound
// hardware.

#include "platform/media/sound_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class SoundOutputShared : public ::testing::Test {
protected:
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 0); }
};

TEST_F(SoundOutputShared, OpeningTheDeviceAgainByNameOrAsTheDefaultAnswersTheSameOutput) {
    std::shared_ptr<platform::SoundOutput> first = platform::SoundOutput::OpenShared("");
    if (!first)
        GTEST_SKIP() << "no output device, not even the null one";
    const std::shared_ptr<platform::SoundOutput> again = platform::SoundOutput::OpenShared("");
    const std::shared_ptr<platform::SoundOutput> byName = platform::SoundOutput::OpenShared(first->Name());
    EXPECT_EQ(again.get(), first.get());
    EXPECT_EQ(byName.get(), first.get());
    EXPECT_EQ(platform::DefaultSoundDeviceName(), first->Name());
}

TEST_F(SoundOutputShared, EachHoldersVoicesAndBuffersStayItsOwn) {
    std::shared_ptr<platform::SoundOutput> game = platform::SoundOutput::OpenShared("");
    if (!game)
        GTEST_SKIP() << "no output device, not even the null one";
    std::shared_ptr<platform::SoundOutput> engine = platform::SoundOutput::OpenShared("");
    const std::vector<std::int16_t> samples(22050, 1000);
    const int gameBuffer = game->CreateBuffer(samples.data(), 44100, 1, 16, 22050);
    const int engineBuffer = engine->CreateBuffer(samples.data(), 44100, 1, 16, 22050);
    const int gameVoice = game->CreateVoice();
    const int engineVoice = engine->CreateVoice();
    ASSERT_NE(gameBuffer, engineBuffer);
    ASSERT_NE(gameVoice, engineVoice);
    ASSERT_TRUE(engine->Play(engineVoice, engineBuffer, true));

    // The game lets go of its own and of the device: the engine's sound plays on.
    game->DeleteVoice(gameVoice);
    game->DeleteBuffer(gameBuffer);
    game.reset();
    EXPECT_TRUE(engine->IsPlaying(engineVoice));
    EXPECT_EQ(engine->BuffersAlive(), 1);

    // Once no holder is left the next opening makes the device anew.
    const std::weak_ptr<platform::SoundOutput> last = engine;
    engine.reset();
    EXPECT_TRUE(last.expired());
    std::shared_ptr<platform::SoundOutput> fresh = platform::SoundOutput::OpenShared("");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->BuffersAlive(), 0);
}

}  // namespace
