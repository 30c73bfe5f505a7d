#pragma once

// Drawing models in code for the data tool: shapes of eight corners (boxes,
// wedges, tapers), parts with their node ids and hinges, and their writing
// as mesh entries and a corpus tree through the scene's object-file writer.
// Plain colours: a STANDARD11 material without maps, two-sided.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/maths/vector.h"
#include "scene/meshes/mesh_record_writer.h"
#include "scene/records/object_file_writer.h"

namespace VEXDATA {

// Eight corners, corner i at the x, y and z side of bits 0, 1 and 2: a box
// or a box with faces drawn in (a wedge, a taper, a pyramid).
using SHAPE = std::array<VECTOR3, 8>;

SHAPE Box(VECTOR3 lo, VECTOR3 hi);
// The box with its front (y high) and back (y low) faces drawn in towards
// the centre line in x and z by the scales.
SHAPE Taper(VECTOR3 lo, VECTOR3 hi, float front, float back);
// The box with its top face between y0 and y1, narrowed in x by the scale.
SHAPE Wedge(VECTOR3 lo, VECTOR3 hi, float y0, float y1, float xScale);
// The shape seen in a mirror at x = 0 (corners swapped so that the faces
// keep turning outwards).
SHAPE Mirror(const SHAPE& shape);
// A round dial face lying across y (from y0 to y1) about (x, z): one wedge a
// segment, from the hub's radius out to the rim's.
std::vector<SHAPE> RoundFace(float x, float z, float rim, float hub, float y0, float y1, int segments);

struct COLOR {
    unsigned char r, g, b;
    unsigned char opacity = 255;
    // A shiny surface: its material's reflection map (map 9) names this
    // picture, one the model loads anyway, and the game puts its shared
    // reflection picture in its place.
    const char* reflection = nullptr;
};

// A smooth surface: points shared by its triangles (counter-clockwise seen
// from outside) and a normal for each triangle's corner, so that an edge
// drawn sharp (a cap's rim) keeps its faces' normals.
struct SKIN {
    std::vector<VECTOR3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<std::array<VECTOR3, 3>> normals;
};

// The closed surface through rings of equal point counts, in order: the
// sides between neighbouring rings shaded smooth, the first and the last
// ring closed by flat fans about their centres; faces turned outwards.
SKIN Sweep(const std::vector<std::vector<VECTOR3>>& rings);
// The skins' points and triangles as one skin.
SKIN Joined(const std::vector<SKIN>& skins);
// The skin seen in a mirror at x = 0.
SKIN Mirror(const SKIN& skin);

// A station of a lofted body along y: its centre (x, z) and half-width and
// half-height; squareness 2 makes an ellipse, more a rounded box.
struct STATION {
    float y, x, z, halfWidth, halfHeight;
    float squareness = 2.0f;
};
// The body lofted through the stations (y falling or rising), each section
// a ring of the segments' points.
SKIN Loft(const std::vector<STATION>& stations, int segments);
// The same body lofted along the axis (0 x, 1 y, 2 z): a station's y is the
// place on that axis, its x and z the centre's other two coordinates in
// axis order (x, y, z without the axis).
SKIN LoftAlong(int axis, const std::vector<STATION>& stations, int segments);

// A wing-like panel from root to tip (a wing, a tailplane half, a fin, a
// propeller blade): at each end the leading edge, the chord running back
// along back, and the airfoil's thickness (a fraction of the chord) laid
// along up; the section a symmetrical airfoil of points a side.
struct PANEL {
    VECTOR3 rootLeading, tipLeading;
    float rootChord, tipChord;
    float thickness = 0.12f;
    VECTOR3 up{0, 0, 1};
    VECTOR3 back{0, -1, 0};
};
SKIN Panel(const PANEL& panel, int points = 8);

// A type's paint: a picture of the tool's own (its name under the program's
// folder) laid over the model from two sides, its left half the view from
// above (x across, y down the rows, nose at the top) and its right half
// the view from the left side (z across, y down the same rows). Faces
// turned up or down take the view from above, the others the side's.
struct PAINT {
    std::string picture;
    VECTOR3 min, max;  // the model's box the picture covers
};
// Where the point lies in the picture (u, v from 0 to 1) for a face of the
// normal.
std::array<float, 2> PaintAt(const PAINT& paint, const VECTOR3& point, const VECTOR3& normal);

// One node of a model: its mesh entry, node id (-1: none), origin (the
// hinge of a moving part) and shapes, both in model axes; its skins drawn
// smooth in the colour, or, with an under-side colour of full opacity, the
// faces turned down painted in that one; with a paint, the faces not
// turned down show its picture instead of the colour.
struct PART {
    std::string name;
    int id = -1;
    VECTOR3 origin{0, 0, 0};
    std::vector<SHAPE> shapes;
    COLOR color{255, 255, 255};
    std::vector<PART> children;
    std::vector<SKIN> skins{};
    COLOR under{0, 0, 0, 0};
    const PAINT* paint = nullptr;
};

// One mesh group of the triangles over the points (indices, front faces
// counter-clockwise): the hit geometry shares the points; the drawn
// triangles carry their faces' normals.
SCENE_WRITER::MESH_GROUP Surface(std::vector<VECTOR3> points,
                                 std::vector<std::array<std::uint32_t, 3>> triangles, const COLOR& color);
// One mesh group of the shapes moved by -origin: the hit geometry shares
// each shape's corners; the drawn triangles carry their faces' normals.
SCENE_WRITER::MESH_GROUP Group(const std::vector<SHAPE>& shapes, const VECTOR3& origin, const COLOR& color);
// The mesh groups of the skins moved by -origin: one of the colour, and with
// an under-side colour of full opacity one more of the faces turned down.
std::vector<SCENE_WRITER::MESH_GROUP> SkinGroups(const std::vector<SKIN>& skins, const VECTOR3& origin,
                                                 const COLOR& color, const COLOR& under,
                                                 const PAINT* paint = nullptr);
// One mesh group of the triangles with their faces' normals showing the
// picture (a name under the program's folder or the archive), each corner
// at its place in it (u, v from 0 to 1, repeating beyond).
SCENE_WRITER::MESH_GROUP MappedSurface(std::vector<VECTOR3> points,
                                       std::vector<std::array<std::uint32_t, 3>> triangles,
                                       const std::string& picture,
                                       const std::vector<std::array<float, 2>>& places);
// A second picture over a mapped surface on its own coordinates (a place
// for each point, repeating beyond 0 to 1), multiplied into the first
// (twice its colour): the filter-colour map of the material.
struct DETAIL_LAYER {
    std::string picture;
    std::vector<std::array<float, 2>> places;
};
// MappedSurface with the detail layer over its picture.
SCENE_WRITER::MESH_GROUP DetailedSurface(std::vector<VECTOR3> points,
                                         std::vector<std::array<std::uint32_t, 3>> triangles,
                                         const std::string& picture,
                                         const std::vector<std::array<float, 2>>& places,
                                         const DETAIL_LAYER& detail);
// The sea over the triangles: a mapped surface whose material names the deep
// water's picture on stage 1 and the fine ripples' list on stage 7, which
// the renderer reads as its water material while water is on (else the
// list is a plain second picture over the deep water).
SCENE_WRITER::MESH_GROUP SeaSurface(std::vector<VECTOR3> points,
                                    std::vector<std::array<std::uint32_t, 3>> triangles,
                                    const std::string& deepWater, const std::string& fineRipples,
                                    const std::vector<std::array<float, 2>>& places);
// A picture's pixels (0xAARRGGBB, rows top down) as a BMP file.
std::string PictureFile(int width, int height, std::vector<std::uint32_t> pixels);
// An RMESH12 record of the groups with its bounds.
SCENE_WRITER::MESH_RECORD Mesh(std::vector<SCENE_WRITER::MESH_GROUP> groups);
// Writes the part's mesh entry and those of its children into the file;
// the node placed at its origin relative to the parent's.
SCENE_WRITER::CORPUS_NODE WritePart(SCENE_WRITER::OBJECT_FILE& file, const PART& part,
                                    const VECTOR3& parentOrigin);
// Writes the part as a whole model, the folder `name` under `folder` (a
// folder an earlier run left is removed first), its root "Scene Root".
// extra adds entries to the file and nodes under the root beside the part.
using EXTRA_NODES =
    std::function<void(SCENE_WRITER::OBJECT_FILE& file, std::vector<SCENE_WRITER::CORPUS_NODE>& nodes)>;
void WriteModel(const std::string& folder, const std::string& name, const PART& part,
                const EXTRA_NODES& extra = {});

// A key of a part's keyed motion: its time (seconds), its offset from the
// part's rest place, its turn (a quaternion x, y, z, w) and its scale.
struct PART_KEY {
    float time;
    VECTOR3 offset;
    std::array<float, 4> rotation;
    VECTOR3 scale;
};
// The keyed motions of a model's parts, by part name.
using PART_MOTIONS = std::map<std::string, std::vector<PART_KEY>>;
// A turn by the angle (radians) about the axis (0 x, 1 y, 2 z) as a quaternion.
std::array<float, 4> Turn(int axis, float angle);
// WritePart, and for each part named in motions an object-animation entry
// ("<name>Motion") with the intention entry that puts it on the part.
SCENE_WRITER::CORPUS_NODE WriteMovingPart(SCENE_WRITER::OBJECT_FILE& file, const PART& part,
                                          const VECTOR3& parentOrigin, const PART_MOTIONS& motions,
                                          std::vector<SCENE_WRITER::INTENTION_ENTRY>& intentions);

}  // namespace VEXDATA
