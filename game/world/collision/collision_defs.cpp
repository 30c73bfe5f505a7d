/*
 * Keeps the program-wide table of counted collision definitions and runs the point and contact
 * tests of the objects that hold them. Acquiring a name searches the hash first; on a miss the
 * current loader fills a new definition, which enters the hash with one reference. The tests read
 * what ActiveDef gives, a cut copy before the shared definition, and leave their results in the
 * one query state. A caller therefore reads those results before the next test runs.
 */
#include "world/collision/collision_defs.h"

#include "base/checksums.h"
#include "files/read_file_system.h"

namespace {

using DEF = COLLISION_OBJECT::OBJECT_DEF;

// Definitions keyed by the checksum of their name; the name decides between
// two names of one checksum.
class DEF_HASH : public GAME::WHASH_BASE {
public:
    DEF_HASH() : WHASH_BASE(64, 1) {}
    DEF* Find(const char* name) {
        // Compare receives only the node, so the sought name reaches it through this member, which
        // must be set before the base search starts.
        wanted_ = name;
        return static_cast<DEF*>(WHASH_BASE::Find(GAME::Crc32NoCase(name)));
    }

protected:
    bool Compare(const GAME::WHASH_NODE* node) const override {
        return GAME::EqualNoCase(static_cast<const DEF*>(node)->name.c_str(), wanted_) != 0;
    }

private:
    const char* wanted_ = "";
};

// Never destroyed: the objects holding definitions may be statics (the
// loaded terrain's tables) that a process ending through exit() destroys
// after any static made later, and each releases its definition here.
DEF_HASH& Hash() {
    static auto* hash = new DEF_HASH;
    return *hash;
}

COLLISION_OBJECT::LOADER& Loader() {
    static COLLISION_OBJECT::LOADER loader = &COLLISION_OBJECT::ReadFromFileSystem;
    return loader;
}

}  // namespace

COLLISION_OBJECT::LOADER COLLISION_OBJECT::SetLoader(LOADER loader) {
    const LOADER previous = Loader();
    Loader() = loader;
    return previous;
}

void COLLISION_OBJECT::ReadFromFileSystem(const char* name, OBJECT_DEF& definition) {
    GAME::RFILE file(name);
    // On a missing or empty file the new definition keeps its zero extents and no boxes. It is
    // still inserted under its name, so later acquirers share the empty one without another read.
    if (file.IsOpen() == 0 || file.GetSize() <= 0)
        return;
    definition.Read(file.Data(), static_cast<std::size_t>(file.GetSize()));
}

COLLISION_OBJECT::OBJECT_DEF* COLLISION_OBJECT::FindCollisionDef(const char* name) {
    return Hash().Find(name);
}

void COLLISION_OBJECT::InsertCollisionDef(OBJECT_DEF* definition) {
    // The key is taken from the name here, so the name must be set before insertion and stay
    // unchanged while the node is linked. An existing entry of the same name is not looked for.
    definition->hash = GAME::Crc32NoCase(definition->name.c_str());
    Hash().InsertNode(definition);
}

COLLISION_OBJECT::OBJECT_DEF* COLLISION_OBJECT::AcquireCollisionDef(const char* name) {
    if (OBJECT_DEF* found = FindCollisionDef(name)) {
        ++found->refCount;
        return found;
    }
    auto definition = std::make_unique<OBJECT_DEF>();
    definition->name = name;
    if (Loader() != nullptr)
        Loader()(name, *definition);
    definition->refCount = 1;
    InsertCollisionDef(definition.get());
    return definition.release();
}

void COLLISION_OBJECT::ReplaceCollisionDef(OBJECT_DEF*& handle, const char* name) {
    OBJECT_DEF* old = handle;
    // Acquiring first matters when the new name is the one already held: the count goes 1, 2, 1
    // and the definition survives. Releasing first would delete it and load it again.
    handle = AcquireCollisionDef(name);
    if (old != nullptr)
        ReleaseCollisionDef(old);
}

void COLLISION_OBJECT::ReleaseCollisionDef(OBJECT_DEF* definition) {
    if (--definition->refCount > 0)
        return;
    // Unlinking needs the node alive, and the hash must not keep a pointer to deleted memory.
    Hash().Unlink(definition);
    delete definition;
}

int COLLISION_OBJECT::DefinitionCount() {
    return Hash().Count();
}

COLLISION_QUERY& COLLISION_OBJECT::Query() {
    static COLLISION_QUERY query;
    return query;
}

void COLLISION_OBJECT::CutAcrossX(float a, float b, int side) {
    // The source may be the present cut copy, so successive cuts add up. The new copy is complete
    // before the assignment frees the old one.
    if (const OBJECT_DEF* held = ActiveDef())
        cut_ = OBJECT_DEF::MakeCutAcrossX(*held, a, b, side);
}

void COLLISION_OBJECT::CutAcrossY(float a, float b) {
    if (const OBJECT_DEF* held = ActiveDef())
        cut_ = OBJECT_DEF::MakeCutAcrossY(*held, a, b);
}

void COLLISION_OBJECT::CutAcrossZ(float a, float b, int side, float c) {
    if (const OBJECT_DEF* held = ActiveDef())
        cut_ = OBJECT_DEF::MakeCutAcrossZ(*held, a, b, side, c);
}

int COLLISION_OBJECT::PointHit(const float point[3]) {
    COLLISION_QUERY& q = Query();
    // Truncation goes toward zero: 1.239 becomes 123, and -0.005 becomes 0, which is then tested
    // in the half of x >= 0.
    for (int k = 0; k < 3; ++k) q.point[k] = static_cast<std::int32_t>(point[k] * 100.0f);
    const OBJECT_DEF* held = ActiveDef();
    const COLLISION_BOX* box = held != nullptr ? held->FindBoxAt(q.point) : nullptr;
    if (box == nullptr)
        return 0;
    // Points into the definition's own storage, so it is valid only while that definition or cut
    // copy lives.
    q.hitBox = box;
    q.hitPart = box->part;
    return 1;
}

void COLLISION_OBJECT::MoveContactPoint(const COLLISION_OBJECT& /*other*/, const COLLISION_POINT& point,
                                        std::int32_t out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = static_cast<std::int32_t>(point.position[k] * 100.0f);
}

int COLLISION_OBJECT::TouchedBy(const COLLISION_OBJECT& other, const COLLISION_PART_MASK* mask) {
    const OBJECT_DEF* held = ActiveDef();
    const OBJECT_DEF* theirs = other.ActiveDef();
    if (held == nullptr || theirs == nullptr)
        return 0;
    COLLISION_QUERY& q = Query();
    // The test is one-sided: the other's points against this object's boxes. Swapping the two
    // objects can give another answer.
    for (const COLLISION_POINT& point : theirs->points) {
        MoveContactPoint(other, point, q.point);
        const COLLISION_BOX* box =
            mask != nullptr ? held->FindBoxAtMasked(q.point, *mask) : held->FindBoxAt(q.point);
        if (box != nullptr) {
            q.hitBox = box;
            q.hitPart = box->part;
            q.hitPointId = point.id;
            return 1;
        }
    }
    return 0;
}

COLLISION_OBJECT::~COLLISION_OBJECT() {
    if (definition_ != nullptr)
        ReleaseCollisionDef(definition_);
}
