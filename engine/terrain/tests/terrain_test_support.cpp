/*
 * Builds the tests' terrain, meshes, placed models and camera in code. Meshes go into the shared
 * render-object cache under a path, and MakeTerrain sets the folders from which squares later
 * resolve their mesh names, so both must use the same folder string. FreshFolder keeps those paths
 * apart between tests, since the cache is shared.
 */
#include "terrain_test_support.h"

#include "scene/records/record_factory.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/triangle_mesh_builder.h"

namespace TERRAIN_TEST {

std::string FreshFolder() {
    static int counter = 0;
    return "!MEM\\terrain_test" + std::to_string(++counter) + "\\";
}

void PutFlatMesh(const std::string& path, const std::vector<FLAT>& flats, int twoSided) {
    std::vector<VECTOR3> corners;
    for (const FLAT& f : flats) {
        const VECTOR3 a{f.x - f.half, f.y - f.half, f.z}, b{f.x + f.half, f.y - f.half, f.z};
        const VECTOR3 c{f.x + f.half, f.y + f.half, f.z}, d{f.x - f.half, f.y + f.half, f.z};
        // Seen from above, a, b, c, d run counter-clockwise, so both triangles are wound
        // clockwise; swapping two corners would turn the front down. A flat {0, 0, 50, 10} gives
        // six corners at z = 10, with x and y at -50 or 50.
        corners.insert(corners.end(), {a, c, b, a, d, c});  // front faces up
    }
    PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().Insert(path.c_str(),
                                                       SCENE_TESTING::MakeTriangleMesh(corners, {twoSided}));
}

std::string PutDummyModel(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    SCENE_TESTING::OBJECT_FILE(path).Dummy("box").Corpus(11, SCENE_TESTING::Node("box"));
    return path;
}

std::unique_ptr<OTERRAIN> MakeTerrain(int w, int h, float side, int hx, int hy, const std::string& folder) {
    auto terrain = std::make_unique<OTERRAIN>();
    terrain->width = w;
    terrain->height = h;
    terrain->min = {0, 0, 0};
    // A height of 255 makes one step of a sample byte equal one unit of height.
    terrain->max = {static_cast<float>(w) * side, static_cast<float>(h) * side, 255.0f};
    terrain->heightsX = hx;
    terrain->heightsY = hy;
    terrain->heights.Resize(hx * hy);
    terrain->shadowHeights.Resize(hx * hy);
    for (auto* samples : {&terrain->heights, &terrain->shadowHeights})
        for (unsigned char& sample : *samples) sample = 0;
    for (auto* squares : {&terrain->squares, &terrain->shadowSquares}) {
        squares->Resize(w * h);
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                // Squares are stored row by row along x. With side 100, square (1, 0) has index 1
                // and its centre at (150, 50).
                MATRIX4& m = (*squares)[i + w * j].matrix;
                m.m[3][0] = (static_cast<float>(i) + 0.5f) * side;
                m.m[3][1] = (static_cast<float>(j) + 0.5f) * side;
            }
        }
    }
    terrain->folder = folder.c_str();
    terrain->shadowFolder = (folder + "shadow\\").c_str();
    return terrain;
}

MATRIX4 CameraMatrix(const VECTOR3& position, const VECTOR3& view) {
    // World z is nearly parallel to a steep view and their cross product would shrink towards
    // zero, so y takes over. The view must have unit length for this test and for the matrix rows.
    VECTOR3 up = std::fabs(view.z) > 0.99f ? VECTOR3{0, 1, 0} : VECTOR3{0, 0, 1};
    VECTOR3 right;
    VectorCross(right, up, view);
    VectorNormalizeTo(right, right);
    // The first up was only a guide; this one is perpendicular to both view and right. For view
    // (1, 0, 0), right is (0, 1, 0) and up is (0, 0, 1).
    VectorCross(up, view, right);
    MATRIX4 m = MATRIX4::Identity;
    const VECTOR3 rows[4] = {right, up, view, position};
    for (int r = 0; r < 4; ++r) {
        m.m[r][0] = rows[r].x;
        m.m[r][1] = rows[r].y;
        m.m[r][2] = rows[r].z;
    }
    return m;
}

GCPTR<CAM_PARAMS_PROJECTED> CameraParameters(float nearDistance, float farDistance) {
    GCPTR<CAM_PARAMS_PROJECTED> parameters(new CAM_PARAMS_PROJECTED);
    parameters->ownSettings = 1;
    parameters->nearDistance = nearDistance;
    parameters->farDistance = farDistance;
    return parameters;
}

}  // namespace TERRAIN_TEST
