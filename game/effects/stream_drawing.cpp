/*
 * Gives effects their textures, packed colours and drawing resources. A texture name must pass
 * IsDataTreeName before the cache is searched or a file is loaded. The cache keeps the loaded
 * original under the pair of names and hands out clones, one of which each STREAM_DRAWING puts
 * into its shader's single stage. Clearing the cache makes the next request load again.
 */
#include "effects/stream_drawing.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"

namespace EFFECTS {

namespace {

constexpr int kBlendOne = 2;
constexpr int kBlendSourceAlpha = 5;
constexpr int kBlendInverseSourceAlpha = 6;

std::map<std::string, std::unique_ptr<TEXTURE_ANIMATION>>& Textures() {
    static std::map<std::string, std::unique_ptr<TEXTURE_ANIMATION>> textures;
    return textures;
}

}  // namespace

TEXTURE_ANIMATION* CachedEffectTexture(const std::string& colour, const std::string& alpha) {
    // An empty colour name is turned away before IsDataTreeName could log it, while an empty alpha
    // name is allowed. Refused names never reach the cache.
    if (colour.empty() || !IsDataTreeName(colour) || (!alpha.empty() && !IsDataTreeName(alpha)))
        return nullptr;
    // The key is the exact text, so the same file spelt with other slashes or letter case gets its
    // own entry.
    const std::string key = colour + "|" + alpha;
    auto found = Textures().find(key);
    if (found == Textures().end()) {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = colour.c_str();
        desc.alphaName = alpha.c_str();
        desc.alphaScaling = 1;
        std::unique_ptr<TEXTURE_ANIMATION> loaded;
        try {
            loaded.reset(TEXTURE_ANIMATION::Create(desc));
        } catch (const std::exception& error) {
            DebugLogPrintf(nullptr, "Effect texture %s: %s\n", key.c_str(), error.what());
        }
        // A failed load is stored as null, so it is logged once and not tried again until the
        // cache is cleared. It also counts in EffectTextureCount.
        found = Textures().emplace(key, std::move(loaded)).first;
    }
    return TEXTURE_ANIMATION::Clone(found->second.get());
}

namespace {

int Channel(float value) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128. Clamping to 0 to 255 keeps a channel
    // from spilling into its neighbours in PackColour.
    const float scaled = value * 255.0f + 0.5f;
    return scaled <= 0.0f ? 0 : scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}

}  // namespace

bool IsDataTreeName(const std::string& name) {
    bool refused = name.empty() || name[0] == '/' || name[0] == '\\' || name[0] == '!' ||
                   (name.size() >= 2 && name[1] == ':');
    // Only a whole path part of two dots is refused: "a/../b" fails, "smoke..bmp" passes.
    for (std::size_t at = name.find(".."); !refused && at != std::string::npos;
         at = name.find("..", at + 1)) {
        const bool startsPart = at == 0 || name[at - 1] == '/' || name[at - 1] == '\\';
        const bool endsPart = at + 2 == name.size() || name[at + 2] == '/' || name[at + 2] == '\\';
        refused = startsPart && endsPart;
    }
    if (refused)
        DebugLogPrintf(nullptr, "Effect texture name refused: '%s'\n", name.c_str());
    return !refused;
}

std::uint32_t PackColour(const float colour[4]) {
    // Opaque red (1, 0, 0, 1) is 0xFFFF0000 at this point, before the swap.
    const std::uint32_t argb = static_cast<std::uint32_t>(Channel(colour[3])) << 24 |
                               static_cast<std::uint32_t>(Channel(colour[0])) << 16 |
                               static_cast<std::uint32_t>(Channel(colour[1])) << 8 |
                               static_cast<std::uint32_t>(Channel(colour[2]));
    return RENDER::SwapRedBlue(argb);
}

void ClearEffectTextures() {
    Textures().clear();
}

int EffectTextureCount() {
    return static_cast<int>(Textures().size());
}

STREAM_DRAWING::STREAM_DRAWING(const std::string& texture, const std::string& alphaTexture, int vertices,
                               int additive) {
    // Each early return leaves the buffer null, so Usable answers false.
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr || vertices < 1)
        return;
    shaderHolder = renderer->CreateShader("UNIVERSAL", nullptr);
    // A plain pointer into the object that shaderHolder keeps alive; it must not outlive the
    // holder.
    shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(shaderHolder.Get());
    if (shader == nullptr)
        return;
    RENDER::SHADER_OPTIONS& o = shader->options;
    o = RENDER::SHADER_OPTIONS();
    o.depthWrite = 0, o.cull = 0, o.lighting = 0;
    shader->OnOptionsChanged(o, 0);
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    stage.addressU = stage.addressV = 1;
    stage.texture = CachedEffectTexture(texture, alphaTexture);
    pass->sourceBlend = kBlendSourceAlpha;
    // With alpha 0.5, a source of 200 over 100 gives 200 when additive and 150 otherwise.
    pass->destinationBlend = additive != 0 ? kBlendOne : kBlendInverseSourceAlpha;
    pass->textureFactor = 0xFFFFFFFFu;
    shader->passes.Clear();
    shader->passes.Add(pass);
    shader->OnPassesChanged(shader->passes, 0);
    geometric = new RENDER::GEOMETRIC(nullptr, 1);
    buffer = geometric->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST, RENDER::MakeVertex2DFormat(),
                                           vertices, 1, 0);
    if (buffer)
        buffer->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
}

STREAM_DRAWING::~STREAM_DRAWING() = default;

}  // namespace EFFECTS
