/*
 * Gives texture stages deep-copy semantics, each stage owning its texture animation.
 */
#include "scene/render_pass.h"

#include "scene/texture_animation.h"

namespace RENDER {

PASS::STAGE::STAGE(const STAGE& other)
    : STAGE_SETTINGS(other), texture(TEXTURE_ANIMATION::Clone(other.texture)) {}

PASS::STAGE& PASS::STAGE::operator=(const STAGE& other) {
    if (this != &other) {
        // Cloned before the old texture is deleted, so a throwing clone leaves the stage
        // unchanged.
        TEXTURE_ANIMATION* clone = TEXTURE_ANIMATION::Clone(other.texture);
        delete texture;
        texture = clone;
        STAGE_SETTINGS::operator=(other);
    }
    return *this;
}

PASS::STAGE::~STAGE() {
    delete texture;
}

}  // namespace RENDER
