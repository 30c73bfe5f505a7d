/*
 * Reads, normalises, compares and writes standard materials and the variants built on them. The
 * readers of all generations end in one in-memory form: map names are resolved into mapNames, two
 * values stored in stage 0 move to value1 and alphaReference, and Normalise applies the host's
 * settings. From then on mapNames, value1 and alphaReference count, not the stage fields they came
 * from, and the encoders put them back. Comparison uses the host's tolerances at the time of the
 * call, so its answer can change with the settings.
 */
#include "xobject/shader_nodes.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "core/text/text.h"
#include "vfs/exceptions.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"

namespace {

using SHADER_RECORDS::MATERIAL_RECORD;
using SHADER_RECORDS::STAGE;
using SHADER_RECORDS::TAIL;

// The material stages the four stages of the "STANDARD" form become.
constexpr int kOldStageTargets[SHADER_RECORDS::kOldStageCount] = {1, 6, 8, 9};
constexpr int kOpacityKeptByQuantising = 252;
// The test is strict: 253 to 255 count as opaque, 252 does not.
constexpr int kOpaqueAbove = 252;
constexpr float kTightAlpha = 0.01f;
constexpr float kAlphaTestValueTolerance = 0.05f;
constexpr float kMatrixTolerance = 0.00001f;

std::uint8_t OneOrZero(std::uint8_t byte) {
    return byte != 0 ? 1 : 0;
}

// Spreads the four old stages over the current ones; the other stages keep their defaults. The
// switches have the opposite sense of the tile bytes, so tileA 0 becomes switch1 1. The map names
// are still pool indices here and must be resolved from the stream the old record came from.
MATERIAL_RECORD FromStandard6(const SHADER_RECORDS::STANDARD_RECORD& old) {
    MATERIAL_RECORD material;
    for (int i = 0; i < SHADER_RECORDS::kOldStageCount; ++i) {
        const SHADER_RECORDS::OLD_STAGE& from = old.stages[i];
        STAGE& to = material.stages[kOldStageTargets[i]];
        to.mapName = from.mapName;
        to.amount = from.amount;
        to.amount2 = from.amount2;
        to.switch1 = from.tileA == 0 ? 1 : 0;
        to.switch2 = from.tileB == 0 ? 1 : 0;
        to.byte1 = from.byte1;
        to.byte2 = from.byte2;
        to.letter = from.letter;
        to.value31 = 1.0f;
    }
    material.tail = old.tail;
    material.tail.blendMode = OneOrZero(old.tail.blendMode);
    return material;
}

// Compares the distance across all three channels, not each channel alone. With a tolerance of
// 0.25, a difference of 51 in one channel (0.2) passes, but 51 in two channels (about 0.283) does
// not.
bool ColorsClose(const std::uint8_t (&a)[3], const std::uint8_t (&b)[3], float tolerance) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = (static_cast<float>(a[i]) - static_cast<float>(b[i])) / 255.0f;
        sum += d * d;
    }
    return std::sqrt(sum) <= tolerance;
}

bool Within(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// The names come as arguments because the records hold only pool indices, which mean nothing
// across streams.
bool StagesEqual(const STAGE& a, const CORE::STRING& nameA, const STAGE& b, const CORE::STRING& nameB,
                 const XREADER_SETTINGS& settings) {
    if (nameA.CompareNoCase(nameB.c_str()) != 0 || !Within(a.amount, b.amount, settings.stageTolerance))
        return false;
    if (a.switch1 != b.switch1 || a.switch2 != b.switch2 || a.byte1 != b.byte1 || a.byte2 != b.byte2 ||
        a.letter != b.letter)
        return false;
    if (!Within(a.amount2, b.amount2, settings.amount2Tolerance))
        return false;
    for (int i = 0; i < 16; ++i) {
        // Written as a negated "less than" so that a NaN in a matrix also makes the stages differ.
        if (!(std::fabs(a.matrix[i] - b.matrix[i]) < kMatrixTolerance))
            return false;
    }
    return true;
}

// Two absent tables are equal; an absent one never equals a present one.
bool ExtraTablesEqual(const XSHADER_EXTRA_TABLE* a, const XSHADER_EXTRA_TABLE* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    for (int i = 0; i < 17; ++i) {
        const XSHADER_EXTRA_ENTRY& x = a->entries[i];
        const XSHADER_EXTRA_ENTRY& y = b->entries[i];
        if (x.a != y.a || x.b != y.b || x.c != y.c || x.d != y.d)
            return false;
    }
    return true;
}

// The comparison of two standard materials, in the order that decides.
bool MaterialsEqual(const XSHADER_STANDARD& a, const XSHADER_STANDARD& b, const XREADER_SETTINGS& settings) {
    const TAIL& ta = a.material.tail;
    const TAIL& tb = b.material.tail;
    // Tested before ignoreMaterials, so materials that differ in this flag stay apart even when
    // all else is ignored.
    if ((ta.flag != 0) != (tb.flag != 0))
        return false;
    if (settings.ignoreMaterials)
        return true;
    if (!ColorsClose(ta.colorA, tb.colorA, settings.colorTolerance) ||
        !ColorsClose(ta.colorB, tb.colorB, settings.colorTolerance))
        return false;
    if (ta.blendMode != tb.blendMode)
        return false;
    if (!Within(a.alphaReference, b.alphaReference, settings.stageTolerance) ||
        !Within(a.value1, b.value1, settings.stageTolerance))
        return false;
    if (ta.modeLetter1 != tb.modeLetter1 || !ColorsClose(ta.colorC, tb.colorC, settings.colorTolerance))
        return false;
    if (ta.modeLetter2 != tb.modeLetter2)
        return false;
    // For letter 'A' a fixed limit applies on top of stageTolerance: with a tolerance of 0.2,
    // values 0.3 and 0.4 pass the earlier test and are refused here.
    if (ta.modeLetter2 == 'A' && !(std::fabs(a.value1 - b.value1) < kAlphaTestValueTolerance))
        return false;
    if (!ColorsClose(ta.colorD, tb.colorD, settings.colorTolerance))
        return false;
    if (!Within(ta.value2, tb.value2, settings.value2Tolerance) ||
        !Within(ta.value3, tb.value3, settings.value3Tolerance))
        return false;
    for (int i = 0; i < SHADER_RECORDS::kStageCount; ++i) {
        if (!StagesEqual(a.material.stages[i], a.mapNames[i], b.material.stages[i], b.mapNames[i], settings))
            return false;
    }
    // From here on a failed test does not refuse; it passes the decision to the next one. With an
    // opacityStep of 4, opacities 200 and 203 match at once if the alpha references are within
    // 0.01. Opacities 100 and 200 without a blend mode fall through to defaultEqual.
    if (std::abs(static_cast<int>(ta.opacity) - static_cast<int>(tb.opacity)) <= settings.opacityStep &&
        std::fabs(a.alphaReference - b.alphaReference) < kTightAlpha)
        return true;
    if (ta.opacity > kOpaqueAbove && tb.opacity > kOpaqueAbove && a.mapNames[6].IsEmpty() &&
        b.mapNames[6].IsEmpty())
        return true;
    if (ta.blendMode != 0 && tb.blendMode != 0)
        return true;
    return settings.defaultEqual != 0;
}

void RefuseStep(const VFS::ISTREAM& stream, const char* what) {
    VFS::RaiseIOError("%s: material quantising step of %s must be positive", stream.GetFullName().c_str(),
                      what);
}

// The generation is a template argument because a factory takes a plain read function with no
// further parameter.
template <class NODE, int GENERATION>
NODE* ReadShader(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<NODE> node(new NODE);
    node->Read(*stream, GENERATION);
    return node.release();
}

using XREADERS::XFACTORY;
using XSHADER_STANDARD_FACTORY6 =
    XFACTORY<XSHADER_STANDARD, "XSHADER", "STANDARD", false, &ReadShader<XSHADER_STANDARD, 6>>;
using XSHADER_STANDARD_FACTORY10 =
    XFACTORY<XSHADER_STANDARD, "XSHADER", "STANDARD10", false, &ReadShader<XSHADER_STANDARD, 10>>;
using XSHADER_STANDARD_FACTORY11 =
    XFACTORY<XSHADER_STANDARD, "XSHADER", "STANDARD11", false, &ReadShader<XSHADER_STANDARD, 11>>;
using XSHADER_TERRAIN_BLEND_STANDARD_FACTORY11 =
    XFACTORY<XSHADER_TERRAIN_BLEND_STANDARD, "XSHADER", "TERRAIN_BLEND_STANDARD11", false,
             &ReadShader<XSHADER_TERRAIN_BLEND_STANDARD, 11>>;
using XSHADER_TERRAIN_FILTERBLEND_STANDARD_FACTORY11 =
    XFACTORY<XSHADER_TERRAIN_FILTERBLEND_STANDARD, "XSHADER", "TERRAIN_FILTERBLEND_STANDARD11", false,
             &ReadShader<XSHADER_TERRAIN_FILTERBLEND_STANDARD, 11>>;
using XSHADER_SKIN_STANDARD_FACTORY11 = XFACTORY<XSHADER_SKIN_STANDARD, "XSHADER", "SKIN_STANDARD11", false,
                                                 &ReadShader<XSHADER_SKIN_STANDARD, 11>>;

WAKEUP<XSHADER_STANDARD_FACTORY6, 0> standardFactory6;
WAKEUP<XSHADER_STANDARD_FACTORY10, 0> standardFactory10;
WAKEUP<XSHADER_STANDARD_FACTORY11, 0> standardFactory11;
WAKEUP<XSHADER_TERRAIN_BLEND_STANDARD_FACTORY11, 0> terrainBlendFactory11;
WAKEUP<XSHADER_TERRAIN_FILTERBLEND_STANDARD_FACTORY11, 0> terrainFilterBlendFactory11;
WAKEUP<XSHADER_SKIN_STANDARD_FACTORY11, 0> skinStandardFactory11;

}  // namespace

// Rounds down to a multiple of step, but snaps to the ends within half a step of them. With step
// 0.25 over 0 to 1, 0.7 gives 0.5, 0.9 gives 1 and 0.1 gives 0. A step that is not positive leaves
// the value as it is.
float QuantiseStep(float v, float step, float low, float high) {
    if (!(step > 0.0f))
        return v;
    if (v > high - step / 2)
        return high;
    if (v < low + step / 2)
        return low;
    return v - std::fmod(v, step);
}

// The same in whole numbers: with step 16 over 0 to 255, 100 gives 96, 250 gives 255 and 7 gives
// 0. The multiples count from zero, not from low.
int QuantiseStep(int v, int step, int low, int high) {
    if (step <= 0)
        return v;
    if (v > high - step / 2)
        return high;
    if (v < low + step / 2)
        return low;
    return step * (v / step);
}

void XSHADER_STANDARD::Read(VFS::ISTREAM& stream, int generation) {
    if (generation == 6) {
        SHADER_RECORDS::STANDARD_RECORD old;
        SHADER_RECORDS::Read(stream, old);
        AdoptStandard6(old, stream);
        return;
    }
    SHADER_RECORDS::Read(stream, material, generation);
    // Any non-zero mode of this generation becomes 1, so mode 2, which is treated specially below,
    // can only come from generation 11.
    if (generation == 10)
        material.tail.blendMode = OneOrZero(material.tail.blendMode);
    ReadMapNames(stream);
    // Both are taken before Normalise, which may quantise the amount of stage 0; value1 therefore
    // keeps the exact amount, and that is what EncodeBody writes.
    value1 = material.stages[0].amount;
    alphaReference = material.stages[0].value31;
    // References at or near the ends are replaced by the middle: 0 and 1 both become 0.5.
    if (alphaReference < 0.01f || alphaReference > 0.99f)
        alphaReference = 0.5f;
    Normalise(stream);
}

// Also used for the material inside particle-system records. The stream must be the one the record
// came from, since its map names are resolved here. The old form supplies neither value1 nor
// alphaReference, so both get fixed values.
void XSHADER_STANDARD::AdoptStandard6(const SHADER_RECORDS::STANDARD_RECORD& old, VFS::ISTREAM& stream) {
    material = FromStandard6(old);
    ReadMapNames(stream);
    value1 = 0.0f;
    alphaReference = 0.5f;
    Normalise(stream);
}

void XSHADER_STANDARD::ReadMapNames(VFS::ISTREAM& stream) {
    for (int i = 0; i < SHADER_RECORDS::kStageCount; ++i)
        mapNames[i] = stream.ReadPoolString(material.stages[i].mapName);
}

// Must run after the map names are read, as it lowers their case and looks at which are empty.
void XSHADER_STANDARD::Normalise(const VFS::ISTREAM& stream) {
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    TAIL& tail = material.tail;
    // Copied before colorC is quantised, so colorB keeps the finer colour in memory; EncodeBody
    // copies colorC over it again for the output.
    for (int i = 0; i < 3; ++i) tail.colorB[i] = tail.colorC[i];
    for (CORE::STRING& name : mapNames) name.MakeLower();
    if (settings.opaqueForBlend2 && tail.blendMode == 2)
        tail.opacity = 255;
    if (!settings.quantiseMaterials)
        return;
    // The three steps are zero by default, so a host that switches quantising on must set all of
    // them.
    if (settings.opacityStep <= 0)
        RefuseStep(stream, "opacities");
    if (!(settings.colorTolerance > 0.0f))
        RefuseStep(stream, "colours");
    if (!(settings.stageTolerance > 0.0f))
        RefuseStep(stream, "amounts");
    // With step 8, 252 would snap to 255 and pass the opaque limit, turning a transparent material
    // opaque; it is therefore left alone.
    if (tail.opacity != kOpacityKeptByQuantising)
        tail.opacity = static_cast<std::uint8_t>(QuantiseStep(tail.opacity, settings.opacityStep, 0, 255));
    for (std::uint8_t& channel : tail.colorC)
        channel = static_cast<std::uint8_t>(
            255.0f * QuantiseStep(channel / 255.0f, settings.colorTolerance, 0.0f, 1.0f));
    for (int i = 0; i < SHADER_RECORDS::kStageCount; ++i) {
        if (!mapNames[i].IsEmpty())
            material.stages[i].amount =
                QuantiseStep(material.stages[i].amount, settings.stageTolerance, 0.0f, 1.0f);
    }
}

// Blend mode 2 is never transparent. Otherwise a material is opaque only with an opacity of 253 or
// more and no map in stage 6.
bool XSHADER_STANDARD::IsTransparent() const {
    if (material.tail.blendMode == 2)
        return false;
    return !(material.tail.opacity > kOpaqueAbove && mapNames[6].IsEmpty());
}

bool XSHADER_STANDARD::IsEqual(const XSHADER& other) const {
    const auto* standard = dynamic_cast<const XSHADER_STANDARD*>(&other);
    // The cast also admits derived classes, so the record class and size must match too. Because
    // of the tolerances, A equal to B and B equal to C does not imply A equal to C.
    if (standard == nullptr || GetRecordClass() != standard->GetRecordClass() ||
        GetRecordSize() != standard->GetRecordSize())
        return false;
    return MaterialsEqual(*this, *standard, ReaderHost().settings) &&
           ExtraTablesEqual(extraTable.Get(), standard->extraTable.Get());
}

// Works on a copy and adds the map names to the output's pool, whose indices replace those of the
// input. The body is encoded as generation 11 whatever generation was read.
SHADER_RECORDS::BYTES XSHADER_STANDARD::EncodeBody(VFS::OSTREAM& stream) const {
    MATERIAL_RECORD out = material;
    for (int i = 0; i < 3; ++i) out.tail.colorB[i] = out.tail.colorC[i];
    for (int i = 0; i < SHADER_RECORDS::kStageCount; ++i)
        out.stages[i].mapName = stream.WritePoolString(mapNames[i]);
    out.stages[0].amount = value1;
    out.stages[0].value31 = alphaReference;
    return SHADER_RECORDS::Encode(out, 11);
}

void XSHADER_STANDARD::WriteRecord(VFS::OSTREAM& stream) const {
    const SHADER_RECORDS::BYTES body = EncodeBody(stream);
    stream.Write(body.begin(), body.Count());
}

// Undoes FromStandard6 for the four stages the old form has; the other stages, value1 and
// alphaReference are not carried over.
SHADER_RECORDS::BYTES XSHADER_STANDARD::ConvertToStandard6(VFS::OSTREAM& stream) const {
    SHADER_RECORDS::STANDARD_RECORD old;
    for (int i = 0; i < SHADER_RECORDS::kOldStageCount; ++i) {
        const int source = kOldStageTargets[i];
        const STAGE& from = material.stages[source];
        SHADER_RECORDS::OLD_STAGE& to = old.stages[i];
        to.mapName = stream.WritePoolString(mapNames[source]);
        to.amount = from.amount;
        to.amount2 = from.amount2;
        to.tileA = from.switch1 == 0 ? 1 : 0;
        to.tileB = from.switch2 == 0 ? 1 : 0;
        to.byte1 = from.byte1;
        to.byte2 = from.byte2;
        to.letter = from.letter;
    }
    old.tail = material.tail;
    // Only mode 1 survives; mode 2 becomes 0.
    old.tail.blendMode = material.tail.blendMode == 1 ? 1 : 0;
    return SHADER_RECORDS::Encode(old);
}

// Must match what WriteRecord puts out: 4 bytes for the number of skins, then 16 for the values
// and element count of each skin and 4 per element. Two skins with 3 and 5 elements add 4 + 28 +
// 36 = 68 bytes.
int XSHADER_SKIN_STANDARD::GetRecordSize() const {
    int size = XSHADER_STANDARD::GetRecordSize() + 4;
    for (const XSKIN& skin : skins) size += 16 + 4 * skin.elements.Count();
    return size;
}

void XSHADER_SKIN_STANDARD::WriteRecord(VFS::OSTREAM& stream) const {
    XSHADER_STANDARD::WriteRecord(stream);
    auto put = [&stream](std::int32_t value) {
        unsigned char bytes[4];
        CORE::StoreLE32(bytes, static_cast<std::uint32_t>(value));
        stream.Write(bytes, 4);
    };
    put(skins.Count());
    // The values of all skins come first and the element lists follow in a second pass; joining
    // the loops would change the record's layout.
    for (const XSKIN& skin : skins)
        for (std::int32_t value : skin.values) put(value);
    for (const XSKIN& skin : skins) {
        put(skin.elements.Count());
        for (std::int32_t element : skin.elements) put(element);
    }
}
