#pragma once

// Cutting the meshes of an object tree by a plane (parts that break off).
// CloneObjectPart keeps the part of every mesh on the non-negative side of
// the plane in the source meshes and answers a new object tree holding the
// cut-off parts (meshes named "Offcut of '<name>'"). Both sides get the cut
// closed by caps: flat fans drawn with a standard shader of the cap colour.
// Region planes limit the cut (a triangle with a vertex on the negative side
// of any region plane stays whole on the kept side); cap planes divide the
// outline into separately closed caps, one per combination of the sides of
// the cap planes. Planes are given in the root's space: a x + b y + c z + d.
//
// Scratch arrays are program-wide and reused (game thread only).

#include "core/containers/array.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace MESH_CUT {

struct PLANE {
    float a = 0, b = 0, c = 0, d = 0;
    float Value(const VECTOR3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};
using PLANES = CORE::ARRAY<PLANE>;

// One cap polygon, laid out like a material group; its vertices are a
// position and a normal (24 bytes).
struct CAP {
    GCPTR<RMESH::GEOMDATA> geometry;
    GCPTR<RENDER::SHADER> shader;
    GCPTR<RENDER::GEOMETRIC> geometric;
};

// The 24-byte cap vertex layout.
RENDER::VERTEX_FORMAT CapFormat();

}  // namespace MESH_CUT

// Cuts every mesh of the tree; answers the tree of cut-off parts or null
// when nothing was cut off. A root with a level-of-detail controller gets a
// new root with a copy of its level table, one cut child per level child.
OBJECT* CloneObjectPart(OBJECT& source, const MESH_CUT::PLANE& cuttingPlane,
                        const MESH_CUT::PLANES& regionPlanes, const MESH_CUT::PLANES& capPlanes,
                        const float capColour[4]);

// A "STANDARD" shader of the colour (one-sided, opaque); null without a
// renderer.
RENDER::SHADER* MakeCapShader(const float colour[4]);
