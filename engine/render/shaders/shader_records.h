#pragma once

// The material records of object files: the bodies of the shader record
// classes "STANDARD" (93 bytes), "STANDARD10" (1801 bytes) and "STANDARD11"
// (1865 bytes; also "TERRAIN_BLEND_STANDARD11", "TERRAIN_FILTERBLEND_STANDARD11"
// and the first part of "SKIN_STANDARD11"). Little-endian and packed.
//
// The layouts are described once, field by field (DescribeStage and friends
// below); decoding, encoding and the size checks all walk that description.

#include <cstdint>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace VFS {
class ISTREAM;
}  // namespace VFS

namespace SHADER_RECORDS {

inline constexpr int kStandardSize = 93;
inline constexpr int kStandard10Size = 1801;
inline constexpr int kStandard11Size = 1865;
inline constexpr int kStageCount = 16;
inline constexpr int kOldStageCount = 4;

// One texture stage of the STANDARD10 (first 111 bytes) and STANDARD11 forms.
struct STAGE {
    std::int32_t mapName = -1;  // string-pool index, -1 = no map
    float amount = 1.0f;        // stage 0: the material's value 1
    std::int32_t switch1 = 0;
    std::int32_t switch2 = 0;
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
    std::uint8_t letter = 'C';          // out-of-range letter of the map's frames
    std::int32_t integer19 = 1;         // not used by the run-time
    std::int32_t coordinateC = 1;       // offset 23
    std::int32_t coordinateK = 1;       // offset 27
    float value31 = 1.0f;               // stage 0: the alpha reference
    float amount2 = 1.0f;               // frame rate of the map
    std::int32_t coordinateSource = 0;  // offset 39
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::int32_t carried = 0;     // offset 107, passed through
    std::int32_t timeOffset = 0;  // offset 111 (STANDARD11 only): a float's bits

    bool HasMap() const { return mapName != -1; }
    float TimeOffset() const;
};

// One of the four 17-byte map records of the STANDARD form.
struct OLD_STAGE {
    std::int32_t mapName = -1;
    float amount = 1.0f;
    std::uint8_t tileA = 1;
    std::uint8_t tileB = 1;
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
    std::uint8_t letter = 'C';
    float amount2 = 1.0f;

    bool HasMap() const { return mapName != -1; }
};

// The 25-byte tail shared by every form.
struct TAIL {
    std::uint8_t colorA[3] = {0, 0, 0};
    std::uint8_t colorB[3] = {255, 255, 255};
    std::uint8_t colorC[3] = {255, 255, 255};
    std::uint8_t colorD[3] = {0, 0, 0};
    std::uint8_t opacity = 255;
    float value2 = 0.0f;
    float value3 = 0.0f;
    std::uint8_t modeLetter1 = 'F';
    std::uint8_t modeLetter2 = 'N';  // 'A': alpha testing
    std::uint8_t blendMode = 0;      // 2: never transparent
    std::uint8_t flag = 0;           // two-sided when not 0
};

struct STANDARD_RECORD {
    OLD_STAGE stages[kOldStageCount];
    TAIL tail;
};

// The STANDARD10 and STANDARD11 bodies; generation 10 leaves out each
// stage's last field.
struct MATERIAL_RECORD {
    STAGE stages[kStageCount];
    TAIL tail;
};

// ---- the layout, once ----
// A visitor has Int32(int32&), Float(float&) and Byte(uint8&) (const
// references when it only reads the record).

template <class VISITOR, class S>
void DescribeStage(VISITOR& v, S& s, int generation) {
    v.Int32(s.mapName);
    v.Float(s.amount);
    v.Int32(s.switch1);
    v.Int32(s.switch2);
    v.Byte(s.byte1);
    v.Byte(s.byte2);
    v.Byte(s.letter);
    v.Int32(s.integer19);
    v.Int32(s.coordinateC);
    v.Int32(s.coordinateK);
    v.Float(s.value31);
    v.Float(s.amount2);
    v.Int32(s.coordinateSource);
    for (auto& element : s.matrix) v.Float(element);
    v.Int32(s.carried);
    if (generation >= 11)
        v.Int32(s.timeOffset);
}

template <class VISITOR, class S>
void DescribeOldStage(VISITOR& v, S& s) {
    v.Int32(s.mapName);
    v.Float(s.amount);
    v.Byte(s.tileA);
    v.Byte(s.tileB);
    v.Byte(s.byte1);
    v.Byte(s.byte2);
    v.Byte(s.letter);
    v.Float(s.amount2);
}

template <class VISITOR, class T>
void DescribeTail(VISITOR& v, T& t) {
    for (auto* color : {&t.colorA, &t.colorB, &t.colorC, &t.colorD})
        for (auto& channel : *color) v.Byte(channel);
    v.Byte(t.opacity);
    v.Float(t.value2);
    v.Float(t.value3);
    v.Byte(t.modeLetter1);
    v.Byte(t.modeLetter2);
    v.Byte(t.blendMode);
    v.Byte(t.flag);
}

template <class VISITOR, class R>
void DescribeStandard(VISITOR& v, R& record) {
    for (auto& stage : record.stages) DescribeOldStage(v, stage);
    DescribeTail(v, record.tail);
}

template <class VISITOR, class R>
void DescribeMaterial(VISITOR& v, R& record, int generation) {
    for (auto& stage : record.stages) DescribeStage(v, stage, generation);
    DescribeTail(v, record.tail);
}

// ---- bytes ----

using BYTES = CORE::ARRAY<unsigned char>;

// The body size of generation 6 ("STANDARD"), 10 or 11.
int BodySize(int generation);

void Decode(const unsigned char* body, STANDARD_RECORD& record);
void Decode(const unsigned char* body, MATERIAL_RECORD& record, int generation);
BYTES Encode(const STANDARD_RECORD& record);
BYTES Encode(const MATERIAL_RECORD& record, int generation);

// Reads exactly one body from the stream (a short one raises the stream's
// CORE::IOException and leaves record untouched).
void Read(VFS::ISTREAM& stream, STANDARD_RECORD& record);
void Read(VFS::ISTREAM& stream, MATERIAL_RECORD& record, int generation);

// The generation of a shader record class: 6 for "STANDARD", 10 for
// "STANDARD10", 11 for the STANDARD11 kinds (with "SKIN_STANDARD11"), 0 for
// any other class.
int GenerationOf(const CORE::STRING& className);

}  // namespace SHADER_RECORDS
