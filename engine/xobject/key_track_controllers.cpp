/*
 * Turns key-track controller records into nodes and back, keeping the key bytes as stored instead
 * of decoding them into values. The factories bind each record name to a small read function, and
 * these share one track reader. That reader takes two letters, a count and the keys, and the track
 * writer puts out the same layout, so the order of tracks in a read function and in the matching
 * Write must change together. The triviality tests look straight into the stored bytes, where each
 * key starts with four bytes of time.
 */
#include "xobject/key_track_controllers.h"

#include <cstring>
#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "render/records/record_reading.h"
#include "vfs/streams/stream_records.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"

namespace {

constexpr const char* kBeforeWarning = "\n%s: invalid ORT_BEFORE ['%c',0x%02X]\n";
constexpr const char* kAfterWarning = "\n%s: invalid ORT_AFTER ['%c',0x%02X]\n";

// The letter, or 'C' with a warning naming the stream when it is invalid.
std::uint8_t CheckedLetter(std::uint8_t letter, const CORE::STRING& streamName, const char* warning) {
    if (IsValidOutOfRangeLetter(letter))
        return letter;
    // The letter is passed twice because the format prints it once as a character and once in hex.
    WarnToReaderHost(ReaderHost(), warning, streamName.c_str(), letter, letter);
    return 'C';
}

// Compares the values of two keys and ignores their times, which fill bytes 0 to 3. Floats are
// decoded first, so 0.0 equals -0.0 although their bytes differ, and a NaN equals nothing. For a
// position key the offsets are 4, 8 and 12.
bool ValuesEqual(const unsigned char* a, const unsigned char* b, int keySize) {
    if (keySize == kVisibilityKeySize)
        return a[4] == b[4];
    for (int offset = 4; offset < keySize; offset += 4) {
        if (SCENE_RECORDS::LoadLEFloat(a + offset) != SCENE_RECORDS::LoadLEFloat(b + offset))
            return false;
    }
    return true;
}

// A constant track that starts hidden still has an effect, so a single key with value 0 is not
// trivial, while a single key with value 1 is.
bool VisibilityIsTrivial(const XKEYTRACK& track) {
    return track.Count() == 0 || (!track.StartsHidden() && track.HasConstantValue());
}

XPRSCONTROLLER* ReadPrs(const GCPTR<VFS::ISTREAM>& stream, bool withVisibility) {
    std::unique_ptr<XPRSCONTROLLER> node(new XPRSCONTROLLER(VFS::GetEntryName(*stream)));
    node->position = ReadKeyTrack(*stream, kPositionKeySize);
    node->rotation = ReadKeyTrack(*stream, kRotationKeySize);
    node->scale = ReadKeyTrack(*stream, kScaleKeySize);
    if (withVisibility) {
        stream->ReadExactly(&node->hideThroughObject, 1);
        node->visibility = ReadKeyTrack(*stream, kVisibilityKeySize);
        node->oldFormat = 0;
        if (node->visibility.Count() == 0) {
            WarnToReaderHost(ReaderHost(), "\n%s: badly upgraded visibility controller -- degrading\n",
                             stream->GetFullName().c_str());
            // Going back to 1 makes Write leave out both the hide byte and the empty visibility
            // track.
            node->oldFormat = 1;
        }
    }
    return node.release();
}

}  // namespace

namespace {

XPRSCONTROLLER* ReadPrs6(const GCPTR<VFS::ISTREAM>& stream) {
    return ReadPrs(stream, false);
}

XPRSCONTROLLER* ReadPrsh7(const GCPTR<VFS::ISTREAM>& stream) {
    return ReadPrs(stream, true);
}

XVISIBILITYCONTROLLER* ReadVisibility6(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XVISIBILITYCONTROLLER> node(new XVISIBILITYCONTROLLER(VFS::GetEntryName(*stream)));
    node->track = ReadKeyTrack(*stream, kVisibilityKeySize);
    return node.release();
}

using XPRSCONTROLLER_FACTORY6 = XREADERS::XFACTORY<XPRSCONTROLLER, "CONTROLLER", "C_PRS6", true, &ReadPrs6>;
using XPRSCONTROLLER_FACTORY7 =
    XREADERS::XFACTORY<XPRSCONTROLLER, "CONTROLLER", "C_PRSH7", false, &ReadPrsh7>;
using XVISIBILITYCONTROLLER_FACTORY6 =
    XREADERS::XFACTORY<XVISIBILITYCONTROLLER, "CONTROLLER", "C_VISIBILITY6", true, &ReadVisibility6>;

WAKEUP<XPRSCONTROLLER_FACTORY6, 0> prsFactory6;
WAKEUP<XPRSCONTROLLER_FACTORY7, 0> prsFactory7;
WAKEUP<XVISIBILITYCONTROLLER_FACTORY6, 0> visibilityFactory6;

}  // namespace

bool XKEYTRACK::HasConstantValue() const {
    const int count = Count();
    if (count <= 1)
        return true;
    // The second key starts keySize bytes in. Three or more keys count as changing even when all
    // their values agree.
    return count == 2 && ValuesEqual(keys.begin(), keys.begin() + keySize, keySize);
}

bool XKEYTRACK::StartsHidden() const {
    // The size test comes first because byte 4 of the other key kinds is part of a float.
    return keySize == kVisibilityKeySize && Count() > 0 && keys[4] == 0;
}

bool IsValidOutOfRangeLetter(std::uint8_t letter) {
    return letter == 'C' || letter == 'O' || letter == 'Y' || letter == 'H' || letter == 0;
}

XKEYTRACK ReadKeyTrack(VFS::ISTREAM& stream, int keySize) {
    XKEYTRACK track(keySize);
    unsigned char letters[2];
    stream.ReadExactly(letters, 2);
    const CORE::STRING name = stream.GetFullName();
    track.before = CheckedLetter(letters[0], name, kBeforeWarning);
    track.after = CheckedLetter(letters[1], name, kAfterWarning);
    const std::int32_t count = SCENE_RECORDS::ReadInt32(stream);
    // Must come before the Resize, so that a damaged count is refused before memory is taken for
    // it. Three rotation keys need 3 * 20 = 60 bytes.
    SCENE_RECORDS::CheckCount(stream, count, keySize, "key count");
    if (count > 0) {
        track.keys.Resize(count * keySize);
        stream.ReadExactly(track.keys.begin(), track.keys.Count());
    }
    return track;
}

void WriteKeyTrack(VFS::OSTREAM& stream, const XKEYTRACK& track) {
    const CORE::STRING name = stream.GetFullName();
    unsigned char header[6];
    // The letters are checked again because the fields are public and may have changed since
    // reading. A replacement goes to the output only; the track keeps its own letter.
    header[0] = CheckedLetter(track.before, name, kBeforeWarning);
    header[1] = CheckedLetter(track.after, name, kAfterWarning);
    CORE::StoreLE32(header + 2, static_cast<std::uint32_t>(track.Count()));
    stream.Write(header, 6);
    if (!track.keys.IsEmpty())
        stream.Write(track.keys.begin(), track.keys.Count());
}

bool XPRSCONTROLLER::IsTrivial() const {
    return position.HasConstantValue() && rotation.HasConstantValue() && scale.HasConstantValue() &&
           VisibilityIsTrivial(visibility);
}

void XPRSCONTROLLER::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "CONTROLLER", oldFormat ? "C_PRS6" : "C_PRSH7");
    WriteKeyTrack(*stream, position);
    WriteKeyTrack(*stream, rotation);
    WriteKeyTrack(*stream, scale);
    // Mirrors the order in ReadPrs: the hide byte comes between the scale and visibility tracks.
    if (!oldFormat) {
        stream->Write(&hideThroughObject, 1);
        WriteKeyTrack(*stream, visibility);
    }
    ReaderHost().AddCost(GetCost());
}

bool XVISIBILITYCONTROLLER::IsTrivial() const {
    return VisibilityIsTrivial(track);
}

void XVISIBILITYCONTROLLER::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "CONTROLLER", "C_VISIBILITY6");
    WriteKeyTrack(*stream, track);
    ReaderHost().AddCost(GetCost());
}
