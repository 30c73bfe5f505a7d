// Reading the standard shader's material from the STANDARD, STANDARD10 and
// STANDARD11 record bodies: colours from the tail, maps from the stages
// (each a texture animation with its frame controller and a mapping), and
// the sea material that replaces a stage-7 "SeaFineTexture" while water is on.

#include <cmath>
#include <utility>

#include "core/maths/animation_range.h"
#include "core/text/text.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "render/textures/texture_animation.h"
#include "vfs/streams/streams.h"

namespace RENDER {

namespace {

using MATERIAL = SHADER_STANDARD::MATERIAL;
using MAP = MATERIAL::MAP;
using MAPPING = MATERIAL::MAPPING;
using SHADER_RECORDS::OLD_STAGE;
using SHADER_RECORDS::STAGE;
using SHADER_RECORDS::TAIL;

// Tolerance for treating a matrix element or an amount as equal to its default.
constexpr float kEpsilon = 0.00001f;

bool IsIdentity(const float matrix[16]) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(matrix[i] - MATRIX4::Identity.m[i / 4][i % 4]) >= kEpsilon)
            return false;
    return true;
}

// 2k + c for k, c in {0, 1}; 4 for (c 0, k 2); 5 otherwise.
int CoordinateKind(int c, int k) {
    if ((k == 0 || k == 1) && (c == 0 || c == 1))
        return 2 * k + c;
    return k == 2 && c == 0 ? 4 : 5;
}

// A texture animation of the pictures with one frame controller.
TEXTURE_ANIMATION* NewAnimation(const CORE::STRING& color, const CORE::STRING& alpha, int alphaScaling) {
    // The caller owns the result; here it goes straight into a map's texture.
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = color;
    desc.alphaName = alpha;
    desc.alphaScaling = alphaScaling;
    return TEXTURE_ANIMATION::Create(desc);
}

// Time before the controller's start holds, while the caller chooses what follows its end.
void AddFrameController(TEXTURE_ANIMATION& animation, float frameRate, int after, double offset) {
    TA_STDCONTROLLER controller(frameRate);
    controller.before = ANIMATION_HOLD;
    controller.after = after;
    controller.offset = offset;
    animation.AddController(controller, false);
}

// A mapping of the map's own, to change.
MAPPING& OwnMapping(MAP& map) {
    // Copy on write: a shared mapping may serve other maps, so it is copied before a change, while
    // one the map already has to itself is returned as it is. With no mapping the copy starts from
    // the default.
    if (!map.mapping || map.mapping->IsShared())
        map.mapping = new MAPPING(map.mapping ? *map.mapping : *MAPPING::GetDefault());
    return *map.mapping;
}

// The map owns its animation, so the old one is deleted here. Passing the texture already held
// would leave a dangling pointer.
void SetTexture(MAP& map, TEXTURE_ANIMATION* texture) {
    delete map.texture;
    map.texture = texture;
}

// The pieces of a stage that ConvertStage reads, from either form.
struct SOURCE {
    // -1 means the stage names no picture.
    int mapName = -1;
    float amount = 1.0f;
    std::uint8_t letter = 'C';
    float frameRate = 1.0f;
    float timeOffset = 0.0f;

    bool HasMap() const { return mapName != -1; }
};

// amount2 of the record serves as the frame rate.
SOURCE From(const STAGE& s) {
    return {s.mapName, s.amount, s.letter, s.amount2, s.TimeOffset()};
}
// The old form carries no time offset, so it is zero.
SOURCE From(const OLD_STAGE& s) {
    return {s.mapName, s.amount, s.letter, s.amount2, 0.0f};
}

// Turns decoded records into a MATERIAL for one shader. The read methods fill a local material and
// hand it to Store as the last step, so an exception on the way leaves the shader's current
// material in place. The stream is still needed after the record is decoded, because picture names
// are fetched from its string pool by index.
class MATERIAL_READER {
public:
    MATERIAL_READER(SHADER_STANDARD& shader, VFS::ISTREAM& stream) : shader_(shader), stream_(stream) {}

    // Steps 1-3 of every stage conversion: the texture and its controller.
    // False when neither stage names a picture (the map is then emptied).
    template <class S>
    bool ConvertTexture(MAP& target, const S& s, const S* a, int alphaScaling, bool withTimeOffset) {
        const SOURCE source = From(s);
        const SOURCE alpha = a ? From(*a) : SOURCE();
        // The target's old texture goes as well, and callers stop on false, since there is no
        // picture to map.
        if (!source.HasMap() && !alpha.HasMap()) {
            SetTexture(target, nullptr);
            target.mapping = MAPPING::GetDefault();
            return false;
        }
        // The new animation is made before SetTexture deletes the old one, so a throw while
        // reading names or loading leaves the target unchanged. A null second stage gives an empty
        // alpha name without a pool lookup.
        SetTexture(target,
                   NewAnimation(stream_.ReadPoolString(source.mapName),
                                a ? stream_.ReadPoolString(alpha.mapName) : CORE::STRING(), alphaScaling));
        // Frame rate, letter and time offset of the stage that names a picture.
        const SOURCE& timing = source.HasMap() ? source : alpha;
        // The sign is turned round: a record offset of 2.5 becomes a controller offset of -2.5.
        const double offset = withTimeOffset ? -static_cast<double>(timing.timeOffset) : 0.0;
        AddFrameController(*target.texture, timing.frameRate, MapTypeLetter(timing.letter), offset);
        return true;
    }

    // Converts a stage of the STANDARD form. The second stage, when given, supplies the alpha
    // picture.
    void ConvertOld(MAP& target, const OLD_STAGE& s, const OLD_STAGE* a, int reflection) {
        if (!ConvertTexture(target, s, a, 0, false))
            return;
        // A plain stage needs no mapping of its own: equal tile values, amount 1 and no
        // reflection. Tile 0 on both axes takes the shared clamp mapping; another equal value
        // keeps the mapping the map already has.
        const bool shared = s.tileA == s.tileB && std::fabs(s.amount - 1.0f) < kEpsilon && reflection == 0;
        if (shared) {
            if (s.tileA == 0)
                target.mapping = MAPPING::GetDefaultClamp();
            return;
        }
        MAPPING& mapping = OwnMapping(target);
        // Tile values are the reverse of address codes: tileA 1 and tileB 0 give addressU 0 (wrap)
        // and addressV 1 (clamp).
        mapping.addressU = s.tileA == 0 ? 1 : 0;
        mapping.addressV = s.tileB == 0 ? 1 : 0;
        // -96 selects the camera-space reflection vector, 0 the first texture-coordinate set.
        mapping.coordinateSource = reflection ? -96 : 0;
        SetScale(mapping, s.amount, reflection);
    }

    // The same job for the STANDARD10 and STANDARD11 forms, whose stages also carry a matrix, a
    // coordinate source and a coordinate kind. The time offset is used from generation 11 on.
    void ConvertStage(MAP& target, const STAGE& s, const STAGE* a, int reflection, int generation,
                      int alphaScaling) {
        if (!ConvertTexture(target, s, a, alphaScaling, generation >= 11))
            return;
        // Set before the shared-mapping exit because the kind belongs to the map, not to its
        // mapping.
        target.coordinateKind = CoordinateKind(s.coordinateC, s.coordinateK);
        const bool identity = IsIdentity(s.matrix);
        // Switches that are both 2 still need an own mapping, as the shared ones used here cover
        // just the default and clamp. For example, switches 1 and 1 with amount 1, source 0 and an
        // identity matrix take the clamp mapping; amount 0.5 forces a copy.
        const bool shared = s.switch1 == s.switch2 && s.switch1 != 2 &&
                            std::fabs(s.amount - 1.0f) < kEpsilon && s.coordinateSource == 0 && identity;
        if (shared) {
            if (s.switch1 == 1)
                target.mapping = MAPPING::GetDefaultClamp();
            return;
        }
        MAPPING& mapping = OwnMapping(target);
        for (int i = 0; i < 16; ++i) mapping.textureMatrix.m[i / 4][i % 4] = s.matrix[i];
        // A matrix within the tolerance of identity is copied but left switched off.
        mapping.matrixSwitch = identity ? 0 : 1;
        mapping.addressU = s.switch1;
        mapping.addressV = s.switch2;
        mapping.coordinateSource = s.coordinateSource;
        SetScale(mapping, s.amount, reflection);
    }

    // The name is read from the pool only when there is a renderer with water on and the index is
    // not negative, so -1 is rejected before any lookup.
    bool IsSeaName(int index) {
        INTERFACE* renderer = GetInterface();
        return renderer && renderer->IsWaterEnabled() && index >= 0 &&
               CORE::MatchWildcardNoCase("*SeaFineTexture.ifl*", stream_.ReadPoolString(index).c_str());
    }

    // The sea: shading 'G', map 1 the sea picture, map 8 the animated normals.
    void ReadSea(int nameIndex) {
        // Starts from a fresh material; nothing else from the record reaches it.
        MATERIAL m;
        m.shadingLetter = 71;
        MAP& diffuse = m.maps[1];
        OwnMapping(diffuse);
        // A missing name falls back to the deep-sea picture. Unlike the normals below, this
        // animation gets no frame controller.
        diffuse.texture = NewAnimation(
            nameIndex < 0 ? CORE::STRING("K_MAPS\\DeepSea.jpg") : stream_.ReadPoolString(nameIndex),
            CORE::STRING(), 0);
        diffuse.coordinateKind = 5;
        MAP& bump = m.maps[8];
        OwnMapping(bump);
        bump.texture = NewAnimation("K_MAPS\\SeaBamp_Normals.ifl", CORE::STRING(), 0);
        AddFrameController(*bump.texture, 15.0f, ANIMATION_REPEAT, 0.0);
        bump.coordinateKind = 5;
        // Only the three colour components are set; the fourth keeps the material's default.
        for (int c = 0; c < 3; ++c) m.colors[0][c] = 1.0f;
        Store(m);
    }

    // The sea material when stage 7 names the sea (the picture from stage 1).
    bool ReadSeaIfNamed(const SHADER_RECORDS::MATERIAL_RECORD& r) {
        // On true the sea material is already stored, so the caller must return without storing
        // another.
        if (!IsSeaName(r.stages[7].mapName))
            return false;
        ReadSea(r.stages[1].mapName);
        return true;
    }

    // Third colour, first level, power and two-sidedness from the tail.
    static void ReadTail(MATERIAL& m, const TAIL& tail) {
        // Bytes are scaled to 0..1 and then by value3: byte 255 with value3 0.5 gives 0.5.
        for (int c = 0; c < 3; ++c) m.colors[2][c] = tail.colorD[c] / 255.0f * tail.value3;
        // Only the first component of colour A is used.
        m.firstLevel = tail.colorA[0] / 255.0f;
        m.power = tail.value2 * 100.0f;
        m.twoSided = tail.flag;
    }

    // First and second colour: the diffuse amount with a diffuse map, else
    // colours B and C; their alpha the opacity.
    static void ReadColors(MATERIAL& m, const TAIL& tail, bool diffuseMap, float diffuseAmount,
                           float opacity) {
        // With a diffuse map both colours become an even grey of the given amount, and the
        // record's colours B and C are ignored.
        for (int c = 0; c < 3; ++c) {
            m.colors[0][c] = diffuseMap ? diffuseAmount : tail.colorB[c] / 255.0f;
            m.colors[1][c] = diffuseMap ? diffuseAmount : tail.colorC[c] / 255.0f;
        }
        // Opacity is on a 0..255 scale, so 255 gives alpha 1.
        m.colors[0][3] = m.colors[1][3] = opacity / 255.0f;
    }

    // Moves the material out, so the caller must not use it afterwards. The shader is told after
    // the move and therefore sees the new values.
    void Store(MATERIAL& m) {
        shader_.material = std::move(m);
        shader_.OnMaterialChanged(shader_.material, 1);
    }

    // Colours and opacity of the STANDARD10 and STANDARD11 forms.
    void ReadStageColors(MATERIAL& m, const SHADER_RECORDS::MATERIAL_RECORD& r) {
        // A diffuse picture on an unsupported stage does not count, and the record's own colours
        // are used.
        const bool diffuse = r.stages[1].HasMap() && shader_.IsStageSupported(1);
        float opacity = r.tail.opacity;
        // Stage 6 ends up as the alpha picture of map 1, which is why support for stage 1 decides.
        // Opacity 200 with amount 0.5 gives 100, an alpha of about 0.39.
        if (r.stages[6].HasMap() && shader_.IsStageSupported(1))
            opacity = r.tail.opacity * r.stages[6].amount;
        ReadColors(m, r.tail, diffuse, r.stages[1].amount, opacity);
        ReadTail(m, r.tail);
    }

private:
    static void SetScale(MAPPING& mapping, float amount, int reflection) {
        // A reflection amount above 0.2 is replaced by 0.15, so 1.0 becomes 0.15 while 0.1 stays.
        mapping.scale = reflection && amount > 0.2f ? 0.15f : amount;
    }

    // Both references are borrowed, so the reader must not outlive the read call that makes it.
    SHADER_STANDARD& shader_;
    VFS::ISTREAM& stream_;
};

}  // namespace

// Stage 0 is the diffuse picture here, stage 1 its alpha and stage 3 the reflection; they land in
// maps 1 and 9, the places the later forms use.
void SHADER_STANDARD::ReadStandard(VFS::ISTREAM& stream) {
    SHADER_RECORDS::STANDARD_RECORD r;
    SHADER_RECORDS::Read(stream, r);
    MATERIAL_READER reader(*this, stream);
    if (reader.IsSeaName(r.stages[0].mapName)) {
        reader.ReadSea(r.stages[0].mapName);
        return;
    }
    MATERIAL m;
    MATERIAL_READER::ReadColors(m, r.tail, r.stages[0].HasMap(), 1.0f, r.tail.opacity);
    MATERIAL_READER::ReadTail(m, r.tail);
    m.transparencyMode = r.tail.blendMode != 0 ? 1 : 0;
    reader.ConvertOld(m.maps[1], r.stages[0], &r.stages[1], 0);
    reader.ConvertOld(m.maps[9], r.stages[3], nullptr, 1);
    reader.Store(m);
}

void SHADER_STANDARD::ReadStandard10(VFS::ISTREAM& stream) {
    SHADER_RECORDS::MATERIAL_RECORD r;
    SHADER_RECORDS::Read(stream, r, 10);
    MATERIAL_READER reader(*this, stream);
    if (reader.ReadSeaIfNamed(r))
        return;
    MATERIAL m;
    reader.ReadStageColors(m, r);
    m.transparencyMode = r.tail.blendMode != 0 ? 1 : 0;
    // Stage numbers match map numbers. Stage 6 is skipped because it travels as the alpha of stage
    // 1, and stage 9 is the reflection.
    for (int j = 0; j < SHADER_RECORDS::kStageCount; ++j)
        if (IsStageSupported(j) && j != 6)
            reader.ConvertStage(m.maps[j], r.stages[j], j == 1 ? &r.stages[6] : nullptr, j == 9, 10, 0);
    reader.Store(m);
}

// Beyond the STANDARD10 steps, this decides what the alpha channel of the diffuse picture carries,
// and that choice then steers which stages are converted.
void SHADER_STANDARD::ReadStandard11(VFS::ISTREAM& stream) {
    SHADER_RECORDS::MATERIAL_RECORD r;
    SHADER_RECORDS::Read(stream, r, 11);
    MATERIAL_READER reader(*this, stream);
    if (reader.ReadSeaIfNamed(r))
        return;
    const STAGE* s = r.stages;
    MATERIAL m;
    reader.ReadStageColors(m, r);
    // The blend mode is kept as it stands, where the older forms reduce it to 0 or 1.
    m.transparencyMode = r.tail.blendMode;
    m.value1 = s[0].amount;
    m.alphaTest = r.tail.modeLetter2 == 'A' ? 1 : 0;
    // References near either end are replaced by one half: 0.005 and 1.0 give 0.5, while 0.3
    // stays.
    m.alphaReference = s[0].value31 < 0.01f || s[0].value31 > 0.99f ? 0.5f : s[0].value31;

    const int readMode = SHADER_READ_MODE();
    // The diffuse alpha is free for other use only when stages 5, 6 and 14 have no picture.
    const bool plainDiffuse =
        !s[6].HasMap() && s[1].HasMap() && IsStageSupported(1) && !s[14].HasMap() && !s[5].HasMap();
    // Read mode 1 selects alpha mode 1 even without a gloss picture; other modes need a picture in
    // stage 4, support for that stage and IsGlossInAlpha. Alpha mode 3 is taken when there is no
    // gloss picture and the read mode is 3.
    if ((s[4].HasMap() || readMode == 1) && plainDiffuse &&
        (readMode == 1 || (IsStageSupported(4) && IsGlossInAlpha())))
        m.diffuseAlphaMode = 1;
    else if (!s[4].HasMap() && plainDiffuse && readMode == 3)
        m.diffuseAlphaMode = 3;

    for (int i = 0; i < SHADER_RECORDS::kStageCount; ++i) {
        // Stages 6 and 15 serve as alpha for 1 and 14. The gloss stage is dropped when alpha mode
        // 1 has claimed the diffuse alpha for it.
        if (!IsStageSupported(i) || i == 6 || i == 15 || (i == 4 && m.diffuseAlphaMode == 1))
            continue;
        const STAGE* alpha = nullptr;
        int alphaScaling = 0;
        // In read mode 1 and in alpha mode 3 neither branch for stage 1 applies, so the diffuse
        // picture loads without a separate alpha picture.
        if (i == 1 && m.diffuseAlphaMode == 0) {
            alpha = &s[6];
        } else if (i == 1 && m.diffuseAlphaMode == 1 && readMode != 1) {
            alpha = &s[4];  // the gloss picture, resampled to the diffuse one
            alphaScaling = 1;
        } else if (i == 14) {
            alpha = &s[15];
        }
        reader.ConvertStage(m.maps[i], s[i], alpha, i == 9, 11, alphaScaling);
    }
    reader.Store(m);
}

// For an unknown class it returns false without reading from the stream or changing the material.
bool SHADER_STANDARD::ReadRecord(const CORE::STRING& className, VFS::ISTREAM& stream) {
    switch (SHADER_RECORDS::GenerationOf(className)) {
        case 6:
            ReadStandard(stream);
            return true;
        case 10:
            ReadStandard10(stream);
            return true;
        case 11:
            ReadStandard11(stream);
            return true;
        default:
            return false;
    }
}

}  // namespace RENDER
