#pragma once

// The game's positional sound: owners (SOUND::OBJECT) start numbered sounds
// on themselves; each playing sound is a SOUND::SOURCE. Once a frame
// UpdateSources measures every source against the listener, ranks them by
// level, gives the 16 channels to the loudest audible ones and sets each
// channel's volume, pan and Doppler frequency. Sounds are numbered by the
// sound table (a string table naming one definition file per number).
//
//   SOUND::Init("Sound Card", "SOUNDS\\Sounds.str", 1, 22050, 2, nullptr);
//   SOUND::CreateSource(&plane, 0, 12, SOUND::SOURCE_DYNAMIC | 0x10, 0, nullptr);
//   SOUND::Listener() = {...};     // each frame
//   SOUND::UpdateSources();        // each frame
//   SOUND::Done();

#include "base/events/time_events.h"
#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "sound/sound_channels.h"

#include <cstdint>

namespace GAME::SOUND {

class SOURCE;

// A sound definition file (24 bytes, then the wave file's name).
struct DEFINITION {
    float fullDistance = 0.0f;     // d0: full level inside it
    float silenceDistance = 0.0f;  // d1: silent beyond it
    float slope = 0.0f;            // 1 / (d1 - d0)
    std::int32_t loop = 0;
    std::int32_t keep = 0;  // the shared buffer stays after its last player
    float level = 0.0f;     // 0..1, ranks the sources
};
inline constexpr int kDefinitionBytes = 24;

// 1 with the fields and the wave's name (a view into the bytes) when the
// bytes hold 24 bytes with finite distances, slope and level, and a
// terminated name.
int ReadDefinition(const unsigned char* bytes, int size, DEFINITION& out, const char*& waveName);

// A maker of sounds. Owners outlive their sources or delete them: the
// destructor deletes what is left.
class OBJECT {
public:
    OBJECT() = default;
    explicit OBJECT(const VECTOR3* position) : position_(position) {}
    virtual ~OBJECT();
    OBJECT(const OBJECT&) = delete;
    OBJECT& operator=(const OBJECT&) = delete;

    // The point of a local offset (the owner's position here).
    virtual void GetPosition(VECTOR3& out, const VECTOR3& offset);
    virtual VECTOR3 GetVelocity();
    virtual float GetLevelOffset(SOURCE* source);
    virtual float GetFrequencyFactor(SOURCE* source);
    // 1: deleted with its source.
    virtual int IsDisposable();
    virtual float GetAudibleRange();
    virtual void OnSourceRemoved(SOURCE* source);
    virtual void OnSourceAdded(SOURCE* source);

    int SourceCount() const { return sourceCount_; }
    const VECTOR3* Position() const { return position_; }
    void SetPosition(const VECTOR3* position) { position_ = position; }
    void CountSource(int delta) { sourceCount_ += delta; }

private:
    int sourceCount_ = 0;
    const VECTOR3* position_ = nullptr;
};

// An owner carrying its own position.
class OBJECT_OWN_ORG : public OBJECT {
public:
    OBJECT_OWN_ORG() : OBJECT(&origin) {}
    VECTOR3 origin{0.0f, 0.0f, 0.0f};
};

// Kinds (flags & kKindMask) and options.
enum : int {
    SOURCE_STATIC = 0,
    SOURCE_DYNAMIC = 1,
    SOURCE_DYNAMIC_SHIFT = 2,
    SOURCE_DYNAMIC_CAMERA = 4,
    SOURCE_DYNAMIC_SHIFT_COPY = 128,
    kKindMask = 0x87,
    kLevelOffset = 0x08,
    kDoppler = 0x10,
    kFrequencyFactor = 0x20,
    kStopTime = 0x40,
};

class SOURCE : public TIME_EVENT_CLIENT {
public:
    ~SOURCE() override;
    // Shift kinds: the offset point from the owner, and the distance to it.
    virtual void UpdatePosition();

    OBJECT* owner = nullptr;
    int tag = 0;
    int flags = 0;
    bool isNew = true;
    bool justStarted = false;
    bool useOwnPosition = false;
    float distance = 0.0f;
    float level = 0.0f;
    CHANNEL_BASE* channel = nullptr;
    const DEFINITION* definition = nullptr;
    WAVE wave;
    // The point the source sounds from while near: the owner's, the
    // listener's, or (shift kinds) ownPosition.
    const VECTOR3* position = nullptr;
    VECTOR3 ownPosition{0.0f, 0.0f, 0.0f};
    VECTOR3 offsetCopy{0.0f, 0.0f, 0.0f};
    const VECTOR3* offset = nullptr;

    // The active list (newest at the head).
    SOURCE* prev = nullptr;
    SOURCE* next = nullptr;
    int rank = -1;  // place in this frame's ranking
};

struct LISTENER {
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 axisA{0.0f, 1.0f, 0.0f};
    VECTOR3 axisB{1.0f, 0.0f, 0.0f};  // the pan axis
    VECTOR3 velocity{0.0f, 0.0f, 0.0f};
};

// Written each frame by the frame loops; ResetListener puts the reset values back.
LISTENER& Listener();
void ResetListener();

// Opens the mixer and the channels and, with a device, loads the sound table.
void Init(const char* device, const char* table, int windowed, int rate, int sampleBytes, void* window);
// Deletes every source, releases the table, closes the channels, restores
// and closes the mixer.
void Done();

// 1 when sources can be made: a device is open or channels are installed.
int IsAvailable();
// Film playback mutes: no source is made while set.
void SetMute(int mute);

// Channels other than the device's (16 of them; tests); null goes back to
// the device's.
void UseChannels(CHANNEL_BASE* const* channels);
CHANNEL_BASE& ChannelAt(int index);

// Sound number n (outside the table: tests). The definition and the wave
// stay with the caller.
void DefineSound(int number, const DEFINITION& definition, const WAVE& wave);
void ClearSounds();
const DEFINITION* Definition(int number);

// 1 when the source was made; 0 without sound, while muted, for an owner
// without a position, a number without a definition and an unknown kind.
int CreateSource(OBJECT* owner, int tag, int number, int flags, std::uint32_t stopTime,
                 const VECTOR3* offset);
int CreateStaticSource(const VECTOR3& point, int number);
int CreateCameraSource(int number);
// notify(source, 1) when added, (source, 0) when removed.
using SOURCE_NOTIFY = void (*)(SOURCE* source, int added);
int CreateCameraSourceEx(int number, SOURCE_NOTIFY notify);

void DeleteSource(SOURCE* source);
void DeleteAllSources();
void DeleteObjectSources(OBJECT* owner);

// The active list, newest first.
SOURCE* FirstSource();
int ActiveSourceCount();

void UpdateSources();

}  // namespace GAME::SOUND
