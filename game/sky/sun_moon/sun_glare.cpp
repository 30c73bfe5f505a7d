/*
 * SunBlendQuads turns a frame's inputs into a wash, a vignette or a full black quad, with SunGlare
 * supplying the white part of the wash. Glare, red and black are folded into one colour and one
 * alpha, so a single quad stands for up to three layers. Nothing is kept between calls except the
 * limit, which SunGlare may correct in the caller's settings.
 */
#include "sky/sun_moon/sun_glare.h"

#include <algorithm>
#include <cmath>

namespace SKY {

namespace {

constexpr float kEffectThreshold = 0.05f;
constexpr float kFullBlackout = 0.95f;

std::uint32_t WashChannel(float value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

// Mixes a colour of weight w into (r, g, b) of weight so far.
void Mix(float colour[3], float& weight, const float with[3], float w) {
    // A running weighted mean; the first colour is taken whole, which also keeps the weights from
    // dividing 0 by 0.
    if (weight > 0.0f) {
        const float k = w / (weight + w);
        for (int i = 0; i < 3; ++i) colour[i] = colour[i] * (1.0f - k) + with[i] * k;
    } else {
        for (int i = 0; i < 3; ++i) colour[i] = with[i];
    }
    weight += w;
}

}  // namespace

void AddPilotEffects(SUN_BLEND_INPUTS& in, bool playerInPlane, float blackout, float redout) {
    in.blackout = playerInPlane ? blackout : 0.0f;
    in.red = playerInPlane ? redout : 0.0f;
}

float SunGlare(const SUN_BLEND_INPUTS& in, SUN_BLEND_SETTINGS& settings) {
    if (!in.aboveClouds)
        return 0.0f;
    VECTOR3 v = in.forward;
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length < 0.00001f))
        v = {v.x / length, v.y / length, v.z / length};
    const float c = v.x * in.sun.x + v.y * in.sun.y + v.z * in.sun.z;
    const float z = in.sun.z;
    if (z <= settings.noneHeight)
        return 0.0f;
    // The division is reached only with z above noneHeight and not above fullHeight, so its
    // divisor is positive. With the defaults, z = 0.125 gives 0.075 / 0.15 * 0.666 = 0.333.
    const float strength =
        z > settings.fullHeight
            ? settings.most
            : (z - settings.noneHeight) / (settings.fullHeight - settings.noneHeight) * settings.most;
    if (settings.limit <= 0.0f)
        settings.limit = 0.0f;
    if (c <= settings.limit)
        return 0.0f;
    // Rises linearly from 0 at the limit to full strength when looking straight at the sun; with
    // the limit 0.906, c = 0.953 gives half.
    return in.aboveFactor * strength * (c - settings.limit) / (1.0f - settings.limit) * (1.0f - in.eclipse);
}

SUN_BLEND_QUADS SunBlendQuads(const SUN_BLEND_INPUTS& in, SUN_BLEND_SETTINGS& settings) {
    SUN_BLEND_QUADS quads;
    const float g = SunGlare(in, settings);
    quads.glare = g;
    const bool glare = g > 0.0f;
    const bool blackout = in.blackoutOn && in.blackout > kEffectThreshold;
    const bool red = in.redOn && in.red > kEffectThreshold;
    const bool black = in.blackOn && in.black > kEffectThreshold;
    if (glare || red || black) {
        float keep = 1.0f, colour[3] = {0, 0, 0}, weight = 0.0f;
        static const float kWhite[3] = {1, 1, 1}, kRed[3] = {1, 0, 0}, kBlack[3] = {0, 0, 0};
        // keep is the share of the picture that shows through all layers. Glare 0.5 with red 0.5
        // leaves 0.25, so alpha is 0.75 and the mean colour (1, 0.5, 0.5), packed as 0xBFFF8080.
        if (glare)
            keep = 1.0f - g, Mix(colour, weight, kWhite, g);
        if (red)
            keep *= 1.0f - in.red, Mix(colour, weight, kRed, in.red);
        if (black)
            keep *= 1.0f - in.black, Mix(colour, weight, kBlack, in.black);
        quads.wash = true;
        quads.washColour = WashChannel(1.0f - keep) << 24 | WashChannel(colour[0]) << 16 |
                           WashChannel(colour[1]) << 8 | WashChannel(colour[2]);
    }
    if (blackout) {
        // The window grows with the blackout, from about 0.195 at the threshold to nearly 0.645,
        // before black replaces the vignette.
        if (in.blackout < kFullBlackout) {
            quads.vignette = true;
            quads.window = in.blackout * 0.5f + 0.17f;
        } else {
            quads.black = true;
        }
    }
    return quads;
}

FRGB SkyUnderGlare(const FRGB& sky, float glare) {
    const float g = std::clamp(glare, 0.0f, 1.0f);
    // The same result as blending white at alpha g: a channel of 0.4 under glare 0.5 becomes 0.7.
    return FRGB{sky.r + (1.0f - sky.r) * g, sky.g + (1.0f - sky.g) * g, sky.b + (1.0f - sky.b) * g};
}

}  // namespace SKY
