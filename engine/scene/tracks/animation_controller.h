#pragma once

// Key tracks: controllers that turn the engine clock into a value. A track
// holds keys sorted by time (shared by all its clones), keeps its local time
// through its period clock and, on every Process, writes the value of the
// current local time: the blend of the two keys around it (animation_values.h
// says how each value type blends).
//
//     ANIMATION_CONTROLLER<VECTOR3, VECTOR3> track;
//     track.ReadKeys(*stream);   // letters, count, keys; range from the keys
//     VECTOR3 position;
//     int running = track.Process(position);   // 0 once a holding end is passed

#include <cmath>

#include "core/base/engine_clock.h"
#include "core/containers/array.h"
#include "core/runtime/controller.h"
#include "core/runtime/period_controller.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "scene/tracks/animation_values.h"
#include "vfs/streams/streams.h"

namespace ANIMATION_KEYS {

// The key-count check of ReadKeys: at least 1 key and no more than the bytes
// left in the stream hold; else CORE::IOException naming the stream.
void CheckKeyCount(VFS::ISTREAM& stream, int count, int keySize);
// The two letters and the key count of a track's header.
struct HEADER {
    int before;
    int after;
    int count;
};
HEADER ReadHeader(VFS::ISTREAM& stream, int keySize);

}  // namespace ANIMATION_KEYS

template <class K, class V>
class ANIMATION_CONTROLLER : public CONTROLLER<V, EMPTYCONTROLLERPROCESSEXID>, public PERIOD_CONTROLLER {
public:
    struct KEY {
        double time;
        V value;
    };
    // The keys in ascending time order; shared by every clone of a track.
    class KEYS : public REFERENCEABLE {
    public:
        CORE::ARRAY<KEY> keys;
    };

    static constexpr double kEpsilon = 0.00001;

    ANIMATION_CONTROLLER() = default;

    // Writes the value of the current local time; answers the period's
    // answer (1 running, 0 finished). Without keys writes nothing.
    int Process(V& out) override {
        double t;
        const int running = GetTime(t);
        if (keys)
            ValueAt(t, out);
        return running;
    }

    // The value at local time t (the key search and the blend).
    void ValueAt(double t, V& out) {
        const CORE::ARRAY<KEY>& k = keys->keys;
        const int n = k.Count();
        if (n == 1 || std::fabs(t - k[0].time) < kEpsilon) {
            out = k[0].value;
            return;
        }
        if (std::fabs(t - k[n - 1].time) < kEpsilon) {
            out = k[n - 1].value;
            return;
        }
        const int i = FindInterval(t);
        const KEY& a = k[i];
        const KEY& b = k[i + 1];
        const float s = static_cast<float>((t - a.time) / (b.time - a.time));
        KEY_VALUES::TRAITS<V>::Blend(out, a.value, b.value, s);
    }

    // Reads one track: before and after letters, key count, the file keys;
    // the range becomes (first key time, last key time). A count below 1 or
    // beyond the bytes left raises CORE::IOException, as does a short read.
    void ReadKeys(VFS::ISTREAM& stream) {
        static_assert(KEY_VALUES::TRAITS<V>::kFileSize > 0, "this value type has no file form");
        constexpr int kKeySize = KEY_VALUES::kFileKeySize<V>;
        const ANIMATION_KEYS::HEADER header = ANIMATION_KEYS::ReadHeader(stream, kKeySize);
        CORE::ARRAY<unsigned char> bytes(header.count * kKeySize);
        stream.ReadExactly(bytes.data(), bytes.Count());
        GCPTR<KEYS> read(new KEYS);
        read->keys.Resize(header.count);
        const unsigned char* p = bytes.data();
        for (KEY& key : read->keys) {
            key.time = KEY_VALUES::LoadFloat(p);
            KEY_VALUES::TRAITS<V>::Decode(p, key.value);
            p += KEY_VALUES::TRAITS<V>::kFileSize;
        }
        before = header.before;
        after = header.after;
        SetKeys(read);
    }

    // Shares keys already built (in memory or by a reader) and takes the
    // range from their first and last times. Empty keys are refused.
    void SetKeys(const GCPTR<KEYS>& shared) {
        keys = shared;
        cachedIndex = 0;
        SetRange(keys->keys[0].time, keys->keys.Last().time);
    }
    using PERIOD_CONTROLLER::SetKeys;

    // A copy sharing the keys whose clock starts now.
    CONTROLLER<V, EMPTYCONTROLLERPROCESSEXID>* Clone() const override {
        auto* copy = new ANIMATION_CONTROLLER(*this);
        copy->RestartClock();
        return copy;
    }
    // Tracks are not registered controller types.
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING empty;
        return empty;
    }
    int GetTypeId() const override { return -1; }

    int cachedIndex = 0;
    GCPTR<KEYS> keys;

protected:
    ANIMATION_CONTROLLER(const ANIMATION_CONTROLLER&) = default;

private:
    // Index i of the interval (t(i), t(i+1)] holding t: a few steps forward
    // from the cached interval, else a binary search; the cache keeps it.
    int FindInterval(double t) {
        const CORE::ARRAY<KEY>& k = keys->keys;
        const int n = k.Count();
        int i = cachedIndex;
        if (i < 0 || i >= n)
            i = 0;
        for (int step = 0; step < 4; ++step) {
            if (i + 1 >= n || t <= k[i].time)
                break;
            if (t <= k[i + 1].time) {
                cachedIndex = i;
                return i;
            }
            ++i;
        }
        int lo = 0;
        int hi = n - 1;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (t <= k[mid].time)
                hi = mid;
            else
                lo = mid;
        }
        cachedIndex = lo;
        return lo;
    }
};

// The base of the named track classes: each only adds its type name.
//
//     class POSITION_CONTROLLER : public ANIMATION_TRACK<POSITION_CONTROLLER, VECTOR3> {
//     public:
//         static constexpr const char kTypeName[] = "OBJECT_ANIMATION::POSITION_CONTROLLER";
//     };
template <class T, class V>
class ANIMATION_TRACK : public ANIMATION_CONTROLLER<V, V> {
public:
    // A copy of the derived class sharing the keys, its clock started now.
    CONTROLLER<V, EMPTYCONTROLLERPROCESSEXID>* Clone() const override {
        T* copy = new T(static_cast<const T&>(*this));
        copy->RestartClock();
        return copy;
    }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING name(T::kTypeName);
        return name;
    }
};
