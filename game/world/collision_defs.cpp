/*
 * Shares collision definitions, here a name with its extents, among the objects that use them. A
 * search by name goes through the checksum hash; a miss creates the definition, lets the installed
 * loader fill it and inserts it. Each acquire is paid back by one release, and the last one
 * unlinks and deletes.
 */
#include "world/collision_defs.h"

#include "base/checksums.h"

namespace {

using DEF = COLLISION_OBJECT::OBJECT_DEF;

// Definitions keyed by the checksum of their name; the name decides between
// two names of one checksum.
class DEF_HASH : public GAME::WHASH_BASE {
public:
    DEF_HASH() : WHASH_BASE(64, 1) {}
    DEF* Find(const char* name) {
        // Must precede the base search, as Compare reads the sought name from here.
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

DEF_HASH& Hash() {
    static DEF_HASH hash;
    return hash;
}

COLLISION_OBJECT::LOADER& Loader() {
    // Until SetLoader installs a function, new definitions keep zero extents.
    static COLLISION_OBJECT::LOADER loader = nullptr;
    return loader;
}

}  // namespace

COLLISION_OBJECT::LOADER COLLISION_OBJECT::SetLoader(LOADER loader) {
    const LOADER previous = Loader();
    Loader() = loader;
    return previous;
}

COLLISION_OBJECT::OBJECT_DEF* COLLISION_OBJECT::FindCollisionDef(const char* name) {
    return Hash().Find(name);
}

void COLLISION_OBJECT::InsertCollisionDef(OBJECT_DEF* definition) {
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
    // Set after the loader has run, so the count starts at one whatever the loader wrote.
    definition->refCount = 1;
    InsertCollisionDef(definition.get());
    return definition.release();
}

void COLLISION_OBJECT::ReplaceCollisionDef(OBJECT_DEF*& handle, const char* name) {
    OBJECT_DEF* old = handle;
    // Taken before the old one is released, so renaming to the same name never drops the count to
    // zero.
    handle = AcquireCollisionDef(name);
    if (old != nullptr)
        ReleaseCollisionDef(old);
}

void COLLISION_OBJECT::ReleaseCollisionDef(OBJECT_DEF* definition) {
    if (--definition->refCount > 0)
        return;
    Hash().Unlink(definition);
    delete definition;
}

int COLLISION_OBJECT::DefinitionCount() {
    return Hash().Count();
}

COLLISION_OBJECT::~COLLISION_OBJECT() {
    if (definition_ != nullptr)
        ReleaseCollisionDef(definition_);
}
