/*
 * Reads a timeline of controller placements and carries them out as time passes. Read fills two
 * parallel structures: the timeline holds key times with their indices, and keys holds what to
 * place at each index. Process asks the timeline for the current index and calls Place for the
 * keys passed since lastFired.
 */
#include "scene/records/demiurg.h"

#include "core/runtime/wakeup.h"
#include "render/records/record_names.h"
#include "render/records/record_reading.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

namespace {

WAKEUP<DEMIURG::TYPE_REGISTRATOR, 0> demiurgType;

// Least size of a key: 4 bytes of time and 2 of parameter count leave 8 for the two strings.
constexpr int kKeyHeadSize = 14;
constexpr int kParameterSize = 8;

}  // namespace

// The copy gets its own timeline but shares the key values by reference count, so these must not
// be changed after reading. Since lastFired is copied too, the copy does not repeat placements
// already made.
DEMIURG::DEMIURG(const DEMIURG& other)
    : OBJECTCONTROLLERQ<DEMIURG>(other),
      lastFired(other.lastFired),
      timeline(other.timeline ? static_cast<KEY_SEARCH_HELPER*>(other.timeline->Clone()) : nullptr),
      keys(other.keys) {}

void DEMIURG::Read(VFS::ISTREAM& stream) {
    unsigned char letters[2];
    stream.ReadExactly(letters, 2);
    const int count = SCENE_RECORDS::ReadInt32(stream);
    if (count < 1)
        SCENE_RECORDS::RaiseBadRecord(stream, "timeline without keys");
    SCENE_RECORDS::CheckCount(stream, count, kKeyHeadSize, "key count");
    GCPTR<KEYS> values(new KEYS);
    values->values.Resize(count);
    GCPTR<KEY_SEARCH_HELPER::KEYS> times(new KEY_SEARCH_HELPER::KEYS);
    times->keys.Resize(count);
    for (int i = 0; i < count; ++i) {
        KVALUE& value = values->values[i];
        // The track's value is the key's own index, which Process later uses to look up
        // keys->values.
        times->keys[i] = {SCENE_RECORDS::ReadFloat(stream), i};
        value.pattern = VFS::STREAM::ReadString(stream);
        value.controller = VFS::STREAM::ReadString(stream);
        // The mask makes the count unsigned: a stored -1 becomes 65535 and then has to pass the
        // size check.
        const int parameters = SCENE_RECORDS::ReadInt16(stream) & 0xFFFF;
        SCENE_RECORDS::CheckCount(stream, parameters, kParameterSize, "parameter count");
        value.parameters.Resize(parameters);
        for (OBJECT_CONTROLLER::CONTROLLERPARAM& parameter : value.parameters) {
            parameter.name = VFS::STREAM::ReadString(stream);
            parameter.value = VFS::STREAM::ReadString(stream);
        }
    }
    // Members are replaced only after all keys are read, so a bad key leaves the previous timeline
    // and keys in place.
    timeline = std::make_unique<KEY_SEARCH_HELPER>();
    timeline->before = MapTypeLetter(letters[0]);
    timeline->after = MapTypeLetter(letters[1]);
    timeline->SetKeys(times);
    keys = values;
}

void DEMIURG::Place(OBJECT& owner, const KVALUE& key) {
    OBJECT::OBJECTS found;
    owner.CollectRenderObjects(key.pattern.c_str(), found);
    if (found.IsEmpty())
        return;
    const CORE::STRING path = ResolveRecordName("", key.controller);
    OBJECT_CONTROLLER* prototype =
        PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().FindOrLoad(path);
    // Parameters are set on a private clone, because the cached controller is shared and must keep
    // its own.
    const std::unique_ptr<OBJECT_CONTROLLER> model(prototype->Clone());
    model->SetParams(key.parameters);
    for (int i = found.Count() - 1; i >= 0; --i) {
        OBJECT& object = *found[i];
        object.controllers.AddAttached(*model, false, object);
    }
}

int DEMIURG::Process(OBJECT& owner) {
    if (!timeline)
        return 0;
    int k = 0;
    const int running = timeline->Process(k);
    // The timeline went back, for instance by looping. With lastFired 5 and k 2, lastFired becomes
    // 1 and only key 2 is placed again.
    if (k < lastFired)
        lastFired = k - 1;
    if (k == lastFired)
        return running;
    const CORE::ARRAY<KVALUE>& values = keys->values;
    // Steps through every key in between, so a long time step skips none: from lastFired 0 to k 3,
    // keys 1, 2 and 3 are placed in order. The test for j below 0 covers an index before the first
    // key.
    for (int j = lastFired + 1; j <= k && j < values.Count(); ++j) {
        if (j >= 0)
            Place(owner, values[j]);
    }
    lastFired = k;
    return running;
}

namespace REGISTRY {

class DEMIURG_FACTORY6 : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return DEMIURG::kTypeName; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        auto demiurg = std::make_unique<DEMIURG>();
        demiurg->Read(*stream);
        return demiurg.release();
    }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::DEMIURG_FACTORY6, 0> demiurgFactory6;
}  // namespace
