/*
 * Plays a positioned sound as a render object that never asks to be drawn: PrepareDraw uses its
 * call to place the listener, the source and its velocity. Hiding stops the source at once, while
 * showing only marks a start that the next PrepareDraw carries out at the current position. Read
 * builds the object from a stream record and takes the sample from the first search folder where
 * it opens. Volume, distances and cone angles are kept in the object as well, so SetSample can
 * apply them to a new source.
 */
#include "scene/view/sound_object.h"

#include <bit>
#include <memory>

#include "core/base/byte_order.h"
#include "core/base/engine_clock.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/textures/picture_names.h"
#include "scene/records/record_factory.h"
#include "scene/view/scene.h"
#include "setup/sound_listener.h"
#include "setup/sound_manager.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"
#include "vfs/streams/stream_records.h"

namespace {

// The null key of the own hide set: held while a played-out sound stays silent.
constexpr HIDE_KEY kPlayedOut = nullptr;

// A sound is heard from the camera of the scene it is drawn in.
void ListenFromCamera(const SCENE* scene) {
    if (scene == nullptr)
        return;
    const MATRIX4& camera = scene->GetCameraMatrix();
    SOUND_LAYER::LISTENER listener;
    listener.position = VECTOR3{camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    // Row 0 of the camera matrix is scaled to unit length; row 2 is passed on as it stands, and
    // row 3 gives the position.
    VectorNormalizeTo(listener.right, VECTOR3{camera.m[0][0], camera.m[0][1], camera.m[0][2]});
    listener.front = VECTOR3{camera.m[2][0], camera.m[2][1], camera.m[2][2]};
    SOUND_LAYER::SetListener(listener);
}

}  // namespace

RSOUND::RSOUND(const CORE::STRING& objectName, int mode)
    : ROBJECT(objectName), playMode(mode), lastTime(g_EngineClock.time) {}

// Time starts at the present clock rather than the other sound's, so the copy does not measure its
// velocity over time it did not exist. Without a sound manager a plain SOUND_3D still carries the
// settings over.
RSOUND::RSOUND(const RSOUND& other)
    : ROBJECT(other),
      volume(other.volume),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      coneInside(other.coneInside),
      coneOutside(other.coneOutside),
      playMode(other.playMode),
      lastTime(g_EngineClock.time) {
    if (other.source && SOUND_MANAGER::GetCurrent())
        source = SOUND_MANAGER::GetCurrent()->DuplicateSound(*other.source);
    else if (other.source)
        source = GCPTR<SOUND_3D>(new SOUND_3D());
    if (source)
        source->SetSetting(other.source->GetSetting());
}

RSOUND::~RSOUND() {
    if (source)
        source->Stop();
}

ROBJECT* RSOUND::Clone() const {
    return new RSOUND(*this);
}

const CORE::STRING& RSOUND::GetTypeName() const {
    static const CORE::STRING name("RSOUND6");
    return name;
}

// Acts on the source alone and leaves the state as it is: while that is STOPPED, PrepareDraw does
// not move a sound started here.
void RSOUND::Play(int mode) {
    if (source)
        source->Play(mode);
}

void RSOUND::Stop() {
    if (source)
        source->Stop();
}

void RSOUND::SetSample(const CORE::STRING& path) {
    source = SOUND_MANAGER::OpenSound3D(path);
    if (source) {
        source->SetConeAngles(coneInside, coneOutside);
        source->SetDistances(minDistance, maxDistance);
        source->SetVolume(volume);
    }
    lastTime = g_EngineClock.time;
}

void RSOUND::SetHidden(bool hidden) {
    if (hidden) {
        if (source)
            source->Stop();
        state = STOPPED;
    } else if (state == STOPPED) {
        // Only a stopped sound is marked, so showing one that already plays does not restart it.
        state = START_PENDING;
    }
}

void RSOUND::PrepareDraw(int* wantsRender) {
    *wantsRender = 0;
    if (!source)
        return;
    const VECTOR3 position = WorldPosition();
    if (state != STOPPED)
        ListenFromCamera(scene);
    if (state == START_PENDING) {
        lastPosition = position;
        source->SetPosition(position, Facing());
        source->SetVelocity(VECTOR3{0, 0, 0});
        // Position and zero velocity are set before playing, so the sound does not start with
        // values left from an earlier place.
        source->Play(playMode);
        state = PLAYING;
    } else if (state == PLAYING && source->IsPlaying()) {
        const double dt = g_EngineClock.time - lastTime;
        if (dt > 0) {  // with no time passed the velocity stays as it was
            lastTime = g_EngineClock.time;
            VECTOR3 velocity;
            VectorDifference(velocity, position, lastPosition);
            // Distance moved over time passed: 2 units in 0.04 s is scaled by 25 and gives a speed
            // of 50.
            velocity.VectorScale(static_cast<float>(1.0 / dt));
            source->SetVelocity(velocity);
        }
        lastPosition = position;
        source->SetPosition(position, Facing());
    } else if (state == PLAYING) {
        // The source ended by itself, so the object hides under its own key and other holders'
        // keys stay untouched.
        SetHiddenBy(true, kPlayedOut);
    }
}

namespace REGISTRY {

class RSOUND_FACTORY6 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RSOUND6"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override;
};

ROBJECT* RSOUND_FACTORY6::Read(const GCPTR<VFS::ISTREAM>& stream) {
    // Five floats at offsets 0 to 16, a signed mode byte at 20 and a name index at 21, which is
    // unaligned and therefore read bytewise; 21 + 4 makes 25.
    unsigned char record[25];
    stream->ReadExactly(record, sizeof record);
    auto f32 = [&](int offset) { return std::bit_cast<float>(CORE::LoadLE32(record + offset)); };
    const int index = CORE::LoadLEInt32(record + 21);
    const CORE::STRING soundName = index == -1 ? CORE::STRING() : stream->ReadPoolString(index);
    const int mode = static_cast<signed char>(record[20]);
    std::unique_ptr<RSOUND> sound;
    // Names are data: one that leaves the sound folders is treated as missing.
    if (soundName.IsEmpty() || PICTURE_NAMES::IsSafe(CORE::NormalizePathLower(soundName))) {
        for (const CORE::STRING& folder : VFS::GetSoundsSearchPaths()) {
            auto candidate = std::make_unique<RSOUND>(VFS::GetEntryName(*stream), mode);
            try {
                candidate->SetSample(folder + soundName);
            } catch (const VFS::OpeningException&) {
                // Only a failure to open moves on to the next folder; other exceptions leave Read,
                // and the unique_ptr frees the candidate.
                continue;
            }
            sound = std::move(candidate);
            break;
        }
    }
    if (!sound)
        CORE::Exception::Throw(VFS::OpeningException(soundName + ": cant open file"), "EngineDLL\\Rsound",
                               225);
    SOUND_3D silent;  // stands in when the manager handed out no source
    SOUND_3D& source = sound->source ? *sound->source : silent;
    sound->volume = f32(16);
    source.SetVolume(sound->volume);
    float minimum = f32(8);
    const float maximum = f32(12);
    // Written as a negation so that a NaN also lands here. Equal distances of 5 and 5 become 4.9
    // and 5.
    if (!(minimum < maximum))
        minimum = maximum - 0.1f;
    sound->minDistance = minimum;
    sound->maxDistance = maximum;
    source.SetDistances(minimum, maximum);
    sound->coneInside = f32(0);
    source.SetConeAngles(sound->coneInside, sound->coneOutside);
    sound->coneOutside = f32(4);
    source.SetConeAngles(sound->coneInside, sound->coneOutside);
    sound->SetHiddenBy(false, kPlayedOut);
    return sound.release();
}

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::RSOUND_FACTORY6, 0> soundFactory6;
}  // namespace
