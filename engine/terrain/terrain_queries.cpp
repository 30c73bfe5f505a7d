// Ground heights, surface normals and segment hits of the terrain, and the
// models the world places on it.

#include "console/output/console_output.h"
#include "core/maths/fast_math.h"
#include "scene/records/corpus_loader.h"
#include "terrain/grid_cover.h"
#include "terrain/terrain.h"

using TERRAIN_GRID::FloorToInt;
using TERRAIN_GRID::WrapIndex;

namespace {

constexpr float kTolerance = 0.00001f;

// Compares type ids first, so the cast is tried on a matching controller only; null means the
// model cannot be hit.
INTERSECT_CONTROLLER* FindIntersectController(OBJECT& model) {
    const int id = INTERSECT_CONTROLLER::TYPE_REGISTER();
    for (OBJECT_CONTROLLER* controller : model.controllers) {
        if (controller->GetTypeId() == id)
            return dynamic_cast<INTERSECT_CONTROLLER*>(controller);
    }
    return nullptr;
}

float DistanceSquared(const VECTOR3& a, const VECTOR3& b) {
    VECTOR3 d;
    VectorDifference(d, b, a);
    return VectorDot(d, d);
}

}  // namespace

float OTERRAIN::GridSample(int i, int j) const {
    // Beyond the main grid the plane is tiled with the shadow samples: with heightsX 64, column 64
    // reads shadow column 0 and column -1 reads column 63. If the shadow grid does not have the
    // expected size, the main samples are repeated instead.
    if (i >= 0 && i < heightsX && j >= 0 && j < heightsY)
        return heights[i + heightsX * j];
    const int wrapped = WrapIndex(i, heightsX) + heightsX * WrapIndex(j, heightsY);
    return shadowHeights.Count() == heightsX * heightsY ? shadowHeights[wrapped] : heights[wrapped];
}

float OTERRAIN::GetGroundHeight(const VECTOR3& p) const {
    // Keeps the zero sizes of an empty terrain away from the interpolation and the wrapping.
    if (IsEmpty())
        return min.z;
    // Blends the four samples around the point. With a box from x = 0 to 640 and 64 samples, x =
    // 25 gives gx 2.5, halfway between columns 2 and 3. The last column blends towards column 64,
    // so points just inside the far edges already use shadow samples.
    const float gx = (p.x - min.x) * static_cast<float>(heightsX) / (max.x - min.x);
    const float gy = (p.y - min.y) * static_cast<float>(heightsY) / (max.y - min.y);
    // Rounding down, not towards zero, keeps the fractions from going negative left of the box: gx
    // -0.25 gives i = -1 and fx = 0.75.
    const int i = FloorToInt(gx), j = FloorToInt(gy);
    const float fx = gx - static_cast<float>(i), fy = gy - static_cast<float>(j);
    float h00, h10, h01, h11;
    if (i >= 0 && j >= 0 && i + 1 < heightsX && j + 1 < heightsY) {
        // All four samples in the main grid: no wrapping.
        const unsigned char* row = heights.data() + i + heightsX * j;
        h00 = row[0], h10 = row[1], h01 = row[heightsX], h11 = row[heightsX + 1];
    } else {
        h00 = GridSample(i, j), h10 = GridSample(i + 1, j);
        h01 = GridSample(i, j + 1), h11 = GridSample(i + 1, j + 1);
    }
    const float u = h00 + (h10 - h00) * fx;
    const float w = h01 + (h11 - h01) * fx;
    const float v = u + (w - u) * fy;
    // The factor is 1/255, so sample 0 gives min.z and 255 gives max.z; 51 in a box from z = 0 to
    // 100 gives 20.
    return min.z + v * (max.z - min.z) * 0.0039215684f;
}

// Tests only a model that is already built; a square without one counts as a miss. The lastHit
// fields change on a hit alone, so a caller that needs to recognise a miss from them must clear
// them first.
int OTERRAIN::IntersectSquare(V2 cell, const VECTOR3& a, const VECTOR3& b, VECTOR3& point, VECTOR3& normal,
                              CORE::STRING& partName) {
    if (width == 0 || height == 0)
        return 0;
    OBJECT* model = Square(cell).model.get();
    if (model == nullptr)
        return 0;
    INTERSECT_CONTROLLER* controller = FindIntersectController(*model);
    if (controller == nullptr)
        return 0;
    bool found = false;
    controller->IntersectSegment(*model, a, b, point, normal, partName, kTolerance, &found);
    if (!found)
        return 0;
    lastHitModel = model;
    lastHitController = controller;
    // Has to be read right after the test, because the triangle is a static member shared by all
    // controllers.
    lastHitFace = INTERSECT_CONTROLLER::LastHitTriangle;
    return 1;
}

float OTERRAIN::GetGroundHeightNormal(const VECTOR3& p, VECTOR3& n, CORE::STRING& partName) {
    float gx, gy;
    WorldToGrid(p, gx, gy);
    const V2 cell{FloorToInt(gx), FloorToInt(gy)};
    const VECTOR3 bottom{p.x, p.y, min.z - 10.0f};
    VECTOR3 hit;
    // With highestGroundLevel off, the search starts 10 above the point, so that a roof or bridge
    // higher up is not taken for the ground. If that misses, the search from above the box
    // follows.
    if (!GetTerrainVariables().highestGroundLevel &&
        IntersectSquare(cell, {p.x, p.y, p.z + 10.0f}, bottom, hit, n, partName)) {
        VectorNormalizeFast(n);
        return hit.z;
    }
    if (!IntersectSquare(cell, {p.x, p.y, max.z + 10.0f}, bottom, hit, n, partName)) {
        // No mesh was hit, so the height comes from the byte grid, with a straight-up normal
        // whatever the slope.
        n = {0, 0, 1};
        return GetGroundHeight(p);
    }
    if (!GetTerrainVariables().highestGroundLevel) {
        // Down through every surface to the lowest one.
        VECTOR3 lower, lowerNormal;
        // Each try starts 0.01 below the last hit so as not to meet that surface again. With
        // surfaces at 30, 12 and 5 the starts are 29.99, 11.99 and 4.99; the last one misses and 5
        // is the answer.
        for (float start = hit.z - 0.01f; start < hit.z + 10.0f; start = hit.z - 0.01f) {
            const float previous = hit.z;
            if (!IntersectSquare(cell, {p.x, p.y, start}, bottom, lower, lowerNormal, partName))
                break;
            hit = lower;
            n = lowerNormal;
            // Near z = 1000000 floats are 0.0625 apart, so subtracting 0.01 changes nothing and
            // the same surface would be hit for ever.
            if (!(hit.z < previous))
                break;  // no progress at this magnitude
        }
    }
    VectorNormalizeFast(n);
    return hit.z;
}

float OTERRAIN::GetGroundHeightCached(const VECTOR3& p, HEIGHT_CACHE& cache) {
    VECTOR3 normal;
    return GetGroundHeightNormalCached(p, cache, normal);
}

float OTERRAIN::GetGroundHeightNormalCached(const VECTOR3& p, HEIGHT_CACHE& cache, VECTOR3& normal) {
    // The cache holds plain pointers, so it must be cleared before the model or controller it
    // names is deleted.
    if (cache.face != nullptr && cache.model != nullptr && cache.controller != nullptr &&
        cache.controller->data) {
        const MATRIX4& local = cache.model->localMatrix;
        float h;
        // Only the translation is undone, which relies on ground models being neither rotated nor
        // scaled. With the model at (150, 50, 20), the point (160, 45) is tested at (10, -5), and
        // a local height of 3 returns 23. The point's z plays no part: the answer stays on the
        // cached face while the point is over it.
        if (INTERSECT_CONTROLLER::TriangleHeightAt(*cache.face, cache.controller->data->vertices.data(),
                                                   p.x - local.m[3][0], p.y - local.m[3][1], h)) {
            normal = cache.face->normal;
            VectorNormalizeFast(normal);
            return h + local.m[3][2];
        }
    }
    // Cleared so that a height taken from the byte grid leaves the cache empty, and not holding a
    // face from some earlier query.
    lastHitModel = nullptr;
    lastHitController = nullptr;
    lastHitFace = nullptr;
    CORE::STRING name;
    const float result = GetGroundHeightNormal(p, normal, name);
    cache.face = lastHitFace;
    cache.model = lastHitModel;
    cache.controller = lastHitController;
    return result;
}

int OTERRAIN::IntersectSegment(const VECTOR3& a, const VECTOR3& b, VECTOR3& point, VECTOR3& normal,
                               CORE::STRING& partName) {
    // This return and the next leave the output arguments untouched; a search that finds nothing
    // sets them to the origin, an upward normal and an empty name.
    if (std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance &&
        std::fabs(a.z - b.z) < kTolerance)
        return 0;
    if (std::min(a.z, b.z) > max.z)
        return 0;
    int found = 0;
    // Starting from the segment's own squared length lets a hit exactly at b count. Squares are
    // enough for comparing distances and save the root.
    float best = DistanceSquared(a, b) + kTolerance;
    VECTOR3 bestPoint{0, 0, 0}, bestNormal{0, 0, 1};
    CORE::STRING bestName;
    if (width != 0 && height != 0) {
        float x[3], y[3];
        WorldToGrid(a, x[0], y[0]);
        // The cell cover takes a triangle, so the segment is passed as one with two equal corners.
        x[1] = x[0], y[1] = y[0];
        WorldToGrid(b, x[2], y[2]);
        TERRAIN_GRID::CoverTriangle(x, y, [&](int i, int j) {
            VECTOR3 hit, n;
            CORE::STRING name;
            if (!IntersectSquare({i, j}, a, b, hit, n, name))
                return;
            const float d = DistanceSquared(a, hit);
            // Written as a negation so that a NaN distance is rejected too.
            if (!(d <= best))
                return;
            best = d;
            bestPoint = hit;
            bestNormal = n;
            bestName = name;
            found = 1;
        });
    }
    point = bestPoint;
    normal = bestNormal;
    partName = bestName;
    return found;
}

void OTERRAIN::BuildSquaresAround(const VECTOR3& p, float radius) {
    if (IsEmpty())
        return;
    float gx, gy;
    WorldToGrid(p, gx, gy);
    const float sx = (max.x - min.x) / static_cast<float>(width);
    const float sy = (max.y - min.y) / static_cast<float>(height);
    // The smaller side gives the larger cell count, so the radius is covered along both axes. With
    // sides 100 and 50 and a radius of 120 this is 2 + 3 = 5, a block of 11 x 11 cells.
    const int e = TERRAIN_GRID::TruncateToInt(radius / std::min(sx, sy)) + 3;
    for (int k = e; k >= -e; --k) {
        for (int m = e; m >= -e; --m) {
            const V2 cell{TERRAIN_GRID::TruncateToInt(gx + static_cast<float>(m)),
                          TERRAIN_GRID::TruncateToInt(gy + static_cast<float>(k))};
            // For a cell outside the box, Square returns a shadow square, whose mesh names belong
            // to the shadow folder.
            const bool inside = cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height;
            Square(cell).BuildModel(inside ? folder : shadowFolder);
        }
    }
}

OBJECT* OTERRAIN::CreateObjectModel(const CORE::STRING& modelPath, const MATRIX4& matrix) {
    float gx, gy;
    WorldToGrid({matrix.m[3][0], matrix.m[3][1], 0}, gx, gy);
    // Rounding down matters at the low edges: gx -0.4 gives -1 and is refused, where truncation
    // would place the object in column 0.
    const V2 cell{FloorToInt(gx), FloorToInt(gy)};
    if (cell.x < 0 || cell.x >= width || cell.y < 0 || cell.y >= height) {
        CONSOLE::Printf("terrain: %s placed outside the terrain at (%g, %g)\n", modelPath.c_str(),
                        static_cast<double>(matrix.m[3][0]), static_cast<double>(matrix.m[3][1]));
        return nullptr;
    }
    auto record = std::make_unique<TW_OBJECT>();
    record->modelPath = modelPath;
    record->matrix = matrix;
    OBJECT_HOLDER model(
        NewSceneObject(*GetCorpusPrototype(modelPath, OBJECT::RootName(), OBJECT::RootIntentionName())));
    model->AttachControllers();
    model->SetLocalMatrix(matrix);
    // Needs modelPath already set in the record, since the controller is looked up by that path
    // and shared by objects with the same one.
    OBJECT_CONTROLLER* intersect = GetIntersectController(*record, *model);
    record->model = std::move(model);
    OBJECT* built = record->model.get();
    // The square owns the record and its model from here; the returned pointer is borrowed. The
    // model is already built, so allBuilt need not be cleared. With W = 4, cell (1, 2) is index 9.
    squares[cell.x + width * cell.y].objects.PushBack(record.release());
    built->controllers.AddAttached(*intersect, false, *built);
    return built;
}

void OTERRAIN::RemoveObjectModel(OBJECT* model, SCENE* scene) {
    // Takes this frame's nodes out of the scene before the object goes, so none is left referring
    // to it. This happens even for a null model; with a null scene the caller must see to it.
    if (scene != nullptr)
        UndoFrame(*scene);
    if (model == nullptr)
        return;
    float gx, gy;
    WorldToGrid({model->localMatrix.m[3][0], model->localMatrix.m[3][1], 0}, gx, gy);
    // The square is found from the model's present position. If the model has moved to another
    // square since it was placed, the search below finds nothing and returns silently.
    const V2 cell{FloorToInt(gx), FloorToInt(gy)};
    if (cell.x < 0 || cell.x >= width || cell.y < 0 || cell.y >= height) {
        CONSOLE::Printf("terrain: no placed object outside the terrain at (%g, %g)\n",
                        static_cast<double>(model->localMatrix.m[3][0]),
                        static_cast<double>(model->localMatrix.m[3][1]));
        return;
    }
    CORE::LIST<TW_OBJECT*>& objects = squares[cell.x + width * cell.y].objects;
    for (auto* node = objects.First(); node != nullptr; node = node->Next()) {
        if (node->value->model.get() == model) {
            // Returning at once matters: the loop would otherwise step on from a deleted node.
            objects.DeleteNode(node);
            return;
        }
    }
}
