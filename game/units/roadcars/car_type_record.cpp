/*
 * Checks a car type's bytes once and then decodes fields from them on demand. Read proves that the
 * head, the optional engine block, the gun description and the barrel table all fit; the field
 * readers rely on that and test no offset themselves. The bytes are not copied, so the caller's
 * buffer must outlive the record and any gun description taken from it.
 */
#include "units/roadcars/car_type_record.h"

#include <cstdio>
#include <cstring>

#include "core/base/byte_order.h"

namespace AI {

namespace {

// Copies the bit pattern instead of casting the pointer, so alignment does not matter: bytes 00 00
// 80 3F give 1.0.
float LoadFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

std::int32_t CAR_GUN_DESCRIPTION::Int(std::size_t at) const {
    return CORE::LoadLEInt32(bytes_ + at);
}
float CAR_GUN_DESCRIPTION::Float(std::size_t at) const {
    return LoadFloat(bytes_ + at);
}

GUN_PARAMS CAR_GUN_DESCRIPTION::Params() const {
    GUN_PARAMS p;
    float* fields[] = {&p.inverseMuzzleSpeed, &p.pitchRate,      &p.yawRate,        &p.pitchLimitA[0],
                       &p.pitchLimitA[1],     &p.pitchLimitB[0], &p.pitchLimitB[1], &p.yawLimitA[0],
                       &p.yawLimitA[1],       &p.yawLimitB[0],   &p.yawLimitB[1],   &p.minRange,
                       &p.maxRange,           &p.penetration,    &p.barrelLength,   &p.roundSpacing};
    std::size_t at = 0;
    // The array order is the file order. Its 16 floats fill bytes 0 to 63, so at ends at 64 and
    // the last three values lie at 64, 68 and 72.
    for (float* field : fields) *field = Float(at), at += 4;
    p.fireInterval = Int(at);
    p.dispersion = Float(at + 4);
    p.minFuseRange = Float(at + 8);
    return p;
}

std::int32_t CAR_TYPE_RECORD::Int(std::size_t at) const {
    return CORE::LoadLEInt32(data_ + at);
}
float CAR_TYPE_RECORD::Float(std::size_t at) const {
    return LoadFloat(data_ + at);
}

bool CAR_TYPE_RECORD::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    // Cleared first, so a refused record leaves Bytes() null, which is how callers recognise one.
    data_ = nullptr;
    size_ = 0;
    char text[160];
    if (data == nullptr || size < kHeadBytes) {
        std::snprintf(text, sizeof text, "%zu bytes, shorter than the %zu of a car type's head", size,
                      kHeadBytes);
        *error = text;
        return false;
    }
    // Read from the raw bytes because HasEngine() goes through data_, which is still null here.
    const bool engine = (CORE::LoadLE32(data + 20) & kEngineFlag) != 0;
    // With an engine block the gun description starts at 92 and the file needs at least 244 bytes;
    // without one, 68 and 220.
    const std::size_t gunAt = engine ? kHeadBytes + kEngineBytes : kHeadBytes;
    if (size < gunAt + CAR_GUN_DESCRIPTION::kBytes) {
        std::snprintf(text, sizeof text, "%zu bytes, shorter than the %zu of its head%s and gun description",
                      size, gunAt + CAR_GUN_DESCRIPTION::kBytes, engine ? ", engine block" : "");
        *error = text;
        return false;
    }
    const std::int32_t barrels = CORE::LoadLEInt32(data + gunAt + 148);
    // Bounded before the multiplication: a negative count would become a huge size_t, while 65536
    // barrels need only 524288 bytes.
    if (barrels < 0 || barrels > kMaxBarrels) {
        std::snprintf(text, sizeof text, "a barrel count of %d", static_cast<int>(barrels));
        *error = text;
        return false;
    }
    const std::size_t needed = gunAt + CAR_GUN_DESCRIPTION::kBytes +
                               CAR_GUN_DESCRIPTION::kBarrelBytes * static_cast<std::size_t>(barrels);
    if (size < needed) {
        std::snprintf(text, sizeof text, "%zu bytes, shorter than the %zu its %d barrels need", size, needed,
                      static_cast<int>(barrels));
        *error = text;
        return false;
    }
    data_ = data;
    size_ = size;
    return true;
}

}  // namespace AI
