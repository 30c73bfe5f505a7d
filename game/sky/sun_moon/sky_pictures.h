#pragma once

// What the sky's pictures share: a model loaded from its object file into a
// scene of its own among the scene's camera-dependent objects, the model's
// mesh found by name, its materials turned into unlit alpha-blended ones
// tinted by their pass's factor, the turn that points a picture's z axis
// along a direction, and the area two discs have in common.

#include <cstdint>
#include <functional>

#include "core/maths/matrix.h"
#include "scene/view/scene.h"

class OBJECT;
class RMESH;

namespace RENDER {
class PASS;
class SHADER_UNIVERSAL;
}  // namespace RENDER

namespace SKY {

// The key the sky's controllers hide their models with.
extern const char kSkyHideKey;

// A scene holding one model of an object file (the model null when the file
// does not load: the scene then draws nothing).
class SKY_MODEL_SCENE : public SCENE {
public:
    explicit SKY_MODEL_SCENE(const char* modelFile);
    ~SKY_MODEL_SCENE();
    SKY_MODEL_SCENE(const SKY_MODEL_SCENE&) = delete;
    SKY_MODEL_SCENE& operator=(const SKY_MODEL_SCENE&) = delete;

    OBJECT* Model() const { return model_; }

private:
    OBJECT* model_ = nullptr;
    OBJECT_LIST::NODE* node_ = nullptr;
};

// The first object of the subtree whose render object is a mesh of that
// name, or null.
OBJECT* FindSkyMesh(OBJECT& model, const char* name);
RMESH* MeshOf(OBJECT* object);

// How a sky picture's texture meets its pass's factor.
enum class SKY_TINT {
    Texture,       // the texture's colour and alpha alone (the factor is kept but unused)
    TintedColour,  // the colour times the factor, the texture's alpha
};

// Every group of the mesh whose shader is a standard one, last to first,
// gets a universal shader of the current renderer built from it, unlit and
// drawn from both sides, meeting the depth buffer as asked; adjust sets up
// its passes (false: the group keeps its shader). The groups go into a
// container of the mesh's own (its copies share theirs). Answers how many
// were turned.
int MakeUnlitMaterials(RMESH& mesh, bool ignoreDepth,
                       const std::function<bool(RENDER::SHADER_UNIVERSAL&)>& adjust);
// Every group of the mesh, last to first, gets an unlit universal material
// from its standard one: one pass of one stage, alpha-blended (source alpha,
// its inverse), no depth test or write, the pass factor given. Groups whose
// shader is not a standard one keep it. Answers how many were turned.
int MakeSkyPictureMaterials(RMESH& mesh, std::uint32_t factor, SKY_TINT tint);
// The first group's picture becomes the colour picture with the alpha one
// (a picture that does not load leaves the one there; logged).
void SetSkyPicture(RMESH& mesh, const char* colour, const char* alpha);
// The first pass of the mesh's first group when its shader is universal.
RENDER::PASS* FirstSkyPass(RMESH& mesh);
// Tells the first group's shader its passes changed.
void SkyPassesChanged(RMESH& mesh);

// The turn carrying the z axis onto the unit direction m: identity from
// m.z >= threshold, a half turn from m.z <= -threshold; clamped: every unit
// vector on the way is clamped to -1..1.
MATRIX4 PointingRotation(VECTOR3 m, float threshold, bool clamped);
// The rotation about z by the angle (radians), row-vector convention.
MATRIX4 RotationAboutZ(float angle);
// a x b (row vectors: a applies first).
MATRIX4 Product(const MATRIX4& a, const MATRIX4& b);
// The scale of a picture b degrees wide pushed 1000 along z, then the
// camera's position: S x turn x T.
MATRIX4 SkyPicturePlacement(double widthDegrees, const MATRIX4& turn, const MATRIX4& camera);

// The area common to two discs of radii a and b whose centres are d apart.
double DiscOverlapArea(double a, double b, double d);

}  // namespace SKY
