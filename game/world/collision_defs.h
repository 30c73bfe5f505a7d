#pragma once

// Shared collision definitions: one definition per name, loaded on first
// use and shared by every object naming it through a counted reference; the
// last release removes it from the program-wide hash and deletes it.

#include <cstdint>
#include <memory>

#include "base/whash.h"
#include "core/text/strings.h"

class COLLISION_OBJECT {
public:
    struct OBJECT_DEF : GAME::WHASH_NODE {
        virtual ~OBJECT_DEF() = default;
        int refCount = 0;
        CORE::STRING name;
        // Extents of the collision bounds.
        float minimum[3] = {};
        float maximum[3] = {};
    };

    // Fills a new definition's collision data from its name (the world's
    // collision files). Null: the extents stay zero.
    using LOADER = void (*)(const char* name, OBJECT_DEF& definition);
    static LOADER SetLoader(LOADER loader);

    // The named definition with one more reference, made when missing.
    static OBJECT_DEF* AcquireCollisionDef(const char* name);
    // Takes the named definition into the handle, then releases the old one.
    static void ReplaceCollisionDef(OBJECT_DEF*& handle, const char* name);
    static void ReleaseCollisionDef(OBJECT_DEF* definition);
    static OBJECT_DEF* FindCollisionDef(const char* name);
    static void InsertCollisionDef(OBJECT_DEF* definition);
    static int DefinitionCount();

    COLLISION_OBJECT() = default;
    COLLISION_OBJECT(const COLLISION_OBJECT&) = delete;
    COLLISION_OBJECT& operator=(const COLLISION_OBJECT&) = delete;
    virtual ~COLLISION_OBJECT();

    OBJECT_DEF* CollisionDef() const { return definition_; }

protected:
    OBJECT_DEF* definition_ = nullptr;
};
