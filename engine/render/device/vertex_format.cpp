/*
 * Turns the byte groups of a vertex format into content names and file keys, and counts
 * primitives. Each attribute owns three consecutive bytes, presence, offset and type code,
 * starting at its group index; byte 0 is the stride. Key building picks a fixed name from the
 * presence bytes when only the common attributes occur, and otherwise has the name builder sort
 * and check them. The names are part of file keys, so changing one changes which file is looked
 * up.
 */
#include "render/device/vertex_format.h"

#include <algorithm>
#include <iterator>

#include "core/runtime/exception.h"

namespace RENDER {

namespace {

struct ATTRIBUTE {
    int group;
    const char* part;  // name part; blend attributes format their number and type
    int fixedSize;     // 0: by the type code
};

// Scan order of the content name.
constexpr ATTRIBUTE kAttributes[] = {
    {VF_B0, "_B0", 0}, {VF_B1, "_B1", 0}, {VF_B2, "_B2", 0}, {VF_B3, "_B3", 0}, {VF_B4, "_B4", 0},
    {VF_N, "_N", 12},  {VF_C0, "_C0", 4}, {VF_C1, "_C1", 4}, {VF_T0, "_T0", 8}, {VF_T1, "_T1", 8},
    {VF_T2, "_T2", 8}, {VF_T3, "_T3", 8}, {VF_A, "_A", 12},
};

// Indexed by type code in step with kTypeSizes; a new code needs both tables and the bounds in
// both accessors extended.
constexpr const char* kTypeNames[] = {"FLOAT", "2FLOATS", "3FLOATS", "DWORD", "4BYTE", "4FLOATS"};
constexpr int kTypeSizes[] = {4, 8, 12, 4, 4, 16};

bool Present(const VERTEX_FORMAT& format, int group) {
    return format.bytes[group] != 0;
}

[[noreturn]] void Refuse(const char* what, const char* why) {
    OXLIN_THROW(CORE::IOException(CORE::STRING(what) + ": bad vertex format (" + why + ")"));
}

}  // namespace

const char* VertexAttributeTypeName(int code) {
    return code >= 0 && code <= 5 ? kTypeNames[code] : nullptr;
}

int VertexAttributeSize(int code) {
    return code >= 0 && code <= 5 ? kTypeSizes[code] : 666;
}

CORE::STRING BuildVertexFormatName(const VERTEX_FORMAT& format, const char* what) {
    // The present attributes by offset; each must start where the last ended.
    const ATTRIBUTE* present[std::size(kAttributes)];
    int count = 0;
    for (const ATTRIBUTE& attribute : kAttributes) {
        if (!Present(format, attribute.group))
            continue;
        // Fixed-size attributes are checked too, though their code adds nothing to the name. For
        // the others this keeps the 666 of VertexAttributeSize out of the offset sum.
        if (VertexAttributeTypeName(format.bytes[attribute.group + 2]) == nullptr)
            Refuse(what, "unknown type code");
        present[count++] = &attribute;
    }
    std::stable_sort(present, present + count, [&](const ATTRIBUTE* a, const ATTRIBUTE* b) {
        return format.bytes[a->group + 1] < format.bytes[b->group + 1];
    });
    CORE::STRING name("V");
    // With B0 of code 1 at 12 and N at 20, the offset runs 12, 20, 32 and the name is
    // V_B02FLOATS_N; N at 24 would be refused.
    int offset = 12;
    for (int i = 0; i < count; ++i) {
        const ATTRIBUTE& attribute = *present[i];
        if (format.bytes[attribute.group + 1] != offset)
            Refuse(what, "attributes leave a gap or overlap");
        name += attribute.part;
        if (attribute.fixedSize == 0) {
            const int code = format.bytes[attribute.group + 2];
            name += VertexAttributeTypeName(code);
            offset += VertexAttributeSize(code);
        } else {
            offset += attribute.fixedSize;
        }
    }
    return name;
}

CORE::STRING GetVertexBufferContentKey(const CORE::STRING& prefix, const VERTEX_FORMAT& format,
                                       const char* what) {
    for (int group : {VF_B0, VF_B1, VF_B2, VF_B3, VF_B4, VF_C1, VF_T2, VF_T3, VF_A}) {
        if (Present(format, group))
            return prefix + "VertexBuffer." + BuildVertexFormatName(format, what);
    }
    static const CORE::STRING kFixed[12] = {
        "VertexBuffer.V",      "VertexBuffer.V_T0",      "VertexBuffer.V_T0_T1",
        "VertexBuffer.V_C0",   "VertexBuffer.V_C0_T0",   "VertexBuffer.V_C0_T0_T1",
        "VertexBuffer.V_N",    "VertexBuffer.V_N_T0",    "VertexBuffer.V_N_T0_T1",
        "VertexBuffer.V_N_C0", "VertexBuffer.V_N_C0_T0", "VertexBuffer.V_N_C0_T0_T1",
    };
    const bool t0 = Present(format, VF_T0);
    const int textures = t0 ? (Present(format, VF_T1) ? 2 : 1) : 0;
    // The weights follow the order of kFixed: N, C0 and T0 without T1 give 6 + 3 + 1 = 10, which
    // is V_N_C0_T0.
    const int index = (Present(format, VF_N) ? 6 : 0) + (Present(format, VF_C0) ? 3 : 0) + textures;
    return prefix + kFixed[index];
}

// Division drops incomplete primitives: 7 vertices give 2 listed triangles, 5 in a strip or fan, 3
// listed lines and 6 in a line strip. The clamps keep strips and fans too short for one primitive
// at 0.
int PrimitiveCount(int contentType, int vertices) {
    switch (contentType) {
        case PRIMITIVE_TRIANGLE_LIST:
            return vertices / 3;
        case PRIMITIVE_TRIANGLE_STRIP:
        case PRIMITIVE_TRIANGLE_FAN:
            return std::max(vertices - 2, 0);
        case PRIMITIVE_LINE_LIST:
            return vertices / 2;
        case PRIMITIVE_LINE_STRIP:
            return std::max(vertices - 1, 0);
        case PRIMITIVE_POINT_LIST:
            return vertices;
        default:
            return 0;
    }
}

// Offset and type bytes keep their values, which the name functions ignore once the presence byte
// is 0.
void ClearGeometryFlags(VERTEX_FORMAT& format) {
    format.bytes[0] = 0;
    for (int group :
         {VF_B0, VF_B1, VF_B2, VF_B3, VF_B4, VF_N, VF_C0, VF_C1, VF_T0, VF_T1, VF_T2, VF_T3, VF_A})
        format.bytes[group] = 0;
}

}  // namespace RENDER
