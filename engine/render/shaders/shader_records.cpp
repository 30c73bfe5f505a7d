/*
 * Converts shader records to and from their byte form. The field order lives in the Describe
 * functions, which call Int32, Float or Byte on a visitor for each field; decoding, encoding and
 * measuring are three such visitors, so a layout change reaches them together. Read fetches a body
 * of the right size from a stream and decodes it.
 */
#include "render/shaders/shader_records.h"

#include <bit>
#include <cstring>

#include "core/base/byte_order.h"
#include "vfs/streams/streams.h"

namespace SHADER_RECORDS {

namespace {

// Walks a body, reading each field.
class DECODER {
public:
    // Does no bounds checking: the caller must supply a whole body of the layout's size.
    explicit DECODER(const unsigned char* bytes) : p_(bytes) {}
    void Int32(std::int32_t& value) {
        value = CORE::LoadLEInt32(p_);
        p_ += 4;
    }
    void Float(float& value) {
        // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0.
        value = std::bit_cast<float>(CORE::LoadLE32(p_));
        p_ += 4;
    }
    void Byte(std::uint8_t& value) { value = *p_++; }

private:
    const unsigned char* p_;
};

// Walks a record, appending each field.
class ENCODER {
public:
    // Parameters are const references so that the Describe functions can run over a const record.
    void Int32(const std::int32_t& value) { Put(static_cast<std::uint32_t>(value)); }
    void Float(const float& value) { Put(std::bit_cast<std::uint32_t>(value)); }
    void Byte(const std::uint8_t& value) { bytes.Add(value); }

    BYTES bytes;

private:
    void Put(std::uint32_t value) {
        unsigned char field[4];
        CORE::StoreLE32(field, value);
        bytes.AppendRange(field, field + 4);
    }
};

// Counts the bytes of a layout.
struct MEASURE {
    // Running total; field values are ignored, so a default record is enough to measure a layout.
    int size = 0;
    void Int32(const std::int32_t&) { size += 4; }
    void Float(const float&) { size += 4; }
    void Byte(const std::uint8_t&) { size += 1; }
};

int MeasureStandard() {
    MEASURE m;
    const STANDARD_RECORD record;
    DescribeStandard(m, record);
    return m.size;
}

int MeasureMaterial(int generation) {
    MEASURE m;
    const MATERIAL_RECORD record;
    DescribeMaterial(m, record, generation);
    return m.size;
}

}  // namespace

// The record keeps this field as a 32-bit integer holding a float's bits, so they are
// reinterpreted on demand.
float STAGE::TimeOffset() const {
    return std::bit_cast<float>(timeOffset);
}

int BodySize(int generation) {
    // Each size is measured once, on the first call.
    static const int standard = MeasureStandard();
    static const int standard10 = MeasureMaterial(10);
    static const int standard11 = MeasureMaterial(11);
    // Anything but 6 and 10 gets the STANDARD11 size, even the 0 that GenerationOf returns for an
    // unknown class, so test for that first.
    return generation == 6 ? standard : generation == 10 ? standard10 : standard11;
}

void Decode(const unsigned char* body, STANDARD_RECORD& record) {
    DECODER d(body);
    DescribeStandard(d, record);
}

void Decode(const unsigned char* body, MATERIAL_RECORD& record, int generation) {
    DECODER d(body);
    DescribeMaterial(d, record, generation);
}

BYTES Encode(const STANDARD_RECORD& record) {
    ENCODER e;
    DescribeStandard(e, record);
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(e.bytes);
}

BYTES Encode(const MATERIAL_RECORD& record, int generation) {
    ENCODER e;
    DescribeMaterial(e, record, generation);
    return std::move(e.bytes);
}

void Read(VFS::ISTREAM& stream, STANDARD_RECORD& record) {
    unsigned char body[kStandardSize];
    stream.ReadExactly(body, kStandardSize);
    Decode(body, record);
}

void Read(VFS::ISTREAM& stream, MATERIAL_RECORD& record, int generation) {
    // One buffer serves both forms, so the measured size must not exceed kStandard11Size. Only
    // that measured part is filled and decoded.
    unsigned char body[kStandard11Size];
    stream.ReadExactly(body, BodySize(generation));
    Decode(body, record, generation);
}

// Names must match exactly. The terrain and skin classes share the STANDARD11 body, and 0 marks a
// class with no record here.
int GenerationOf(const CORE::STRING& className) {
    static const char* const kStandard11[] = {"STANDARD11", "TERRAIN_BLEND_STANDARD11",
                                              "TERRAIN_FILTERBLEND_STANDARD11", "SKIN_STANDARD11"};
    if (className == "STANDARD")
        return 6;
    if (className == "STANDARD10")
        return 10;
    for (const char* name : kStandard11)
        if (className == name)
            return 11;
    return 0;
}

}  // namespace SHADER_RECORDS
