/*
 * Checks collision shapes from their file form up to whole objects. Most tests write boxes and
 * points into file bytes and read them back, so the reader and its grouping of boxes are exercised
 * along the way. The definitions are then searched by point and by segment, and cut into smaller
 * copies. Point searches compare integer hundredths while segments work on float bounds, so a cut
 * must keep both in step. Objects pass their results through one shared query, whose fields keep
 * old values until something is hit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "world/collision/collision_defs.h"
#include "world/collision/collision_file_writer.h"

namespace {

using DEF = COLLISION_OBJECT::OBJECT_DEF;
using COLLISION_FILE::BOX;
using COLLISION_FILE::POINT;

// Bounds are laid out as min, max pairs for x, y and z, so index 1 is x max, 2 is y min and 3 is y
// max.
BOX Box(int part, float x0, float x1, float y0, float y1, float z0, float z1) {
    return BOX{part, {x0, x1, y0, y1, z0, z1}};
}

// Without an explicit root the root is fitted around the boxes. Tests pass their own when the root
// has to be larger than the boxes or there are none.
std::unique_ptr<DEF> Definition(const std::vector<BOX>& boxes, const std::vector<POINT>& points = {},
                                const BOX* root = nullptr) {
    const std::string bytes =
        COLLISION_FILE::Write(root != nullptr ? *root : COLLISION_FILE::RootAround(boxes), boxes, points);
    auto def = std::make_unique<DEF>();
    EXPECT_TRUE(def->Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return def;
}

// An object whose definition is given directly (no file, no hash).
class HELD : public COLLISION_OBJECT {
public:
    explicit HELD(std::unique_ptr<DEF> def) : owned_(std::move(def)) {
        owned_->refCount = 1;
        definition_ = owned_.get();
    }
    // The pointer is cleared because owned_ is destroyed before the base destructor runs, which
    // would otherwise see a definition that is already freed.
    ~HELD() override { definition_ = nullptr; }

private:
    std::unique_ptr<DEF> owned_;
};

TEST(CollisionFile, ReadsGroupsRootAndPoints) {
    const auto def =
        Definition({Box(4, 1, 2, 0, 1, 0, 1), Box(2, -3, -1, 0, 1, 0, 1), Box(3, -1, 1, 0, 1, 0, 1)},
                   {POINT{{0.5f, 0.5f, 0.5f}, 77}});
    // The groups are boxes on the negative side of x, boxes straddling x = 0, and boxes on the
    // positive side. Part 2 spans -3 to -1, part 3 spans -1 to 1 and part 4 spans 1 to 2, so each
    // group gets one and the stored order is 2, 3, 4, whatever order they were written in.
    EXPECT_EQ(def->groups[0], 1);
    EXPECT_EQ(def->groups[1], 1);
    EXPECT_EQ(def->groups[2], 1);
    ASSERT_EQ(def->BoxCount(), 3);
    EXPECT_EQ(def->boxes[0].part, 2);  // stored in group order
    EXPECT_EQ(def->boxes[2].part, 4);
    EXPECT_EQ(def->boxes[0].hundredths[0], -300);
    EXPECT_FLOAT_EQ(def->minimum[0], -3.0f);
    EXPECT_FLOAT_EQ(def->maximum[0], 2.0f);
    ASSERT_EQ(def->points.Count(), 1);
    EXPECT_EQ(def->points[0].id, 77);
}

TEST(CollisionFile, ShortOrInconsistentFilesGiveAnEmptyDefinition) {
    const std::string good =
        COLLISION_FILE::Write(Box(0, -1, 1, -1, 1, -1, 1), {Box(1, 0, 1, 0, 1, 0, 1)}, {POINT{{0, 0, 0}, 1}});
    // Overwrites one 32-bit word of the header: words 0 to 2 are the three group counts and word 3
    // is the point count, 16 bytes together.
    auto withCount = [&](int index, std::uint32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + 4 * index, &value, 4);
        return bytes;
    };
    // Each case must be refused before its counts are used to size or read anything. 15 bytes is
    // one short of a header, and 0x7FFFFFFF is the largest signed 32-bit value, so adding one more
    // record to it no longer fits in 32 bits.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header cut short", good.substr(0, 15)},
        {"last point cut short", good.substr(0, good.size() - 1)},
        {"negative box count", withCount(0, 0xFFFFFFFFu)},
        {"box count past the file", withCount(2, 2)},
        {"huge point count", withCount(3, 0x7FFFFFFFu)},
        {"counts that overflow 32 bits together", withCount(1, 0x7FFFFFFFu)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DEF def;
        def.boxes.Add(COLLISION_BOX{});  // left over from before: must go
        EXPECT_FALSE(def.Read(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()));
        EXPECT_EQ(def.BoxCount(), 0);
        EXPECT_EQ(def.points.Count(), 0);
        // A refused definition must still be searchable, and finds nothing.
        const std::int32_t origin[3] = {0, 0, 0};
        EXPECT_EQ(def.FindBoxAt(origin), nullptr);
    }
}

TEST(CollisionPoint, BoundsAreInclusiveButTheTopOfZ) {
    const auto def = Definition({Box(5, -2, 2, -2, 2, 0, 2)});
    // The points are in hundredths, so the box reaches from -200 to 200 in x and y and from 0 to
    // 200 in z. Only z = 200 is shut out among the points lying exactly on a bound.
    const struct {
        std::int32_t p[3];
        bool inside;
    } cases[] = {
        {{200, 0, 100}, true},    // x at x max
        {{-200, -200, 0}, true},  // the low corner
        {{0, 200, 100}, true},    // y at y max
        {{0, 0, 200}, false},     // z at z max
        {{201, 0, 100}, false},  {{0, 0, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p[0] << "," << c.p[1] << "," << c.p[2]);
        EXPECT_EQ(def->FindBoxAt(c.p) != nullptr, c.inside);
    }
}

TEST(CollisionPoint, SearchesTheHalfOfThePointAndHonoursTheMask) {
    // Two overlapping boxes straddling x = 0 and one at positive x under them.
    const auto def =
        Definition({Box(1, -1, 1, 0, 1, 0, 1), Box(2, -1, 3, 0, 1, 0, 1), Box(3, 0.5f, 3, 0, 1, 0, 1)});
    const std::int32_t left[3] = {-50, 50, 50}, right[3] = {200, 50, 50};
    // x = -50 lies in both straddling boxes and the first stored wins. At x = 200 part 1 has ended
    // at 100, while parts 2 and 3 both contain the point, so part 2 is found.
    EXPECT_EQ(def->FindBoxAt(left)->part, 1);
    EXPECT_EQ(def->FindBoxAt(right)->part, 2);
    // The mask is indexed by part number, not by box position: parts 0 and 3 are alive, 1 and 2
    // are lost. The left point then has no box, and the right one falls through to part 3.
    const std::uint8_t alive[] = {1, 0, 0, 1};
    const COLLISION_PART_MASK mask{alive, 4};
    EXPECT_EQ(def->FindBoxAtMasked(left, mask), nullptr);
    EXPECT_EQ(def->FindBoxAtMasked(right, mask)->part, 3);
    // A part beyond the mask counts as lost.
    const COLLISION_PART_MASK shortMask{alive, 1};
    EXPECT_EQ(def->FindBoxAtMasked(right, shortMask), nullptr);
}

// A file written field by field: the header's three group counts (and no
// points), then the root and each box as part, six floats and the six
// integer bounds in hundredths.
std::string CollisionFileOf(const int (&counts)[3], const std::vector<std::array<std::int32_t, 7>>& boxes) {
    std::string out;
    // Writes the value low byte first, as the file stores it.
    auto put = [&out](std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
    };
    for (const int c : counts) put(c);
    put(0);
    for (const auto& box : boxes) {
        put(box[0]);
        // The float bounds stay zero; the point searches below succeed on the integer bounds
        // alone.
        for (int k = 0; k < 6; ++k) put(0);
        for (int k = 1; k < 7; ++k) put(box[k]);
    }
    return out;
}

// x = 0 is searched among the boxes from c0 + 1 on only, even when a box
// of the negative run reaches it; with no boxes nothing is found inside the root.
TEST(CollisionPoint, TheRunOfThePointDecidesAndNoBoxesFindNothing) {
    // The counts 1, 0, 1 leave the root out, so three records follow a total of two. Parts 7 and 8
    // meet at x = 0.
    const std::string bytes = CollisionFileOf({1, 0, 1}, {{0, -500, 500, -500, 500, -500, 500},
                                                          {7, -100, 0, -100, 100, -100, 100},
                                                          {8, 0, 100, -100, 100, -100, 100}});
    DEF def;
    ASSERT_TRUE(def.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const std::int32_t zero[3] = {0, 0, 0}, left[3] = {-1, 0, 0}, yMin[3] = {50, -100, 0},
                       zMin[3] = {50, 0, -100};
    // Part 7 ends at x = 0 and its bound is inclusive, yet part 8 is the answer because x = 0
    // belongs to the search of the non-negative side. At x = -1 the other run is searched and part
    // 7 is found.
    EXPECT_EQ(def.FindBoxAt(zero)->part, 8);
    EXPECT_EQ(def.FindBoxAt(left)->part, 7);
    EXPECT_EQ(def.FindBoxAt(yMin)->part, 8);
    EXPECT_EQ(def.FindBoxAt(zMin)->part, 8);
    // Nine entries, so that part 8 is still covered by the mask.
    const std::uint8_t alive[] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(def.FindBoxAtMasked(zero, COLLISION_PART_MASK{alive, 9})->part, 8);

    const std::string empty = CollisionFileOf({0, 0, 0}, {{0, -500, 500, -500, 500, -500, 500}});
    DEF none;
    ASSERT_TRUE(none.Read(reinterpret_cast<const std::uint8_t*>(empty.data()), empty.size()));
    EXPECT_EQ(none.FindBoxAt(zero), nullptr);
    EXPECT_EQ(none.FindBoxAtMasked(zero, COLLISION_PART_MASK{alive, 9}), nullptr);
}

TEST(CollisionPoint, PointHitTruncatesIntoHundredths) {
    HELD object(Definition({Box(6, -1, 1, -1, 1, 0, 1)}));
    // The query is shared by all objects, so 99 serves as a marker that only a hit may replace.
    COLLISION_QUERY& q = COLLISION_OBJECT::Query();
    q.hitPart = 99;
    // z = 1.0 becomes 100, the excluded top of the box.
    const float outside[3] = {0.0f, 0.0f, 1.0f};
    EXPECT_EQ(object.PointHit(outside), 0);
    EXPECT_EQ(q.hitPart, 99);                            // untouched by a miss
    // Conversion truncates toward zero: -1.004 becomes -100.4 and then -100, which is still on the
    // box's x min. Rounding down would give -101 and a miss.
    const float inside[3] = {-1.004f, 0.999f, 0.9999f};  // -100, 99, 99
    EXPECT_EQ(object.PointHit(inside), 1);
    EXPECT_EQ(q.point[0], -100);
    EXPECT_EQ(q.hitPart, 6);
}

// Sets both ends anew. A segment search clips the query's own start to the root, so a test that
// searches twice must call this before each search.
void SetSegment(COLLISION_QUERY& q, std::initializer_list<float> s, std::initializer_list<float> e) {
    std::copy(s.begin(), s.end(), q.start);
    std::copy(e.begin(), e.end(), q.end);
}

TEST(CollisionSegment, ReportsTheFaceOfEntry) {
    // Only the float bounds are filled in, as they are all this segment test needs.
    const COLLISION_BOX box = [] {
        COLLISION_BOX b;
        const float bounds[6] = {-1, 1, -1, 1, -1, 1};
        std::copy(bounds, bounds + 6, b.bounds);
        return b;
    }();
    // Faces are numbered by the side entered: 1 and 2 for x min and x max, 3 and 4 for y, 5 and 6
    // for z. Face 0 means that the segment starts inside, and the hit is then the start itself.
    const struct {
        float s[3], e[3];
        int face;
        float hit[3];
    } cases[] = {
        {{-5, 0, 0}, {5, 0, 0}, 1, {-1, 0, 0}},     {{5, 0.5f, 0}, {-5, 0.5f, 0}, 2, {1, 0.5f, 0}},
        {{0, -5, 0}, {0, 5, 0}, 3, {0, -1, 0}},     {{0, 5, 0}, {0, -5, 0}, 4, {0, 1, 0}},
        {{0, 0, -5}, {0, 0, 5}, 5, {0, 0, -1}},     {{0, 0, 5}, {0, 0, -5}, 6, {0, 0, 1}},
        {{0.5f, 0, 0}, {9, 9, 9}, 0, {0.5f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        float hit[3];
        // Starts at -1 so that the face 0 case passes only if the call really writes it.
        int face = -1;
        ASSERT_TRUE(box.SegmentEntry(c.s, c.e, hit, face));
        EXPECT_EQ(face, c.face);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(hit[k], c.hit[k]);
    }
    const float s[3] = {-5, 3, 0}, e[3] = {5, 3, 0};  // passes beside the box
    float hit[3];
    int face = 0;
    EXPECT_FALSE(box.SegmentEntry(s, e, hit, face));
}

TEST(CollisionSegment, NearestHitAmongTheBoxes) {
    // The root is wider than the boxes, so clipping the start to it gives -8, distinct from any
    // box face.
    const BOX root = Box(0, -8, 8, -4, 4, -4, 4);
    const auto def = Definition(
        {Box(1, 4, 5, -1, 1, -1, 1), Box(2, 2, 3, -1, 1, -1, 1), Box(3, 2, 3, -2, 2, -1, 1)}, {}, &root);
    COLLISION_QUERY& q = COLLISION_OBJECT::Query();
    SetSegment(q, {-10, 0, 0}, {10, 0, 0});
    // The farthest box is stored first: part 1 is entered at x = 4, then part 2 at x = 2. The
    // search therefore cannot stop at its first hit but has to compare distances.
    ASSERT_TRUE(def->FindNearestSegmentHit(q, nullptr));
    // Parts 2 and 3 are entered at one distance: the earlier box stays.
    EXPECT_EQ(q.hitPart, 2);
    EXPECT_EQ(q.face, 1);
    EXPECT_FLOAT_EQ(q.hitPoint[0], 2.0f);
    // The start was clipped onto the root box.
    EXPECT_FLOAT_EQ(q.start[0], -8.0f);

    const std::uint8_t alive[] = {0, 1, 0, 0};
    const COLLISION_PART_MASK mask{alive, 4};
    // The previous search left the start at -8, so the segment is set again. With only part 1
    // alive, the nearer parts are skipped and the hit moves from x = 2 to x = 4.
    SetSegment(q, {-10, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(def->FindNearestSegmentHit(q, &mask));
    EXPECT_EQ(q.hitPart, 1);
    EXPECT_FLOAT_EQ(q.hitPoint[0], 4.0f);
}

TEST(CollisionSegment, StartInsideABoxGivesFaceZeroAndTheStart) {
    const auto def = Definition({Box(7, -1, 1, -1, 1, -1, 1)});
    COLLISION_QUERY& q = COLLISION_OBJECT::Query();
    // The start is already within the root, so clipping leaves it unchanged and it comes back
    // exactly as the hit point.
    SetSegment(q, {0.25f, 0.5f, -0.5f}, {9, 9, 9});
    ASSERT_TRUE(def->FindNearestSegmentHit(q, nullptr));
    EXPECT_EQ(q.face, 0);
    EXPECT_EQ(q.hitPart, 7);
    EXPECT_FLOAT_EQ(q.hitPoint[0], 0.25f);
    EXPECT_FLOAT_EQ(q.hitPoint[1], 0.5f);
    EXPECT_FLOAT_EQ(q.hitPoint[2], -0.5f);
}

// With no boxes a segment is tested against the root itself and reports part -1, even though the
// file gives the root part 0. A point search in the same situation finds nothing, so the two must
// not be assumed to agree.
TEST(CollisionSegment, WithoutBoxesTheRootIsPartMinusOne) {
    const BOX root = Box(0, -1, 1, -1, 1, 0, 2);
    const auto def = Definition({}, {}, &root);
    COLLISION_QUERY& q = COLLISION_OBJECT::Query();
    SetSegment(q, {0, -4, 1}, {0, 4, 1});
    ASSERT_TRUE(def->FindNearestSegmentHit(q, nullptr));
    EXPECT_EQ(q.hitPart, -1);
    EXPECT_EQ(q.hitBox, &def->root);
    EXPECT_FLOAT_EQ(q.hitPoint[1], -1.0f);
    // A miss of the root touches no output.
    q.hitPart = 42;
    // x = 5 passes outside the root, whose x max is 1.
    SetSegment(q, {5, -4, 1}, {5, 4, 1});
    EXPECT_FALSE(def->FindNearestSegmentHit(q, nullptr));
    EXPECT_EQ(q.hitPart, 42);
}

TEST(CollisionSegment, ClipKeepsThePartInsideTheBox) {
    COLLISION_BOX box;
    const float bounds[6] = {0, 4, 0, 4, 0, 4};
    std::copy(bounds, bounds + 6, box.bounds);
    // Both ends are moved: x runs from -4 to 8 and is cut down to 0 to 4.
    float s[3] = {-4, 2, 2}, e[3] = {8, 2, 2};
    ASSERT_TRUE(box.ClipSegment(s, e));
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_FLOAT_EQ(e[0], 4.0f);
    float s2[3] = {-1, 2, 2}, e2[3] = {2, -4, 2};  // crosses x = 0 only below y = 0... after y
    // The start moves a third of the way along to x = 0, where y has dropped from 2 to exactly 0.
    // The end is then brought back to y = 0, the same place. Both ends meet in the point (0, 0,
    // 2), and touching the box in one point still counts as being inside.
    ASSERT_TRUE(box.ClipSegment(s2, e2));
    EXPECT_FLOAT_EQ(s2[0], 0.0f);
    EXPECT_FLOAT_EQ(e2[1], 0.0f);
    // y runs from 5 to 6, wholly above the box's 4, so nothing is left.
    float s3[3] = {-1, 5, 2}, e3[3] = {1, 6, 2};
    EXPECT_FALSE(box.ClipSegment(s3, e3));
}

TEST(CollisionCut, AcrossXClipsInHundredthsAndKeepsTheGroup) {
    const auto def =
        Definition({Box(1, 1, 5, -2, 0, 0, 1), Box(2, 4, 6, -2, 0, 0, 1), Box(3, 4, 6, 1, 2, 0, 1)},
                   {POINT{{4, -1, 0.5f}, 1}, POINT{{4, 1.5f, 0.5f}, 2}});
    // The region cut away is x from 3 on and y from -1 on; the 0 selects that side of y. A box
    // that reaches the y side is dropped if it lies wholly past the x plane and shortened if it
    // crosses it. Both points lie at x = 4 within the region, so none remain.
    const auto cut = DEF::MakeCutAcrossX(*def, 3.0f, -1.0f, 0);
    // Part 2 lies wholly beyond 3 and reaches y >= -1: gone. Part 3 too
    // (side 0 reaches y >= -1). Part 1 is clipped at x = 3.
    ASSERT_EQ(cut->BoxCount(), 1);
    EXPECT_EQ(cut->boxes[0].part, 1);
    EXPECT_FLOAT_EQ(cut->boxes[0].bounds[1], 3.0f);
    // The integer bound has to move with the float one, since the point searches below read it.
    EXPECT_EQ(cut->boxes[0].hundredths[1], 300);
    EXPECT_EQ(cut->groups[2], 1);
    EXPECT_EQ(cut->points.Count(), 0);
    EXPECT_EQ(cut->name.Length(), 0);
    // Points past the new bound no longer hit.
    const std::int32_t past[3] = {400, -100, 50}, before[3] = {250, -100, 50};
    EXPECT_EQ(cut->FindBoxAt(past), nullptr);
    EXPECT_NE(cut->FindBoxAt(before), nullptr);
}

TEST(CollisionCut, RegionsOfTheThreeCuts) {
    const auto def = Definition({Box(1, -1, 1, -1, 1, 0, 1), Box(2, -1, 1, 2, 4, 0, 1),
                                 Box(3, -1, 1, -1, 1, 2, 4), Box(4, -6, -4, -1, 1, 0, 1)},
                                {POINT{{0, 3, 0.5f}, 1}, POINT{{0, 0, 3}, 2}, POINT{{-5, 0, 0.5f}, 3}});
    {
        // y beyond 2 within -2 < x < 2: part 2 goes, part 1 stays whole.
        const auto cut = DEF::MakeCutAcrossY(*def, 2.0f, 2.0f);
        // Part 4 lies at x from -6 to -4, outside the width of 2, and stays. In group order parts
        // 4, 1 and 3 are left, so index 1 is part 1.
        ASSERT_EQ(cut->BoxCount(), 3);
        EXPECT_EQ(cut->points.Count(), 2);
        EXPECT_FLOAT_EQ(cut->boxes[1].bounds[3], 1.0f);
    }
    {
        // Negative a: y at or below -0.5 within |x| < 2 clips part 1's y min.
        const auto cut = DEF::MakeCutAcrossY(*def, -0.5f, 2.0f);
        // A negative plane turns the region round, to y from -0.5 downward. Part 1 spans y from -1
        // to 1 and loses its lower end, so its y min rises instead of its y max falling.
        ASSERT_EQ(cut->BoxCount(), 4);
        const COLLISION_BOX& clipped = cut->boxes[1];  // part 1 (group order: part 4 first)
        EXPECT_EQ(clipped.part, 1);
        EXPECT_FLOAT_EQ(clipped.bounds[2], -0.5f);
        EXPECT_EQ(clipped.hundredths[2], -50);
    }
    {
        // z beyond 1.5, y on the far side of -10, x beyond -0.5 (negative: at or below).
        const auto cut = DEF::MakeCutAcrossZ(*def, 1.5f, -10.0f, 0, -0.5f);
        // Part 3 goes because its x range, -1 to 1, reaches -0.5. Point 2 lies within that box but
        // is judged by its own x. Boxes and points can therefore part ways in one cut.
        EXPECT_EQ(cut->BoxCount(), 3);      // part 3 gone
        EXPECT_EQ(cut->points.Count(), 3);  // point 2 has x 0, not beyond -0.5
    }
    {
        // -0.0 counts as not negative: the region is x >= 0, which no box
        // lies in wholly (as negative it would drop part 4, wholly at x <= 0).
        const auto cut = DEF::MakeCutAcrossX(*def, -0.0f, -100.0f, 0);
        EXPECT_EQ(cut->BoxCount(), 4);
        // A plane beyond every box leaves them all in the copy.
        const auto none = DEF::MakeCutAcrossY(*def, 100.0f, 100.0f);
        EXPECT_EQ(none->BoxCount(), 4);
    }
}

// 300 boxes, more than a byte can count, side by side along x: box i spans 1 + i to 2 + i, with
// its point in the middle.
TEST(CollisionCut, CutOfEverythingAndMoreThan255Boxes) {
    std::vector<BOX> boxes;
    std::vector<POINT> points;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(Box(i, 1.0f + static_cast<float>(i), 2.0f + static_cast<float>(i), 0, 1, 0, 1));
        points.push_back(POINT{{1.5f + static_cast<float>(i), 0.5f, 0.5f}, i});
    }
    const auto def = Definition(boxes, points);
    const auto kept = DEF::MakeCutAcrossX(*def, 150.0f, 5.0f, 0);  // y >= 5: none reach
    EXPECT_EQ(kept->BoxCount(), 300);
    EXPECT_EQ(kept->points.Count(), 300);
    // The first box starts at x = 1, past the plane at 0.5, so all of them lie wholly in the
    // region.
    const auto gone = DEF::MakeCutAcrossX(*def, 0.5f, 0.0f, 0);
    EXPECT_EQ(gone->BoxCount(), 0);
    EXPECT_EQ(gone->points.Count(), 0);
    // The group counts must fall along with the boxes, as the searches take their runs from them.
    // The root keeps its old size even when nothing is left.
    EXPECT_EQ(gone->groups[0] + gone->groups[1] + gone->groups[2], 0);
    EXPECT_FLOAT_EQ(gone->root.bounds[1], def->root.bounds[1]);
}

TEST(CollisionObject, CutReplacesTheHeldCopyAndTouchUsesIt) {
    HELD target(Definition({Box(1, -1, 1, -1, 1, 0, 1), Box(2, 2, 3, -1, 1, 0, 1)}));
    HELD other(Definition({Box(0, -10, 10, -10, 10, -10, 10)},
                          {POINT{{9, 9, 9}, 10}, POINT{{2.5f, 0, 0.5f}, 11}, POINT{{0, 0, 0.5f}, 12}}));
    COLLISION_QUERY& q = COLLISION_OBJECT::Query();
    // The other object's points are tested in order against the target's boxes. Point 10 lies
    // outside, point 11 is in part 2 and point 12 in part 1.
    ASSERT_EQ(target.TouchedBy(other, nullptr), 1);
    EXPECT_EQ(q.hitPointId, 11);  // the first point in order that touches
    EXPECT_EQ(q.hitPart, 2);
    // The mask speaks of the target's parts. With part 2 lost, point 11 touches nothing and the
    // search goes on to point 12.
    const std::uint8_t alive[] = {1, 1, 0};
    const COLLISION_PART_MASK mask{alive, 3};
    ASSERT_EQ(target.TouchedBy(other, &mask), 1);
    EXPECT_EQ(q.hitPointId, 12);

    target.CutAcrossX(1.5f, -5.0f, 0);  // part 2 breaks off
    EXPECT_TRUE(target.HasCut());
    // The cut lives in a copy of the object's own, so the definition it was loaded with, which
    // others may share, stays whole.
    EXPECT_NE(target.ActiveDef(), target.CollisionDef());
    ASSERT_EQ(target.TouchedBy(other, nullptr), 1);
    EXPECT_EQ(q.hitPointId, 12);
    // Part 1 starts at z = 0 and reaches x = 0 or more, so it lies wholly in the region and goes
    // as well.
    target.CutAcrossZ(0.0f, -5.0f, 0, 0.0f);  // a second cut cuts the cut copy
    EXPECT_EQ(target.ActiveDef()->BoxCount(), 0);
    EXPECT_EQ(target.TouchedBy(other, nullptr), 0);

    // An object without points cannot touch anything, even where the boxes overlap.
    HELD pointless(Definition({Box(0, -10, 10, -10, 10, -10, 10)}));
    EXPECT_EQ(other.TouchedBy(pointless, nullptr), 0);
}

TEST(CollisionObject, SharedDefinitionsLoadTheirFileOnceAndLiveWhileUsed) {
    // Static, because the loader lambda captures nothing and can reach only variables of static
    // storage.
    static const std::string bytes =
        COLLISION_FILE::Write(Box(0, -2, 2, -2, 2, 0, 3), {Box(9, -2, 2, -2, 2, 0, 3)}, {});
    static int loads = 0;
    // The static counter outlives the test, so it is reset in case the test is run again in the
    // same process.
    loads = 0;
    // The previous loader is kept and put back at the end, or later tests would be given the shed
    // for every name.
    const auto saved = COLLISION_OBJECT::SetLoader([](const char*, DEF& def) {
        ++loads;
        def.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    });
    // Compared as a difference, since other definitions may be held already.
    const int before = COLLISION_OBJECT::DefinitionCount();
    DEF* first = COLLISION_OBJECT::AcquireCollisionDef("Shed.fab");
    // Names match without regard to case, so the second request only adds a reference and the
    // loader is not called again.
    DEF* second = COLLISION_OBJECT::AcquireCollisionDef("SHED.FAB");
    EXPECT_EQ(first, second);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(first->BoxCount(), 1);
    EXPECT_FLOAT_EQ(first->maximum[2], 3.0f);
    // Each acquire needs its own release. After the first release one reference is left and the
    // definition can still be found; the second drops it from the table, after which the pointer
    // must not be used.
    COLLISION_OBJECT::ReleaseCollisionDef(second);
    EXPECT_EQ(COLLISION_OBJECT::FindCollisionDef("shed.fab"), first);
    EXPECT_EQ(first->refCount, 1);
    COLLISION_OBJECT::ReleaseCollisionDef(first);
    EXPECT_EQ(COLLISION_OBJECT::FindCollisionDef("shed.fab"), nullptr);
    EXPECT_EQ(COLLISION_OBJECT::DefinitionCount(), before);
    COLLISION_OBJECT::SetLoader(saved);
}

}  // namespace
