/*
 * Draws short animated pictures that face the camera and end by themselves. SetupSprites loads one
 * animated texture per kind and records its frame count, from which a sprite's life follows. On
 * each pass the phase controller turns elapsed time into a frame number or queues the object's
 * removal. Render then fits one shared quad to the camera, puts that frame number into the shared
 * state and draws, and the texture controller reads it back from there. SetupSprites has to run
 * before anything is drawn.
 */
#include "effects/sprites.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/base/debug_log.h"
#include "effects/particle_system.h"
#include "effects/stream_drawing.h"
#include "files/text_buffer.h"
#include "render/device/backlog_geometric.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"

namespace EFFECTS {

namespace {

constexpr int kKinds = 3;
constexpr int kSpriteSourceBlend = 5, kSpriteDestinationBlend = 6;  // by alpha
constexpr int kSelectArgument1 = 1, kAddressClamp = 1;

struct PICTURE_LISTS {
    const char* colour;
    const char* alpha;
};
constexpr PICTURE_LISTS kLists[kKinds] = {
    {"objects\\effects\\sprite\\sprite.ifl", "objects\\effects\\sprite\\sprite_a.ifl"},
    {"objects\\effects\\sprite\\sprite2.ifl", "objects\\effects\\sprite\\sprite2_a.ifl"},
    {"objects\\effects\\sprite\\sprite3.ifl", "objects\\effects\\sprite\\sprite3_a.ifl"},
};

// One instance serves all sprites: textures holds the loaded originals, while each shader gets its
// own clone. scratch, buffer and currentFrame are overwritten for each sprite drawn, so they mean
// something only within one Render call.
struct SHARED {
    bool ready = false;
    GCPTR<RENDER::GEOMETRIC> geometric;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
    std::array<SPRITE_VERTEX, 6> scratch{};
    std::unique_ptr<TEXTURE_ANIMATION> textures[kKinds];
    GCPTR<RENDER::SHADER> shaders[kKinds];
    int frames[kKinds] = {};
    int currentFrame = 0;
};

SHARED& Shared() {
    static SHARED shared;
    return shared;
}

// SpriteKind yields 1 to 3 for whatever number comes in, so the index stays within 0 to 2; kind 7
// becomes 3 and gives 2.
int Index(int kind) {
    return SpriteKind(kind) - 1;
}

RENDER::VERTEX_FORMAT SpriteVertexFormat() {
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = sizeof(SPRITE_VERTEX);
    format.SetGroup(RENDER::VERTEX_FORMAT::kTexture0, offsetof(SPRITE_VERTEX, u), 1);  // two floats
    return format;
}

// The kind's animated texture with its frame controller; null when a list
// is refused or a picture cannot be loaded.
TEXTURE_ANIMATION* KindTexture(const PICTURE_LISTS& lists) {
    if (!PictureListInDataTree(lists.colour) || !PictureListInDataTree(lists.alpha))
        return nullptr;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = lists.colour;
    desc.alphaName = lists.alpha;
    TEXTURE_ANIMATION* texture = nullptr;
    try {
        texture = TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Sprite texture %s: %s\n", desc.GetKey().c_str(), error.what());
        return nullptr;
    }
    if (texture != nullptr)
        texture->AddController(VEX_SPRITE_TEXTURE_CONTROLLER(), false);
    return texture;
}

// Takes over the texture: it goes into the shader's stage, or is deleted here when no universal
// shader can be had. The caller must not use the pointer afterwards.
GCPTR<RENDER::SHADER> KindShader(RENDER::INTERFACE& renderer, TEXTURE_ANIMATION* texture) {
    GCPTR<RENDER::SHADER> holder = renderer.CreateShader("UNIVERSAL", nullptr);
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(holder.Get());
    if (shader == nullptr) {
        delete texture;
        return nullptr;
    }
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    stage.colorOperation = stage.alphaOperation = kSelectArgument1;
    stage.addressU = stage.addressV = kAddressClamp;
    stage.texture = texture;
    pass->sourceBlend = kSpriteSourceBlend;
    pass->destinationBlend = kSpriteDestinationBlend;
    pass->textureFactor = 0xFFFFFFFFu;
    shader->passes.Clear();
    shader->passes.Add(pass);
    shader->OnPassesChanged(shader->passes, 0);
    RENDER::SHADER_OPTIONS& o = shader->options;
    o = RENDER::SHADER_OPTIONS();
    // These must follow the reset to default options, which would otherwise overwrite them.
    o.depthWrite = 0, o.cull = 0, o.lighting = 0;
    shader->OnOptionsChanged(o, 0);
    return holder;
}

VECTOR3 Scaled(const VECTOR3& v, float by) {
    VECTOR3 out;
    VectorNormalizeTo(out, v);
    return VECTOR3{out.x * by, out.y * by, out.z * by};
}

}  // namespace

bool PictureListInDataTree(const char* list) {
    GAME::TEXT_BUFFER file;
    if (file.LoadFile(list, 0) == 0)
        return true;
    if (SpriteListInDataTree(
            std::string(reinterpret_cast<const char*>(file.Data()), static_cast<std::size_t>(file.Size()))))
        return true;
    DebugLogPrintf(nullptr, "Picture list %s names a frame outside the data: no picture\n", list);
    return false;
}

bool SpriteListInDataTree(const std::string& text) {
    std::string line;
    // Runs one step past the end with a made-up line feed, so a last line without a line break is
    // checked too. In a CR LF pair the CR checks the line and the LF finds it empty; empty lines
    // are skipped because IsDataTreeName refuses an empty name.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && !IsDataTreeName(line))
            return false;
        line.clear();
    }
    return true;
}

bool BuildSpriteQuad(const MATRIX4& q, const MATRIX4& view, std::array<SPRITE_VERTEX, 6>& out) {
    // The world's vertical as the view's up axis sees it: nothing while the
    // camera looks almost straight up or down on the sprite.
    if (std::fabs(view.m[2][1]) < 0.01f)
        return false;
    VECTOR3 up;
    // Works in the object's own frame, so the world's vertical and the camera's position both go
    // through the inverse world matrix. With an identity world and the camera at (0, -10, 2), up
    // is (0, 0, 4), its cross product with the camera position is (40, 0, 0), and side becomes (2,
    // 0, 0): a quad 4 wide, square to the camera's bearing.
    TransformByMatrix3(up, VECTOR3{0, 0, 1}, q);
    // Normalising drops the scale that the inverse matrix brought in, and the world matrix applies
    // it once when drawing. An object scaled by 2 thus shows its picture 8 high.
    up = Scaled(up, 4.0f);
    MATRIX4 camera;
    MatrixInverse(camera, view);
    VECTOR3 c;
    TransformPoint(c, VECTOR3{camera.m[3][0], camera.m[3][1], camera.m[3][2]}, q);
    VECTOR3 side;
    VectorCross(side, up, c);
    side = Scaled(side, 2.0f);
    const auto at = [](const VECTOR3& p, float u, float v) { return SPRITE_VERTEX{p.x, p.y, p.z, u, v}; };
    const VECTOR3 a{side.x + up.x, side.y + up.y, side.z + up.z};
    const VECTOR3 b{up.x - side.x, up.y - side.y, up.z - side.z};
    const VECTOR3 d{-side.x, -side.y, -side.z};
    // The list has no indices, so the corners a and d appear in both triangles. v is 0 at the top
    // edge and 1 at the object's origin.
    out = {at(a, 1, 0), at(b, 0, 0), at(d, 0, 1), at(a, 1, 0), at(d, 0, 1), at(side, 1, 1)};
    return true;
}

int SpriteKind(int kind) {
    return kind == 1 || kind == 2 ? kind : 3;
}

int SpriteFrameCount(int kind) {
    return Shared().frames[Index(kind)];
}

std::int32_t SpriteLife(int kind) {
    return SpriteFrameCount(kind) * kSpriteFrameTime;
}

int CurrentSpriteFrame() {
    return Shared().currentFrame;
}

void SetSpriteFrameCountForTest(int kind, int frames) {
    Shared().frames[Index(kind)] = frames;
}

bool SpritesReady() {
    return Shared().ready;
}

void SetupSprites() {
    FreeSprites();
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return;
    SHARED& s = Shared();
    for (int k = 0; k < kKinds; ++k) {
        s.textures[k].reset(KindTexture(kLists[k]));
        // A kind whose picture failed to load counts 0 frames, which makes its life 0 ms; the
        // other kinds are unaffected.
        s.frames[k] = s.textures[k] ? s.textures[k]->frameCount : 0;
    }
    s.ready = true;
    DebugLogPrintf(nullptr, "Sprites: %d, %d and %d frames\n", s.frames[0], s.frames[1], s.frames[2]);
}

void FreeSprites() {
    SHARED& s = Shared();
    // Render makes the buffer only together with the geometric, so the two must be cleared
    // together. A geometric left behind without its buffer would keep every later sprite from
    // being drawn.
    s.buffer = nullptr;
    s.geometric = nullptr;
    // Render keeps a shader once it is made, so one left here would go on showing a clone of the
    // old texture after the next SetupSprites.
    for (GCPTR<RENDER::SHADER>& shader : s.shaders) shader = nullptr;
    for (std::unique_ptr<TEXTURE_ANIMATION>& texture : s.textures) texture.reset();
    for (int& frames : s.frames) frames = 0;
    s.ready = false;
}

RSPRITE::RSPRITE(int spriteKind) : ROBJECT("SPRITE"), startTime(EffectTime()), kind(spriteKind) {}

OBJECT* RSPRITE::Create(int kind) {
    OBJECT* object = NewSceneObject(OBJECT());
    object->SetRenderObject(new RSPRITE(kind));
    object->controllers.AddAttached(VEX_SPRITE_PHASE_AND_DEATH_CONTROLLER(), false, *object);
    return object;
}

ROBJECT* RSPRITE::Clone() const {
    // The copy keeps the start time and so ends together with the original.
    auto* copy = new RSPRITE(*this);
    copy->secondCacheFlag = 0;  // the inverse is computed afresh
    return copy;
}

const CORE::STRING& RSPRITE::GetTypeName() const {
    static const CORE::STRING name("VEX_SPRITE");
    return name;
}

void RSPRITE::Render() {
    SHARED& s = Shared();
    RENDER::SetWorldMatrix(worldMatrix);
    // The inverse is reused while the flag is 1. A change to worldMatrix that does not zero the
    // flag would leave the quad aimed by the old matrix.
    if (secondCacheFlag == 0) {
        MatrixInverse(thirdMatrix, worldMatrix);
        secondCacheFlag = 1;
    }
    if (!s.ready || !BuildSpriteQuad(thirdMatrix, RENDER::GetViewMatrix(), s.scratch))
        return;
    // The geometry is made at the first draw, on the device that draws.
    if (!s.geometric) {
        s.geometric = new RENDER::GEOMETRIC(nullptr, 1);
        s.buffer =
            s.geometric->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST, SpriteVertexFormat(), 6, 1, 0);
        if (s.buffer)
            s.buffer->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
    }
    if (!s.buffer)
        return;
    void* locked = s.buffer->Lock(1);
    if (locked == nullptr)
        return;
    std::memcpy(locked, s.scratch.data(), sizeof s.scratch);
    s.buffer->SetCount(6);
    s.buffer->Unlock();
    // The texture controller is handed only the texture and cannot tell which sprite is being
    // drawn, so the frame has to be stored here before the geometric is rendered.
    s.currentFrame = phase;
    // The shaders too are made by the renderer that draws, at its first sprite.
    GCPTR<RENDER::SHADER>& made = s.shaders[Index(kind)];
    // The shader gets a clone because KindShader takes over what it is given, while the original
    // stays with the shared state. If no shader comes back, the next sprite of this kind tries
    // again.
    if (!made && RENDER::GetInterface() != nullptr)
        made = KindShader(*RENDER::GetInterface(), TEXTURE_ANIMATION::Clone(s.textures[Index(kind)].get()));
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(made.Get());
    if (shader == nullptr)
        return;
    // The texture asks its controller again for this sprite's frame (it
    // would otherwise keep the first sprite's of the engine frame).
    if (shader->passes.Count() > 0 && shader->passes[0]->stages.Count() > 0)
        if (TEXTURE_ANIMATION* texture = shader->passes[0]->stages[0].texture)
            texture->lastUpdate = -1;
    // Drawn unfogged, as the particle effects are.
    const int fog = RENDER::IsFogEnabled();
    RENDER::EnableFog(0);
    s.geometric->Render(shader);
    RENDER::EnableFog(fog);
}

int VEX_SPRITE_PHASE_AND_DEATH_CONTROLLER::Process(OBJECT& owner) {
    auto* sprite = dynamic_cast<RSPRITE*>(owner.robject);
    if (sprite == nullptr)
        return 0;
    const std::int32_t elapsed = EffectTime() - sprite->startTime;
    const std::int32_t life = SpriteLife(sprite->kind);
    // A sprite of 10 frames lives 1400 ms: at 1400 it is still shown, at 1401 it goes. A negative
    // time means the clock was set back, and without this test it would give a negative phase.
    if (elapsed > life || elapsed < 0) {
        if (owner.parent != nullptr)
            SCENE::QueueRemoveFromParent(&owner);
        else
            SCENE::QueueDeleteObject(&owner);
        return 0;
    }
    const int frames = SpriteFrameCount(sprite->kind);
    // At 450 ms the division gives frame 3. At exactly 1400 ms it gives 10, which is held to the
    // last frame, 9; the inner max keeps the phase at 0 for a kind without frames.
    sprite->phase = std::min(elapsed / kSpriteFrameTime, std::max(frames - 1, 0));
    return 1;
}

int VEX_SPRITE_TEXTURE_CONTROLLER::Process(TEXTURE_ANIMATION& texture) {
    texture.frameIndex = CurrentSpriteFrame();
    return 1;
}

}  // namespace EFFECTS
