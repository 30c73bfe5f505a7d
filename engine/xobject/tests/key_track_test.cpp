// Key-track controllers read and written back: letters, degraded visibility
// controllers, trivial controllers, costs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/track_builder.h"
#include "xobject/key_track_controllers.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::EncodeTrack;
using SCENE_TESTING::EncodeVisibilityTrack;
using SCENE_TESTING::FLOAT_KEY;

// Each test feeds hand-encoded bytes through Read and then looks at the node, at the bytes it
// writes back, and at the events that host has recorded under names such as "warn" and "cost".
class KeyTrackTest : public XOBJECT_TEST::HOST_TEST {
protected:
    // Goes through the special registry by class name, so the test also covers the lookup from a
    // name such as C_PRS6 to its node type.
    template <class T>
    GCPTR<T> Read(const char* className, const std::string& bytes) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {}));
        GCPTR<T> node = SPECREG::CreateNodeAs<T>("CONTROLLER", className, stream, "controller");
        // A reader that stops early or runs past its record fails here, even where the calling
        // test only looks at one field.
        EXPECT_EQ(stream->Tell(), static_cast<int>(bytes.size()));
        return node;
    }
};

// Gives only the position track, which comes first in a record; callers append the other two
// tracks themselves.
std::string Positions(char before, char after, std::vector<FLOAT_KEY> keys) {
    return EncodeTrack(before, after, keys);
}
std::string EmptyTracks() {
    return EncodeTrack('C', 'C', {}) + EncodeTrack('C', 'C', {}) + EncodeTrack('C', 'C', {});
}
// The single byte between the tracks is built with a count because a "\0" literal would convert to
// an empty string and shift the visibility track by one.
std::string Prsh7(const std::string& visibility) {
    return EmptyTracks() + std::string(1, '\x00') + visibility;
}

TEST_F(KeyTrackTest, ValidLettersPassAndAnInvalidOneWarnsOnceAndBecomesC) {
    struct CASE {
        char before, after;
        char wantBefore, wantAfter;
        int warnings;
    };
    // The second case shows that a zero letter is accepted as it stands; only 'X' is replaced by
    // 'C', and its valid neighbour is left alone.
    for (const CASE& c :
         std::vector<CASE>{{'O', 'Y', 'O', 'Y', 0}, {'\0', 'H', '\0', 'H', 0}, {'X', 'C', 'C', 'C', 1}}) {
        // Without clearing, warnings of earlier cases would be counted again for the later ones.
        host.events.clear();
        GCPTR<XPRSCONTROLLER> node =
            Read<XPRSCONTROLLER>("C_PRS6", Positions(c.before, c.after, {}) + EncodeTrack('C', 'C', {}) +
                                               EncodeTrack('C', 'C', {}));
        EXPECT_EQ(node->position.before, static_cast<std::uint8_t>(c.wantBefore));
        EXPECT_EQ(node->position.after, static_cast<std::uint8_t>(c.wantAfter));
        EXPECT_EQ(static_cast<int>(host.Only("warn").size()), c.warnings);
    }
    // The events of the last case are still held after the loop, so the case with the invalid
    // letter has to stay last for this index to be valid.
    EXPECT_EQ(host.Only("warn")[0], "warn \n!MEM\\bytes: invalid ORT_BEFORE ['X',0x58]\n");
}

TEST_F(KeyTrackTest, AnEmptyTrackTakesSixBytesEachWay) {
    GCPTR<XPRSCONTROLLER> node = Read<XPRSCONTROLLER>("C_PRS6", EmptyTracks());
    XOBJECT_TEST::BYTES_OSTREAM* out = new XOBJECT_TEST::BYTES_OSTREAM;
    // The smart pointer owns the stream, while the raw pointer gives access to the members of the
    // derived type and is valid only as long as hold lives.
    GCPTR<VFS::OSTREAM> hold(out);
    node->Write(hold);
    EXPECT_EQ(out->bytes, EmptyTracks());
    // Three tracks of six bytes each make 18.
    EXPECT_EQ(out->bytes.size(), 18u);
}

TEST_F(KeyTrackTest, Prsh7WithoutVisibilityKeysWarnsAndIsWrittenAsPrs6) {
    const std::string position = Positions('C', 'C', {{0.0f, {1, 2, 3}}, {1.0f, {4, 5, 6}}});
    const std::string bytes = position + EncodeTrack('C', 'C', {}) + EncodeTrack('C', 'C', {}) +
                              std::string(1, '\x01') + EncodeVisibilityTrack('C', 'C', {});
    GCPTR<XPRSCONTROLLER> node = Read<XPRSCONTROLLER>("C_PRSH7", bytes);
    EXPECT_EQ(host.Only("warn"), (std::vector<std::string>{"warn \n!MEM\\bytes: badly upgraded visibility "
                                                           "controller -- degrading\n"}));
    // Set after the read and before the write: the single cost event of 2.5 shows that the cost is
    // reported by writing, not by reading.
    host.settings.controllerCost = 2.5f;
    auto* out = new XOBJECT_TEST::BYTES_OSTREAM;
    GCPTR<VFS::OSTREAM> hold(out);
    node->Write(hold);
    EXPECT_EQ(out->className, "C_PRS6");
    EXPECT_EQ(out->category, "CONTROLLER");
    // Degrading drops the byte and the visibility track after the three tracks, but the position
    // keys come through unchanged.
    EXPECT_EQ(out->bytes, position + EncodeTrack('C', 'C', {}) + EncodeTrack('C', 'C', {}));
    EXPECT_EQ(host.Only("cost"), (std::vector<std::string>{"cost 2.500000"}));
}

TEST_F(KeyTrackTest, ACompletePrsh7AndAVisibilityControllerAreWrittenBackAsRead) {
    const std::string visibility = EncodeVisibilityTrack('O', 'C', {{0.0f, 1}, {2.0f, 0}});
    const std::string prsh7 = Prsh7(visibility);
    GCPTR<XPRSCONTROLLER> prs = Read<XPRSCONTROLLER>("C_PRSH7", prsh7);
    GCPTR<XVISIBILITYCONTROLLER> vis = Read<XVISIBILITYCONTROLLER>("C_VISIBILITY6", visibility);
    auto* out = new XOBJECT_TEST::BYTES_OSTREAM;
    GCPTR<VFS::OSTREAM> hold(out);
    prs->Write(hold);
    EXPECT_EQ(out->className, "C_PRSH7");
    EXPECT_EQ(out->bytes, prsh7);
    // Both nodes write to one stream, so the first record has to go before the second is compared.
    out->bytes.clear();
    vis->Write(hold);
    EXPECT_EQ(out->className, "C_VISIBILITY6");
    EXPECT_EQ(out->bytes, visibility);
    EXPECT_EQ(host.Only("cost").size(), 2u);
}

TEST_F(KeyTrackTest, AnInvalidLetterHeldByANodeIsWrittenAsCWithAWarning) {
    GCPTR<XVISIBILITYCONTROLLER> node =
        Read<XVISIBILITYCONTROLLER>("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {}));
    // Set on the node after reading, so the check in the reader can't have caught it and the
    // writer has to.
    node->track.after = 'Z';
    auto* out = new XOBJECT_TEST::BYTES_OSTREAM;
    GCPTR<VFS::OSTREAM> hold(out);
    node->Write(hold);
    EXPECT_EQ(out->bytes, EncodeVisibilityTrack('C', 'C', {}));
    // The replacement is made in the output only; the node keeps its letter.
    EXPECT_EQ(node->track.after, 'Z');
    EXPECT_EQ(host.Only("warn"),
              (std::vector<std::string>{"warn \n!MEM\\out\\entry: invalid ORT_AFTER ['Z',0x5A]\n"}));
}

TEST_F(KeyTrackTest, TrivialControllers) {
    const float next = 1.0000001f;  // the float after 1
    struct CASE {
        std::string bytes;
        bool trivial;
    };
    // A single key or two equal keys count as trivial, provided the visibility value is not 0.
    // Three equal position keys do not, and the pair differing by one float step shows that values
    // are compared without tolerance.
    const std::vector<CASE> cases = {
        {Prsh7(EncodeVisibilityTrack('C', 'C', {{0.0f, 1}})), true},
        {Prsh7(EncodeVisibilityTrack('C', 'C', {{0.0f, 0}})), false},
        {Prsh7(EncodeVisibilityTrack('C', 'C', {{0.0f, 1}, {3.0f, 1}})), true},
        {Prsh7(EncodeVisibilityTrack('C', 'C', {{0.0f, 1}, {3.0f, 0}})), false},
        {Positions('C', 'C', {{0.0f, {1, 1, 1}}, {5.0f, {1, 1, 1}}}) + EncodeTrack('C', 'C', {}) +
             EncodeTrack('C', 'C', {}) + std::string(1, '\x00') +
             EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}),
         true},
        {Positions('C', 'C', {{0.0f, {1, 1, 1}}, {5.0f, {1, 1, next}}}) + EncodeTrack('C', 'C', {}) +
             EncodeTrack('C', 'C', {}) + std::string(1, '\x00') +
             EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}),
         false},
        {Positions('C', 'C', {{0.0f, {1, 1, 1}}, {1.0f, {1, 1, 1}}, {2.0f, {1, 1, 1}}}) +
             EncodeTrack('C', 'C', {}) + EncodeTrack('C', 'C', {}) + std::string(1, '\x00') +
             EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}),
         false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Read<XPRSCONTROLLER>("C_PRSH7", cases[i].bytes)->IsTrivial(), cases[i].trivial) << i;
    EXPECT_FALSE(Read<XVISIBILITYCONTROLLER>("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {{0.0f, 0}}))
                     ->IsTrivial());
}

TEST_F(KeyTrackTest, KeyCountsBeyondTheRecordAreRefused) {
    // The record holds one key while its count claims otherwise: a negative count, one key too
    // many, and 2^30, which at two or more bytes a key no longer fits a signed 32-bit size.
    for (int count : {-2, 2, 1 << 30}) {
        GCPTR<VFS::ISTREAM> stream(
            new SCENE_TESTING::BYTES_ISTREAM(EncodeVisibilityTrack('C', 'C', {{0.0f, 1}}, count), {}));
        EXPECT_THROW(SPECREG::CreateObject("CONTROLLER", "C_VISIBILITY6", stream), CORE::IOException)
            << count;
    }
}

}  // namespace
