#pragma once

// Reader nodes of the material records "STANDARD", "STANDARD10",
// "STANDARD11", "TERRAIN_BLEND_STANDARD11", "TERRAIN_FILTERBLEND_STANDARD11"
// and "SKIN_STANDARD11" (category "XSHADER"). Every version is read into the
// current 1865-byte material, cleaned up by the host's options, compared
// within the host's tolerances and written back as the current version.

#include <cstdint>

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/shaders/shader_records.h"
#include "vfs/streams/streams.h"

// The optional extra table of a material: 17 entries.
struct XSHADER_EXTRA_ENTRY {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::uint8_t d = 0;
};
class XSHADER_EXTRA_TABLE : public REFERENCEABLE {
public:
    XSHADER_EXTRA_ENTRY entries[17];
};

class XSHADER : public REFERENCEABLE {
public:
    // Size and class of the body WriteRecord writes.
    virtual int GetRecordSize() const = 0;
    virtual CORE::STRING GetRecordClass() const = 0;
    virtual bool IsEqual(const XSHADER& other) const = 0;
    virtual bool IsTransparent() const { return false; }
    virtual void WriteRecord(VFS::OSTREAM& stream) const = 0;
    virtual const XSHADER_EXTRA_TABLE* GetExtraTable() const = 0;

    // The per-geometry shader header values of the newest meshes.
    std::int32_t headerValue1 = 1;
    std::int32_t headerValue2 = 0;
    std::int32_t headerValue3 = 0;
    std::int32_t headerWord1 = 0;
    std::int32_t headerWord2 = 0;
    CORE::STRING extraName;
};

class XSHADER_STANDARD : public XSHADER {
public:
    int GetRecordSize() const override { return SHADER_RECORDS::kStandard11Size; }
    CORE::STRING GetRecordClass() const override { return "STANDARD11"; }
    bool IsEqual(const XSHADER& other) const override;
    bool IsTransparent() const override;
    void WriteRecord(VFS::OSTREAM& stream) const override;
    const XSHADER_EXTRA_TABLE* GetExtraTable() const override { return extraTable.Get(); }

    // Reads a body of generation 6 ("STANDARD"), 10 or 11 and cleans it up.
    void Read(VFS::ISTREAM& stream, int generation);
    // Takes a decoded "STANDARD" body (map names from the stream's pool).
    void AdoptStandard6(const SHADER_RECORDS::STANDARD_RECORD& old, VFS::ISTREAM& stream);
    // The material as a 93-byte "STANDARD" body, names in the stream's pool.
    SHADER_RECORDS::BYTES ConvertToStandard6(VFS::OSTREAM& stream) const;

    SHADER_RECORDS::MATERIAL_RECORD material;
    CORE::STRING mapNames[SHADER_RECORDS::kStageCount];
    float value1 = 0.0f;
    float alphaReference = 0.5f;
    std::int32_t value = 0;
    GCPTR<XSHADER_EXTRA_TABLE> extraTable;

protected:
    void ReadMapNames(VFS::ISTREAM& stream);
    // Colour B := colour C, map names in lower case, then the host's
    // opaque-for-blend-2 and quantising options.
    void Normalise(const VFS::ISTREAM& stream);
    // The current-version body with the names in the stream's pool.
    SHADER_RECORDS::BYTES EncodeBody(VFS::OSTREAM& stream) const;
};

class XSHADER_TERRAIN_BLEND_STANDARD : public XSHADER_STANDARD {
public:
    CORE::STRING GetRecordClass() const override { return "TERRAIN_BLEND_STANDARD11"; }
};

class XSHADER_TERRAIN_FILTERBLEND_STANDARD : public XSHADER_STANDARD {
public:
    CORE::STRING GetRecordClass() const override { return "TERRAIN_FILTERBLEND_STANDARD11"; }
};

class XSHADER_SKIN_STANDARD : public XSHADER_STANDARD {
public:
    struct XSKIN {
        std::int32_t values[3] = {0, 0, 0};
        CORE::ARRAY<std::int32_t> elements;
    };

    int GetRecordSize() const override;
    CORE::STRING GetRecordClass() const override { return "SKIN_STANDARD11"; }
    void WriteRecord(VFS::OSTREAM& stream) const override;

    CORE::ARRAY<XSKIN> skins;
};

// v snapped to the step between low and high: high above high - step / 2,
// low below low + step / 2, else v rounded down to a multiple of step. A
// step of 0 or less leaves v as it is (readers refuse such steps first).
float QuantiseStep(float v, float step, float low, float high);
int QuantiseStep(int v, int step, int low, int high);
