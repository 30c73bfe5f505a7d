/*
 * Loads modifiers with recorded vertex frames and stacks of such modifiers, and keeps their
 * timelines running. A stack record names modifier files; each name leads to a shared prototype in
 * a path hash, and the stack appends its own clone of it. Clones have separate timelines but share
 * the frame data through a counted pointer. The factories near the end turn records into these
 * objects, and a start-up helper deletes the prototypes. The stack has no clock of its own, so its
 * time queries are worked out from its modifiers.
 */
#include "scene/meshes/mesh_modifier.h"

#include <cfloat>
#include <cmath>

#include "core/runtime/wakeup.h"
#include "render/records/record_names.h"
#include "render/records/record_reading.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

namespace {

WAKEUP<MESH_MODIFIER_STACK::TYPE_REGISTRATOR, 0> stackType;

// Six 4-byte floats per vertex in the stream: position, then normal.
constexpr int kKonekSize = 24;

// Fetches the whole frame in one read and then decodes it, so two vertices cost one read of 48
// bytes. The count goes through CheckCount before it sizes the buffer.
void ReadFrame(VFS::ISTREAM& stream, VA_MESH_MODIFIER::KVALUE& frame) {
    const int count = SCENE_RECORDS::ReadInt32(stream);
    SCENE_RECORDS::CheckCount(stream, count, kKonekSize, "vertex count");
    CORE::ARRAY<unsigned char> bytes(count * kKonekSize);
    stream.ReadExactly(bytes.data(), bytes.Count());
    frame.Resize(count);
    const unsigned char* p = bytes.data();
    for (VA_MESH_MODIFIER::KONEK& vertex : frame) {
        float values[6];
        for (float& value : values) {
            value = SCENE_RECORDS::LoadLEFloat(p);
            // Six steps of 4 bytes make up kKonekSize, so p stands on the next vertex when the
            // inner loop ends.
            p += 4;
        }
        vertex.position = VECTOR3{values[0], values[1], values[2]};
        vertex.normal = VECTOR3{values[3], values[4], values[5]};
    }
}

}  // namespace

// The body is two letters, a frame count, then for each frame its time and its vertices. Frames
// and keys are gathered in locals; the members are replaced only after the last frame has been
// read.
void VA_MESH_MODIFIER::Read(VFS::ISTREAM& stream) {
    unsigned char letters[2];
    stream.ReadExactly(letters, 2);
    const int count = SCENE_RECORDS::ReadInt32(stream);
    if (count < 1)
        SCENE_RECORDS::RaiseBadRecord(stream, "vertex animation without frames");
    // A frame takes at least 8 bytes: a 4-byte time and a 4-byte vertex count.
    SCENE_RECORDS::CheckCount(stream, count, 8, "frame count");
    GCPTR<KEYS> read(new KEYS);
    read->frames.Resize(count);
    GCPTR<KEY_SEARCH_HELPER::KEYS> keys(new KEY_SEARCH_HELPER::KEYS);
    keys->keys.Resize(count);
    for (int i = 0; i < count; ++i) {
        keys->keys[i].time = SCENE_RECORDS::ReadFloat(stream);
        // Each key names its own frame and the following one, with a blend of zero. Three frames
        // give the pairs 0-1, 1-2 and 2-3; the last pair's second index equals the count and is
        // not a stored frame.
        keys->keys[i].value = VA_HELPER_KEY{i, i + 1, 0.0f};
        ReadFrame(stream, read->frames[i]);
    }
    timeline = std::make_unique<KEY_SEARCH_HELPER>();
    timeline->before = MapTypeLetter(letters[0]);
    timeline->after = MapTypeLetter(letters[1]);
    timeline->SetKeys(keys);
    frames = read;
}

// Needs a timeline, so Read must have run first. The copy gets its own timeline, to be played
// separately, but points to the same frames, so changing them through one clone changes them for
// all. It starts disabled whatever the source's state, and the caller owns it.
MESH_MODIFIER* VA_MESH_MODIFIER::Clone() const {
    auto* copy = new VA_MESH_MODIFIER();
    copy->timeline.reset(static_cast<KEY_SEARCH_HELPER*>(timeline->Clone()));
    copy->frames = frames;
    copy->work = work;
    return copy;
}

VA_HELPER_KEY VA_MESH_MODIFIER::CurrentFrames() {
    // Frame 0 with no second frame (-1) and no blend is the answer if Process leaves the key as it
    // is.
    VA_HELPER_KEY key{0, -1, 0.0f};
    timeline->Process(key);
    return key;
}

// Clones the modifiers so that both stacks can delete their own. PushFront during a forward walk
// reverses the order: A, B, C becomes C, B, A, and GetTime on the copy then asks C.
MESH_MODIFIER_STACK::MESH_MODIFIER_STACK(const MESH_MODIFIER_STACK& other)
    : OBJECTCONTROLLERQ<MESH_MODIFIER_STACK>(other),
      CONTROLLABLE_ANIMATION(other),
      enabled(other.enabled),
      keepAlive(other.keepAlive) {
    for (const MESH_MODIFIER* modifier : other.modifiers) {
        // Holds the clone until the list has taken it, so a failing insertion doesn't leak it.
        std::unique_ptr<MESH_MODIFIER> copy(modifier->Clone());
        modifiers.PushFront(copy.get());
        copy.release();
    }
}

MESH_MODIFIER_STACK::~MESH_MODIFIER_STACK() {
    DeleteModifiers();
}

// The list holds plain pointers that the stack owns. Clearing it afterwards lets the destructor
// call this again after OnDetach without deleting anything twice.
void MESH_MODIFIER_STACK::DeleteModifiers() {
    for (MESH_MODIFIER* modifier : modifiers) delete modifier;
    modifiers.Clear();
}

// Modifiers still enabled are disabled before they are deleted. The stack is empty afterwards and
// has to be filled again before further use.
void MESH_MODIFIER_STACK::OnDetach(OBJECT&) {
    for (MESH_MODIFIER* modifier : modifiers)
        if (modifier->IsEnabled())
            modifier->Disable();
    DeleteModifiers();
}

void MESH_MODIFIER_STACK::SetTime(double time) {
    for (MESH_MODIFIER* modifier : modifiers) modifier->SetTime(time);
}

void MESH_MODIFIER_STACK::Play(float speed) {
    for (MESH_MODIFIER* modifier : modifiers) modifier->Play(speed);
}

void MESH_MODIFIER_STACK::Pause() {
    for (MESH_MODIFIER* modifier : modifiers) modifier->Pause();
}

// The earliest start among the modifiers: 0.5 and 0.2 give 0.2. An empty stack returns FLT_MAX,
// and GetEndTime returns -FLT_MAX, so its start lies after its end.
double MESH_MODIFIER_STACK::GetStartTime() {
    double start = FLT_MAX;
    for (MESH_MODIFIER* modifier : modifiers) start = std::fmin(start, modifier->GetStartTime());
    return start;
}

double MESH_MODIFIER_STACK::GetEndTime() {
    double end = -FLT_MAX;
    for (MESH_MODIFIER* modifier : modifiers) end = std::fmax(end, modifier->GetEndTime());
    return end;
}

// Compares every modifier with the earliest start in the stack, not with its own start. An empty
// stack counts as being both at start and at end.
bool MESH_MODIFIER_STACK::IsAtStart() {
    const double start = GetStartTime();
    for (MESH_MODIFIER* modifier : modifiers)
        if (modifier->GetTime() >= start)
            return false;
    return true;
}

bool MESH_MODIFIER_STACK::IsAtEnd() {
    const double end = GetEndTime();
    for (MESH_MODIFIER* modifier : modifiers)
        if (modifier->GetTime() <= end)
            return false;
    return true;
}

double MESH_MODIFIER_STACK::GetTime() {
    return modifiers.First() ? modifiers.First()->value->GetTime() : 0.0;
}

// One playing modifier is enough; an empty stack is not playing.
bool MESH_MODIFIER_STACK::IsPlaying() {
    for (MESH_MODIFIER* modifier : modifiers)
        if (modifier->IsPlaying())
            return true;
    return false;
}

// Names are resolved against the folder taken from the stream's name. Modifiers are appended in
// file order, so in a newly read stack the first name supplies GetTime.
void MESH_MODIFIER_STACK::Read(VFS::ISTREAM& stream) {
    const CORE::STRING folder = VFS::STREAM::GetName(stream);
    const int count = SCENE_RECORDS::ReadInt32(stream);
    SCENE_RECORDS::CheckCount(stream, count, 4, "modifier count");
    for (int i = 0; i < count; ++i) {
        const CORE::STRING path = ResolveRecordName(folder, VFS::STREAM::ReadString(stream));
        MESH_MODIFIER* prototype = PATH_HASH<MESH_MODIFIER*, MESH_MODIFIER*, 10>::Shared().FindOrLoad(path);
        // The prototype stays with the hash, which deletes it later. The stack deletes what it
        // holds, so it must be given a clone.
        std::unique_ptr<MESH_MODIFIER> copy(prototype->Clone());
        modifiers.PushBack(copy.get());
        copy.release();
    }
}

namespace REGISTRY {

class MESH_MODIFIER_STACK_FACTORY6 : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "C_MESH_MODIFIER_STACK6"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    // The stack is freed if Read throws; otherwise ownership passes to the caller.
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        auto stack = std::make_unique<MESH_MODIFIER_STACK>();
        stack->Read(*stream);
        return stack.release();
    }
};

class VA_MESH_MODIFIER_FACTORY6 : public FACTORY<MESH_MODIFIER> {
public:
    CORE::STRING GetClassName() const override { return "MM_VERTEXANIMATION6"; }
    CORE::STRING GetGroupName() const override { return "MESH_MODIFIER"; }
    MESH_MODIFIER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        auto modifier = std::make_unique<VA_MESH_MODIFIER>();
        modifier->Read(*stream);
        return modifier.release();
    }
};

// Deletes the modifier prototypes when start-up level 0 calms down.
struct MODIFIER_FREEHASH_HELPER {
    MODIFIER_FREEHASH_HELPER() = default;
    // A copy would run DeleteAll a second time from its own destructor, so copying is ruled out.
    MODIFIER_FREEHASH_HELPER(const MODIFIER_FREEHASH_HELPER&) = delete;
    MODIFIER_FREEHASH_HELPER& operator=(const MODIFIER_FREEHASH_HELPER&) = delete;
    // Clones outlive this, since they hold their own reference to the frames.
    ~MODIFIER_FREEHASH_HELPER() { PATH_HASH<MESH_MODIFIER*, MESH_MODIFIER*, 10>::Shared().DeleteAll(); }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::MESH_MODIFIER_STACK_FACTORY6, 0> stackFactory6;
WAKEUP<REGISTRY::VA_MESH_MODIFIER_FACTORY6, 0> modifierFactory6;
WAKEUP<REGISTRY::MODIFIER_FREEHASH_HELPER, 0> freeModifierPrototypes;
}  // namespace
