/*
 * Fills a prototype's container with one device texture per frame, by a route chosen from the
 * names and switches in the description. LoadPrototype opens the sequences, and a route function
 * walks their frames, either handing a frame to the texture's own loader or building ARGB words
 * through PairColorAlpha or WhiteWithAlpha. BUILDER appends textures to the container in the order
 * they are made, so that order is the frame order. A renderer must be set up first, and the
 * prototype receives its container and frame count once loading has succeeded.
 */
#include "render/textures/texture_frames.h"

#include <algorithm>

#include "bitmaps/codec_registry.h"
#include "core/base/fatal_error.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"

namespace TEXTURE_FRAMES {

namespace {

using WORDS = CORE::ARRAY<std::uint32_t>;
using BITMAPIO::BITMAPI3;
using BITMAPIO::ONE_FRAME3;

bool Offers(ONE_FRAME3& frame, ITF code) {
    for (ITF offered : frame.GetFormats())
        if (offered == code)
            return true;
    return false;
}

// The last generic format the frame offers, 0 when none.
ITF LastGenericFormat(ONE_FRAME3& frame) {
    // Scans from the end so that the last generic entry wins; ColorPixels turns the answer 0 into
    // a fatal error.
    const ITF_ARRAY& formats = frame.GetFormats();
    for (int i = formats.Count() - 1; i >= 0; --i)
        if (ItfIsGeneric(formats[i]))
            return formats[i];
    return 0;
}

// A sequence with its name for messages.
struct SEQUENCE {
    GCPTR<BITMAPI3> reader;
    CORE::STRING name;

    int Count() const { return reader->GetFrameCount(); }
    GCPTR<ONE_FRAME3> Frame(int index) const { return reader->GetFrame(index); }
};

SEQUENCE Open(const CORE::STRING& path) {
    GCPTR<BITMAPI3> reader = BITMAPIO::OpenBitmapFile3(path);
    // Messages show the name the reader reports, not the path passed in.
    return {reader, reader->GetName()};
}

// The frame's pixels in code, checked to hold its whole size.
const std::uint32_t* PixelsOf(ONE_FRAME3& frame, ITF code, const SEQUENCE& sequence, int index) {
    const BITMAPIO::PIXEL_BUFFER buffer = frame.GetPixels(code);
    // Multiplied as long long so that a large size cannot overflow before the comparison. A
    // 256x256 frame needs 65536 pixels; a null or shorter buffer stops here because the callers'
    // loops read width * height words without checking again.
    const long long needed = static_cast<long long>(frame.GetWidth()) * frame.GetHeight();
    if (buffer.IsNull() || buffer.PixelCount() < needed)
        CORE::FatalError("%s/%d: bitmap holds fewer pixels than its size\n", sequence.name.c_str(), index);
    return buffer.Pixels();
}

// The message must take a %s and then a %d, for the sequence name and the frame index. X8R8G8B8 is
// required because Luminance reads the three colour bytes of each word.
const std::uint32_t* AlphaPixels(ONE_FRAME3& frame, const SEQUENCE& sequence, int index,
                                 const char* message) {
    if (!Offers(frame, ITF_X8R8G8B8))
        CORE::FatalError(message, sequence.name.c_str(), index);
    return PixelsOf(frame, ITF_X8R8G8B8, sequence, index);
}

// The top byte may hold alpha or filler: PairColorAlpha masks it off, so the generic format chosen
// does not matter to it.
const std::uint32_t* ColorPixels(ONE_FRAME3& frame, const SEQUENCE& sequence, int index) {
    const ITF code = LastGenericFormat(frame);
    if (code == 0)
        CORE::FatalError(
            "%s/%d: bitmap acts as the RGB channel of texture, it should be X8R8G8B8 or A8R8G8B8\n",
            sequence.name.c_str(), index);
    return PixelsOf(frame, code, sequence, index);
}

class BUILDER {
public:
    // Stops without a renderer, because NewTexture uses the pointer unchecked. The container is
    // held by reference and must outlive the builder.
    explicit BUILDER(TEXTURE_ANIMATION_CONTAINER& container) : container_(container) {
        renderer_ = RENDER::GetInterface();
        if (!renderer_)
            CORE::FatalError("texture animation: pictures are loaded before a renderer is set up\n");
    }

    GCPTR<RENDER::TEXTURE> NewTexture() {
        GCPTR<RENDER::TEXTURE> texture(renderer_->CreateTexture());
        // The texture takes its place in the container before its pixels are loaded, so call this
        // once per output frame.
        container_.textures.Add(texture);
        return texture;
    }
    // A texture loaded with A8R8G8B8 pixels.
    void AddArgb(const WORDS& pixels, int width, int height, int hasColor) {
        GCPTR<RENDER::TEXTURE> texture = NewTexture();
        texture->hasColor = hasColor;
        texture->hasAlpha = 1;
        texture->Load(ITF_A8R8G8B8, pixels.data(), width, height, 1);
    }

private:
    TEXTURE_ANIMATION_CONTAINER& container_;
    RENDER::INTERFACE* renderer_;
};

enum class DEVICE_LOADER { NORMAL_MAP, CUBE_MAP, FRAME };

void LoadEachFrame(BUILDER& builder, const SEQUENCE& sequence, DEVICE_LOADER loader) {
    for (int i = 0; i < sequence.Count(); ++i) {
        GCPTR<ONE_FRAME3> frame = sequence.Frame(i);
        GCPTR<RENDER::TEXTURE> texture = builder.NewTexture();
        // The first format in the frame's list decides the alpha flag, whichever loader runs next.
        texture->hasAlpha = FirstItfHasAlpha(frame->GetFormats());
        if (loader == DEVICE_LOADER::NORMAL_MAP)
            texture->LoadNormalMap(frame);
        else if (loader == DEVICE_LOADER::CUBE_MAP)
            texture->LoadCubeMap(frame);
        else
            texture->LoadFrame(frame);
    }
}

void LoadAlphaOnly(BUILDER& builder, const SEQUENCE& alpha) {
    for (int i = 0; i < alpha.Count(); ++i) {
        GCPTR<ONE_FRAME3> frame = alpha.Frame(i);
        // A frame whose first format has alpha is loaded directly, with its colour flagged as
        // absent. Other frames turn their brightness into alpha over white. The test is made per
        // frame, so one sequence may mix both kinds.
        if (FirstItfHasAlpha(frame->GetFormats())) {
            GCPTR<RENDER::TEXTURE> texture = builder.NewTexture();
            texture->hasColor = 0;
            texture->hasAlpha = 1;
            texture->LoadFrame(frame);
            continue;
        }
        const std::uint32_t* pixels = AlphaPixels(
            *frame, alpha, i,
            "%s/%d: non-ARGB bitmap acts as the alpha channel of texture, it should be X8R8G8B8\n");
        const int count = frame->GetWidth() * frame->GetHeight();
        WORDS out(count);
        WhiteWithAlpha(pixels, out.data(), count);
        builder.AddArgb(out, frame->GetWidth(), frame->GetHeight(), 0);
    }
}

void LoadSelfAlpha(BUILDER& builder, const SEQUENCE& color) {
    for (int i = 0; i < color.Count(); ++i) {
        GCPTR<ONE_FRAME3> frame = color.Frame(i);
        const std::uint32_t* pixels = ColorPixels(*frame, color, i);
        const int count = frame->GetWidth() * frame->GetHeight();
        WORDS out(count);
        // The same pixels serve as colour and alpha, so brightness becomes opacity and black
        // becomes fully transparent. Pure blue 0xFF0000FF has luminance 255 / 4 = 63 and comes out
        // as 0x3F0000FF; the stored alpha is dropped.
        PairColorAlpha(pixels, pixels, out.data(), count);
        builder.AddArgb(out, frame->GetWidth(), frame->GetHeight(), 1);
    }
}

void LoadPairs(BUILDER& builder, const SEQUENCE& color, const SEQUENCE& alpha, int alphaScaling) {
    const int colorFrames = color.Count();
    const int alphaFrames = alpha.Count();
    // A sequence without frames pairs with nothing.
    const int n = std::min(colorFrames, alphaFrames) > 0 ? std::max(colorFrames, alphaFrames) : 0;
    for (int t = 0; t < n; ++t) {
        // Spreads the shorter sequence evenly over n output frames. With 2 colour and 4 alpha
        // frames n is 4, so ci runs 0, 0, 1, 1 and ai runs 0, 1, 2, 3. Since t < n, both indexes
        // stay below their counts; long long keeps the product from overflowing.
        const int ci = static_cast<int>(static_cast<long long>(t) * colorFrames / n);
        const int ai = static_cast<int>(static_cast<long long>(t) * alphaFrames / n);
        GCPTR<ONE_FRAME3> alphaFrame = alpha.Frame(ai);
        GCPTR<ONE_FRAME3> colorFrame = color.Frame(ci);
        const std::uint32_t* alphaPixels =
            AlphaPixels(*alphaFrame, alpha, ai,
                        "%s/%d: bitmap acts as the alpha channel of texture, it should be X8R8G8B8\n");
        const std::uint32_t* colorPixels = ColorPixels(*colorFrame, color, ci);
        // The colour frame sets the output size; a differing alpha frame is resampled to it or
        // refused.
        const int width = colorFrame->GetWidth();
        const int height = colorFrame->GetHeight();
        const int count = width * height;
        WORDS out(count);
        if (alphaFrame->GetWidth() == width && alphaFrame->GetHeight() == height) {
            PairColorAlpha(colorPixels, alphaPixels, out.data(), count);
        } else {
            if (alphaScaling == 0)
                CORE::FatalError("%s/%d and %s/%d bitmaps are not of equal dimensions\n", color.name.c_str(),
                                 ci, alpha.name.c_str(), ai);
            // Whole alpha words are sampled here; PairColorAlpha takes their luminance afterwards.
            WORDS sampled(count);
            ResampleNearest(alphaPixels, alphaFrame->GetWidth(), alphaFrame->GetHeight(), sampled.data(),
                            width, height);
            PairColorAlpha(colorPixels, sampled.data(), out.data(), count);
        }
        builder.AddArgb(out, width, height, 1);
    }
}

}  // namespace

void PairColorAlpha(const std::uint32_t* color, const std::uint32_t* alpha, std::uint32_t* out, int count) {
    // Luminance is at most (255 + 510 + 255) / 4 = 255, so after the shift it fits the top byte
    // exactly and cannot disturb the colour bits.
    for (int i = 0; i < count; ++i) out[i] = Luminance(alpha[i]) << 24 | (color[i] & 0xFFFFFFu);
}

void WhiteWithAlpha(const std::uint32_t* alpha, std::uint32_t* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = Luminance(alpha[i]) << 24 | 0xFFFFFFu;
}

void ResampleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight, std::uint32_t* out,
                     int width, int height) {
    // Source pixels per output pixel: 4 columns sampled to 2 give a step of 2 and columns 0 and 2;
    // 2 columns sampled to 4 give 0.5 and columns 0, 0, 1, 1.
    const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // The cast truncates towards the earlier row, and the cap keeps a product rounded up in
        // float within the last row. Columns are capped the same way below.
        const int sy = std::min(static_cast<int>(y * stepY), sourceHeight - 1);
        const std::uint32_t* row = source + static_cast<long long>(sy) * sourceWidth;
        for (int x = 0; x < width; ++x) out[x] = row[std::min(static_cast<int>(x * stepX), sourceWidth - 1)];
        out += width;
    }
}

void LoadPrototype(TEXTURE_ANIMATION& prototype, const TEXTURE_ANIMATION_DESC& desc,
                   const CORE::STRING& folder) {
    prototype.desc = desc;
    GCPTR<TEXTURE_ANIMATION_CONTAINER> container(new TEXTURE_ANIMATION_CONTAINER);
    BUILDER builder(*container);
    // Normal maps and cube maps use the colour name alone, even when an alpha name is given. With
    // both switches set, normalMap wins.
    if (desc.normalMap || desc.cubeMap || desc.alphaName.IsEmpty()) {
        const DEVICE_LOADER loader = desc.normalMap ? DEVICE_LOADER::NORMAL_MAP
                                     : desc.cubeMap ? DEVICE_LOADER::CUBE_MAP
                                                    : DEVICE_LOADER::FRAME;
        LoadEachFrame(builder, Open(folder + desc.colorName), loader);
    } else if (desc.colorName.IsEmpty()) {
        LoadAlphaOnly(builder, Open(folder + desc.alphaName));
    } else if (desc.colorName == desc.alphaName) {
        LoadSelfAlpha(builder, Open(folder + desc.colorName));
    } else {
        // Opened in its own statement so that the colour picture comes first; two Open calls
        // within one argument list would have no fixed order.
        const SEQUENCE color = Open(folder + desc.colorName);
        LoadPairs(builder, color, Open(folder + desc.alphaName), desc.alphaScaling);
    }
    // Attached last: if opening a picture raises, the prototype keeps its former container and
    // frame count, although desc is already set.
    prototype.container = container;
    prototype.frameCount = container->textures.Count();
}

}  // namespace TEXTURE_FRAMES
