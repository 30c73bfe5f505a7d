/*
 * Holds a picture's file names and drawing settings and passes the loading, cloning, drawing and
 * deleting of the picture itself to the host. Draw loads on demand, while Load, assignment and the
 * destructor go through Release, so that one object owns at most one picture at a time.
 */
#include "dialogs/texture_desc.h"

#include "dialogs/drawing.h"
#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"

namespace UI {

// The coordinates come as two corners (left, top, right, bottom), not in the order of the fields.
// Only the low eight bits of alpha count: 128 gives 0x80FFFFFF, and 256 gives 0.
TEXTURE_DESC::TEXTURE_DESC(const char* file_, const char* alphaFile_, float leftU_, float topV_,
                           float rightU_, float bottomV_, int alpha)
    : file(file_),
      alphaFile(alphaFile_),
      leftU(leftU_),
      rightU(rightU_),
      topV(topV_),
      bottomV(bottomV_),
      colour(static_cast<std::uint32_t>(alpha & 0xFF) << 24 | 0xFFFFFFu) {}

TEXTURE_DESC::TEXTURE_DESC(const TEXTURE_DESC& other)
    : file(other.file),
      alphaFile(other.alphaFile),
      leftU(other.leftU),
      rightU(other.rightU),
      topV(other.topV),
      bottomV(other.bottomV),
      colour(other.colour),
      picture_(other.picture_ ? Host().ClonePicture(other.picture_) : nullptr) {}

TEXTURE_DESC& TEXTURE_DESC::operator=(const TEXTURE_DESC& other) {
    if (this == &other)
        return *this;
    // Cloned before Release, so the old picture stays in place until its replacement exists.
    TEXTURE_ANIMATION* copy = other.picture_ ? Host().ClonePicture(other.picture_) : nullptr;
    Release();
    picture_ = copy;
    file = other.file;
    alphaFile = other.alphaFile;
    leftU = other.leftU;
    rightU = other.rightU;
    topV = other.topV;
    bottomV = other.bottomV;
    colour = other.colour;
    return *this;
}

TEXTURE_DESC::~TEXTURE_DESC() {
    Release();
}

void TEXTURE_DESC::Release() {
    if (picture_ != nullptr)
        Host().DeletePicture(picture_);
    // Nulled so that a second Release, or the destructor after one, deletes nothing.
    picture_ = nullptr;
}

void TEXTURE_DESC::Load() {
    TEXTURE_ANIMATION* loaded = Host().LoadPicture(file.c_str(), alphaFile.c_str());
    // The old picture goes even when loading gave null; Draw then tries again.
    Release();
    picture_ = loaded;
}

void TEXTURE_DESC::ClearAlpha() {
    if (alphaFile.IsEmpty())
        return;
    alphaFile = "";
    Load();
}

void TEXTURE_DESC::DrawUnits(const RECT& s) {
    Draw(UnitsToNdcX(static_cast<float>(s.left)), UnitsToNdcY(static_cast<float>(s.top)),
         UnitsToNdcX(static_cast<float>(s.right)), UnitsToNdcY(static_cast<float>(s.bottom)));
}

void TEXTURE_DESC::Draw(float x1, float y1, float x2, float y2) {
    if (picture_ == nullptr)
        Load();
    FlushSpriteBatch();
    // Changes at most the by-value copies of the edges, not the caller's numbers.
    PushOutEdges(x1, y1, x2, y2);
    const float uv[4][2] = {{leftU, topV}, {rightU, topV}, {leftU, bottomV}, {rightU, bottomV}};
    Host().DrawQuad(x1, y1, x2, y2, picture_, colour, uv);
}

}  // namespace UI
