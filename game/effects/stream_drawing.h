#pragma once

// What a stream draws with: a geometric with one vertex buffer of 24-byte
// vertices (position, colour, texture coordinates, the layout of the 2D and
// particle vertices), a UNIVERSAL shader of one pass and one stage whose
// texture comes from the effects' texture cache, blended by the source
// alpha onto one (additive) or onto the inverse source alpha; no depth
// writes, no culling, no lighting. Nothing is made without a renderer.

#include <string>
#include <vector>

#include "core/runtime/referenceable.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"

class TEXTURE_ANIMATION;

namespace EFFECTS {

struct STREAM_DRAWING {
    // The stream's texture names, capacity in vertices and blending.
    STREAM_DRAWING(const std::string& texture, const std::string& alphaTexture, int vertices, int additive);
    ~STREAM_DRAWING();
    bool Usable() const { return shader != nullptr && buffer; }

    GCPTR<RENDER::SHADER> shaderHolder;
    RENDER::SHADER_UNIVERSAL* shader = nullptr;
    GCPTR<RENDER::GEOMETRIC> geometric;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
    std::vector<RENDER::VERTEX2D> scratch;
};

// A texture name of an effect description stays inside the game's data
// tree: no absolute path, "..", device prefix ("!UNC", "!MEM") or drive
// letter. A refused name is logged once per call.
bool IsDataTreeName(const std::string& name);

// The colour (red, green, blue, alpha, 0..1) as an ARGB word in the
// device's byte order.
std::uint32_t PackColour(const float colour[4]);

// The effects' texture cache: one loaded texture per pair of names, kept
// until cleared (with the effect table). CachedEffectTexture answers a copy
// of the pair's texture (loaded on first use), null when a name is refused
// or a picture cannot be loaded.
TEXTURE_ANIMATION* CachedEffectTexture(const std::string& colour, const std::string& alpha);
void ClearEffectTextures();
int EffectTextureCount();

}  // namespace EFFECTS
