#pragma once

// Animated effect sprites: an upright picture 4 wide and 4 high standing on
// its object's origin, turned about the world's vertical to face the camera,
// that runs once through the frames of its kind's animated texture (a frame
// every 140 ms) and is then removed by its VEX_SPRITE_PHASE_AND_DEATH_
// CONTROLLER ("C_VEX_SPRITE"). The three kinds share one geometric and one
// shader each, made from the picture lists "sprite.ifl", "sprite2.ifl" and
// "sprite3.ifl" of "objects\effects\sprite" with their "_a" alpha lists when the terrain world loads
// (SetupSprites) and freed when it goes (FreeSprites). A list naming a frame
// outside the game's data tree gives its kind no picture.

#include <array>
#include <cstdint>
#include <string>

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"
#include "scene/objects/render_object.h"

class OBJECT;
class TEXTURE_ANIMATION;

namespace EFFECTS {

inline constexpr int kSpriteFrameTime = 140;  // ms a frame

// One corner of the sprite's quad: position and texture coordinates (20 bytes).
struct SPRITE_VERTEX {
    float x, y, z, u, v;
};
static_assert(sizeof(SPRITE_VERTEX) == 20);

// The six corners (two triangles) of the quad seen through the view matrix,
// in the frame whose inverse world matrix is given; false when the view's
// [2][1] element (the world vertical along the camera's up axis; the scene's
// camera has its z row along the view) is below 0.01 in magnitude: a
// camera looking almost straight up or down draws no sprite.
bool BuildSpriteQuad(const MATRIX4& inverseWorld, const MATRIX4& view, std::array<SPRITE_VERTEX, 6>& out);

// Every frame line of a picture list's text (lines split at carriage
// returns and line feeds) names a file inside the game's data tree.
bool SpriteListInDataTree(const std::string& text);
// The picture list file's frames all lie inside the data tree; a list that
// cannot be read is left to the texture loader's own report (true).
bool PictureListInDataTree(const char* list);

// Builds and frees the shared resources; Setup frees earlier ones first.
void SetupSprites();
void FreeSprites();
bool SpritesReady();
// Kinds other than 1 and 2 are kind 3. The frame count of a kind's
// picture (0 without one) and its life, frames x 140 ms.
int SpriteKind(int kind);
int SpriteFrameCount(int kind);
std::int32_t SpriteLife(int kind);
// The frame the texture controllers show, set before each sprite is drawn.
int CurrentSpriteFrame();
// Sets a kind's frame count without pictures (tests of timing alone).
void SetSpriteFrameCountForTest(int kind, int frames);

class RSPRITE : public ROBJECT {
public:
    explicit RSPRITE(int kind);

    // A new pooled root object in no scene, identity matrix, carrying a
    // sprite of the kind (1 to 3, others 3) started now and its controller.
    static OBJECT* Create(int kind);

    void PrepareDraw(int* wantsRender) override { *wantsRender = 1; }
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

    std::int32_t startTime = 0;
    int phase = 0;
    int kind = 3;
};

class VEX_SPRITE_PHASE_AND_DEATH_CONTROLLER
    : public OBJECTCONTROLLERQ<VEX_SPRITE_PHASE_AND_DEATH_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_SPRITE_PHASE_AND_DEATH_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_SPRITE";
    // Sets the phase; once the life is over (or the clock went back before
    // the start) queues the object's removal from its parent, or its
    // deletion as a root, and answers 0.
    int Process(OBJECT& owner) override;
};

using TEXTURE_CONTROLLER = CONTROLLER<TEXTURE_ANIMATION, EMPTYCONTROLLERPROCESSEXID>;

class VEX_SPRITE_TEXTURE_CONTROLLER
    : public CONTROLLERQ<VEX_SPRITE_TEXTURE_CONTROLLER, TEXTURE_ANIMATION, EMPTYCONTROLLERPROCESSEXID> {
public:
    static constexpr const char kClassName[] = "VEX_SPRITE_TEXTURE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_TEX";
    // The texture shows the current sprite frame; always stays.
    int Process(TEXTURE_ANIMATION& texture) override;
};

}  // namespace EFFECTS
