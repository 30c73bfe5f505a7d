#pragma once

// Shared collision definitions: one definition per name, loaded on first
// use and shared by every object naming it through a counted reference; the
// last release removes it from the program-wide hash and deletes it.
//
// A definition describes an object in its own frame: a root box, smaller
// boxes tagged with the object part they belong to (grouped by the sign of
// x so that a point test reads only the half that can hold the point) and
// contact points. When an object loses a piece it holds a private cut copy
// beside the shared definition.

#include <cstdint>
#include <memory>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

// One box of a definition. Float bounds in object units, integer bounds in
// hundredths; both in the order x min, x max, y min, y max, z min, z max.
struct COLLISION_BOX {
    std::int32_t part = 0;
    float bounds[6] = {};
    std::int32_t hundredths[6] = {};

    // x and y bounds inclusive, the z max exclusive.
    bool Holds(const std::int32_t point[3]) const;
    // Where the segment s -> e first enters the box: the hit point and the
    // face (0 starts inside, 1 x min, 2 x max, 3 y min, 4 y max, 5 z min,
    // 6 z max). False when it misses.
    bool SegmentEntry(const float s[3], const float e[3], float hit[3], int& face) const;
    // Clips the segment to the box in place; false when nothing is left.
    bool ClipSegment(float s[3], float e[3]) const;
};

struct COLLISION_POINT {
    float position[3] = {};
    std::int32_t id = 0;
};

// The inputs and results of the tests (one set for the whole program; a
// test and the reading of its results are never interleaved with another).
struct COLLISION_QUERY {
    std::int32_t point[3] = {};  // hundredths
    std::int32_t hitPointId = 0;
    float hitPoint[3] = {};
    const COLLISION_BOX* hitBox = nullptr;
    int hitPart = 0;  // -1: the root of a definition without boxes
    float start[3] = {};
    float end[3] = {};
    int face = 0;
};

// Which parts count: a part outside the mask or with a zero byte is skipped.
struct COLLISION_PART_MASK {
    const std::uint8_t* alive = nullptr;
    int count = 0;
    bool Includes(int part) const { return part >= 0 && part < count && alive[part] != 0; }
};

class COLLISION_OBJECT {
public:
    struct OBJECT_DEF : GAME::WHASH_NODE {
        virtual ~OBJECT_DEF() = default;
        int refCount = 0;
        CORE::STRING name;
        // Extents of the collision bounds (the root box's float bounds).
        float minimum[3] = {};
        float maximum[3] = {};
        // Boxes wholly at negative x, straddling x = 0, wholly at positive x.
        int groups[3] = {};
        COLLISION_BOX root;
        CORE::ARRAY<COLLISION_BOX> boxes;  // the groups in order, root not included
        CORE::ARRAY<COLLISION_POINT> points;

        int BoxCount() const { return boxes.Count(); }
        // Takes the collision file's bytes (little-endian: four counts, the
        // root and the boxes of 52 bytes, the points of 16). A short or
        // inconsistent file leaves a definition without boxes and points and
        // answers false.
        bool Read(const std::uint8_t* data, std::size_t size);

        // The first box of the point's half holding it; null outside the root.
        const COLLISION_BOX* FindBoxAt(const std::int32_t point[3]) const;
        const COLLISION_BOX* FindBoxAtMasked(const std::int32_t point[3],
                                             const COLLISION_PART_MASK& mask) const;
        // The nearest entry of the query's segment (first clipped to the
        // root box) into a box; sets the hit box, part, point and face.
        bool FindNearestSegmentHit(COLLISION_QUERY& query, const COLLISION_PART_MASK* mask) const;

        // Private copies without the cut region (see the .cpp for the regions).
        static std::unique_ptr<OBJECT_DEF> MakeCutAcrossX(const OBJECT_DEF& source, float a, float b,
                                                          int side);
        static std::unique_ptr<OBJECT_DEF> MakeCutAcrossY(const OBJECT_DEF& source, float a, float b);
        static std::unique_ptr<OBJECT_DEF> MakeCutAcrossZ(const OBJECT_DEF& source, float a, float b,
                                                          int side, float c);
    };

    // Fills a new definition's collision data from its name. Starts as the
    // reader of the game's read file system; null: the definition stays empty.
    using LOADER = void (*)(const char* name, OBJECT_DEF& definition);
    static LOADER SetLoader(LOADER loader);
    static void ReadFromFileSystem(const char* name, OBJECT_DEF& definition);

    // The named definition with one more reference, made when missing.
    static OBJECT_DEF* AcquireCollisionDef(const char* name);
    // Takes the named definition into the handle, then releases the old one.
    static void ReplaceCollisionDef(OBJECT_DEF*& handle, const char* name);
    static void ReleaseCollisionDef(OBJECT_DEF* definition);
    static OBJECT_DEF* FindCollisionDef(const char* name);
    static void InsertCollisionDef(OBJECT_DEF* definition);
    static int DefinitionCount();

    // The program's query state.
    static COLLISION_QUERY& Query();

    COLLISION_OBJECT() = default;
    COLLISION_OBJECT(const COLLISION_OBJECT&) = delete;
    COLLISION_OBJECT& operator=(const COLLISION_OBJECT&) = delete;
    virtual ~COLLISION_OBJECT();

    // The shared definition.
    OBJECT_DEF* CollisionDef() const { return definition_; }
    // What the tests use: the cut copy when the object has one.
    const OBJECT_DEF* ActiveDef() const { return cut_ ? cut_.get() : definition_; }
    bool HasCut() const { return cut_ != nullptr; }

    // Replace the cut copy with a cut of what the object uses now.
    void CutAcrossX(float a, float b, int side);
    void CutAcrossY(float a, float b);
    void CutAcrossZ(float a, float b, int side, float c);

    // Point in the object's frame: the query point in hundredths (truncated)
    // and, on a hit, the hit box and part.
    int PointHit(const float point[3]);
    // The other's contact points moved into this frame, in order: the first
    // inside a box (of the mask's parts) sets the hit box, part and point id.
    int TouchedBy(const COLLISION_OBJECT& other, const COLLISION_PART_MASK* mask);
    // A contact point of the other object in this object's frame, x 100,
    // truncated. Here both frames are one (objects without a model).
    virtual void MoveContactPoint(const COLLISION_OBJECT& other, const COLLISION_POINT& point,
                                  std::int32_t out[3]) const;

protected:
    void DropCut() { cut_.reset(); }

    OBJECT_DEF* definition_ = nullptr;

private:
    std::unique_ptr<OBJECT_DEF> cut_;
};
