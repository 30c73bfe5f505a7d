#pragma once

// A colour of three floats, red, green and blue, usually 0..1.
struct FRGB {
    float r, g, b;
};

// out = a + s x (b - a) per component.
inline void ColorLerp(FRGB& out, const FRGB& a, const FRGB& b, float s) {
    out.r = a.r + s * (b.r - a.r);
    out.g = a.g + s * (b.g - a.g);
    out.b = a.b + s * (b.b - a.b);
}
