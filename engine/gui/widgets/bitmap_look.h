#pragma once

// The bitmap look of a window: one quad with an animated texture (colour and
// alpha pictures), a colour and opacity, texture coordinates of its corners,
// blend factors, filter, wrapping, depth switches and the animation's frame
// rate and out-of-range type. Windows keep one look per visual state and tell
// their looks apart by a prefix or suffix around the parameter keys:
//
//     look.SetParameter("color0", any2(CORE::STRING("(255,0,0)")), "", "0");
//     look.Draw(matrix, 1.0f);

#include <memory>

#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "gui/windows/any2.h"

class TEXTURE_ANIMATION;

namespace GUI {

class UIBitmapHolder {
public:
    UIBitmapHolder();
    // The copy owns a new instance of the animated texture.
    UIBitmapHolder(const UIBitmapHolder& other);
    UIBitmapHolder& operator=(const UIBitmapHolder& other);
    ~UIBitmapHolder();

    // Drops the animated texture and puts every field back to its default.
    void Reset();
    // Applies the parameter when its name (case ignored) is prefix + key +
    // suffix for one of the look's keys and the value is a text: 1, else 0.
    // A missing picture raises out of "src"/"srcalpha"; the old texture stays.
    int SetParameter(const CORE::STRING& name, const any2& value, const CORE::STRING& prefix,
                     const CORE::STRING& suffix);
    // The quad over the unit square transformed by matrix (rows 0, 1 and 3:
    // x axis, y axis, origin), as two triangles TL BL BR, TL TR BR.
    void Draw(const MATRIX4& matrix, float opacity) const;

    std::unique_ptr<TEXTURE_ANIMATION> texture;
    float color[3] = {1, 1, 1};
    float alpha = 1.0f;
    float texLT[2] = {0, 0};
    float texRB[2] = {1, 1};
    int srcBlend = 5;
    int dstBlend = 6;
    int texFilter = 5;
    int texWrap = 1;
    int zTest = 0;
    int zWrite = 0;
    float fps = 12.0f;
    int ortType = 1;

private:
    void SetPictures(const CORE::STRING& colorName, const CORE::STRING& alphaName);
    void ApplyTiming();
    void CopyFields(const UIBitmapHolder& other);
};

// Blend factor keywords ("ZERO" 1 ... "SRCALPHASAT" 11; the source colour is
// spelt "SCRCOLOR"); any other text gives 1.
int ParseBlendFactor(const CORE::STRING& text);
// Texture filter keywords ("NEAREST" 0 ... "LINEAR_MIPMAP_LINEAR" 5); any other text gives 5.
int ParseTextureFilter(const CORE::STRING& text);
// Out-of-range type by the first character: 'C' and 'H' 0, 'O' 2, else 1.
int ParseOutOfRangeType(const CORE::STRING& text);

// Offers a text parameter to the looks in order (each with its prefix and
// suffix); 1 when one of them took it.
struct LOOK_KEY {
    UIBitmapHolder* look;
    const char* prefix;
    const char* suffix;
};
int OfferToLooks(std::initializer_list<LOOK_KEY> looks, const CORE::STRING& name, const CORE::STRING& text);

}  // namespace GUI
