/*
 * Writes two JSON lines about sound, one from the game's own channels and one from the engine's
 * OpenAL output. Each gives the listener's vectors, then searches the sources for the nearest and
 * describes it. When nothing qualifies, the fields about the nearest source are left out, so a
 * reader must expect them to be absent. "nearest" is a distance in the first line and a sample
 * name in the second.
 */
#include "testbed/sound_probe.h"

#include "setup/openal_sound_device.h"
#include "setup/sound_devices.h"
#include "setup/sound_listener.h"
#include "setup/sound_manager.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
#include "testbed/json_line.h"

namespace TESTBED {

namespace {

// Closer than this a source is at the listener (a camera sound).
constexpr float kAtTheListenerDistance = 1.0f;

void AddListenerVector(JSON_LINE& line, const char* name, const VECTOR3& v) {
    const double values[3] = {v.x, v.y, v.z};
    line.Numbers(name, values, 3);
}

}  // namespace

std::string SoundLine(int frame) {
    namespace S = GAME::SOUND;
    JSON_LINE line;
    line.Whole("frame", frame).Text("kind", "sound");
    const S::LISTENER& listener = S::Listener();
    AddListenerVector(line, "listener", listener.position);
    AddListenerVector(line, "listening", listener.axisA);
    const S::CHANNEL* nearest = nullptr;
    for (int i = 0; i < S::kChannelCount; ++i) {
        // The cast gives null for a channel of another type, which is then passed over like one
        // without a source.
        const auto* channel = dynamic_cast<const S::CHANNEL*>(&S::ChannelAt(i));
        const S::SOURCE* source = channel != nullptr ? channel->source : nullptr;
        // The null test guards the two reads after it. One-shot sounds and sources under 1.0 from
        // the listener are skipped.
        if (source == nullptr || source->definition->loop == 0 || source->distance < kAtTheListenerDistance)
            continue;
        // The strict comparison keeps the lower channel index when two distances are equal.
        if (nearest == nullptr || source->distance < nearest->source->distance)
            nearest = channel;
    }
    if (nearest != nullptr)
        line.Number("nearest", nearest->source->distance)
            .Whole("volume", nearest->Volume())
            .Whole("pan", nearest->Pan());
    return line.Done();
}

std::string EngineSoundLine(int frame) {
    JSON_LINE line;
    line.Whole("frame", frame).Text("kind", "engineSound");
    const int device = SOUND_MANAGER::GetCurrentDeviceIndex();
    // A negative index means no device, so it must not reach GetSoundDevice.
    line.Text("device", device >= 0 ? GetSoundDevice(device).name.c_str() : SOUND_MANAGER::kNoSound);
    // On the game's own device (one output for both).
    line.Flag("sharedWithGame",
              OPENAL_SOUND::CurrentOutput() != nullptr &&
                  OPENAL_SOUND::CurrentOutput() == GAME::SOUND::CHANNEL_INTERFACE::Output());
    const SOUND_LAYER::LISTENER& listener = SOUND_LAYER::GetListener();
    AddListenerVector(line, "listener", listener.position);
    AddListenerVector(line, "listenerRight", listener.right);
    int playing = 0;
    OPENAL_SOUND::SOURCE_VIEW nearest;
    float nearestDistance = 0.0f;
    OPENAL_SOUND::ForEachPlaying([&](const OPENAL_SOUND::SOURCE_VIEW& source) {
        ++playing;
        VECTOR3 offset;
        VectorDifference(offset, source.position, listener.position);
        // The squared length is enough to rank sources and is never written out: an offset of 3,
        // 4, 0 ranks as 25. A source without a place ranks as 0, ahead of all placed ones that are
        // not exactly at the listener.
        const float distance = source.placed ? offset.VectorLengthSquared() : 0.0f;
        // The first source is always taken, since the starting distance of 0 would otherwise beat
        // every candidate.
        if (playing == 1 || distance < nearestDistance) {
            nearest = source;
            nearestDistance = distance;
        }
    });
    line.Whole("playing", playing);
    // With nothing playing, the view still holds no source to describe.
    if (playing > 0) {
        line.Text("nearest", nearest.sample.c_str());
        if (nearest.placed)
            AddListenerVector(line, "at", nearest.position);
        line.Number("leftGain", nearest.left).Number("rightGain", nearest.right);
    }
    return line.Done();
}

}  // namespace TESTBED
