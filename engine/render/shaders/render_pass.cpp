/*
 * Gives each stage sole ownership of its texture animation by cloning on copy and deleting on
 * destruction, and judges a UNIVERSAL shader's transparency.
 */
#include "render/shaders/render_pass.h"

#include "render/textures/texture_animation.h"

namespace RENDER {

PASS::STAGE::STAGE(const STAGE& other)
    : STAGE_SETTINGS(other), texture(TEXTURE_ANIMATION::Clone(other.texture)) {}

PASS::STAGE& PASS::STAGE::operator=(const STAGE& other) {
    if (this != &other) {
        // Cloned before the delete, so a throw leaves the stage unchanged.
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

bool SHADER_UNIVERSAL::IsTransparent() const {
    // Only the first pass decides; an empty list counts as opaque.
    return !passes.IsEmpty() && passes[0]->destinationBlend != PASS::kBlendZero;
}

}  // namespace RENDER
