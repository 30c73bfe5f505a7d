#pragma once

// The world's full-screen overlay after the 3D picture: the sun's glare,
// the red and black washes and the blackout vignette (sun_glare.h), with
// the glare's four console variables, which refuse changes while a session
// sets the sky. One lives with the first world.

#include <cstdint>
#include <memory>

#include "core/maths/matrix.h"
#include "sky/sun_moon/sun_glare.h"

class TEXTURE_ANIMATION;

namespace SKY {

// The colour and alpha pictures of the blackout vignette.
extern const char* const kBlackoutPicture;
extern const char* const kBlackoutAlphaPicture;

class SUN_BLEND_OVERLAY {
public:
    SUN_BLEND_OVERLAY();
    ~SUN_BLEND_OVERLAY();
    SUN_BLEND_OVERLAY(const SUN_BLEND_OVERLAY&) = delete;
    SUN_BLEND_OVERLAY& operator=(const SUN_BLEND_OVERLAY&) = delete;

    // The frame's inputs: the camera's view axis (its third row), the sky's
    // state and the deck's immersion.
    SUN_BLEND_INPUTS Inputs(const MATRIX4& camera) const;
    // Draws the frame's quads over the whole screen.
    void Draw(const MATRIX4& camera);

    SUN_BLEND_SETTINGS& Settings() { return settings_; }

private:
    TEXTURE_ANIMATION* Vignette();

    SUN_BLEND_SETTINGS settings_;
    std::unique_ptr<TEXTURE_ANIMATION> vignette_;
    bool vignetteTried_ = false;
};

// The colour the sky shows round the sun in the current frame, packed
// 0x00RRGGBB: the hour's sky colour (the frame's clear colour) under the
// sun's glare an overlay drew over this frame, the plain sky colour in a
// frame without one. The lens flare measures the sun's open sky against it.
std::uint32_t SkyColourRoundSun();

}  // namespace SKY
