#include "testbed/sound_probe.h"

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
        const auto* channel = dynamic_cast<const S::CHANNEL*>(&S::ChannelAt(i));
        const S::SOURCE* source = channel != nullptr ? channel->source : nullptr;
        if (source == nullptr || source->definition->loop == 0 || source->distance < kAtTheListenerDistance)
            continue;
        if (nearest == nullptr || source->distance < nearest->source->distance)
            nearest = channel;
    }
    if (nearest != nullptr)
        line.Number("nearest", nearest->source->distance)
            .Whole("volume", nearest->Volume())
            .Whole("pan", nearest->Pan());
    return line.Done();
}

}  // namespace TESTBED
