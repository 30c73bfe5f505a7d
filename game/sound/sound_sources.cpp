/*
 * Keeps the list of live sound sources and decides each frame which of them get the 16 channels.
 * CreateSource puts a source at the head of a linked list in one static MANAGER. UpdateSources
 * then frees finished channels, measures sources against the listener, ranks them by level, hands
 * out channels and sets volume, pan and frequency. A looping source without a channel waits in the
 * list, while a one-shot that ends the frame without one is removed. Source and channel point at
 * each other, so DropChannel must cut both links before RemoveSource frees the source.
 */
#include "sound/sound_sources.h"

#include "core/maths/fast_math.h"
#include "files/read_file_system.h"
#include "files/text_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace GAME::SOUND {

namespace {

// Doppler: the relative speed is limited to these (units per second), the
// speed of sound is 330.
constexpr float kApproachLimit = 247.5f;
constexpr float kRecedeLimit = -660.0f;
constexpr float kSoundSpeed = 330.0f;
// Closer than this a source counts as at the listener: no direction, so pan
// 0, no behind-attenuation and no Doppler.
constexpr float kNearDistance = 1.0e-3f;

// Sources point at the definition inside an entry, so entries must outlive them; the wave is
// copied into each source.
struct SOUND_ENTRY {
    int present = 0;
    DEFINITION definition;
    WAVE wave;
};

struct MANAGER {
    SOURCE* head = nullptr;
    SOURCE* tail = nullptr;
    int activeCount = 0;
    int mute = 0;
    LISTENER listener;
    CORE::ARRAY<SOUND_ENTRY> sounds;
    CHANNEL_BASE* const* installed = nullptr;
    // This frame's ranking and its one-shots started this frame; removed
    // sources leave null in them.
    CORE::ARRAY<SOURCE*> ranking;
    CORE::ARRAY<SOURCE*> started;
};

MANAGER& Manager() {
    static MANAGER manager;
    return manager;
}

// Only the address of this byte matters: with the source pointer it forms the key under which the
// stop-time event is added and later removed.
const char kStopToken = 0;

// A fixed point; disposable; moves with the listener as far as Doppler goes.
class OBJECT_STUB : public OBJECT {
public:
    explicit OBJECT_STUB(const VECTOR3& point) : point_(point) { SetPosition(&point_); }
    VECTOR3 GetVelocity() override { return Manager().listener.velocity; }
    int IsDisposable() override { return 1; }

private:
    VECTOR3 point_;
};

// At the listener; disposable.
class OBJECT_STUB1 : public OBJECT {
public:
    OBJECT_STUB1() : OBJECT(&Manager().listener.position) {}
    VECTOR3 GetVelocity() override { return Manager().listener.velocity; }
    int IsDisposable() override { return 1; }
};

// As STUB1, telling a function when its source comes and goes.
class OBJECT_STUB2 : public OBJECT_STUB1 {
public:
    explicit OBJECT_STUB2(SOURCE_NOTIFY notify) : notify_(notify) {}
    void OnSourceAdded(SOURCE* source) override { notify_(source, 1); }
    void OnSourceRemoved(SOURCE* source) override { notify_(source, 0); }

private:
    SOURCE_NOTIFY notify_;
};

// Recomputes the distance as well as the position, so level, ranking and pan all follow the
// shifted point and not the owner's origin.
class SHIFT_SOURCE : public SOURCE {
public:
    void UpdatePosition() override {
        owner->GetPosition(ownPosition, *offset);
        VECTOR3 r;
        VectorDifference(r, ownPosition, Manager().listener.position);
        distance = FastSqrt(VectorDot(r, r));
    }
};

void Unlink(SOURCE* source) {
    // A missing neighbour means the source is at an end of the list, so head or tail is rewritten
    // in its place. The source must be linked, since an unlinked one would wipe both ends.
    MANAGER& m = Manager();
    (source->prev != nullptr ? source->prev->next : m.head) = source->next;
    (source->next != nullptr ? source->next->prev : m.tail) = source->prev;
    source->prev = source->next = nullptr;
    --m.activeCount;
}

void PushHead(SOURCE* source) {
    MANAGER& m = Manager();
    source->next = m.head;
    source->prev = nullptr;
    (m.head != nullptr ? m.head->prev : m.tail) = source;
    m.head = source;
    ++m.activeCount;
}

// Forgets the source in this frame's lists, unlinks it, tells its owner and
// frees it (the destructor deletes a disposable owner). Its channel must be
// gone already.
void RemoveSource(SOURCE* source) {
    MANAGER& m = Manager();
    // Rank is the source's index in the ranking during channel assignment, which saves a search.
    // The entry is nulled and not erased, so the loops walking these arrays keep valid indices.
    if (source->rank >= 0 && source->rank < m.ranking.Count() && m.ranking[source->rank] == source) {
        m.ranking[source->rank] = nullptr;
    }
    if (source->justStarted) {
        for (int i = 0; i < m.started.Count(); ++i) {
            if (m.started[i] == source) {
                m.started[i] = nullptr;
            }
        }
    }
    // Freed even when the owner's removal handler throws (a fatal report).
    const std::unique_ptr<SOURCE> freed(source);
    Unlink(source);
    // The count drops before the source is freed, so when this was a disposable owner's last
    // source, the owner's destructor finds nothing left to delete. The handler below still
    // receives a live source, already unlinked.
    source->owner->CountSource(-1);
    source->owner->OnSourceRemoved(source);
}

// The channel forgets the source and stops.
void DropChannel(SOURCE* source) {
    CHANNEL_BASE* channel = source->channel;
    // Both links are cleared before Stop. The source stays listed, so a looping one can win a
    // channel again later.
    source->channel = nullptr;
    if (channel != nullptr) {
        channel->source = nullptr;
        channel->Stop();
    }
}

// Distance, near flag and level of a source.
void Measure(SOURCE* source) {
    MANAGER& m = Manager();
    VECTOR3 r;
    VectorDifference(r, *source->owner->Position(), m.listener.position);
    source->distance = FastSqrt(VectorDot(r, r));
    // A position gone bad (NaN, infinite) is out of hearing and must not
    // upset the ranking's order.
    if (!std::isfinite(VectorDot(r, r))) {
        source->distance = std::numeric_limits<float>::infinity();
    }
    // The exact position is asked for only within three times the owner's audible range: with the
    // default 30, closer than 90 units. Farther away the owner's own position serves for both
    // distance and direction.
    if (3.0f * source->owner->GetAudibleRange() > source->distance) {
        source->UpdatePosition();
        source->useOwnPosition = true;
    } else {
        source->useOwnPosition = false;
    }
    const DEFINITION& d = *source->definition;
    // Level falls linearly past fullDistance. With fullDistance 10, silenceDistance 50, slope
    // 0.025 and level 1, a distance of 30 gives (50 - 30) * 1 * 0.025 = 0.5. It only ranks
    // sources: the definition's level does not enter the volume set in UpdateChannel.
    source->level = source->distance < d.fullDistance
                        ? d.level
                        : (d.silenceDistance - source->distance) * d.level * d.slope;
    // The sort in RankSources needs a consistent order, which a NaN would break; infinite distance
    // times a zero level is one way to get one.
    if (std::isnan(source->level)) {
        source->level = -std::numeric_limits<float>::infinity();
    }
}

// At or beyond d1 (a NaN distance counts as beyond).
bool BeyondSilence(const SOURCE* source) {
    return !(source->distance < source->definition->silenceDistance);
}

// A channel for a source of this level: a free one at once, else the one
// whose source is quietest when that is quieter than the level.
CHANNEL_BASE* GetChannel(float level) {
    CHANNEL_BASE* quietest = nullptr;
    for (int i = 0; i < kChannelCount; ++i) {
        CHANNEL_BASE& channel = ChannelAt(i);
        if (!channel.HasBuffer()) {
            return &channel;
        }
        // A channel that holds a buffer but has no source is passed over, as there is no level to
        // compare.
        if (channel.source != nullptr &&
            (quietest == nullptr || channel.source->level < quietest->source->level)) {
            quietest = &channel;
        }
    }
    // Equal levels do not displace each other, so two sources of level 0.3 cannot keep taking the
    // same channel in turn; a newcomer of 0.5 would take it.
    if (quietest == nullptr || quietest->source->level >= level) {
        return nullptr;
    }
    SOURCE* loser = quietest->source;
    DropChannel(loser);
    // A looping loser waits in the list for another channel. A one-shot cannot resume, so it goes
    // for good.
    if (!loser->definition->loop) {
        RemoveSource(loser);
    }
    return quietest;
}

// Expects a channel with a source whose distance was measured this frame, because it reuses that
// distance and the choice of position made in Measure.
void UpdateChannel(CHANNEL_BASE& channel) {
    MANAGER& m = Manager();
    SOURCE* source = channel.source;
    const DEFINITION& d = *source->definition;
    VECTOR3 r;
    VectorDifference(r, source->useOwnPosition ? *source->position : *source->owner->Position(),
                     m.listener.position);
    float volume = (source->flags & kLevelOffset) != 0 ? 1.0f + source->owner->GetLevelOffset(source) : 1.0f;
    // With fullDistance 10, silenceDistance 50 and slope 0.025, a distance of 30 gives 1 - 20 *
    // 0.025 = 0.5 of the volume. The slope comes from the definition and is not derived from the
    // two distances.
    if (source->distance > d.fullDistance) {
        volume = source->distance > d.silenceDistance
                     ? 0.0f
                     : (1.0f - (source->distance - d.fullDistance) * d.slope) * volume;
    }
    // Written as a negation so that a NaN distance also counts as near. The zero inverse then
    // makes a, b and the speed zero without dividing by the distance.
    const bool near = !(source->distance >= kNearDistance);
    const float inverse = near ? 0.0f : 1.0f / source->distance;
    const float a = VectorDot(m.listener.axisA, r) * inverse;
    const float b = VectorDot(m.listener.axisB, r) * inverse;
    // A negative component along axisA costs up to 0.1 of volume: -0.25 takes off 0.05, and from
    // -0.5 down the loss stays at 0.1, so there is no jump at the limit.
    if (a < 0.0f) {
        volume -= a < -0.5f ? 0.1f : -0.2f * a;
    }
    channel.SetVolume(volume);
    // A component of 0.5 along axisB gives a pan of 750, which is 7.5 dB off the opposite side.
    channel.SetPan(static_cast<int>(b * 1500.0f));
    if ((source->flags & kDoppler) != 0) {
        VECTOR3 relative;
        VectorDifference(relative, source->owner->GetVelocity(), m.listener.velocity);
        // The limits keep the frequency between a quarter and three times the device rate: (330 -
        // 247.5) / 330 = 0.25 and (330 + 660) / 330 = 3. The owner's factor is applied after this
        // and only together with kDoppler.
        const float speed = std::clamp(VectorDot(relative, r) * inverse, kRecedeLimit, kApproachLimit);
        float frequency = (kSoundSpeed - speed) / kSoundSpeed * CHANNEL_INTERFACE::DeviceRate();
        if ((source->flags & kFrequencyFactor) != 0) {
            frequency *= source->owner->GetFrequencyFactor(source);
        }
        channel.SetFrequency(static_cast<int>(frequency));
    }
}

// Step 1: channels that stopped or whose source went out of range.
void ReleaseFinishedChannels() {
    for (int i = 0; i < kChannelCount; ++i) {
        CHANNEL_BASE& channel = ChannelAt(i);
        // The distance here is last frame's, as measuring comes next. A source exactly at
        // silenceDistance keeps its channel, although BeyondSilence would refuse it a new one.
        SOURCE* source = channel.source;
        if (source == nullptr ||
            !(channel.IsStopped() || !(source->distance <= source->definition->silenceDistance))) {
            continue;
        }
        DropChannel(source);
        if (!source->definition->loop) {
            RemoveSource(source);
        }
    }
}

// Steps 2 and 3: old sources from the tail, new ones from the head.
void MeasureSources() {
    MANAGER& m = Manager();
    // New sources are pushed at the head, so the old ones form an unbroken run from the tail and
    // the walk can stop at the first new one.
    for (SOURCE* s = m.tail; s != nullptr && !s->isNew; s = s->prev) {
        Measure(s);
    }
    m.started.Clear();
    for (SOURCE* s = m.head; s != nullptr && s->isNew;) {
        // Taken before the source can be removed and freed below.
        SOURCE* next = s->next;
        s->isNew = false;
        Measure(s);
        if (!s->definition->loop) {
            // A one-shot out of range at its first measurement is dropped at once; a looping
            // source stays and may come into range later.
            if (BeyondSilence(s)) {
                RemoveSource(s);
            } else {
                s->justStarted = true;
                m.started.Add(s);
            }
        }
        s = next;
    }
}

// Step 4: the active list by level, loudest first (ties keep their order).
void RankSources() {
    MANAGER& m = Manager();
    m.ranking.Clear();
    for (SOURCE* s = m.head; s != nullptr; s = s->next) {
        m.ranking.Add(s);
    }
    std::stable_sort(m.ranking.begin(), m.ranking.end(),
                     [](const SOURCE* x, const SOURCE* y) { return x->level > y->level; });
    m.head = m.tail = nullptr;
    // Relinks from the quietest up, pushing each at the head, so the loudest ends up first. The
    // set of sources is unchanged, so activeCount needs no update.
    for (int i = m.ranking.Count() - 1; i >= 0; --i) {
        m.ranking[i]->rank = i;
        m.ranking[i]->next = m.head;
        m.ranking[i]->prev = nullptr;
        (m.head != nullptr ? m.head->prev : m.tail) = m.ranking[i];
        m.head = m.ranking[i];
    }
}

// Step 5: channels to the loudest audible sources.
void AssignChannels() {
    MANAGER& m = Manager();
    // Counts the channel holders met so far. GetChannel takes only from a strictly quieter source,
    // which stands later in the ranking and has not been counted, so the number stays right after
    // a displacement.
    int holding = 0;
    for (int i = 0; i < m.ranking.Count() && holding < kChannelCount; ++i) {
        SOURCE* s = m.ranking[i];
        if (s == nullptr) {
            continue;
        }
        if (s->channel != nullptr) {
            ++holding;
        } else if (BeyondSilence(s)) {
            if (!s->definition->loop) {
                RemoveSource(s);
            }
        } else if (CHANNEL_BASE* channel = GetChannel(s->level); channel != nullptr) {
            // When Start fails no link is made, so the source stays without a channel: a looping
            // one tries again next frame and a new one-shot goes in step 6.
            if (channel->Start(s->wave, s->definition->loop, s->definition->keep)) {
                channel->source = s;
                s->channel = channel;
                ++holding;
            }
        }
    }
    // The indices mean nothing once the ranking is cleared; -1 makes RemoveSource skip the lookup.
    for (int i = 0; i < m.ranking.Count(); ++i) {
        if (m.ranking[i] != nullptr) {
            m.ranking[i]->rank = -1;
        }
    }
    m.ranking.Clear();
}

// Step 6: one-shots that found no channel in their first frame go.
void DropUnstartedOneShots() {
    MANAGER& m = Manager();
    for (int i = 0; i < m.started.Count(); ++i) {
        SOURCE* s = m.started[i];
        if (s == nullptr) {
            continue;
        }
        s->justStarted = false;
        // A one-shot gets this single chance, since starting it in a later frame would play the
        // sound late.
        if (s->channel == nullptr) {
            RemoveSource(s);
        }
    }
    m.started.Clear();
}

// The index of a string in the table becomes the sound number. Blank or unreadable entries are
// skipped but still use up their number, so later sounds keep theirs.
void LoadTable(const char* name) {
    STRING_TABLE table(name);
    for (int n = 0; n < table.Count(); ++n) {
        const char* path = table.GetString(n);
        if (path == nullptr || *path == '\0') {
            continue;
        }
        RFILE definitionFile(path);
        DEFINITION definition;
        const char* waveName = nullptr;
        if (!definitionFile.IsOpen() ||
            !ReadDefinition(definitionFile.Data(), definitionFile.GetSize(), definition, waveName)) {
            continue;
        }
        // The wave name points into the definition file's bytes, so that file must still be open
        // here.
        RFILE waveFile(waveName);
        if (waveFile.IsOpen()) {
            DefineSound(n, definition, WAVE{waveFile.Data(), waveFile.GetSize()});
        }
    }
}

}  // namespace

// Six 4-byte values are followed by the zero-terminated wave name. The terminator must lie within
// size, otherwise using the name would read past the data. Returns 0 for missing or short data or
// a non-finite number; in the last case out has already been overwritten.
int ReadDefinition(const unsigned char* bytes, int size, DEFINITION& out, const char*& waveName) {
    if (bytes == nullptr || size <= kDefinitionBytes ||
        std::memchr(bytes + kDefinitionBytes, 0, static_cast<std::size_t>(size - kDefinitionBytes)) ==
            nullptr) {
        return 0;
    }
    std::memcpy(&out.fullDistance, bytes, 4);
    std::memcpy(&out.silenceDistance, bytes + 4, 4);
    std::memcpy(&out.slope, bytes + 8, 4);
    std::memcpy(&out.loop, bytes + 12, 4);
    std::memcpy(&out.keep, bytes + 16, 4);
    std::memcpy(&out.level, bytes + 20, 4);
    if (!std::isfinite(out.fullDistance) || !std::isfinite(out.silenceDistance) ||
        !std::isfinite(out.slope) || !std::isfinite(out.level)) {
        return 0;
    }
    waveName = reinterpret_cast<const char*>(bytes + kDefinitionBytes);
    return 1;
}

// Virtual calls made from here reach OBJECT's own versions. IsDisposable therefore answers 0, so
// sources removed now do not delete the owner a second time, and a derived OnSourceRemoved is no
// longer called.
OBJECT::~OBJECT() {
    DeleteObjectSources(this);
}

// The offset is ignored here, so a shifted source sounds from the owner's position unless the
// owner's class overrides this.
void OBJECT::GetPosition(VECTOR3& out, const VECTOR3& offset) {
    (void)offset;
    out = position_ != nullptr ? *position_ : VECTOR3{0.0f, 0.0f, 0.0f};
}

VECTOR3 OBJECT::GetVelocity() {
    return VECTOR3{0.0f, 0.0f, 0.0f};
}
float OBJECT::GetLevelOffset(SOURCE* source) {
    return (void)source, 0.0f;
}
float OBJECT::GetFrequencyFactor(SOURCE* source) {
    return (void)source, 1.0f;
}
int OBJECT::IsDisposable() {
    return 0;
}
float OBJECT::GetAudibleRange() {
    return 30.0f;
}
void OBJECT::OnSourceRemoved(SOURCE* source) {
    (void)source;
}
void OBJECT::OnSourceAdded(SOURCE* source) {
    (void)source;
}

// Withdraws the stop-time event, which holds a raw pointer to this source, then deletes a
// disposable owner. Such an owner must be on the heap and must not be deleted by anyone else while
// it has a source.
SOURCE::~SOURCE() {
    if ((flags & kStopTime) != 0) {
        TIME_EVENTS::Remove(this, &kStopToken, 0);
    }
    if (owner != nullptr && owner->IsDisposable()) {
        delete owner;
    }
}

// Other kinds keep the distance that Measure took from the owner's position.
void SOURCE::UpdatePosition() {}

LISTENER& Listener() {
    return Manager().listener;
}
void ResetListener() {
    // Assigned in place, so pointers to the listener's position held by camera sources and their
    // stubs stay valid.
    Manager().listener = LISTENER{};
}

// Without a device the table is not loaded, and CreateSource then refuses requests.
void Init(const char* device, const char* table, int windowed, int rate, int sampleBytes, void* window) {
    MIXER::Open();
    if (CHANNEL_INTERFACE::Open(device, windowed, rate, sampleBytes, window)) {
        LoadTable(table);
    }
}

// Sources go first: they point into the sound table, and dropping their channels needs the device
// still open.
void Done() {
    DeleteAllSources();
    ClearSounds();
    CHANNEL_INTERFACE::Close();
    MIXER::Restore();
    MIXER::Close();
}

int IsAvailable() {
    return Manager().installed != nullptr || CHANNEL_INTERFACE::IsOpen() ? 1 : 0;
}
// Only blocks new sources; those already in the list go on playing.
void SetMute(int mute) {
    Manager().mute = mute;
}

// Replaces the device's channels until null is passed. The array is not copied and must hold
// kChannelCount valid pointers, because the loops here visit every index.
void UseChannels(CHANNEL_BASE* const* channels) {
    Manager().installed = channels;
}

CHANNEL_BASE& ChannelAt(int index) {
    CHANNEL_BASE* const* installed = Manager().installed;
    return installed != nullptr ? *installed[index] : CHANNEL_INTERFACE::Channel(index);
}

void DefineSound(int number, const DEFINITION& definition, const WAVE& wave) {
    CORE::ARRAY<SOUND_ENTRY>& sounds = Manager().sounds;
    if (number < 0) {
        return;
    }
    // Fills any gap with entries that are not present, for which Definition answers null.
    while (sounds.Count() <= number) {
        sounds.Add(SOUND_ENTRY{});
    }
    sounds[number] = SOUND_ENTRY{1, definition, wave};
}

void ClearSounds() {
    Manager().sounds.Clear();
}

const DEFINITION* Definition(int number) {
    const CORE::ARRAY<SOUND_ENTRY>& sounds = Manager().sounds;
    if (number < 0 || number >= sounds.Count() || !sounds[number].present) {
        return nullptr;
    }
    return &sounds[number].definition;
}

// Returns 0 and takes nothing over when sound is unavailable or muted, or when the owner, its
// position, the sound, the kind or a needed offset is missing. On success the source waits for the
// next UpdateSources to be measured and given a channel.
int CreateSource(OBJECT* owner, int tag, int number, int flags, std::uint32_t stopTime,
                 const VECTOR3* offset) {
    MANAGER& m = Manager();
    const DEFINITION* definition = Definition(number);
    const int kind = flags & kKindMask;
    const bool shift = kind == SOURCE_DYNAMIC_SHIFT || kind == SOURCE_DYNAMIC_SHIFT_COPY;
    const bool known =
        kind == SOURCE_STATIC || kind == SOURCE_DYNAMIC || kind == SOURCE_DYNAMIC_CAMERA || shift;
    if (!IsAvailable() || m.mute || owner == nullptr || owner->Position() == nullptr ||
        definition == nullptr || !known || (shift && offset == nullptr)) {
        return 0;
    }
    SOURCE* source = shift ? new SHIFT_SOURCE : new SOURCE;
    source->owner = owner;
    source->tag = tag;
    source->flags = flags;
    source->definition = definition;
    source->wave = m.sounds[number].wave;
    source->position = kind == SOURCE_DYNAMIC_CAMERA ? &m.listener.position
                       : shift                       ? &source->ownPosition
                                                     : owner->Position();
    // The copying kind keeps its own offset. The plain shift kind keeps the caller's pointer,
    // which must stay valid as long as the source.
    if (kind == SOURCE_DYNAMIC_SHIFT_COPY) {
        source->offsetCopy = *offset;
        source->offset = &source->offsetCopy;
    } else if (shift) {
        source->offset = offset;
    }
    PushHead(source);
    owner->CountSource(1);
    owner->OnSourceAdded(source);
    if ((flags & kStopTime) != 0) {
        TIME_EVENTS::Add(source, &kStopToken, 0, stopTime, [source](int) -> std::uint32_t {
            DeleteSource(source);
            return 0;
        });
    }
    return 1;
}

namespace {

// A source owned by a new stub; the stub goes when no source is made.
int CreateStubSource(OBJECT* stub, int number, int kind) {
    // On success the source owns the stub, which ~SOURCE deletes because it is disposable. On
    // failure nothing else refers to it, so it is deleted here.
    if (!CreateSource(stub, 0, number, kind, 0, nullptr)) {
        delete stub;
        return 0;
    }
    return 1;
}

}  // namespace

int CreateStaticSource(const VECTOR3& point, int number) {
    return CreateStubSource(new OBJECT_STUB(point), number, SOURCE_STATIC);
}

int CreateCameraSource(int number) {
    return CreateStubSource(new OBJECT_STUB1, number, SOURCE_DYNAMIC_CAMERA);
}

int CreateCameraSourceEx(int number, SOURCE_NOTIFY notify) {
    // OBJECT_STUB2 calls its function without a check, so a null one gets the plain camera stub.
    if (notify == nullptr) {
        return CreateCameraSource(number);
    }
    return CreateStubSource(new OBJECT_STUB2(notify), number, SOURCE_DYNAMIC_CAMERA);
}

void DeleteSource(SOURCE* source) {
    if (source == nullptr) {
        return;
    }
    DropChannel(source);
    RemoveSource(source);
}

void DeleteAllSources() {
    // The head is read afresh each time, since deleting one source can delete its owner and with
    // it other sources.
    while (SOURCE* source = Manager().head) {
        DeleteSource(source);
    }
}

void DeleteObjectSources(OBJECT* owner) {
    SOURCE* s = Manager().head;
    while (s != nullptr && owner->SourceCount() > 0) {
        SOURCE* next = s->next;
        if (s->owner == owner) {
            DeleteSource(s);
        }
        s = next;
    }
}

SOURCE* FirstSource() {
    return Manager().head;
}
int ActiveSourceCount() {
    return Manager().activeCount;
}

void UpdateSources() {
    if (!IsAvailable()) {
        return;
    }
    // The order matters: freed channels must be available before assignment, levels must be
    // measured before ranking, and one-shots are dropped only after all had their try. Volume and
    // pan come last, so a channel started this frame is set in the same frame.
    ReleaseFinishedChannels();
    MeasureSources();
    RankSources();
    AssignChannels();
    DropUnstartedOneShots();
    for (int i = 0; i < kChannelCount; ++i) {
        CHANNEL_BASE& channel = ChannelAt(i);
        if (channel.source != nullptr) {
            UpdateChannel(channel);
        }
    }
}

}  // namespace GAME::SOUND
