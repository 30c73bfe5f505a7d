/*
 * Turns an object's outline, seen along the sun's direction, into a small texture and drapes it
 * over the ground as a child mesh. Process drives the work: it builds a missing grid, drops an
 * outdated one together with its cached picture, or just refreshes the distance state. The picture
 * and the grid both take their matrices from MakeLightCamera, which is what makes the texture
 * coordinates meet the silhouette. Build records the sun and settings it used, and IsCurrent
 * compares them with the present ones. Copies of a controller share one reference-counted picture
 * cache, while the settings are a single global set registered for as long as instances live.
 */
#include "worldfx/static_shadow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/maths/fast_math.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "render/textures/texture_animation.h"
#include "scene/controllers/farsh_factory.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_maths.h"
#include "scene/view/world.h"

namespace {

// Raised by both constructors and lowered by the destructor; the steps from 0 to 1 and from 1 to 0
// register and unregister the console variables.
int g_liveStaticShadows = 0;

// The wrappers keep pointers into the settings object, which works because
// GetStaticShadowVariables returns a function-local static that stays at one address.
void RegisterStaticShadowVariables() {
    STATIC_SHADOW_VARIABLES& v = GetStaticShadowVariables();
    auto real = [](const char* name, float* value) {
        CONSOLE::RegisterVariable(name, "", CONSOLE::FP_NUMERIC_WRAPPER<float>(value), 1, 0);
    };
    real("sshadow_weight", &v.weight);
    real("sshadow_rscale", &v.rscale);
    real("sshadow_hidedist", &v.hideDist);
    real("sshadow_zalwaysdist", &v.zAlwaysDist);
    real("sshadow_len", &v.len);
    real("sshadow_zdelta", &v.zdelta);
    CONSOLE::RegisterVariable("sshadow_showpic", "", CONSOLE::BOOL_WRAPPER(&v.showPic), 1, 0);
}

// Absolute tolerance, meant for values read back after being stored, so float noise does not
// trigger a rebuild.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 0.00001f;
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

VECTOR3 Normalised(VECTOR3 v) {
    VectorNormalizeFast(v);
    return v;
}

// The camera looking from the sun at the owner's bounding sphere.
struct LIGHT_CAMERA {
    MATRIX4 view = MATRIX4::Identity;
    MATRIX4 projection = MATRIX4::Identity;
};

// Orthographic camera with row vectors: rows 0 to 2 of the camera matrix are its axes, row 3 its
// position. It sits f in front of the bounding sphere's centre, so view depth 0 to 2f maps to 0 to
// 1 and the centre lands at 0.5. With radius 3 and rscale 1.666, f is about 5 and the picture
// spans about 10 units.
LIGHT_CAMERA MakeLightCamera(const OBJECT& owner, const VECTOR3& sun) {
    VECTOR3 centre{0, 0, 0};
    float radius = 0.0f;
    if (!owner.GetWorldBoundingSphere(centre, radius))
        radius = 0.0f;
    // A shadow of no size still gets finite matrices.
    const float f = std::max(radius * GetStaticShadowVariables().rscale, 0.0001f);
    const VECTOR3 z = Normalised(sun);
    // With the sun straight up or down, the cross product with the usual helper (0, 0, -1) would
    // be zero and give no x axis, so a tilted helper replaces it.
    const bool vertical = std::fabs(sun.x) < 0.00001f && std::fabs(sun.y) < 0.00001f;
    const VECTOR3 helper = vertical ? VECTOR3{1, 0, -1} : VECTOR3{0, 0, -1};
    const VECTOR3 x = Normalised(Cross(helper, z));
    // For a sun along (1, 0, 0), x is (0, -1, 0) and y is (0, 0, -1): the y axis points down, and
    // the negative y scale in the projection turns the picture upright again.
    const VECTOR3 y = Cross(z, x);
    MATRIX4 camera = MATRIX4::Identity;
    const VECTOR3 rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r)
        camera.m[r][0] = rows[r].x, camera.m[r][1] = rows[r].y, camera.m[r][2] = rows[r].z;
    camera.m[3][0] = centre.x - z.x * f;
    camera.m[3][1] = centre.y - z.y * f;
    camera.m[3][2] = centre.z - z.z * f;
    LIGHT_CAMERA light;
    MatrixInverse(light.view, camera);
    light.projection = MATRIX4::Zero;
    light.projection.m[0][0] = 1.0f / f;
    light.projection.m[1][1] = -1.0f / f;
    light.projection.m[2][2] = 0.5f / f;
    light.projection.m[3][3] = 1.0f;
    return light;
}

// Returns an empty pointer without a renderer or when the created shader is of another type, so
// callers test the result before using it.
GCPTR<RENDER::SHADER_UNIVERSAL> MakeUniversal() {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return GCPTR<RENDER::SHADER_UNIVERSAL>();
    GCPTR<RENDER::SHADER> made(renderer->CreateShader("UNIVERSAL", nullptr));
    auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(made.Get());
    if (universal == nullptr)
        return GCPTR<RENDER::SHADER_UNIVERSAL>();
    universal->colorBlock = RENDER::UNIVERSAL_COLOR_BLOCK();
    universal->OnColorBlockChanged(universal->colorBlock, 1);
    return GCPTR<RENDER::SHADER_UNIVERSAL>(universal);
}

// Starts from default options, so nothing set for an earlier group survives when the same shader
// is reused. The shader is notified after the last field is written.
void SetOptions(RENDER::SHADER_UNIVERSAL& shader, int depthCompare, int cull) {
    shader.options = RENDER::SHADER_OPTIONS();
    shader.options.depthWrite = 0;
    shader.options.depthCompare = depthCompare;
    shader.options.stencilEnable = 0;
    shader.options.cull = cull;
    shader.options.lighting = 0;
    shader.OnOptionsChanged(shader.options, 1);
}

// Replaces the whole pass list rather than adding to it; DrawSilhouette calls this once per group
// on one shader, and passes would otherwise pile up.
void SetSinglePass(RENDER::SHADER_UNIVERSAL& shader, const GCPTR<RENDER::PASS>& pass) {
    shader.passes.Clear();
    shader.passes.Add(pass);
    shader.OnPassesChanged(shader.passes, 1);
}

// A 4 x 4 white picture whose alpha is the opacity.
TEXTURE_ANIMATION* MakeOpacityPicture(float opacity) {
    // Relies on a renderer being present: DrawSilhouette gets here only after MakeUniversal has
    // succeeded. The caller takes over the returned picture.
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    GCPTR<RENDER::TEXTURE> texture(renderer->CreateTexture());
    // Clamped first so the value fits the top byte, then truncated: opacity 0.5 gives 127 and the
    // pixel 0x7FFFFFFF.
    const std::uint32_t alpha = static_cast<std::uint32_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
    std::uint32_t pixels[16];
    std::fill(pixels, pixels + 16, (alpha << 24) | 0x00FFFFFFu);
    texture->hasAlpha = 1;
    texture->Load32(pixels, 4, 4);
    auto* picture = new TEXTURE_ANIMATION();
    picture->AddFrameTexture(texture.Get());
    return picture;
}

// Draws the groups of the subtree's meshes as grey silhouettes.
void DrawSilhouette(OBJECT& object, const MATRIX4& parentWorld) {
    // The local matrix comes first because vectors are rows. An object without a mesh draws
    // nothing itself but still passes its world matrix on to its children.
    MATRIX4 world;
    MatrixMultiply(world, object.localMatrix, parentWorld);
    if (auto* mesh = dynamic_cast<RMESH*>(object.robject); mesh != nullptr && mesh->groups) {
        GCPTR<RENDER::SHADER_UNIVERSAL> shader = MakeUniversal();
        RENDER::SetWorldMatrix(world);
        // The default weight 0.4 gives 153, weight 1 gives black, and weight 0 gives white, which
        // leaves the ground unchanged when multiplied. The clamp keeps the value in one byte, so
        // multiplying by 0x010101 copies it into the three colour bytes without a carry.
        const int grey =
            std::clamp(static_cast<int>(255.0f - 255.0f * GetStaticShadowVariables().weight), 0, 255);
        for (int g = mesh->groups->groups.Count() - 1; shader && g >= 0; --g) {
            RMESH::MATERIAL_GEOM& group = mesh->groups->groups[g];
            const auto* standard = dynamic_cast<const RENDER::SHADER_STANDARD*>(group.shader.Get());
            // Two-sided materials are drawn without culling, so thin sheets seen from behind still
            // cast a shadow. A group whose shader is not a standard one is treated as one-sided.
            SetOptions(*shader, 8, standard != nullptr && standard->material.twoSided ? 0 : 1);
            GCPTR<RENDER::PASS> pass(new RENDER::PASS());
            pass->destinationBlend = 6;
            pass->sourceBlend = 5;
            pass->textureFactor = 0xFF000000u | static_cast<std::uint32_t>(grey * 0x010101);
            pass->stage0CurrentSource = 1;
            RENDER::PASS::STAGE& stage = pass->stages.Add(RENDER::PASS::STAGE());
            stage.colorOperation = 0;
            stage.alphaOperation = 1;
            const TEXTURE_ANIMATION* map = standard != nullptr ? standard->material.maps[1].texture : nullptr;
            const float opacity = standard != nullptr ? standard->material.colors[1][3] : 1.0f;
            // The map's alpha shapes the silhouette, as with cut-out leaves. The stage gets a
            // clone, not the material's own picture object; without a map, a plain picture carries
            // the material's opacity instead.
            stage.texture = map != nullptr ? TEXTURE_ANIMATION::Clone(map) : MakeOpacityPicture(opacity);
            SetSinglePass(*shader, pass);
            if (group.geometric)
                group.geometric->Render(shader.Get());
        }
    }
    for (OBJECT* child : object.children) DrawSilhouette(*child, world);
}

// The owner seen from the sun, grey on white.
TEXTURE_ANIMATION* RenderPicture(OBJECT& owner, const VECTOR3& sun, int width, int height) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    GCPTR<RENDER::TEXTURE> texture(renderer->CreateTexture());
    // May shrink width and height to what the device can take, so it has to run before the texture
    // is allocated.
    RENDER::LimitTextureSize(&width, &height, renderer->GetMaxTextureSize());
    texture->LoadEmpty(width, height);
    RENDER::SetRenderTarget(texture.Get());
    // These three matrices are global render state that the light camera and DrawSilhouette
    // overwrite; they are put back once the normal target is set again.
    const MATRIX4 view = RENDER::GetViewMatrix();
    const MATRIX4 projection = RENDER::GetProjectionMatrix();
    const MATRIX4 world = RENDER::GetWorldMatrix();
    const LIGHT_CAMERA light = MakeLightCamera(owner, sun);
    RENDER::SetViewMatrix(light.view);
    RENDER::SetProjectionMatrix(light.projection);
    RENDER::CLEAR_PARAMS clear;
    clear.clearDepth = clear.clearTarget = clear.clearStencil = 1;
    // White is the neutral colour for the multiplying grid: texels outside the silhouette leave
    // the ground as it is.
    clear.color = 0xFFFFFFFFu;
    clear.depth = 1.0f;
    clear.stencil = 0;
    RENDER::Clear(&clear);
    MATRIX4 ownerWorld;
    owner.GetWorldMatrix(ownerWorld);
    // DrawSilhouette applies the owner's local matrix itself, so it is handed the parent's world
    // matrix, or identity for an object without a parent.
    MATRIX4 parentWorld = MATRIX4::Identity;
    if (owner.parent != nullptr)
        owner.parent->GetWorldMatrix(parentWorld);
    DrawSilhouette(owner, parentWorld);
    RENDER::SetRenderTarget(nullptr);
    RENDER::SetViewMatrix(view);
    RENDER::SetProjectionMatrix(projection);
    RENDER::SetWorldMatrix(world);
    auto* picture = new TEXTURE_ANIMATION();
    picture->AddFrameTexture(texture.Get());
    return picture;
}

// The grid's draw shader: the picture multiplies the ground (or is drawn
// over it with sshadow_showpic).
GCPTR<RENDER::SHADER_UNIVERSAL> MakeGridShader(const TEXTURE_ANIMATION* picture) {
    // Reads showPic while the shader is made, so a change of that setting takes effect through a
    // rebuild; this is why IsCurrent compares it. The depth compare set here is a starting value
    // that UpdateDistanceState changes later.
    GCPTR<RENDER::SHADER_UNIVERSAL> shader = MakeUniversal();
    if (!shader)
        return shader;
    SetOptions(*shader, 4, 0);
    GCPTR<RENDER::PASS> pass(new RENDER::PASS());
    const bool showPic = GetStaticShadowVariables().showPic != 0;
    pass->destinationBlend = showPic ? 6 : 3;
    pass->sourceBlend = showPic ? 2 : 1;
    pass->textureFactor = 0xFFFFFFFFu;
    pass->stage0CurrentSource = 1;
    RENDER::PASS::STAGE& stage = pass->stages.Add(RENDER::PASS::STAGE());
    stage.colorOperation = 1;
    stage.alphaOperation = 1;
    stage.addressU = stage.addressV = 2;
    // Matches the white the picture is cleared to.
    stage.borderColor = 0xFFFFFFFFu;
    stage.texture = TEXTURE_ANIMATION::Clone(picture);
    SetSinglePass(*shader, pass);
    return shader;
}

// Copied to the vertex buffer as raw bytes, 20 per vertex with u at byte 12, so the layout has to
// agree with GridFormat.
struct GRID_VERTEX {
    VECTOR3 position;
    float u, v;
};

RENDER::VERTEX_FORMAT GridFormat() {
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = sizeof(GRID_VERTEX);
    format.SetGroup(RENDER::VERTEX_FORMAT::kTexture0, 12, 1);  // two floats
    return format;
}

// The grid object over the ground under the owner; its ground-point average
// goes to centre.
OBJECT* BuildGrid(OBJECT& owner, const VECTOR3& sun, const TEXTURE_ANIMATION* picture, int a, int b,
                  VECTOR3& centre) {
    const STATIC_SHADOW_VARIABLES& v = GetStaticShadowVariables();
    // Needs the same owner sphere and sun as RenderPicture used. The grid is attached to the owner
    // only after this function returns, so it plays no part in this sphere.
    const LIGHT_CAMERA light = MakeLightCamera(owner, sun);
    MATRIX4 viewProjection, unproject, ownerWorld, ownerInverse;
    MatrixMultiply(viewProjection, light.view, light.projection);
    MatrixInverse(unproject, viewProjection);
    owner.GetWorldMatrix(ownerWorld);
    MatrixInverse(ownerInverse, ownerWorld);
    VECTOR3 d = sun;
    VectorNormalizeFast(d);
    // Length is len whatever the length of the sun vector, since the direction is normalised
    // first.
    const VECTOR3 ray{d.x * v.len, d.y * v.len, d.z * v.len};
    const int count = (a + 1) * (b + 1);
    CORE::ARRAY<GRID_VERTEX> vertices(count);
    VECTOR3 sum{0, 0, 0};
    WORLD* world = WORLD::GetCurrent();
    for (int m = 0; m <= b; ++m) {
        for (int k = 0; k <= a; ++k) {
            const float x = -1.0f + 2.0f * static_cast<float>(k) / static_cast<float>(a);
            const float y = -1.0f + 2.0f * static_cast<float>(m) / static_cast<float>(b);
            VECTOR3 start;
            // Unprojecting depth 0 puts the start on the light camera's near plane, on the sun's
            // side of the object. The projection is orthographic, so a point further along the ray
            // keeps the same x and y, and the texture coordinates taken from them still fit at the
            // ground.
            SCENE_MATHS::TransformPoint(start, VECTOR3{x, y, 0.0f}, unproject);
            const VECTOR3 end{start.x + ray.x, start.y + ray.y, start.z + ray.z};
            VECTOR3 ground = end, normal;
            int surface = 0;
            // A ray that hits nothing ends at its full length, and so does every ray when there is
            // no current world; each grid point thus gets a defined position.
            if (world != nullptr && !WORLD::CurrentIntersectSegment(start, end, ground, normal, surface))
                ground = end;
            ground.z += v.zdelta;
            sum = {sum.x + ground.x, sum.y + ground.y, sum.z + ground.z};
            // Vertices are stored in reverse order in both directions. With a = b = 1, the corner
            // x = -1, y = -1 (k = m = 0) goes to index 3 with u = 0 and v = 1.
            GRID_VERTEX& vertex = vertices[(b - m) * (a + 1) + (a - k)];
            // The grid hangs under the owner, so positions are kept in the owner's space, while
            // the sum for the centre stays in world space for the camera distance.
            SCENE_MATHS::TransformPoint(vertex.position, ground, ownerInverse);
            vertex.u = 0.5f * x + 0.5f;
            vertex.v = 0.5f - 0.5f * y;
        }
    }
    centre = {sum.x / count, sum.y / count, sum.z / count};
    CORE::ARRAY<RENDER::MESH_TRIANGLE> triangles;
    STATIC_SHADOW::GridTriangles(a, b, triangles);
    // The mesh holds the grid twice: these full 20-byte vertices for drawing, and bare 12-byte
    // positions in the geometry data.
    CORE::ARRAY<std::uint8_t> drawn(count * static_cast<int>(sizeof(GRID_VERTEX)));
    std::memcpy(drawn.data(), vertices.data(), drawn.Count());
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->vertexCount = count;
    geometry->vertices.Resize(count * 12);
    for (int i = 0; i < count; ++i)
        std::memcpy(geometry->vertices.data() + 12 * i, &vertices[i].position, 12);
    geometry->triangles = triangles;
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    RMESH::MATERIAL_GEOM group;
    group.geometry = geometry;
    group.geometric = RENDER::GEOMETRIC_BACKLOG_GEOMDATA::LoadGeometry(GridFormat(), triangles, drawn);
    GCPTR<RENDER::SHADER_UNIVERSAL> shader = MakeGridShader(picture);
    group.shader = GCPTR<RENDER::SHADER>(shader.Get());
    container->groups.Add(group);
    auto* mesh = new RMESH("666-STATIC_SHADOW-666");
    mesh->SetGroups(container.Get());
    mesh->triangleCount = triangles.Count();
    auto* grid = new OBJECT();
    grid->SetRenderObject(mesh);
    return grid;
}

// Without a world or camera the position is so remote that the squared distance overflows to
// infinity, and UpdateDistanceState hides the grid.
VECTOR3 CameraPosition() {
    MATRIX4 camera;
    WORLD* world = WORLD::GetCurrent();
    if (world == nullptr || !world->GetCameraMatrix(camera))
        return {1e30f, 1e30f, 1e30f};
    return {camera.m[3][0], camera.m[3][1], camera.m[3][2]};
}

}  // namespace

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
STATIC_SHADOW_VARIABLES& GetStaticShadowVariables() {
    static STATIC_SHADOW_VARIABLES variables;
    return variables;
}

// ---- the picture cache ----------------------------------------------------------

STATIC_SHADOW::SHTEX::SHTEX(const SHTEX& other)
    : key(other.key), picture(TEXTURE_ANIMATION::Clone(other.picture)) {}

// Each entry owns its picture, so copies are deep. The clone is made before the old picture is
// deleted, and self-assignment is skipped.
STATIC_SHADOW::SHTEX& STATIC_SHADOW::SHTEX::operator=(const SHTEX& other) {
    if (this != &other) {
        TEXTURE_ANIMATION* copy = TEXTURE_ANIMATION::Clone(other.picture);
        delete picture;
        picture = copy;
        key = other.key;
    }
    return *this;
}

STATIC_SHADOW::SHTEX::~SHTEX() {
    delete picture;
}

// Position is not compared, because the light camera follows the owner's sphere; equally oriented
// copies in different places therefore share a picture. For an unscaled object turned about the
// vertical axis, 5 degrees changes an axis by 0.087 and matches, while 6 degrees changes it by
// 0.105 and does not. The sun and settings are not in the key, so Process has to erase outdated
// entries.
int STATIC_SHADOW::SHTEXA::Find(const MATRIX4& matrix) const {
    for (int i = entries.Count() - 1; i >= 0; --i) {
        bool same = true;
        for (int r = 1; r <= 2 && same; ++r)
            for (int c = 0; c < 3 && same; ++c)
                same = std::fabs(entries[i].key.m[r][c] - matrix.m[r][c]) < 0.1f;
        if (same)
            return i;
    }
    return -1;
}

// ---- STATIC_SHADOW ------------------------------------------------------------------

STATIC_SHADOW::STATIC_SHADOW(int tessX, int tessY, int textureWidth, int textureHeight)
    : cache(new SHTEXA()),
      nTessX(std::clamp(tessX, 1, kMaxTessellation)),
      nTessY(std::clamp(tessY, 1, kMaxTessellation)),
      texW(std::max(textureWidth, 1)),
      texH(std::max(textureHeight, 1)) {
    // Tests the count before raising it, so only the first live instance registers the variables.
    if (g_liveStaticShadows++ == 0)
        RegisterStaticShadowVariables();
}

STATIC_SHADOW::STATIC_SHADOW(const STATIC_SHADOW& other)
    : OBJECTCONTROLLERQ<STATIC_SHADOW>(other),
      sunDir(other.sunDir),
      centre(other.centre),
      weight(other.weight),
      rscale(other.rscale),
      len(other.len),
      zdelta(other.zdelta),
      showPic(other.showPic),
      cache(other.cache),
      distanceState(other.distanceState),
      nTessX(other.nTessX),
      nTessY(other.nTessY),
      texW(other.texW),
      texH(other.texH) {
    // The source is alive, so the variables are already registered and counting is enough. The
    // grid pointer stays null in the copy, which makes its first Process build a grid.
    ++g_liveStaticShadows;
}

STATIC_SHADOW::~STATIC_SHADOW() {
    // Drops this instance's share of the cache; the pictures go with the last controller holding
    // it. The grid is not touched here, being a child of the owner.
    cache = GCPTR<SHTEXA>();
    if (--g_liveStaticShadows == 0)
        CONSOLE::UnregisterVariables("sshadow_*");
}

int STATIC_SHADOW::LiveCount() {
    return g_liveStaticShadows;
}

void STATIC_SHADOW::GridTriangles(int a, int b, CORE::ARRAY<RENDER::MESH_TRIANGLE>& out) {
    // Each row has a + 1 vertices. First halves of the cells fill the first a x b slots, second
    // halves the rest. For a = 2, b = 1, the cell c = 1 writes (1, 5, 4) to slot 1 and (2, 5, 1)
    // to slot 3. The halves run along their shared diagonal in opposite directions, so both wind
    // the same way.
    out.Resize(2 * a * b);
    for (int r = 0; r < b; ++r) {
        for (int c = 0; c < a; ++c) {
            const std::uint32_t base = static_cast<std::uint32_t>(r * (a + 1) + c);
            const std::uint32_t row = static_cast<std::uint32_t>(a + 1);
            RENDER::MESH_TRIANGLE& first = out[c + a * r];
            first.v[0] = base, first.v[1] = base + row + 1, first.v[2] = base + row;
            RENDER::MESH_TRIANGLE& second = out[c + a * r + a * b];
            second.v[0] = base + 1, second.v[1] = base + row + 1, second.v[2] = base;
        }
    }
}

// Compares with what Build recorded. The two distance settings are absent because
// UpdateDistanceState reads them afresh at every call, so changing them needs no rebuild.
bool STATIC_SHADOW::IsCurrent() const {
    const STATIC_SHADOW_VARIABLES& v = GetStaticShadowVariables();
    const VECTOR3& sun = RENDER::GetSunLight().direction;
    return Near(sun.x, sunDir.x) && Near(sun.y, sunDir.y) && Near(sun.z, sunDir.z) &&
           Near(v.weight, weight) && Near(v.rscale, rscale) && Near(v.len, len) && Near(v.zdelta, zdelta) &&
           v.showPic == showPic;
}

// Returns 1 on all paths. An outdated shadow takes two calls to replace, one to remove it and one
// to build it, and the object has no shadow in between.
int STATIC_SHADOW::Process(OBJECT& owner) {
    if (shadowObject != nullptr) {
        if (IsCurrent()) {
            UpdateDistanceState();
            return 1;
        }
        // The sun or a setting changed: the grid goes now, the next frame
        // builds it again.
        owner.RemoveChild(shadowObject);
        shadowObject = nullptr;
        MATRIX4 world;
        owner.GetWorldMatrix(world);
        // Without this, Build would find the old picture under the same axes and reuse a
        // silhouette made for the former sun or weight.
        const int found = cache->Find(world);
        if (found >= 0)
            cache->entries.Erase(found);
        return 1;
    }
    Build(owner);
    UpdateDistanceState();
    return 1;
}

void STATIC_SHADOW::Build(OBJECT& owner) {
    const STATIC_SHADOW_VARIABLES& v = GetStaticShadowVariables();
    const VECTOR3 sun = RENDER::GetSunLight().direction;
    // Recorded before the work starts, so the next IsCurrent judges against the values this grid
    // was built from.
    sunDir = sun;
    weight = v.weight;
    rscale = v.rscale;
    len = v.len;
    zdelta = v.zdelta;
    showPic = v.showPic;
    // Matches none of the states 0 to 2, so the following UpdateDistanceState cannot return early
    // and sets both visibility and depth compare.
    distanceState = 3;
    MATRIX4 world;
    owner.GetWorldMatrix(world);
    const int found = cache->Find(world);
    TEXTURE_ANIMATION* picture = nullptr;
    if (found >= 0) {
        picture = TEXTURE_ANIMATION::Clone(cache->entries[found].picture);
    } else {
        TEXTURE_ANIMATION* made = RenderPicture(owner, sun, texW, texH);
        // The empty entry is added first and filled in place, so the cache takes over the rendered
        // picture itself instead of a clone of it.
        SHTEX& entry = cache->entries.Add(SHTEX());
        entry.key = world;
        entry.picture = made;
        picture = TEXTURE_ANIMATION::Clone(made);
    }
    OBJECT_HOLDER grid(BuildGrid(owner, sun, picture, nTessX, nTessY, centre));
    // This clone served only as the source for MakeGridShader, which clones it again for its
    // stage; the cached picture is unaffected.
    delete picture;
    shadowObject = owner.AddChild(*grid);
    VECTOR3 corners[8], middle;
    float radius = 0.0f;
    // Called for its effect on the owner now that it has a new child; the values it returns are
    // not used.
    owner.UpdateBounds(corners, radius, middle);
    // Stays hidden until UpdateDistanceState, which Process calls right after Build, has chosen a
    // state.
    shadowObject->SetHiddenBy(true, nullptr);
}

void STATIC_SHADOW::UpdateDistanceState() {
    const STATIC_SHADOW_VARIABLES& v = GetStaticShadowVariables();
    const VECTOR3 eye = CameraPosition();
    const VECTOR3 offset{centre.x - eye.x, centre.y - eye.y, centre.z - eye.z};
    const float d2 = VectorDot(offset, offset);
    // Compares squares to avoid a root. With the defaults, a camera 500 away gives 250000, above
    // 110889 (333 squared) and below 1000000, hence state 1. The near limit is tested first and
    // wins if the settings overlap.
    const int state = d2 < v.zAlwaysDist * v.zAlwaysDist ? 2 : d2 < v.hideDist * v.hideDist ? 1 : 0;
    // An unchanged state ends here, so the shader is notified on transitions and not at each call.
    if (state == distanceState)
        return;
    distanceState = state;
    shadowObject->SetHiddenBy(state == 0, nullptr);
    // A hidden grid keeps its old depth compare; coming back into range is a change of state and
    // sets it again.
    if (state == 0)
        return;
    auto* mesh = dynamic_cast<RMESH*>(shadowObject->robject);
    if (mesh == nullptr || !mesh->groups || mesh->groups->groups.IsEmpty())
        return;
    // BuildGrid makes exactly one group, so group 0 holds the grid's shader. It may be empty if no
    // renderer was present, hence the test.
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh->groups->groups[0].shader.Get());
    if (shader == nullptr)
        return;
    // In state 2 the grid is drawn regardless of depth, so uneven ground close to the camera does
    // not cut into it.
    shader->options.depthCompare = state == 2 ? 8 : 4;
    shader->OnOptionsChanged(shader->options, 1);
}

// ---- the factory --------------------------------------------------------------------

namespace REGISTRY {

// The declared names are bound to the fields below, and CreateController passes on whatever they
// hold at that moment.
class STATIC_SHADOW_FACTORY : public FARSH_CONTROLLER_FACTORY {
public:
    STATIC_SHADOW_FACTORY() {
        DeclareParameter("nTessX", tessX_);
        DeclareParameter("nTessY", tessY_);
        DeclareParameter("TexW", width_);
        DeclareParameter("TexH", height_);
    }
    CORE::STRING GetClassName() const override { return STATIC_SHADOW::kTypeName; }
    void SetDefaults() override {
        // One cell gives a flat quad of four vertices and two triangles; uneven ground needs more
        // cells to be followed.
        tessX_ = tessY_ = 1;
        width_ = height_ = 128;
    }
    OBJECT_CONTROLLER* CreateController() override {
        // Values go in unchecked because the constructor limits them: a tessellation of 0 becomes
        // 1, 400 becomes 255, and texture sizes are raised to at least 1.
        return new STATIC_SHADOW(tessX_, tessY_, width_, height_);
    }

private:
    int tessX_ = 1;
    int tessY_ = 1;
    int width_ = 128;
    int height_ = 128;
};

}  // namespace REGISTRY

namespace {
// Namespace-scope objects, constructed during static initialisation; nothing else here refers to
// them by name.
WAKEUP<REGISTRY::STATIC_SHADOW_FACTORY, 0> staticShadowFactory;
WAKEUP<STATIC_SHADOW::TYPE_REGISTRATOR, 0> staticShadowType;
}  // namespace
