#include "gui/widgets/bitmap_look.h"

#include <cstdio>
#include <cstdlib>

#include "core/maths/animation_range.h"
#include "core/maths/color.h"
#include "gui/widgets/text_holder.h"
#include "render/drawing/draw2d.h"
#include "render/textures/texture_animation.h"

namespace GUI {

namespace {

enum LOOK_KEYS {
    SRC,
    SRCALPHA,
    FPS,
    ORTTYPE,
    COLOR,
    ALPHA,
    TEXLT,
    TEXRB,
    SRCBLEND,
    DSTBLEND,
    TEXFILTER,
    ZTEST,
    ZWRITE,
    TEXWRAP,
    KEY_COUNT
};
constexpr const char* kLookKeys[KEY_COUNT] = {"src",       "srcalpha", "fps",    "orttype",  "color",
                                              "alpha",     "texlt",    "texrb",  "srcblend", "dstblend",
                                              "texfilter", "ztest",    "zwrite", "texwrap"};

// Reads "(%f,%f)"; a text of another form leaves the pair as it was.
void ReadPair(const CORE::STRING& text, float (&pair)[2]) {
    float u = 0, v = 0;
    if (std::sscanf(text.c_str(), "(%f,%f)", &u, &v) == 2) {
        pair[0] = u;
        pair[1] = v;
    }
}

TA_STDCONTROLLER* FirstStdController(TEXTURE_ANIMATION& animation) {
    auto* node = animation.controllers.First();
    return node ? dynamic_cast<TA_STDCONTROLLER*>(node->value) : nullptr;
}

}  // namespace

int ParseBlendFactor(const CORE::STRING& text) {
    // "SCRCOLOR" as the descriptions have always spelt it.
    static constexpr const char* kFactors[] = {"ZERO",      "ONE",          "SCRCOLOR",   "INVSRCCOLOR",
                                               "SRCALPHA",  "INVSRCALPHA",  "DESTALPHA",  "INVDESTALPHA",
                                               "DESTCOLOR", "INVDESTCOLOR", "SRCALPHASAT"};
    for (int i = 0; i < 11; ++i) {
        if (text.CompareNoCase(kFactors[i]) == 0)
            return i + 1;
    }
    return 1;
}

int ParseTextureFilter(const CORE::STRING& text) {
    static constexpr const char* kFilters[] = {"NEAREST",
                                               "LINEAR",
                                               "NEAREST_MIPMAP_NEAREST",
                                               "LINEAR_MIPMAP_NEAREST",
                                               "NEAREST_MIPMAP_LINEAR",
                                               "LINEAR_MIPMAP_LINEAR"};
    for (int i = 0; i < 6; ++i) {
        if (text.CompareNoCase(kFilters[i]) == 0)
            return i;
    }
    return 5;
}

int ParseOutOfRangeType(const CORE::STRING& text) {
    return MapTypeLetter(static_cast<unsigned char>(text.c_str()[0]));
}

UIBitmapHolder::UIBitmapHolder() = default;

UIBitmapHolder::UIBitmapHolder(const UIBitmapHolder& other) {
    CopyFields(other);
}

UIBitmapHolder& UIBitmapHolder::operator=(const UIBitmapHolder& other) {
    if (this != &other)
        CopyFields(other);
    return *this;
}

UIBitmapHolder::~UIBitmapHolder() = default;

void UIBitmapHolder::CopyFields(const UIBitmapHolder& other) {
    texture.reset(TEXTURE_ANIMATION::Clone(other.texture.get()));
    std::copy(std::begin(other.color), std::end(other.color), color);
    alpha = other.alpha;
    std::copy(std::begin(other.texLT), std::end(other.texLT), texLT);
    std::copy(std::begin(other.texRB), std::end(other.texRB), texRB);
    srcBlend = other.srcBlend;
    dstBlend = other.dstBlend;
    texFilter = other.texFilter;
    texWrap = other.texWrap;
    zTest = other.zTest;
    zWrite = other.zWrite;
    fps = other.fps;
    ortType = other.ortType;
}

void UIBitmapHolder::Reset() {
    CopyFields(UIBitmapHolder());
}

int UIBitmapHolder::SetParameter(const CORE::STRING& name, const any2& value, const CORE::STRING& prefix,
                                 const CORE::STRING& suffix) {
    const int key = FindComposedKey(name, prefix, suffix, kLookKeys, KEY_COUNT);
    if (key == KEY_COUNT || value.type() != typeid(CORE::STRING))
        return 0;
    const CORE::STRING text = any2_cast<CORE::STRING>(value);
    switch (key) {
        case SRC:
            SetPictures(text, texture ? texture->desc.alphaName : CORE::STRING());
            break;
        case SRCALPHA:
            SetPictures(texture ? texture->desc.colorName : CORE::STRING(), text);
            break;
        case FPS:
            fps = static_cast<float>(std::atof(text.c_str()));
            ApplyTiming();
            break;
        case ORTTYPE:
            ortType = ParseOutOfRangeType(text);
            if (TA_STDCONTROLLER* controller = texture ? FirstStdController(*texture) : nullptr)
                controller->before = controller->after = ortType;
            break;
        case COLOR: {
            const VECTOR3 rgb = ParseColor(text, VECTOR3{color[0], color[1], color[2]});
            color[0] = rgb.x;
            color[1] = rgb.y;
            color[2] = rgb.z;
            break;
        }
        case ALPHA:
            alpha = static_cast<float>(std::atof(text.c_str()));
            break;
        case TEXLT:
            ReadPair(text, texLT);
            break;
        case TEXRB:
            ReadPair(text, texRB);
            break;
        case SRCBLEND:
            srcBlend = ParseBlendFactor(text);
            break;
        case DSTBLEND:
            dstBlend = ParseBlendFactor(text);
            break;
        case TEXFILTER:
            texFilter = ParseTextureFilter(text);
            break;
        case ZTEST:
            zTest = std::atoi(text.c_str());
            break;
        case ZWRITE:
            zWrite = std::atoi(text.c_str());
            break;
        default:
            texWrap = std::atoi(text.c_str());
            break;
    }
    return 1;
}

void UIBitmapHolder::SetPictures(const CORE::STRING& colorName, const CORE::STRING& alphaName) {
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = colorName;
    desc.alphaName = alphaName;
    std::unique_ptr<TEXTURE_ANIMATION> made(
        TEXTURE_ANIMATION::Clone(&TEXTURE_ANIMATION::FindPrototype(desc)));
    TA_STDCONTROLLER controller(fps);
    controller.before = ANIMATION_HOLD;
    controller.after = ortType;
    made->AddController(controller, false);
    texture = std::move(made);
}

void UIBitmapHolder::ApplyTiming() {
    TA_STDCONTROLLER* controller = texture ? FirstStdController(*texture) : nullptr;
    if (!controller)
        return;
    controller->frameRate = fps;
    controller->SetRange(0.0, texture->frameCount / static_cast<double>(fps));
}

void UIBitmapHolder::Draw(const MATRIX4& m, float opacity) const {
    // One vertex array for every look: drawing allocates nothing.
    static CORE::ARRAY<RENDER::VERTEX2D> vertices;
    vertices.Resize(6);
    const std::uint32_t packed = ColorToARGB(color[0], color[1], color[2], opacity * alpha);
    const float* x = m.m[0];
    const float* y = m.m[1];
    const float* o = m.m[3];
    auto corner = [&](float sx, float sy, float u, float v) {
        return RENDER::VERTEX2D{o[0] + sx * x[0] + sy * y[0],
                                o[1] + sx * x[1] + sy * y[1],
                                o[2] + sx * x[2] + sy * y[2],
                                packed,
                                u,
                                v};
    };
    const RENDER::VERTEX2D tl = corner(-1, 1, texLT[0], texLT[1]);
    const RENDER::VERTEX2D bl = corner(-1, -1, texLT[0], texRB[1]);
    const RENDER::VERTEX2D br = corner(1, -1, texRB[0], texRB[1]);
    const RENDER::VERTEX2D tr = corner(1, 1, texRB[0], texLT[1]);
    vertices[0] = tl;
    vertices[1] = bl;
    vertices[2] = br;
    vertices[3] = tl;
    vertices[4] = tr;
    vertices[5] = br;
    RENDER::DrawVertices2D(texture.get(), vertices, texWrap, zTest, zWrite, srcBlend, dstBlend, texFilter);
}

int OfferToLooks(std::initializer_list<LOOK_KEY> looks, const CORE::STRING& name, const CORE::STRING& text) {
    const any2 value(text);
    for (const LOOK_KEY& key : looks) {
        if (key.look->SetParameter(name, value, key.prefix, key.suffix))
            return 1;
    }
    return 0;
}

}  // namespace GUI
