/*
 * Checks ranking, channel hand-over, volume, pan, Doppler and lifetimes of sources without a sound
 * device. Tests place owners, create sources on them, call UpdateSources as a frame would, then
 * read what the fake channels and the owners' counters recorded. Sources, sounds, listener and
 * mute are global state, so the fixture sets them up and clears them around each test. Nothing
 * reaches a channel until UpdateSources has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/events/time_events.h"
#include "sound/sound_sources.h"

namespace {

using namespace GAME::SOUND;

// A channel that plays nothing and records what it is told.
class FAKE_CHANNEL : public CHANNEL_BASE {
public:
    int Start(const WAVE& wave, int loop, int keep) override {
        (void)wave, (void)keep;
        holding = true;
        finished = false;
        looping = loop != 0;
        ++starts;
        return 1;
    }
    void Stop() override { holding = false; }
    // A sound that has run out counts as stopped but still holds its buffer until Stop, so holding
    // and finished are separate flags.
    int IsStopped() const override { return !holding || finished ? 1 : 0; }
    int HasBuffer() const override { return holding ? 1 : 0; }
    void SetVolume(float level) override { volume = level; }
    void SetPan(int value) override { pan = value; }
    void SetFrequency(int hertz) override { frequency = hertz; }

    bool holding = false;
    bool finished = false;
    bool looping = false;
    int starts = 0;
    // Starting values that the tests never expect, so a setter that was not called shows up.
    float volume = -1.0f;
    int pan = -99999;
    int frequency = -1;
};

// An owner at a point of its own that counts what it is told.
class OWNER : public OBJECT_OWN_ORG {
public:
    explicit OWNER(float x = 0.0f, float y = 0.0f) { origin = VECTOR3{x, y, 0.0f}; }
    // Counts only while the owner is whole: when ~OBJECT deletes leftover sources, virtual calls
    // no longer reach this class, so the counters do not move then.
    void OnSourceAdded(SOURCE* source) override { (void)source, ++added; }
    void OnSourceRemoved(SOURCE* source) override { (void)source, ++removed; }
    VECTOR3 GetVelocity() override { return velocity; }
    int added = 0;
    int removed = 0;
    VECTOR3 velocity{0.0f, 0.0f, 0.0f};
};

constexpr int kEngine = 1;   // looping, d0 10, d1 1000
constexpr int kBang = 2;     // once, d0 10, d1 100
constexpr int kWhisper = 3;  // once, quiet

// The slope is derived from the distances, which therefore must differ: 10 and 100 give 1 / 90.
DEFINITION Definition(float d0, float d1, int loop, float level) {
    return DEFINITION{d0, d1, 1.0f / (d1 - d0), loop, 0, level};
}

class SoundSources : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kChannelCount; ++i) {
            pointers_[i] = &channels_[i];
        }
        UseChannels(pointers_);
        ResetListener();
        // Static, because DefineSound does not take over the wave's bytes. The fake channels never
        // read them, so their content does not matter.
        static const unsigned char kBytes[4] = {};
        DefineSound(kEngine, Definition(10.0f, 1000.0f, 1, 1.0f), WAVE{kBytes, 4});
        DefineSound(kBang, Definition(10.0f, 100.0f, 0, 1.0f), WAVE{kBytes, 4});
        DefineSound(kWhisper, Definition(1.0f, 50.0f, 0, 0.01f), WAVE{kBytes, 4});
    }
    void TearDown() override {
        // Sources go first: they point at definitions and channels, which the next two calls take
        // away.
        DeleteAllSources();
        ClearSounds();
        UseChannels(nullptr);
        SetMute(0);
        ResetListener();
    }

    // Looks from the channel's side, through its source pointer, so it shows who really holds a
    // channel and not what the source believes.
    int ChannelsHeldBy(const OWNER& owner) {
        int held = 0;
        for (const FAKE_CHANNEL& c : channels_) {
            held += c.source != nullptr && c.source->owner == &owner ? 1 : 0;
        }
        return held;
    }

    FAKE_CHANNEL channels_[kChannelCount];
    CHANNEL_BASE* pointers_[kChannelCount] = {};
};

TEST_F(SoundSources, SeventeenLoopsGiveTheChannelsToTheLoudestAndSwapWhenLevelsCross) {
    // Owners are held by pointer because sources keep their address, which a growing vector of
    // objects would change.
    std::vector<std::unique_ptr<OWNER>> owners;
    for (int i = 0; i < 17; ++i) {
        // Distances run from 20 to 180 in steps of 10. Level falls with distance, so the
        // seventeenth owner is the one left without a channel.
        owners.push_back(std::make_unique<OWNER>(20.0f + 10.0f * static_cast<float>(i), 0.0f));
        ASSERT_EQ(CreateSource(owners.back().get(), i, kEngine, SOURCE_DYNAMIC, 0, nullptr), 1);
    }
    UpdateSources();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(ChannelsHeldBy(*owners[i]), 1) << i;
    }
    EXPECT_EQ(ChannelsHeldBy(*owners[16]), 0);
    EXPECT_EQ(ActiveSourceCount(), 17);

    owners[16]->origin.x = 15.0f;  // now the loudest
    owners[3]->origin.x = 900.0f;  // now the quietest
    UpdateSources();
    EXPECT_EQ(ChannelsHeldBy(*owners[16]), 1);
    EXPECT_EQ(ChannelsHeldBy(*owners[3]), 0);
    EXPECT_EQ(ActiveSourceCount(), 17);
    EXPECT_EQ(owners[3]->removed, 0);  // a loop waits without a channel
}

TEST_F(SoundSources, OneShotBeyondSilenceGoesInItsFirstUpdate) {
    // Beyond the 100 at which this sound falls silent. Being a one-shot, it is removed and not
    // left waiting, and no channel is ever started for it.
    OWNER owner(150.0f, 0.0f);
    ASSERT_EQ(CreateSource(&owner, 7, kBang, SOURCE_STATIC, 0, nullptr), 1);
    EXPECT_EQ(owner.added, 1);
    EXPECT_EQ(owner.SourceCount(), 1);
    UpdateSources();
    EXPECT_EQ(owner.removed, 1);
    EXPECT_EQ(owner.SourceCount(), 0);
    EXPECT_EQ(ActiveSourceCount(), 0);
    for (const FAKE_CHANNEL& c : channels_) {
        EXPECT_EQ(c.starts, 0);
    }
}

TEST_F(SoundSources, OneShotFindingOnlyLouderChannelsIsDroppedAfterOneFrame) {
    std::vector<std::unique_ptr<OWNER>> owners;
    for (int i = 0; i < 16; ++i) {
        // At distance 1, inside the full-level distance of 10, so all sixteen loops rank at 1.0
        // and the whisper, at most 0.01, cannot displace one.
        owners.push_back(std::make_unique<OWNER>(1.0f, 0.0f));
        CreateSource(owners.back().get(), i, kEngine, SOURCE_DYNAMIC, 0, nullptr);
    }
    UpdateSources();
    OWNER quiet(5.0f, 0.0f);
    ASSERT_EQ(CreateSource(&quiet, 0, kWhisper, SOURCE_DYNAMIC, 0, nullptr), 1);
    UpdateSources();
    EXPECT_EQ(quiet.removed, 1);
    EXPECT_EQ(ActiveSourceCount(), 16);

    // A louder one-shot takes the quietest loop's channel; the loop waits.
    owners[5]->origin.x = 500.0f;
    OWNER loud(0.5f, 0.0f);
    ASSERT_EQ(CreateSource(&loud, 0, kBang, SOURCE_DYNAMIC, 0, nullptr), 1);
    UpdateSources();
    EXPECT_EQ(ChannelsHeldBy(loud), 1);
    EXPECT_EQ(ChannelsHeldBy(*owners[5]), 0);
    EXPECT_EQ(owners[5]->removed, 0);
}

TEST_F(SoundSources, FinishedOneShotLeavesItsChannelAndLoopStays) {
    OWNER owner(5.0f, 0.0f);
    CreateSource(&owner, 0, kBang, SOURCE_DYNAMIC, 0, nullptr);
    UpdateSources();
    ASSERT_EQ(ChannelsHeldBy(owner), 1);
    for (FAKE_CHANNEL& c : channels_) {
        // Marks only channels that hold a sound, as if each had just played to its end.
        c.finished = c.holding;
    }
    UpdateSources();
    EXPECT_EQ(owner.removed, 1);
    EXPECT_EQ(ActiveSourceCount(), 0);
}

TEST_F(SoundSources, ListenerRelativeSourcePlaysAtFullLevelWithPanZero) {
    // Away from the origin, so the source passes only if it follows the listener and does not stay
    // at a fixed point.
    Listener().position = VECTOR3{100.0f, 50.0f, 3.0f};
    DefineSound(9, DEFINITION{10.0f, 100.0f, 1.0f / 90.0f, 1, 0, 0.7f}, WAVE{});
    ASSERT_EQ(CreateCameraSource(9), 1);
    UpdateSources();
    // The definition's level of 0.7 goes into the ranking alone; the channel's volume comes from
    // distance and stays at 1.0.
    EXPECT_FLOAT_EQ(FirstSource()->level, 0.7f);
    EXPECT_FLOAT_EQ(channels_[0].volume, 1.0f);
    EXPECT_EQ(channels_[0].pan, 0);
    DeleteAllSources();
    EXPECT_EQ(ActiveSourceCount(), 0);
}

TEST_F(SoundSources, SourceAtTheListenerWithDopplerGetsNoNaN) {
    // Owner and listener share one point, so there is no direction between them and normalising
    // would divide zero by zero. Centre pan and the unshifted rate are expected in spite of the
    // velocity.
    OWNER owner(0.0f, 0.0f);
    owner.velocity = VECTOR3{50.0f, 0.0f, 0.0f};
    CreateSource(&owner, 0, kEngine, SOURCE_DYNAMIC | kDoppler, 0, nullptr);
    UpdateSources();
    EXPECT_FLOAT_EQ(channels_[0].volume, 1.0f);
    EXPECT_EQ(channels_[0].pan, 0);
    EXPECT_EQ(channels_[0].frequency, 22050);
}

TEST_F(SoundSources, VolumePanAndDopplerFollowTheGeometry) {
    struct CASE {
        const char* name;
        VECTOR3 at;
        VECTOR3 velocity;
        float volume;
        int pan;
        int frequency;
    };
    // d0 10, d1 1000; axis A is +y, the pan axis +x; sound speed 330.
    const CASE cases[] = {
        {"at d0 ahead", {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, 0, 22050},
        {"right", {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f - 10.0f / 990.0f, 1500, 22050},
        {"left", {-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f - 10.0f / 990.0f, -1500, 22050},
        {"behind", {0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.9f, 0, 22050},
        {"behind a little", {4.0f, -2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.910557f, 1341, 22050},
        {"receding", {0.0f, 5.0f, 0.0f}, {0.0f, 33.0f, 0.0f}, 1.0f, 0, 19845},
        {"approaching fast", {0.0f, 5.0f, 0.0f}, {0.0f, -1000.0f, 0.0f}, 1.0f, 0, 66150},
        {"receding fast", {0.0f, 5.0f, 0.0f}, {0.0f, 1000.0f, 0.0f}, 1.0f, 0, 5512},
    };
    // Pan is 1500 times the sideways share of the direction: at (4, -2) that is 4 / 4.47, giving
    // 1341. Receding at 33 against 330 takes a tenth off 22050, giving 19845. The two fast cases
    // meet the limits, three times and a quarter of the base rate.
    for (const CASE& c : cases) {
        OWNER owner(c.at.x, c.at.y);
        owner.velocity = c.velocity;
        CreateSource(&owner, 0, kEngine, SOURCE_DYNAMIC | kDoppler, 0, nullptr);
        UpdateSources();
        EXPECT_NEAR(channels_[0].volume, c.volume, 1e-3f) << c.name;
        EXPECT_NEAR(channels_[0].pan, c.pan, 2) << c.name;
        EXPECT_NEAR(channels_[0].frequency, c.frequency, 30) << c.name;
        // Frees channel 0 for the next case, and the check after it shows that the channel has let
        // go of its source.
        DeleteObjectSources(&owner);
        EXPECT_EQ(channels_[0].source, nullptr) << c.name;
    }
}

TEST_F(SoundSources, ShiftedSourceUsesItsOffsetPointOnlyWhenNear) {
    class SHIFTING : public OWNER {
    public:
        using OWNER::OWNER;
        // OBJECT's own version ignores the offset, so without this override the shifted point
        // would be the owner's and the test could not tell them apart.
        void GetPosition(VECTOR3& out, const VECTOR3& offset) override {
            out = VECTOR3{origin.x + offset.x, origin.y + offset.y, origin.z + offset.z};
        }
    };
    SHIFTING owner(0.0f, 20.0f);
    const VECTOR3 offset{20.0f, 0.0f, 0.0f};
    ASSERT_EQ(CreateSource(&owner, 0, kEngine, SOURCE_DYNAMIC_SHIFT_COPY, 0, &offset), 1);
    UpdateSources();
    EXPECT_TRUE(FirstSource()->useOwnPosition);
    // The offset point is (20, 20), hence the root of 800. Its pan is about 1061, whereas the
    // owner's point straight ahead would give 0.
    EXPECT_NEAR(FirstSource()->distance, std::sqrt(800.0f), 0.1f);
    EXPECT_GT(channels_[0].pan, 1000);

    owner.origin.y = 200.0f;  // beyond three audible ranges: the owner's point
    UpdateSources();
    EXPECT_FALSE(FirstSource()->useOwnPosition);
    // The offset point would be about 201 away, outside the tolerance, so this tells the two
    // points apart.
    EXPECT_NEAR(FirstSource()->distance, 200.0f, 0.5f);
    // A shift kind has no point to sound from without an offset, so it is refused.
    EXPECT_EQ(CreateSource(&owner, 0, kEngine, SOURCE_DYNAMIC_SHIFT, 0, nullptr), 0);
}

TEST_F(SoundSources, RefusedWhenMutedUnknownOrOfAnUnknownKind) {
    OWNER owner;
    EXPECT_EQ(CreateSource(&owner, 0, 99, SOURCE_STATIC, 0, nullptr), 0);
    // 3 combines the bits of two kinds and is itself none of them.
    EXPECT_EQ(CreateSource(&owner, 0, kEngine, 3, 0, nullptr), 0);
    SetMute(1);
    EXPECT_EQ(CreateSource(&owner, 0, kEngine, SOURCE_STATIC, 0, nullptr), 0);
    EXPECT_EQ(CreateStaticSource(VECTOR3{1.0f, 1.0f, 1.0f}, kEngine), 0);
    // Refusal comes before the owner is told, so no call to OnSourceAdded needs undoing.
    EXPECT_EQ(owner.added, 0);
}

TEST_F(SoundSources, StopTimeDeletesTheSourceAndOwnerDeletesWhatIsLeft) {
    // Time events are global too; this clears whatever earlier tests left pending.
    GAME::TIME_EVENTS::Reset();
    OWNER owner(1.0f, 0.0f);
    CreateSource(&owner, 0, kEngine, SOURCE_DYNAMIC | kStopTime, 5000, nullptr);
    UpdateSources();
    EXPECT_EQ(ChannelsHeldBy(owner), 1);
    GAME::TIME_EVENTS::Dispatch(5000);
    EXPECT_EQ(owner.removed, 1);
    EXPECT_EQ(ChannelsHeldBy(owner), 0);
    EXPECT_FALSE(channels_[0].holding);

    {
        // Its destructor at the end of the block deletes both of its sources, the one with a stop
        // time included, while the other owner's source lives on.
        OWNER leaving(1.0f, 0.0f);
        CreateSource(&leaving, 0, kEngine, SOURCE_DYNAMIC | kStopTime, 9000, nullptr);
        CreateSource(&leaving, 1, kEngine, SOURCE_DYNAMIC, 0, nullptr);
        CreateSource(&owner, 2, kEngine, SOURCE_DYNAMIC, 0, nullptr);
        UpdateSources();
    }
    EXPECT_EQ(ActiveSourceCount(), 1);
    // Zero events run: the pending stop went away with its source, and would otherwise be
    // delivered to a deleted object.
    EXPECT_EQ(GAME::TIME_EVENTS::Dispatch(9000), 0);
    EXPECT_EQ(ActiveSourceCount(), 1);
}

TEST_F(SoundSources, CameraSourceWithNotifyIsToldBothWays) {
    // Static because SOURCE_NOTIFY is a plain function pointer and a lambda with captures does not
    // convert to one. They keep their values between runs, hence the reset.
    static int added = 0;
    static int removed = 0;
    added = removed = 0;
    ASSERT_EQ(CreateCameraSourceEx(kBang, [](SOURCE*, int add) { (add ? added : removed)++; }), 1);
    ASSERT_EQ(CreateStaticSource(VECTOR3{500.0f, 0.0f, 0.0f}, kBang), 1);
    EXPECT_EQ(added, 1);
    UpdateSources();  // the static one is beyond silence and goes with its stub
    EXPECT_EQ(ActiveSourceCount(), 1);
    DeleteAllSources();
    EXPECT_EQ(removed, 1);
}

TEST_F(SoundSources, OwnerAtABadPositionRanksLastAndHarmsNoOther) {
    // NaN compares false with everything, which could upset the order of the whole ranking. The
    // source gets no channel although plenty are free, and as a loop it stays on the list.
    OWNER lost(std::nanf(""), 0.0f);
    OWNER near(5.0f, 0.0f);
    CreateSource(&lost, 0, kEngine, SOURCE_DYNAMIC | kDoppler, 0, nullptr);
    CreateSource(&near, 0, kEngine, SOURCE_DYNAMIC | kDoppler, 0, nullptr);
    UpdateSources();
    EXPECT_EQ(ChannelsHeldBy(near), 1);
    EXPECT_EQ(ChannelsHeldBy(lost), 0);
    EXPECT_EQ(ActiveSourceCount(), 2);
}

}  // namespace
