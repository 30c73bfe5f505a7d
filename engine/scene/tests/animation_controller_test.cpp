// Key tracks: the period clock's out-of-range types, the key search and the
// blend of each value type, reading tracks from object files, cloning.

#include <gtest/gtest.h>

#include "core/base/engine_clock.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/track_builder.h"
#include "scene/tracks/animation_controller.h"
#include "scene_test_support.h"
#include "testing/corruption_sweep.h"
#include "vfs/vfs.h"

using SCENE_TESTING::EncodeTrack;
using SCENE_TESTING::EncodeVisibilityTrack;

namespace {

// Holds the engine clock at chosen times; restores it afterwards.
class TrackTest : public SCENE_TEST::OBJECT_FILE_TEST {
protected:
    // The clock is set to zero before a test makes its tracks, because a track counts time from
    // the moment it was made.
    void SetUp() override {
        OBJECT_FILE_TEST::SetUp();
        saved_ = g_EngineClock.time;
        g_EngineClock.time = 0.0;
    }
    // The clock is global, so a value left behind would reach later tests.
    void TearDown() override {
        g_EngineClock.time = saved_;
        OBJECT_FILE_TEST::TearDown();
    }
    static void At(double seconds) { g_EngineClock.time = seconds; }

    // Gives the track its keys directly, without a file, so its out-of-range types stay as the
    // constructor left them.
    template <class V>
    static void Fill(ANIMATION_CONTROLLER<V, V>& track, std::initializer_list<std::pair<double, V>> keys) {
        GCPTR<typename ANIMATION_CONTROLLER<V, V>::KEYS> shared(new
                                                                typename ANIMATION_CONTROLLER<V, V>::KEYS);
        for (const auto& [time, value] : keys)
            shared->keys.Add(typename ANIMATION_CONTROLLER<V, V>::KEY{time, value});
        track.SetKeys(shared);
    }

    // An object-file entry holding the bytes, a new file each time.
    GCPTR<VFS::ISTREAM> Entry(const std::string& bytes) {
        const std::string name = "file" + std::to_string(files_++) + ".o6";
        File(name).Raw("track", "CONTROLLER", "TRACK", bytes);
        return VFS::OpenInputStream(PathOf(name) + "\\track");
    }
    template <class V>
    void Read(ANIMATION_CONTROLLER<V, V>& track, const std::string& bytes) {
        track.ReadKeys(*Entry(bytes));
    }

private:
    double saved_ = 0.0;
    int files_ = 0;
};

// The track runs from 0 to 2 and its value equals its local time. Under 'O', 2.5 is half a second
// into the second period, which runs backwards, so 2 - 0.5 = 1.5; at 4.5 two periods have passed
// and 0.5 remains. A loop takes 3.0 to 1.0. Only 'C' past the end answers 0.
TEST_F(TrackTest, OutOfRangeTypesMapTheLocalTime) {
    struct CASE {
        char after;
        double now;
        float expected;  // value of the float track "value = time"
        int answer;
    };
    const CASE cases[] = {
        {'O', 2.5, 1.5f, 1},  // second period runs backwards
        {'O', 4.5, 0.5f, 1},  // third forwards again
        {'Y', 3.0, 1.0f, 1},  // loop
        {'Q', 3.0, 1.0f, 1},  // any other letter loops
        {'C', 3.0, 2.0f, 0},  // hold the end and report finished
        {'H', 1.0, 1.0f, 1},
    };
    for (const CASE& c : cases) {
        // Must come before the track is made; otherwise the second case would count from the 2.5
        // left by the first.
        At(0.0);  // the clock's base
        ANIMATION_CONTROLLER<float, float> track;
        Read(track, EncodeTrack('C', c.after, {{0.0f, {0.0f}}, {2.0f, {2.0f}}}));
        At(c.now);
        // No case expects -1, so a Process that leaves the value untouched is noticed.
        float value = -1.0f;
        EXPECT_EQ(track.Process(value), c.answer) << c.after << " " << c.now;
        EXPECT_FLOAT_EQ(value, c.expected) << c.after << " " << c.now;
    }
}

// The first key stands at 1.0, so at 0.25 its value 10 is answered, and the 1 says that the track
// is still running.
TEST_F(TrackTest, BeforeTheRangeHoldsTheFirstKey) {
    ANIMATION_CONTROLLER<float, float> track;
    Fill<float>(track, {{1.0, 10.0f}, {2.0, 20.0f}});
    At(0.25);
    float value = 0.0f;
    EXPECT_EQ(track.Process(value), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

// The end counts as finished: at 0.5 the answer is 1, at exactly 1.0 it is 0, and the value is 7
// both times.
TEST_F(TrackTest, OneKeyTrackAnswersItsValueAndFinishesAtItsTimeUnderHold) {
    ANIMATION_CONTROLLER<float, float> hold;
    Read(hold, EncodeTrack('C', 'C', {{1.0f, {7.0f}}}));
    float value = 0.0f;
    At(0.5);
    EXPECT_EQ(hold.Process(value), 1);
    EXPECT_FLOAT_EQ(value, 7.0f);
    At(1.0);
    EXPECT_EQ(hold.Process(value), 0);
    EXPECT_FLOAT_EQ(value, 7.0f);

    ANIMATION_CONTROLLER<float, float> loop;
    Fill<float>(loop, {{1.0, 7.0f}});
    loop.after = ANIMATION_REPEAT;
    // A single key spans no time, so the repeat has a period of zero length to cope with here.
    At(50.0);
    EXPECT_EQ(loop.Process(value), 1);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TrackTest, VisibilityStepsAfterItsKeyTimes) {
    ANIMATION_CONTROLLER<VISIBILITY_VALUE, VISIBILITY_VALUE> track;
    Read(track, EncodeVisibilityTrack('C', 'C', {{0.0f, 1}, {1.0f, 0}, {2.0f, 1}}));
    // At exactly 1.0 the first key's value still shows, and the 0 appears only after it. At 2.0,
    // the end of the range, the last key's own value is answered.
    const std::pair<double, int> expected[] = {{0.0, 1}, {0.5, 1}, {1.0, 1}, {1.5, 0}, {2.0, 1}};
    for (const auto& [now, shown] : expected) {
        At(now);
        // Nine is neither shown nor hidden, so it reveals a value that was never written.
        VISIBILITY_VALUE value{9};
        track.Process(value);
        EXPECT_EQ(value.visible, shown) << now;
    }
}

TEST_F(TrackTest, IntTrackTruncatesTowardZero) {
    ANIMATION_CONTROLLER<int, int> track;
    Fill<int>(track, {{0.0, 0}, {1.0, 1}, {3.0, -3}});
    // From 1.0 to 3.0 the value falls from 1 to -3. At 1.5 it is 1 - 4 * 0.25 = 0, and at 2.9 it
    // is -2.8, which becomes -2 where rounding down would give -3.
    const std::pair<double, int> expected[] = {{0.999, 0}, {1.0, 1}, {1.5, 0}, {2.9, -2}};
    for (const auto& [now, value] : expected) {
        At(now);
        int out = 99;
        track.Process(out);
        EXPECT_EQ(out, value) << now;
    }
}

TEST_F(TrackTest, ValueTypesBlendAndReadTheirFileKeySizes) {
    // Each size is four bytes of time plus the fields: a SCALENION has seven floats, so 4 + 28 =
    // 32, and a visibility key has one byte, so 5.
    EXPECT_EQ(KEY_VALUES::kFileKeySize<float>, 8);
    EXPECT_EQ(KEY_VALUES::kFileKeySize<FRGB>, 16);
    EXPECT_EQ(KEY_VALUES::kFileKeySize<VECTOR3>, 16);
    EXPECT_EQ(KEY_VALUES::kFileKeySize<QUATERNION>, 20);
    EXPECT_EQ(KEY_VALUES::kFileKeySize<SCALENION>, 32);
    EXPECT_EQ(KEY_VALUES::kFileKeySize<VISIBILITY_VALUE>, 5);

    ANIMATION_CONTROLLER<FRGB, FRGB> color;
    ANIMATION_CONTROLLER<SCALENION, SCALENION> scale;
    // Both tracks took their clock base when they were made, at 0.0, and reading keys does not
    // move it. They are therefore evaluated halfway between their keys.
    At(0.5);
    Read(color, EncodeTrack('C', 'C', {{0.0f, {0, 0, 1}}, {1.0f, {1, 0.5f, 0}}}));
    FRGB rgb{};
    color.Process(rgb);
    EXPECT_FLOAT_EQ(rgb.r, 0.5f);
    EXPECT_FLOAT_EQ(rgb.g, 0.25f);
    EXPECT_FLOAT_EQ(rgb.b, 0.5f);

    const float half = std::sqrt(0.5f);
    // The last four fields of the second key, 0 0 1 0, are a half turn about z. Halfway the axis
    // must still have unit length, so z and w are both the root of one half, not the plain average
    // of 0.5.
    Read(scale, EncodeTrack('C', 'C', {{0.0f, {1, 1, 1, 0, 0, 0, 1}}, {1.0f, {3, 1, 1, 0, 0, 1, 0}}}));
    SCALENION s{};
    scale.Process(s);
    EXPECT_FLOAT_EQ(s.scale.x, 2.0f);
    EXPECT_NEAR(s.axis.z, half, 1e-6);  // 90 degrees about z, halfway
    EXPECT_NEAR(s.axis.w, half, 1e-6);
}

TEST_F(TrackTest, KeySearchFindsIntervalsForwardBackwardAndFar) {
    ANIMATION_CONTROLLER<float, float> track;
    GCPTR<ANIMATION_CONTROLLER<float, float>::KEYS> keys(new ANIMATION_CONTROLLER<float, float>::KEYS);
    for (int i = 0; i <= 100; ++i)
        keys->keys.Add(ANIMATION_CONTROLLER<float, float>::KEY{i * 1.0, i * 10.0f});
    track.SetKeys(keys);
    // One track takes the times in this order, so a search that continues from its last place
    // meets small steps forward, a jump to 90.5, a long way back to 7.75 and a move within the
    // same interval.
    for (double t : {0.5, 1.5, 2.25, 3.0, 90.5, 7.75, 7.5, 99.9}) {
        At(t);
        float value = 0;
        track.Process(value);
        EXPECT_NEAR(value, t * 10.0, 1e-3) << t;
    }
}

TEST_F(TrackTest, CloneSharesKeysAndStartsItsClockWhenMade) {
    ANIMATION_CONTROLLER<float, float> track;
    Fill<float>(track, {{0.0, 0.0f}, {10.0, 10.0f}});
    At(5.0);
    // Made at 5.0, so at 7.0 the clone is at local time 2 while the source, made at 0.0, is at 7.
    std::unique_ptr<CONTROLLER<float, EMPTYCONTROLLERPROCESSEXID>> clone(track.Clone());
    At(7.0);
    float source = 0, copy = 0;
    track.Process(source);
    clone->Process(copy);
    EXPECT_FLOAT_EQ(source, 7.0f);
    EXPECT_FLOAT_EQ(copy, 2.0f);
    using FLOAT_TRACK = ANIMATION_CONTROLLER<float, float>;
    // Compares pointers: the clone refers to the same key block and does not hold an equal copy.
    EXPECT_EQ(static_cast<FLOAT_TRACK*>(clone.get())->keys.Get(), track.keys.Get());
    EXPECT_EQ(clone->GetTypeId(), -1);
}

// Passes itself to its base, which lets the base's Clone make a NAMED_TRACK and its GetTypeName
// answer kTypeName.
class NAMED_TRACK : public ANIMATION_TRACK<NAMED_TRACK, float> {
public:
    static constexpr const char kTypeName[] = "TEST::NAMED_TRACK";
};

TEST_F(TrackTest, NamedTracksCloneAsTheirOwnClass) {
    NAMED_TRACK track;
    Fill<float>(track, {{0.0, 0.0f}, {1.0, 1.0f}});
    std::unique_ptr<CONTROLLER<float, EMPTYCONTROLLERPROCESSEXID>> clone(track.Clone());
    EXPECT_NE(dynamic_cast<NAMED_TRACK*>(clone.get()), nullptr);
    EXPECT_STREQ(clone->GetTypeName().c_str(), "TEST::NAMED_TRACK");
}

// The counts are zero, negative, one key too many and far too many; the last case ends before the
// after letter. 0x40000000 keys of five bytes exceed 32 bits, so a size worked out in 32 bits
// would wrap.
TEST_F(TrackTest, BadKeyCountsAndShortTracksAreReadErrors) {
    const std::string cases[] = {
        EncodeVisibilityTrack('C', 'C', {}, 0),
        EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}, -5),
        EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}, 2),           // beyond the bytes left
        EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}, 0x40000000),  // a lying count
        std::string("C"),
    };
    for (const std::string& bytes : cases) {
        ANIMATION_CONTROLLER<VISIBILITY_VALUE, VISIBILITY_VALUE> track;
        EXPECT_THROW(track.ReadKeys(*Entry(bytes)), CORE::IOException) << bytes.size();
        // A refused read leaves no key block behind, not even a partly filled one.
        EXPECT_EQ(track.keys.Get(), nullptr);
    }
}

}  // namespace

namespace {

// Every cut and damaged byte of a track is read or refused; what is read
// evaluates without fault at any time.
TEST(TrackSweepTest, DamagedTracksAreReadOrRefused) {
    // Six header bytes and three keys of 16 bytes each, 54 in all.
    const std::string image =
        EncodeTrack('C', 'O', {{0.0f, {0, 0, 0}}, {1.0f, {1, 2, 3}}, {2.5f, {4, 5, 6}}});
    // Answers whether the track was read. Only IOException counts as a refusal; another exception
    // escapes and fails the test.
    const auto read = [](const std::string& bytes) {
        GCPTR<SCENE_TESTING::BYTES_ISTREAM> stream(
            new SCENE_TESTING::BYTES_ISTREAM(bytes, std::vector<std::string>()));
        ANIMATION_CONTROLLER<VECTOR3, VECTOR3> track;
        try {
            track.ReadKeys(*stream);
        } catch (const CORE::IOException&) {
            return false;
        }
        VECTOR3 value{};
        // Before the first key, on it, between keys, on the last key and far beyond the end.
        for (double t : {-3.0, 0.0, 0.7, 2.5, 1e9}) track.ValueAt(t, value);
        return true;
    };
    // The header promises three keys, so with even one byte missing the track must be refused.
    TESTING::ForEachTruncation(
        image, [&](const std::string& cut, std::size_t length) { EXPECT_FALSE(read(cut)) << length; });
    // A changed byte may just give another valid number, so either outcome is accepted and only a
    // fault would fail here.
    TESTING::ForEachFlippedByte(image, [&](const std::string& damaged, std::size_t) { read(damaged); });
    // Shows that the cuts were refused for being short, not because the reader refuses everything.
    EXPECT_TRUE(read(image));
}

}  // namespace
