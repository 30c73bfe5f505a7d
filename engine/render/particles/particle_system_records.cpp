// The particle record layouts ("RPARTICLE_SYSTEM6/7/8") read into the device
// system, its material and texture choice, and the spot textures.

#include <bit>
#include <cmath>
#include <numbers>

#include "bitmaps/codec_registry.h"
#include "core/base/byte_order.h"
#include "core/containers/string_hash.h"
#include "core/maths/animation_range.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_frontend_events.h"
#include "render/particles/particle_system.h"
#include "render/textures/picture_names.h"
#include "render/textures/texture_animation.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"
#include "vfs/streams/stream_records.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Upper limit on the slot count a record may ask for, 1048576, which the message in SetupFromHead
// repeats in words.
constexpr int kMaxCapacity = 1 << 20;
// Size of the stack buffer in ReadParticleSystemRecord. It has to stay at least as large as the
// biggest size accepted there.
constexpr int kLargestParticleRecord = 393;

// Goes through the little-endian loader rather than a float pointer because record fields sit at
// odd offsets, such as r + 1.
float F32(const unsigned char* at) {
    return std::bit_cast<float>(CORE::LoadLE32(at));
}

std::int32_t I32(const unsigned char* at) {
    return CORE::LoadLEInt32(at);
}

// Being noreturn, it lets the checks below stand as plain ifs with no else path.
[[noreturn]] void BadRecord(const char* what) {
    OXLIN_THROW(CORE::IOException(CORE::STRING("particle record: ") + what));
}

// Chooses the emitter by the letter in the record's first byte. An unknown letter gives null,
// which the description carries on as an empty emitter instead of rejecting the record.
std::unique_ptr<PARTICLE_EMITTER> MakeEmitter(const unsigned char* r) {
    const float width = F32(r + 1), depth = F32(r + 5), height = F32(r + 9);
    const float inner = F32(r + 13), outer = F32(r + 17);
    const float speed = F32(r + 61), speedRange = speed * F32(r + 65);
    const float a = F32(r + 53), b = F32(r + 57);
    switch (r[0]) {
        case 'S': {
            auto e = std::make_unique<PE_SPHERIC_EMITTER>();
            // Inner and outer radius become a centre and a half-width for Vary: inner 2 and outer
            // 6 give 4 ± 2.
            e->radius = (inner + outer) / 2, e->radiusRange = (outer - inner) / 2;
            e->speed = speed, e->speedRange = speedRange, e->angleA = a, e->angleB = b;
            return e;
        }
        case 'P': {
            auto e = std::make_unique<PE_PLANAR_EMITTER>();
            // Emit spreads x and z to both sides of the origin but y upwards from 0, so a height
            // of 6 is stored as 3 and yields 0 to 6.
            e->halfWidth = width / 2, e->halfDepth = depth / 2, e->halfHeight = height / 2;
            e->speed = speed, e->speedRange = speedRange, e->angleA = a, e->angleB = b;
            return e;
        }
        case 'C': {
            auto e = std::make_unique<PE_CIRCLE_EMITTER>();
            e->radius = (inner + outer) / 2, e->radiusRange = (outer - inner) / 2, e->halfHeight = height / 2;
            e->speed = speed, e->speedRange = speedRange, e->angleA = a, e->angleB = b;
            return e;
        }
        default:
            return nullptr;
    }
}

// Builds a keyed track that answers before and after outside its keys. The keys must come in
// rising time order, because PD_CONTROL::Value takes the first and last as the ends of the range.
std::unique_ptr<PD_CONTROL<float>> Control(float before, float after,
                                           std::initializer_list<PD_CONTROL<float>::PD_KEY> keys,
                                           float variation) {
    auto track = std::make_unique<PD_CONTROL<float>>();
    track->before = before;
    track->after = after;
    for (const auto& key : keys) track->keys.Add(key);
    // The spread is a product of record values and may be negative, as with a negative spin, so
    // its size is stored.
    track->variation = std::fabs(variation);
    return track;
}

// The head's emitter and the tracks every version shares (life, rate, angle, spin).
PARTICLE_EMITTER_DESC HeadDescription(const unsigned char* r) {
    PARTICLE_EMITTER_DESC desc;
    desc.emitter = MakeEmitter(r);
    const float start = F32(r + 25), end = F32(r + 29), rate = F32(r + 37), rateVariation = F32(r + 41);
    const float life = F32(r + 45), lifeVariation = F32(r + 49);
    const float spin = F32(r + 69), rotation = F32(r + 81);
    // One key at time 0 with the same value on both sides makes the life constant apart from its
    // random spread.
    desc.life = Control(life, life, {{0, life}}, life * lifeVariation);
    // Zero outside the two keys confines emission to start through end. A rate of 40 with
    // variation 0.25 gives 40 ± 10 between them.
    desc.emissionRate = Control(0, 0, {{start, rate}, {end, rate}}, rate * rateVariation);
    // The angle is 0 with a spread of rotation half turns, so rotation 1 covers the full circle.
    // The key at time 0 is what makes Begin apply that spread.
    desc.angle = Control(0, 0, {{0, 0}, {life, 0}}, kPi * rotation);
    desc.spin = Control(spin, spin, {{0, spin}, {life, spin}}, spin * rotation);
    return desc;
}

// Reads three consecutive floats: start value, end value and relative variation. The life turns
// the start-to-end change into a rate per unit of time.
std::unique_ptr<PD_BEGIN_VAR> BeginVar(const unsigned char* at, float life) {
    return std::make_unique<PD_BEGIN_VAR>(PD_BEGIN_VAR::Make(F32(at), F32(at + 4), F32(at + 8), life));
}

// Key count 1..7 and inner times strictly increasing inside (0, 1).
int CheckedKeyCount(const unsigned char* at, const float* innerTimes) {
    // The count includes the first and last keys, whose times 0 and 1 are implied, so n - 2 inner
    // times are checked: 4 keys use 2 of them, and 1 or 2 keys use none.
    const int n = I32(at);
    if (n < 1 || n > 7)
        BadRecord("key count outside 1 to 7");
    float previous = 0;
    for (int i = 0; i < n - 2; ++i) {
        // Written as negated comparisons so that a NaN time is refused too. Strictly rising times
        // also keep the spans that SetNLinearTimes inverts from being zero.
        if (!(innerTimes[i] > previous) || !(innerTimes[i] < 1))
            BadRecord("key times not increasing inside (0, 1)");
        previous = innerTimes[i];
    }
    return n;
}

void ReadFloats(float* out, const unsigned char* at, int count) {
    for (int i = 0; i < count; ++i) out[i] = F32(at + 4 * i);
}

// Block layout: the count, seven values at byte 4 and seven inner times at byte 32. The seven
// slots are read whatever the count says, and the count is checked before the track is filled.
std::unique_ptr<PD_N_LINEAR_FLOAT> FloatKeys(const unsigned char* at, float scale) {
    float values[7], times[7];
    ReadFloats(values, at + 4, 7);
    ReadFloats(times, at + 32, 7);
    auto track = std::make_unique<PD_N_LINEAR_FLOAT>();
    BuildNLinear(*track, CheckedKeyCount(at, times), scale, values, times);
    return track;
}

// As FloatKeys, but the values are seven byte triples, 21 bytes from offset 4, which puts the
// times at byte 25.
std::unique_ptr<PD_N_LINEAR_RGB> ColorKeys(const unsigned char* at, float scale) {
    float times[7];
    ReadFloats(times, at + 25, 7);
    auto track = std::make_unique<PD_N_LINEAR_RGB>();
    BuildNLinear(*track, CheckedKeyCount(at, times), scale, at + 4, times);
    return track;
}

// Shared last step of both layouts. It checks the capacity before Setup allocates; zero is
// accepted.
void SetupFromHead(ABSTRACT_PARTICLES<float>& particles, const unsigned char* r,
                   const PARTICLE_EMITTER_DESC& desc, int emitting) {
    const int capacity = I32(r + 33);
    if (capacity < 0)
        BadRecord("negative capacity");
    // The slots are allocated at once: a lying count must not ask for gigabytes.
    if (capacity > kMaxCapacity)
        BadRecord("capacity above 1048576 slots");
    // Byte 21 is inverted: zero in the record switches world space on. Bytes 23 and 22 are the
    // gravity and world-wind switches.
    particles.Setup(capacity, desc, F32(r + 29), F32(r + 45), emitting, r[23] != 0, r[22] != 0, r[21] == 0);
}

// The older layout has a linear alpha and a three-point colour in place of key lists. The
// description is completed before SetupFromHead, so a bad middle time raises before the system's
// particles are touched.
void BuildFromRecord6(RENDER::PARTICLE_SYSTEM& system, const unsigned char* r) {
    PARTICLE_EMITTER_DESC desc = HeadDescription(r);
    const float life = F32(r + 45);
    desc.size = BeginVar(r + 93, life);
    desc.lift = BeginVar(r + 126, life);
    auto alpha = std::make_unique<PD_LINEAR>();
    // Alpha is scaled by 255, as in BuildFromRecord, so both layouts feed the simulation the same
    // range.
    alpha->start = 255 * F32(r + 105);
    alpha->end = 255 * F32(r + 109);
    desc.alpha = std::move(alpha);
    const float middle = F32(r + 122);
    // SetMiddleTime divides by the middle time and by one minus it, so both ends are excluded; NaN
    // fails this test as well.
    if (!(middle > 0 && middle < 1))
        BadRecord("middle time outside (0, 1)");
    auto color = std::make_unique<PD_RGB>();
    // Colour bytes are kept as 0 to 255. ColorKeys reaches the same range by dividing by 255 and
    // scaling by 255.
    color->start = FRGB{float(r[113]), float(r[114]), float(r[115])};
    color->middle = FRGB{float(r[116]), float(r[117]), float(r[118])};
    color->end = FRGB{float(r[119]), float(r[120]), float(r[121])};
    color->SetMiddleTime(middle);
    desc.color = std::move(color);
    SetupFromHead(system.particles, r, desc, r[24] != 0);
}

// Index -1 marks an absent name and must not reach the string pool.
CORE::STRING PoolName(VFS::ISTREAM& stream, const unsigned char* at) {
    const int index = I32(at);
    return index == -1 ? CORE::STRING() : stream.ReadPoolString(index);
}

// Material block: texture names, frame controller, light term and blend.
void ApplyMaterial(RENDER::PARTICLE_SYSTEM& system, VFS::ISTREAM& stream, const unsigned char* block) {
    const CORE::STRING first = PoolName(stream, block);
    const CORE::STRING second = PoolName(stream, block + 17);
    const FRGB light{block[68] / 255.0f, block[69] / 255.0f, block[70] / 255.0f};
    // An absent name is passed as null because SetTexture chooses by null pointers. The local
    // strings own the characters, so they must outlive this call.
    system.SetMaterial(first.IsEmpty() && I32(block) == -1 ? nullptr : first.c_str(),
                       I32(block + 17) == -1 ? nullptr : second.c_str(), light,
                       static_cast<signed char>(block[91]));
    // The controller goes on the system's own clone, so other systems using the same picture keep
    // their own timing. SetMaterial must run first, since it replaces the texture.
    if (system.texture) {
        TA_STDCONTROLLER frames(F32(block + 13));
        frames.after = MapTypeLetter(block[12]);
        system.texture->AddController(frames, false);
    }
}

// ---- spot textures ----

struct SPOTS {
    // Both members own their textures through raw pointers until ReleaseSpotTextures deletes them.
    // Systems take clones and must not delete these.
    TEXTURE_ANIMATION* defaultSpot = nullptr;
    CORE::STRING_HASH<TEXTURE_ANIMATION*, 10> cache;
};

SPOTS& Spots() {
    // Allocated once and not destroyed at exit, so a late release during static destruction still
    // finds a live object.
    static SPOTS* spots = new SPOTS();
    return *spots;
}

void MaskFrame(std::uint32_t* pixels, int width, int height) {
    // The mask covers the largest even square from the first pixel: a 33 × 20 frame gives side 20.
    // The side must be even because SpotMaskAlpha mirrors around its middle.
    const int side = (width < height ? width : height) & ~1;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            // Rows advance by the full width, not by the side, so the square also lands correctly
            // in a wider frame.
            std::uint32_t& pixel = pixels[row * width + column];
            pixel = (pixel & 0x00FFFFFF) | static_cast<std::uint32_t>(SpotMaskAlpha(side, column, row)) << 24;
        }
}

// Tries the map folders in order and takes the first file that opens. The caller owns the result.
TEXTURE_ANIMATION* LoadSpotPicture(const CORE::STRING& requested) {
    const CORE::STRING name = CORE::NormalizePathLower(requested);
    PICTURE_NAMES::CheckNames(name, "");
    for (const CORE::STRING& folder : VFS::GetMapsSearchPaths()) {
        GCPTR<BITMAPIO::BITMAPI3> reader;
        try {
            // A failure to open moves on to the next folder; other errors, such as those raised
            // while frames are read, pass to the caller.
            reader = BITMAPIO::OpenBitmapFile3(folder + name);
        } catch (const VFS::OpeningException&) {
            continue;
        }
        auto animation = std::make_unique<TEXTURE_ANIMATION>();
        for (int i = 0; i < reader->GetFrameCount(); ++i) {
            GCPTR<BITMAPIO::ONE_FRAME3> frame = reader->GetFrame(i);
            FRAME_PIXELS out;
            out.width = frame->GetWidth();
            out.height = frame->GetHeight();
            out.hasAlpha = 1;
            const BITMAPIO::PIXEL_BUFFER buffer = frame->GetPixels(ITF_X8R8G8B8);
            // The product is taken in 64 bits, since 65536 × 65536 would overflow an int and
            // defeat the size check.
            const long long count = static_cast<long long>(out.width) * out.height;
            if (buffer.IsNull() || buffer.PixelCount() < count)
                OXLIN_THROW(CORE::IOException(name + ": particle picture is not 32-bit"));
            out.pixels.AppendRange(buffer.Pixels(), buffer.Pixels() + count);
            MaskFrame(out.pixels.data(), out.width, out.height);
            animation->AddFramePixels(out);
        }
        return animation.release();
    }
    PICTURE_NAMES::RaiseNotFound(name + ": cant open file", 0);
}

TEXTURE_ANIMATION* CachedSpot(const CORE::STRING& name) {
    SPOTS& spots = Spots();
    if (TEXTURE_ANIMATION** found = spots.cache.Find(name))
        return *found;
    TEXTURE_ANIMATION* loaded = LoadSpotPicture(name);
    // Inserted after a successful load, so a picture that raised leaves no entry and is tried
    // again on the next request.
    spots.cache.Insert(name, loaded);
    return loaded;
}

// Frees the spots when the engine is about to finalise; a later request builds them again.
class SPOT_REACTOR : public subscriber2<RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
public:
    void OnEvent(RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { ReleaseSpotTextures(); }
};

WAKEUP<SPOT_REACTOR, 1> spotReactor;

}  // namespace

// Distance from the centre runs through a quarter cosine wave. For side 16, h is 8 and c is 7:
// columns 7 and 8 both give i = 0 and alpha 255, columns 0 and 15 give i = 7 and alpha 0 on the
// middle rows.
int SpotMaskAlpha(int side, int column, int row) {
    const int h = side / 2, c = h - 1;
    const int i = column >= h ? column - h : h - 1 - column;
    const int j = row >= h ? row - h : h - 1 - row;
    // Side 2 gives c = 0, which would divide by zero below, so it is fully opaque.
    if (c <= 0)
        return 255;
    const double x = i * (std::numbers::pi / 2) / c, y = j * (std::numbers::pi / 2) / c;
    const long value = std::lround(std::cos(std::sqrt(x * x + y * y)) * 255);
    // Corners lie beyond the quarter wave: at side 16 the cosine there is about -0.6, which is
    // clamped to 0.
    return static_cast<int>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

TEXTURE_ANIMATION* DefaultSpotTexture() {
    SPOTS& spots = Spots();
    // Without a renderer the slot stays empty and null is returned, so a later call can still
    // build the spot.
    if (!spots.defaultSpot && RENDER::GetInterface()) {
        FRAME_PIXELS frame;
        frame.width = frame.height = 16;
        frame.hasAlpha = 1;
        frame.pixels.Resize(256);
        for (int i = 0; i < 256; ++i) frame.pixels[i] = 0x00FFFFFF;
        MaskFrame(frame.pixels.data(), 16, 16);
        spots.defaultSpot = new TEXTURE_ANIMATION();
        spots.defaultSpot->AddFramePixels(frame);
    }
    return spots.defaultSpot;
}

void ReleaseSpotTextures() {
    SPOTS& spots = Spots();
    delete spots.defaultSpot;
    // The slot is cleared as well as deleted, because null is what makes DefaultSpotTexture build
    // a new one.
    spots.defaultSpot = nullptr;
    spots.cache.ForEach([](const CORE::STRING&, TEXTURE_ANIMATION* animation) { delete animation; });
    spots.cache.Clear();
}

int GetSpotCacheCount() {
    return Spots().cache.Count();
}

namespace RENDER {

PARTICLE_SYSTEM::PARTICLE_SYSTEM() {
    // Called for its effect on the shared slot; this system's own texture stays empty until
    // SetTexture.
    DefaultSpotTexture();
}

// Copies the running state, live particles and clocks included, so the copy continues from the
// same moment. The texture and the description are cloned, because both are held through unique
// pointers.
PARTICLE_SYSTEM::PARTICLE_SYSTEM(const PARTICLE_SYSTEM& other)
    : REFERENCEABLE(other),
      texture(TEXTURE_ANIMATION::Clone(other.texture.get())),
      light(other.light),
      additive(other.additive) {
    const ABSTRACT_PARTICLES<float>& from = other.particles;
    particles.AssignDescription(from.description);
    particles.accumulator = from.accumulator;
    particles.emissionRate = from.emissionRate;
    particles.emissionStart = from.emissionStart;
    particles.systemClock = from.systemClock;
    particles.particles = from.particles;
    particles.aliveCount = from.aliveCount;
    particles.lastOrigin = from.lastOrigin;
    particles.firstUpdate = from.firstUpdate;
    particles.emissionEnd = from.emissionEnd;
    particles.life = from.life;
    particles.emitting = from.emitting;
    particles.gravity = from.gravity;
    particles.worldWind = from.worldWind;
    particles.worldSpace = from.worldSpace;
    // Copies the pointers, so both systems refer to the same field objects.
    particles.forceFields = from.forceFields;
}

PARTICLE_SYSTEM::~PARTICLE_SYSTEM() = default;

// The whole description is built before SetupFromHead, so a bad key count raises with the present
// simulation intact.
void PARTICLE_SYSTEM::BuildFromRecord(const unsigned char* r, int forceEmitting) {
    PARTICLE_EMITTER_DESC desc = HeadDescription(r);
    desc.size = FloatKeys(r + 93, 1);
    desc.alpha = FloatKeys(r + 157, 255);
    desc.color = ColorKeys(r + 221, 255);
    desc.lift = BeginVar(r + 278, F32(r + 45));
    SetupFromHead(particles, r, desc, (r[24] != 0 || forceEmitting) ? 1 : 0);
}

void PARTICLE_SYSTEM::SetMaterial(const char* firstName, const char* secondName, const FRGB& lightTerm,
                                  int additiveFlag) {
    // Runs first: if the texture lookup raises, light and blend keep their old values.
    SetTexture(firstName, secondName);
    light = lightTerm;
    additive = additiveFlag;
}

void PARTICLE_SYSTEM::SetTexture(const char* firstName, const char* secondName) {
    TEXTURE_ANIMATION* chosen = nullptr;
    if (firstName && secondName) {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = firstName;
        desc.alphaName = secondName;
        // Prototypes and cached spots are shared, so the system takes a clone it can own and
        // animate.
        chosen = TEXTURE_ANIMATION::Clone(&TEXTURE_ANIMATION::FindPrototype(desc));
    } else if (firstName) {
        chosen = TEXTURE_ANIMATION::Clone(CachedSpot(firstName));
    } else {
        chosen = TEXTURE_ANIMATION::Clone(DefaultSpotTexture());
    }
    // Replaced last, so an exception above leaves the old texture in place. A second name without
    // a first ends in the default spot.
    texture.reset(chosen);
}

}  // namespace RENDER

GCPTR<RENDER::PARTICLE_SYSTEM> ReadParticleSystemRecord(VFS::ISTREAM& stream, int size, int materialOffset) {
    unsigned char record[kLargestParticleRecord];
    // Must precede the read, as it bounds the bytes written into the fixed buffer.
    if (size != 236 && size != 388 && size != 393)
        BadRecord("unknown record size");
    // The record is consumed before the renderer is looked at, so the stream stands past it even
    // when null is returned.
    stream.ReadExactly(record, size);
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (!renderer)
        OXLIN_THROW(CORE::IOException("particle record: no renderer"));
    GCPTR<RENDER::PARTICLE_SYSTEM> system(renderer->CreateParticleSystem());
    if (!system)
        return system;
    if (size == 236)
        BuildFromRecord6(*system, record);
    else
        system->BuildFromRecord(record, 0);
    // ApplyMaterial reads up to byte 91 of the block, so the offset must leave 92 bytes inside the
    // record.
    ApplyMaterial(*system, stream, record + materialOffset);
    return system;
}
