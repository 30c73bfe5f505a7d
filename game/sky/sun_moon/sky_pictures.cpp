/*
 * Shared groundwork for the models of the sky: loading them, turning their materials into unlit
 * ones, exchanging pictures and computing where a picture stands. A mesh must first go through
 * MakeUnlitMaterials or MakeSkyPictureMaterials, because FirstSkyPass and SetSkyPicture work only
 * on the universal shader these install. Whoever edits a pass directly then calls
 * SkyPassesChanged. For placement, PointingRotation supplies the turn and SkyPicturePlacement
 * combines it with size, distance and camera. Matrices act on row vectors, so the left factor of a
 * product applies first.
 */
#include "sky/sun_moon/sky_pictures.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/base/debug_log.h"
#include "render/device/render_interface.h"
#include "render/shaders/render_pass.h"
#include "render/shaders/standard_material.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "sky/sky_drawing.h"

namespace SKY {

// The controllers pass its address, not its value, to SetHiddenBy as their common key.
const char kSkyHideKey = 0;

namespace {

constexpr float kPictureShortest = 0.00001f;
constexpr double kPicturePi = 3.14159265358979323846;
constexpr int kPictureAlwaysPasses = 8;
constexpr int kSourceAlpha = 5, kInverseSourceAlpha = 6;
constexpr int kSelectFirst = 1, kModulate = 2, kTextureArgument = 0, kFactorArgument = 1;

VECTOR3 PictureClamped(VECTOR3 v) {
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f), std::clamp(v.z, -1.0f, 1.0f)};
}

// Normalised unless shorter than 0.00001, then clamped when asked.
VECTOR3 PictureUnit(VECTOR3 v, bool clamped) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length < kPictureShortest))
        v = {v.x / length, v.y / length, v.z / length};
    return clamped ? PictureClamped(v) : v;
}

VECTOR3 PictureCross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float PictureReplacement(float c) {
    return std::fabs(c) > 0.01f ? c / std::fabs(c) : 1.0f;
}

}  // namespace

// A model that fails to load is logged and leaves model_ null, so the scene exists but is empty;
// derived scenes test Model() before adding controllers.
SKY_MODEL_SCENE::SKY_MODEL_SCENE(const char* modelFile) {
    try {
        model_ = LoadCorpus(modelFile, OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Sky model %s not loaded: %s\n", modelFile, error.what());
        model_ = nullptr;
    }
    if (model_ != nullptr)
        node_ = AddCamDepended(model_);
}

// The node was made for the model, so it is removed before the model is deleted.
SKY_MODEL_SCENE::~SKY_MODEL_SCENE() {
    if (node_ != nullptr)
        RemoveCamDependedNode(node_);
    if (model_ != nullptr)
        DeleteSceneObject(model_);
}

// Returns only an object that carries a mesh, which is why callers dereference MeshOf of the
// result without a test.
OBJECT* FindSkyMesh(OBJECT& model, const char* name) {
    OBJECT::OBJECTS found;
    model.CollectRenderObjects(name, found);
    for (OBJECT* object : found)
        if (MeshOf(object) != nullptr)
            return object;
    return nullptr;
}

RMESH* MeshOf(OBJECT* object) {
    return object != nullptr ? dynamic_cast<RMESH*>(object->robject) : nullptr;
}

// Replaces the standard shader of each group by an unlit universal one and answers how many were
// replaced. Groups with another kind of shader, those for which no shader could be made and those
// that adjust refuses keep what they had.
int MakeUnlitMaterials(RMESH& mesh, bool ignoreDepth,
                       const std::function<bool(RENDER::SHADER_UNIVERSAL&)>& adjust) {
    if (!mesh.groups)
        return 0;
    // The copies of the mesh share its groups: the new ones go into a
    // container of this mesh's own.
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container = new RMESH::MATERIAL_GEOMS_CONTAINER;
    container->groups = mesh.groups->groups;
    int turned = 0;
    for (int i = container->groups.Count() - 1; i >= 0; --i) {
        RMESH::MATERIAL_GEOM& group = container->groups[i];
        const auto* standard = dynamic_cast<const RENDER::SHADER_STANDARD*>(group.shader.Get());
        if (standard == nullptr)
            continue;
        GCPTR<RENDER::SHADER> shader;
        RENDER::SHADER_UNIVERSAL* universal =
            MakeUnlitShader(shader, ignoreDepth ? SKY_DEPTH::Ignored : SKY_DEPTH::Kept);
        if (universal == nullptr)
            continue;
        // The standard material is copied first, so that the options set below override it.
        universal->SetFromStandard(*standard);
        RENDER::SHADER_OPTIONS& options = universal->options;
        options.cull = 0, options.lighting = 0;
        if (ignoreDepth)
            options.depthWrite = 0, options.depthCompare = kPictureAlwaysPasses;
        else
            options.depthWrite = 1;
        universal->OnOptionsChanged(universal->options, 0);
        if (!adjust(*universal))
            continue;
        group.shader = shader;
        ++turned;
    }
    mesh.SetGroups(container.Get());
    return turned;
}

int MakeSkyPictureMaterials(RMESH& mesh, std::uint32_t factor, SKY_TINT tint) {
    // Unlit, drawn from both sides, behind everything of the world.
    return MakeUnlitMaterials(mesh, true, [factor, tint](RENDER::SHADER_UNIVERSAL& universal) {
        if (universal.passes.Count() > 0 && universal.passes[0]) {
            RENDER::PASS& pass = *universal.passes[0];
            pass.sourceBlend = kSourceAlpha;
            pass.destinationBlend = kInverseSourceAlpha;
            pass.textureFactor = factor;
            if (pass.stages.Count() > 0) {
                RENDER::PASS::STAGE& stage = pass.stages[0];
                // Alpha comes from the picture alone; only the colour may be multiplied by the
                // factor.
                stage.alphaOperation = kSelectFirst;
                stage.alphaArgument1 = kTextureArgument;
                stage.colorArgument1 = kTextureArgument;
                if (tint == SKY_TINT::TintedColour) {
                    stage.colorOperation = kModulate;
                    stage.colorArgument2 = kFactorArgument;
                } else {
                    stage.colorOperation = kSelectFirst;
                }
                // Comes last because it overrides the operations chosen above, whatever the tint.
                if (stage.texture == nullptr) {
                    // Without a picture the factor's colour stands alone.
                    stage.colorOperation = stage.alphaOperation = kSelectFirst;
                    stage.colorArgument1 = stage.alphaArgument1 = kFactorArgument;
                }
            }
            universal.OnPassesChanged(universal.passes, 0);
        }
        return true;
    });
}

void SetSkyPicture(RMESH& mesh, const char* colour, const char* alpha) {
    RENDER::PASS* pass = FirstSkyPass(mesh);
    if (pass == nullptr || pass->stages.Count() == 0)
        return;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = colour;
    desc.alphaName = alpha;
    desc.alphaScaling = 1;
    try {
        // The new picture is created before the old one is deleted: when Create throws, the stage
        // keeps its old picture.
        TEXTURE_ANIMATION* picture = TEXTURE_ANIMATION::Create(desc);
        delete pass->stages[0].texture;
        pass->stages[0].texture = picture;
        SkyPassesChanged(mesh);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Sky picture %s: %s\n", desc.GetKey().c_str(), error.what());
    }
}

// Looks only at the first pass of the first group, and answers null when there is no group, no
// universal shader or no pass. The pointer is borrowed; the shader keeps the pass.
RENDER::PASS* FirstSkyPass(RMESH& mesh) {
    if (!mesh.groups || mesh.groups->groups.Count() == 0)
        return nullptr;
    auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh.groups->groups[0].shader.Get());
    if (universal == nullptr || universal->passes.Count() == 0)
        return nullptr;
    return universal->passes[0].Get();
}

void SkyPassesChanged(RMESH& mesh) {
    if (!mesh.groups || mesh.groups->groups.Count() == 0)
        return;
    if (auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh.groups->groups[0].shader.Get()))
        universal->OnPassesChanged(universal->passes, 0);
}

// Answers the rotation that carries the z axis onto the unit vector m. Near straight up the axis
// would vanish, so the result is the identity there.
MATRIX4 PointingRotation(VECTOR3 m, float threshold, bool clamped) {
    MATRIX4 p = MATRIX4::Identity;
    if (m.z >= threshold)
        return p;
    // Near straight down the usual axis vanishes too, but a half turn about any axis square to m
    // will do. One component is changed to get a vector t not parallel to m: for m = (0, 0, -1), t
    // is (1, 0, -1) before normalising and the axis comes out as y.
    if (m.z <= -threshold) {
        VECTOR3 t = m;
        if (std::fabs(m.x) < 0.7f)
            t.x = PictureReplacement(m.x);
        else if (std::fabs(m.y) < 0.7f)
            t.y = PictureReplacement(m.y);
        else
            t.z = PictureReplacement(m.z);
        t = PictureUnit(t, clamped);
        const VECTOR3 axis = PictureUnit(PictureCross(t, m), clamped);
        p.SetRotation(axis, 3.1415927f);
        return p;
    }
    // This is the cross product of the z axis and m, so the turn takes the shortest way.
    const VECTOR3 axis = PictureUnit({-m.y, m.x, 0.0f}, clamped);
    p.SetRotation(axis, std::acos(std::clamp(m.z, -1.0f, 1.0f)));
    return p;
}

// A positive angle turns x towards y: 90 degrees carries (1, 0, 0) to (0, 1, 0).
MATRIX4 RotationAboutZ(float angle) {
    MATRIX4 r = MATRIX4::Identity;
    const float c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c, r.m[0][1] = s;
    r.m[1][0] = -s, r.m[1][1] = c;
    return r;
}

MATRIX4 Product(const MATRIX4& a, const MATRIX4& b) {
    MATRIX4 out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

// Scales the picture in its own plane, pushes it 1000 along z, turns it to its place and then
// moves it to the camera. Only the camera's position is taken; its rotation is left out so that
// the picture keeps its place in the sky when the view turns.
MATRIX4 SkyPicturePlacement(double widthDegrees, const MATRIX4& turn, const MATRIX4& camera) {
    MATRIX4 s = MATRIX4::Identity;
    s.m[0][0] = s.m[1][1] = static_cast<float>(widthDegrees);
    s.m[3][2] = 1000.0f;
    MATRIX4 t = MATRIX4::Identity;
    t.m[3][0] = camera.m[3][0], t.m[3][1] = camera.m[3][1], t.m[3][2] = camera.m[3][2];
    return Product(Product(s, turn), t);
}

// Area shared by two discs of radii a and b whose centres are d apart: zero when they are
// separate, the smaller disc when one holds the other, else two circular segments. For a = b = d =
// 1 both half-angles are 1.0472 and each segment is 0.6142, together 1.2284.
double DiscOverlapArea(double a, double b, double d) {
    if (a + b <= d)
        return 0.0;
    // The two containment tests also catch d = 0 and a zero radius, so the divisions below never
    // meet a zero.
    if (b >= a + d)
        return kPicturePi * a * a;
    if (a >= b + d)
        return kPicturePi * b * b;
    const double alpha = std::acos(std::clamp((d * d + a * a - b * b) / (2.0 * a * d), -1.0, 1.0));
    const double beta = std::acos(std::clamp((d * d + b * b - a * a) / (2.0 * b * d), -1.0, 1.0));
    return b * b * (beta - std::sin(beta) * std::cos(beta)) +
           a * a * (alpha - std::sin(alpha) * std::cos(alpha));
}

}  // namespace SKY
