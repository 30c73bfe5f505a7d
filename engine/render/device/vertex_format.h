#pragma once

// Names of vertex formats (RENDER::VERTEX_FORMAT, render_interface.h): the
// element type codes of the attribute groups, the content name that lists
// the present attributes in offset order ("V_B02FLOATS_N"), and the file key
// under which a shared vertex-buffer file of that content is stored. The
// conversion library writes the files under the same keys.

#include "core/text/strings.h"
#include "render/device/render_interface.h"

namespace RENDER {

// Group offsets of the attributes inside the 40-byte format.
enum VERTEX_ATTRIBUTE_GROUP : int {
    VF_B0 = 1,
    VF_B1 = 4,
    VF_B2 = 7,
    VF_B3 = 10,
    VF_B4 = 13,
    VF_N = 16,
    VF_C0 = 19,
    VF_C1 = 22,
    VF_T0 = 25,
    VF_T1 = 28,
    VF_T2 = 31,
    VF_T3 = 34,
    VF_A = 37,
};

// "FLOAT", "2FLOATS", "3FLOATS", "DWORD", "4BYTE", "4FLOATS" for codes 0-5;
// null for any other.
const char* VertexAttributeTypeName(int code);
// 4, 8, 12, 4, 4, 16 for codes 0-5; 666 for any other.
int VertexAttributeSize(int code);

// The content name of the format: "V" and one part per present attribute
// in offset order from 12 ("_B%d%s" with the type name, "_N", "_C%d",
// "_T%d", "_A"). A format whose attributes leave a gap or overlap after
// offset 12, or whose blend attribute has an unknown type code, raises
// CORE::IOException naming the format's user (what).
CORE::STRING BuildVertexFormatName(const VERTEX_FORMAT& format, const char* what = "vertex format");

// The file key of the format: the prefix and one of twelve fixed names when
// only N, C0, T0 and T1 may be present (T1 only with T0), else the prefix,
// "VertexBuffer." and the content name (which may raise as above, naming
// what).
CORE::STRING GetVertexBufferContentKey(const CORE::STRING& prefix, const VERTEX_FORMAT& format,
                                       const char* what = "vertex buffer key");

// Primitives drawn from n vertices of a segment of the content type.
int PrimitiveCount(int contentType, int vertices);

// Leaves the format with no components: the stride and the presence byte of
// every attribute group become 0 (what a mesh built in code starts from).
void ClearGeometryFlags(VERTEX_FORMAT& format);

}  // namespace RENDER
