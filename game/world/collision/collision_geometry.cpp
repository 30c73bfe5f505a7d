// The collision definitions' file reading and their point and segment tests.

#include <cstring>

#include "world/collision/collision_defs.h"

namespace {

constexpr std::size_t kHeaderSize = 16;
// The 52 bytes are the part number, six floats from offset 4 and six integers from offset 28.
constexpr std::size_t kBoxSize = 52;
constexpr std::size_t kPointSize = 16;

// Built byte by byte, so the data needs no alignment and the host's byte order does not matter.
// Widening to unsigned before the shift keeps a high top byte from overflowing a signed int.
std::int32_t Int32At(const std::uint8_t* at) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
        static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

float FloatAt(const std::uint8_t* at) {
    const std::uint32_t bits = static_cast<std::uint32_t>(Int32At(at));
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

COLLISION_BOX BoxAt(const std::uint8_t* at) {
    COLLISION_BOX box;
    box.part = Int32At(at);
    for (int k = 0; k < 6; ++k) {
        box.bounds[k] = FloatAt(at + 4 + 4 * k);
        box.hundredths[k] = Int32At(at + 28 + 4 * k);
    }
    return box;
}

// Axis order of the rejections and of the clipping: z, x, y.
constexpr int kAxisOrder[3] = {2, 0, 1};

// A quick rejection only: true proves that the segment misses, false proves nothing. An end
// exactly on a face does not count as outside.
bool BothOutside(const COLLISION_BOX& box, const float s[3], const float e[3]) {
    for (const int a : kAxisOrder) {
        const float lo = box.bounds[2 * a], hi = box.bounds[2 * a + 1];
        if ((s[a] < lo && e[a] < lo) || (s[a] > hi && e[a] > hi))
            return true;
    }
    return false;
}

// Moves the end onto the plane of the axis at value, along the segment s -> e.
void MoveOnto(float end[3], const float s[3], const float e[3], int axis, float value) {
    // The callers make sure that s and e differ on this axis, so the divisor is not zero. With s =
    // -2, e = 6 and value = 0, t is 0.25.
    const float t = (value - s[axis]) / (e[axis] - s[axis]);
    // The end may be the same array as s or e, so the result is built aside and copied when
    // complete.
    float moved[3];
    for (int k = 0; k < 3; ++k) moved[k] = s[k] + (e[k] - s[k]) * t;
    // Set exactly, since a rounded result could fall just outside the plane and fail a later
    // comparison.
    moved[axis] = value;
    std::memcpy(end, moved, sizeof(moved));
}

// The entry through the face of the axis at value when the crossing point
// lies within the box's other two ranges.
bool EntersFace(const COLLISION_BOX& box, const float s[3], const float e[3], int axis, float value,
                float hit[3]) {
    const float t = (value - s[axis]) / (e[axis] - s[axis]);
    float h[3];
    for (int k = 0; k < 3; ++k) h[k] = s[k] + (e[k] - s[k]) * t;
    h[axis] = value;
    // The other two ranges are inclusive. The negated test also refuses a coordinate that is not a
    // number.
    for (int k = 0; k < 3; ++k)
        if (k != axis && !(box.bounds[2 * k] <= h[k] && h[k] <= box.bounds[2 * k + 1]))
            return false;
    std::memcpy(hit, h, sizeof(h));
    return true;
}

}  // namespace

// With the half-open z range, boxes stacked at 0..100 and 100..200 do not both claim a point at z
// = 100: only the upper one holds it.
bool COLLISION_BOX::Holds(const std::int32_t p[3]) const {
    return hundredths[0] <= p[0] && p[0] <= hundredths[1] && hundredths[2] <= p[1] && p[1] <= hundredths[3] &&
           hundredths[4] <= p[2] && p[2] < hundredths[5];
}

// A segment from outside can enter only through a face that its start lies beyond, so at most one
// face per axis is tried. Through an edge shared by two such faces, the axis tried first names the
// face: y before x before z.
bool COLLISION_BOX::SegmentEntry(const float s[3], const float e[3], float hit[3], int& faceOut) const {
    if (BothOutside(*this, s, e))
        return false;
    // Faces of y, then x, then z; each axis tries its near face.
    bool inside = true;
    for (const int a : {1, 0, 2}) {
        const float lo = bounds[2 * a], hi = bounds[2 * a + 1];
        if (s[a] < lo) {
            inside = false;
            if (EntersFace(*this, s, e, a, lo, hit)) {
                // For y (a = 1) this gives 3 and the far side 4, leaving 0 free for a start
                // inside.
                faceOut = 2 * a + 1;
                return true;
            }
        } else if (s[a] > hi) {
            inside = false;
            if (EntersFace(*this, s, e, a, hi, hit)) {
                faceOut = 2 * a + 2;
                return true;
            }
        } else if (!(s[a] >= lo && s[a] <= hi)) {
            inside = false;  // not a number
        }
    }
    // Still true only when the start lies within all three ranges, faces included; the start
    // itself is then the hit.
    if (!inside)
        return false;
    std::memcpy(hit, s, 3 * sizeof(float));
    faceOut = 0;
    return true;
}

// Each axis works on the ends already shortened by the axes before it. After a false answer the
// ends may already have been moved, so they are no longer the caller's segment.
bool COLLISION_BOX::ClipSegment(float s[3], float e[3]) const {
    if (BothOutside(*this, s, e))
        return false;
    for (const int a : kAxisOrder) {
        const float lo = bounds[2 * a], hi = bounds[2 * a + 1];
        if (s[a] < lo) {
            // Needed although BothOutside passed, because an earlier axis may have moved an end.
            // In a box 0..10 on x and z, the segment x -10, z 5 to x 10, z 25 is cut at z = 10,
            // where x is -5: both ends now lie below x min.
            if (e[a] < lo)
                return false;
            MoveOnto(s, s, e, a, lo);
            if (e[a] > hi)
                MoveOnto(e, s, e, a, hi);
        } else if (s[a] > hi) {
            if (e[a] > hi)
                return false;
            MoveOnto(s, s, e, a, hi);
            if (e[a] < lo)
                MoveOnto(e, s, e, a, lo);
        } else if (e[a] < lo) {
            MoveOnto(e, s, e, a, lo);
        } else if (e[a] > hi) {
            MoveOnto(e, s, e, a, hi);
        }
    }
    return true;
}

// Everything but the name, hash and reference count is reset first, and the size is checked before
// anything is filled, so a refused file leaves zero extents instead of a partial definition.
bool COLLISION_OBJECT::OBJECT_DEF::Read(const std::uint8_t* data, std::size_t size) {
    root = COLLISION_BOX{};
    boxes.Clear();
    points.Clear();
    for (int& g : groups) g = 0;
    for (int k = 0; k < 3; ++k) minimum[k] = maximum[k] = 0.0f;
    if (data == nullptr || size < kHeaderSize)
        return false;
    std::int64_t counts[4];
    for (int k = 0; k < 4; ++k) {
        counts[k] = Int32At(data + 4 * k);
        if (counts[k] < 0)
            return false;
    }
    // Summed in 64 bits, since three large 32-bit counts would overflow an int. Counts 1, 2, 1 and
    // 3 points need 16 + 52 * 5 + 16 * 3 = 324 bytes, the fifth box being the root.
    const std::int64_t boxCount = counts[0] + counts[1] + counts[2];
    const std::int64_t need = static_cast<std::int64_t>(kHeaderSize) +
                              static_cast<std::int64_t>(kBoxSize) * (boxCount + 1) +
                              static_cast<std::int64_t>(kPointSize) * counts[3];
    // Bytes beyond the needed size are accepted and ignored.
    if (need > static_cast<std::int64_t>(size))
        return false;
    const std::uint8_t* at = data + kHeaderSize;
    root = BoxAt(at);
    at += kBoxSize;
    boxes.Reserve(static_cast<int>(boxCount));
    for (std::int64_t i = 0; i < boxCount; ++i, at += kBoxSize) boxes.Add(BoxAt(at));
    points.Reserve(static_cast<int>(counts[3]));
    for (std::int64_t i = 0; i < counts[3]; ++i, at += kPointSize) {
        COLLISION_POINT p;
        for (int k = 0; k < 3; ++k) p.position[k] = FloatAt(at + 4 * k);
        p.id = Int32At(at + 12);
        points.Add(p);
    }
    for (int k = 0; k < 3; ++k) {
        // The groups must add up to the number of boxes and match their order, as FindInHalf turns
        // them into index ranges.
        groups[k] = static_cast<int>(counts[k]);
        minimum[k] = root.bounds[2 * k];
        maximum[k] = root.bounds[2 * k + 1];
    }
    return true;
}

namespace {

template <typename KEEP>
const COLLISION_BOX* FindInHalf(const COLLISION_OBJECT::OBJECT_DEF& def, const std::int32_t p[3], KEEP keep) {
    if (!def.root.Holds(p))
        return nullptr;
    // The straddling group is read for both halves. With groups 2, 1, 3 a negative x scans boxes 0
    // to 2, any other x boxes 2 to 5.
    const int first = p[0] < 0 ? 0 : def.groups[0];
    const int last = p[0] < 0 ? def.groups[0] + def.groups[1] : def.boxes.Count();
    for (int i = first; i < last && i < def.boxes.Count(); ++i)
        if (keep(def.boxes[i]) && def.boxes[i].Holds(p))
            return &def.boxes[i];
    return nullptr;
}

}  // namespace

const COLLISION_BOX* COLLISION_OBJECT::OBJECT_DEF::FindBoxAt(const std::int32_t p[3]) const {
    return FindInHalf(*this, p, [](const COLLISION_BOX&) { return true; });
}

const COLLISION_BOX* COLLISION_OBJECT::OBJECT_DEF::FindBoxAtMasked(const std::int32_t p[3],
                                                                   const COLLISION_PART_MASK& mask) const {
    return FindInHalf(*this, p, [&mask](const COLLISION_BOX& box) { return mask.Includes(box.part); });
}

bool COLLISION_OBJECT::OBJECT_DEF::FindNearestSegmentHit(COLLISION_QUERY& q,
                                                         const COLLISION_PART_MASK* mask) const {
    // Clips the query's own start and end, so a caller that needs the original segment keeps a
    // copy.
    if (!root.ClipSegment(q.start, q.end))
        return false;
    // Without boxes the root stands for the whole object: the clipped start is the hit, and the
    // mask is not consulted.
    if (boxes.IsEmpty()) {
        q.hitBox = &root;
        q.hitPart = -1;
        std::memcpy(q.hitPoint, q.start, sizeof(q.hitPoint));
        return true;
    }
    const COLLISION_BOX* nearest = nullptr;
    float nearestDistance = 0.0f, nearestPoint[3] = {};
    int nearestFace = 0;
    for (const COLLISION_BOX& box : boxes) {
        if (mask != nullptr && !mask->Includes(box.part))
            continue;
        float hit[3];
        int face = 0;
        if (!box.SegmentEntry(q.start, q.end, hit, face))
            continue;
        // Squared distances order the hits just as well without a root. A clipped start inside a
        // box gives 0.
        float distance = 0.0f;
        for (int k = 0; k < 3; ++k) distance += (hit[k] - q.start[k]) * (hit[k] - q.start[k]);
        // The strict comparison keeps the earlier box when two are equally near.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &box;
            nearestDistance = distance;
            std::memcpy(nearestPoint, hit, sizeof(hit));
            nearestFace = face;
        }
    }
    if (nearest == nullptr)
        return false;
    q.hitBox = nearest;
    q.hitPart = nearest->part;
    std::memcpy(q.hitPoint, nearestPoint, sizeof(nearestPoint));
    q.face = nearestFace;
    return true;
}
