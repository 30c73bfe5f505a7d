#pragma once

// A picture description of a background or button state: colour and alpha
// file names, the loaded picture (loaded when first drawn, again at every
// draw while loading gives nothing), texture coordinates and an ARGB colour.
// Copies get their own clone of the loaded picture.

#include <cstdint>

#include "core/text/strings.h"
#include "dialogs/drawing.h"

class TEXTURE_ANIMATION;

namespace UI {

class TEXTURE_DESC {
public:
    TEXTURE_DESC() = default;
    TEXTURE_DESC(const char* file, const char* alphaFile, float leftU, float topV, float rightU,
                 float bottomV, int alpha);
    TEXTURE_DESC(const TEXTURE_DESC& other);
    TEXTURE_DESC& operator=(const TEXTURE_DESC& other);
    ~TEXTURE_DESC();

    bool HasFile() const { return !file.IsEmpty(); }
    // Drops the loaded picture (a new one loads at the next draw).
    void Release();
    void Load();
    // Without an alpha file from now on (the picture made anew from the
    // file alone); nothing when there is none.
    void ClearAlpha();
    // Flushes the batch, then one textured rectangle over the NDC edges
    // (pushed out at the screen borders as the fills are).
    void Draw(float x1, float y1, float x2, float y2);
    // The same over a rectangle of screen units.
    void DrawUnits(const RECT& screen);
    TEXTURE_ANIMATION* Picture() const { return picture_; }

    CORE::STRING file;
    CORE::STRING alphaFile;
    float leftU = 0.0f, rightU = 1.0f, topV = 0.0f, bottomV = 1.0f;
    std::uint32_t colour = 0xFFFFFFFFu;

private:
    TEXTURE_ANIMATION* picture_ = nullptr;  // owned
};

}  // namespace UI
