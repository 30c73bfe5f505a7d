/*
 * Holds the vertex and pixel programs as assembly text and turns them into device shaders, one set
 * at a time. EntriesOf lists what belongs to a set; CreateProgramSet walks that list to assemble
 * and create, GetProgramTexts to hand out the texts without a device. The handles live in one
 * program-wide array, filled by CreateProgramSet and emptied by ReleaseProgramSets, which has to
 * run while the device still exists. A handle of 0 means there is no usable shader in that slot.
 */
#include "render_d8/shaders/d8_shader_programs.h"

#include "platform/d8/shader_assembly.h"
#include "render_d8/d8_interface.h"

namespace RENDER {

namespace {

// ---- the program texts ----

const char* const kTerrainVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmov oT0,v7\ndp3 r1.w,v3,v3\nrsq "
    "r1.w,r1.w\nmul r1.xyz,v3,r1.w\ndp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul oD0,c17.xyz,r2.www\nmov "
    "oPos,r3\n";

// The terrain vertex texts share a pattern: v0 goes through c0 to c3 into r3, the normal v3 is
// brought to unit length, and its dot product with -c16, but at least c16.w, scales the colour
// c17. This one also passes the vertex colour's alpha on in oD0.w, so its declaration must supply
// v5.
const char* const kTerrainBlendVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmov oT0,v7\ndp3 r1.w,v3,v3\nrsq "
    "r1.w,r1.w\nmul r1.xyz,v3,r1.w\ndp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul oD0,c17.xyz,r2.www\nmov "
    "oD0.w,v5.w\nmov oPos,r3\n";

// Hands the second coordinate pair v8 on as oT1 for the mask, so the declaration must supply both
// v5 and v8.
const char* const kTerrainBlendMaskVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmov oT0,v7\nmov oT1,v8\ndp3 "
    "r1.w,v3,v3\nrsq r1.w,r1.w\nmul r1.xyz,v3,r1.w\ndp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul "
    "oD0,c17.xyz,r2.www\nmov oD0.w,v5.w\nmov oPos,r3\n";

// Reads v8 but not v5, so it suits vertices without a colour.
const char* const kTerrainSecondMapVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmov oT0,v7\nmov oT1,v8\ndp3 "
    "r1.w,v3,v3\nrsq r1.w,r1.w\nmul r1.xyz,v3,r1.w\ndp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul "
    "oD0,c17.xyz,r2.www\nmov oPos,r3\n";

// The same text as the blend-mask terrain program.
const char* const kTerrainSecondMapBlendVs = kTerrainBlendMaskVs;

// One coordinate pair is scaled twice, by c15 for oT0 and c14 for oT1. The rows c23 to c25 turn
// the axes c20, c21 and c22, and c16 is expressed in those axes, normalized and packed into oD0 as
// (x + c19.w) * c19.x. The pixel programs unpack it with _bx2, which is the exact inverse for
// c19.w = 1 and c19.x = 0.5: -0.6 is stored as 0.2 and read back as -0.6. oD1.w is a fog amount
// linear in r3.z.
const char* const kWaterLightingColorsVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmul oT1,c14,v7\nmul "
    "oT0,c15,v7\nmov r5,c20\ndp3 r6.x,c23,r5\ndp3 r6.y,c24,r5\ndp3 r6.z,c25,r5\nmov r5,c22\ndp3 "
    "r2.x,c23,r5\ndp3 r2.y,c24,r5\ndp3 r2.z,c25,r5\nmov r5,c21\ndp3 r7.x,c23,r5\ndp3 r7.y,c24,r5\ndp3 "
    "r7.z,c25,r5\ndp3 r4.x, r6.xyz, c16.xyz\ndp3 r4.y, r7.xyz, c16.xyz\ndp3 r4.z, r2.xyz, c16.xyz\ndp3 "
    "r4.w,r4,r4\nrsq r4.w,r4.w\nmul r4.xyz,r4,r4.w\nadd r4.xyz,r4.xyz,c19.w\nmul oD0,r4.xyz,c19.x\nmov "
    "oD1,c17\nmov oD0.w,v5.w\nmov r0,c12\nmad oD1.w,r3.z,c13.w,c13.z\nmov oPos,r3\n";

const char* const kWaterLightingVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmul oT1,c14,v7\nmul "
    "oT0,c15,v7\nmov r5,c20\ndp3 r6.x,c23,r5\ndp3 r6.y,c24,r5\ndp3 r6.z,c25,r5\nmov r5,c22\ndp3 "
    "r2.x,c23,r5\ndp3 r2.y,c24,r5\ndp3 r2.z,c25,r5\nmov r5,c21\ndp3 r7.x,c23,r5\ndp3 r7.y,c24,r5\ndp3 "
    "r7.z,c25,r5\ndp3 r4.x, r6.xyz, c16.xyz\ndp3 r4.y, r7.xyz, c16.xyz\ndp3 r4.z, r2.xyz, c16.xyz\ndp3 "
    "r4.w,r4,r4\nrsq r4.w,r4.w\nmul r4.xyz,r4,r4.w\nadd r4.xyz,r4.xyz,c19.w\nmul oD0,r4.xyz,c19.x\nmov "
    "oD1,c17\nmad oD1.w,r3.z,c13.w,c13.z\nmov oPos,r3\n";

// Lays the turned axes out as matrix rows in oT1 to oT3 for texm3x3vspec, which also takes the eye
// vector from their w components. That vector is c18 minus the position transformed by c4 to c7.
// Its y and z are swapped just as the rows are (oT2 holds z, oT3 holds y), so the two must change
// together.
const char* const kWaterReflection11ColorsVs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmov r5,c20\ndp3 "
    "r0.x,c23,r5\ndp3 r0.y,c24,r5\ndp3 r0.z,c25,r5\nmov r5,c22\ndp3 r2.x,c23,r5\ndp3 r2.y,c24,r5\ndp3 "
    "r2.z,c25,r5\nmov r5,c21\ndp3 r1.x,c23,r5\ndp3 r1.y,c24,r5\ndp3 r1.z,c25,r5\nmul oT0,c15,v7\nmov "
    "oT1.x,r0.x\nmov oT1.y,r1.x\nmov oT1.z,r2.x\nmov oT3.x,r0.y\nmov oT3.y,r1.y\nmov oT3.z,r2.y\nmov "
    "oT2.x,r0.z\nmov oT2.y,r1.z\nmov oT2.z,r2.z\ndp4 r4.x,c4,v0\ndp4 r4.y,c5,v0\ndp4 r4.z,c6,v0\ndp4 "
    "r4.w,c7,v0\nadd r4, -r4,c18\nmov oT1.w,r4.x\nmov oT2.w,r4.z\nmov oT3.w,r4.y\nmov oD0.w,v5.w\nmad "
    "oD1.w,r3.z,c13.w,c13.z\nmov oFog,r3.z\nmov oPos,r3\n";

// Without vertex colours, the alpha comes from c16.w.
const char* const kWaterReflection11Vs =
    "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\nmov r5,c20\ndp3 "
    "r0.x,c23,r5\ndp3 r0.y,c24,r5\ndp3 r0.z,c25,r5\nmov r5,c22\ndp3 r2.x,c23,r5\ndp3 r2.y,c24,r5\ndp3 "
    "r2.z,c25,r5\nmov r5,c21\ndp3 r1.x,c23,r5\ndp3 r1.y,c24,r5\ndp3 r1.z,c25,r5\nmul oT0,c15,v7\nmov "
    "oT1.x,r0.x\nmov oT1.y,r1.x\nmov oT1.z,r2.x\nmov oT3.x,r0.y\nmov oT3.y,r1.y\nmov oT3.z,r2.y\nmov "
    "oT2.x,r0.z\nmov oT2.y,r1.z\nmov oT2.z,r2.z\ndp4 r4.x,c4,v0\ndp4 r4.y,c5,v0\ndp4 r4.z,c6,v0\ndp4 "
    "r4.w,c7,v0\nadd r4, -r4,c18\nmov oT1.w,r4.x\nmov oT2.w,r4.z\nmov oT3.w,r4.y\nmov oD0.w,c16.w\nmov "
    "oPos,r3\nmov oFog,r3.z\n";

// Counterpart of the ps.1.4 water programs: the matrix rows arrive ready in c30 to c32, and the
// eye vector travels in a coordinate set of its own, oT4, with z negated and then swapped with y.
const char* const kWaterReflection14ColorsVs =
    "vs.1.1\nm4x4 oPos, v0, c0\nmul oT0,c15,v7\nmov oT1,c30\nmov oT2,c31\nmov oT3,c32\ndp4 r4.x,c4,v0\ndp4 "
    "r4.y,c5,v0\ndp4 r4.z,c6,v0\ndp4 r4.w,c7,v0\nadd r4,-r4,c18\nmov r4.z,-r4.z\nmov oT4.xyz,r4.xzy\nmov "
    "oD0.w,v5.w\n";

// Writes no oD0, which is why kWaterReflection14Ps takes its alpha from c1.
const char* const kWaterReflection14Vs =
    "vs.1.1\nm4x4 oPos, v0, c0\nmul oT0,c15,v7\nmov oT1,c30\nmov oT2,c31\nmov oT3,c32\ndp4 r4.x,c4,v0\ndp4 "
    "r4.y,c5,v0\ndp4 r4.z,c6,v0\ndp4 r4.w,c7,v0\nadd r4,-r4,c18\nmov r4.z,-r4.z\nmov oT4.xyz,r4.xzy\n";

// c0 has two roles: its colour is added to the vertex light, and its alpha scales the texture's
// alpha.
const char* const kTerrainPs = "ps.1.1\ntex t0\nadd r1,v0,c0\nmul r0,r1,t0\nmul r0.w,t0.w,c0.w\n";

const char* const kTerrainBlendPs = "ps.1.1\ntex t0\nadd r1,v0,c0\nmul r0,r1,t0\nmul r0.w,v0.w,t0.w\n";

// Three alphas multiply: vertex 0.5, texture 0.8 and mask 0.5 leave 0.2.
const char* const kTerrainBlendMaskPs =
    "ps.1.1\ntex t0\ntex t1\nadd r1,v0,c0\nmul r0,r1,t0\nmul r1.w,v0.w,t0.w\nmul r0.w,r1.w,t1.w\n";

// Here c0.w is the weight of the second map and not an opacity: 0.25 mixes a quarter of t1 with
// three quarters of the lit base map. The second map itself is not lit.
const char* const kOverlayPs =
    "ps.1.1\ntex t0\ntex t1\nadd r0,v0,c0\nmul r1,r0,t0\nlrp r0,c0.w,t1,r1\nmov r0.w,t0.w\n";

const char* const kOverlayBlendPs =
    "ps.1.1\ntex t0\ntex t1\nadd r0,v0,c0\nmul r1,r0,t0\nlrp r0,c0.w,t1,r1\nmul r0.w,v0.w,t0.w\n";

// The doubled product makes 0.5 the neutral value of the second map: darker texels dim the base,
// brighter ones lift it up to twofold.
const char* const kFilterColorPs =
    "ps.1.1\ntex t0\ntex t1\nadd r0,v0,c0\nmul r1,r0,t0\nmul_x2 r0,r1,t1\nmov r0.w,t0.w\n";

const char* const kFilterColorBlendPs =
    "ps.1.1\ntex t0\ntex t1\nadd r0,v0,c0\nmul r1,r0,t0\nmul_x2 r0,r1,t1\nmul r0.w,v0.w,t0.w\n";

// The base map's alpha is an inverted gloss: 0 lets the whole highlight in, 1 none. As it is used
// up for that, the output alpha is c0.w alone. The base colour is multiplied by c0.w, the
// highlight is not.
const char* const kGlossPhongPs =
    "ps.1.1\ntex t0\ntex t1\nmul r0,v0,t0\nmul r0,r0,c0.w\nmad r0,t1,1-t0.w,r0\nmov r0.w,c0.w\n";

const char* const kNoMapPs = "ps.1.1\nmul r0,v0,c0\nmul r0,r0,c0.w\nmov r0.w,c0.w\n";

// With no base map, the highlight sits in stage 0 and c0 supplies the surface colour.
const char* const kNoMapPhongPs =
    "ps.1.1\ntex t0\nmul r0,v0,c0\nmul r0,r0,c0.w\nadd r0,r0,t0\nmov r0.w,c0.w\n";

// In the reflection programs c0.w is the strength of the reflection, while c1 carries the opacity
// and, where there is no base map, the colour.
const char* const kReflectionPs =
    "ps.1.1\ntex t0\ntex t1\nmul r0,v0,t0\nmul r0,r0,c1.w\nmad r0,t1,c0.w,r0\nmul r0.w,t0.w,c1.w\n";

const char* const kReflectionNoMapPs =
    "ps.1.1\ntex t0\nmul r0,v0,c1\nmul r0,r0,c1.w\nmad r0.xyz,t0,c0.w,r0\nmov r0.w,c1.w\n";

// Only the reflection is scaled by c0.w; the highlight in t2 is added at full strength.
const char* const kReflectionPhongPs =
    "ps.1.1\ntex t0\ntex t1\ntex t2\nmul r0,v0,t0\nmul r0,r0,c1.w\nmad r1,t1,c0.w,t2\nadd r0,r1,r0\nmul "
    "r0.w,t0.w,c1.w\n";

const char* const kReflectionPhongNoMapPs =
    "ps.1.1\ntex t0\ntex t1\nmul r0,v0,c1\nmul r0,r0,c1.w\nmad r1,t0,c0.w,t1\nadd r0,r1,r0\nmov r0.w,c1.w\n";

// The inverted base alpha masks the reflection, so it no longer counts as opacity and the output
// alpha is c1.w.
const char* const kReflectionGlossPs =
    "ps.1.1\ntex t0\ntex t1\nmul r0,v0,t0\nmul r0,r0,c1.w\nmul r1,t1,c0.w\nmad r0,r1,1-t0.w,r0\nmov "
    "r0.w,c1.w\n";

const char* const kReflectionGlossPhongPs =
    "ps.1.1\ntex t0\ntex t1\ntex t2\nmul r0,v0,t0\nmul r0,r0,c1.w\nmad r1,t1,c0.w,t2\nmad "
    "r0,r1,1-t0.w,r0\nmov r0.w,c1.w\n";

// The bump normal t0 and the packed light direction v0 are unpacked from 0..1 to -1..1 for the dot
// product. The result scales v1, c0 is added and t1 multiplies the sum. Fog fades towards black:
// v1.w = 0.25 keeps three quarters of the colour.
const char* const kWaterLightingFogColorsPs =
    "ps.1.1\ntex t0\ntex t1\ndp3_sat r1,t0_bx2,v0_bx2\nmul r0,r1,v1\nadd r1,r0,c0\nmul r0,r1,t1\nmul "
    "r0,r0,1-v1.w\nmul r0.w,v0.w,t1.w\n";

const char* const kWaterLightingFogPs =
    "ps.1.1\ntex t0\ntex t1\ndp3_sat r1,t0_bx2,v0_bx2\nmul r0,r1,v1\nadd r1,r0,c0\nmul r0,r1,t1\nmul "
    "r0,r0,1-v1.w\n";

const char* const kWaterLightingColorsPs =
    "ps.1.1\ntex t0\ntex t1\ndp3_sat r1,t0_bx2,v0_bx2\nmul r0,r1,v1\nadd r1,r0,c0\nmul r0,r1,t1\nmul "
    "r0.w,v0.w,t1.w\n";

const char* const kWaterLightingPs =
    "ps.1.1\ntex t0\ntex t1\ndp3_sat r1,t0_bx2,v0_bx2\nmul r0,r1,v1\nadd r1,r0,c0\nmul r0,r1,t1\n";

const char* const kWaterReflection11ColorsPs =
    "ps.1.1\ntex t0\ntexm3x3pad   t1,t0_bx2\ntexm3x3pad   t2,t0_bx2\ntexm3x3vspec t3,t0_bx2\nmul "
    "r0,t3,c0.w\nmov r0.w,v0.w\n";

const char* const kWaterReflection11Ps =
    "ps.1.1\ntex t0\ntexm3x3pad   t1,t0_bx2\ntexm3x3pad   t2,t0_bx2\ntexm3x3vspec t3,t0_bx2\nmul "
    "r0,t3,c0.w\n";

// Computes the reflection as 2 (N.E) N - (N.N) E, so N need not be unit length: a longer N only
// lengthens the vector. With N = (0, 0, 1) and E = (0.6, 0, 0.8) it gives (-0.6, 0, 0.8). The
// lookup by that vector has to wait for the second phase, because it depends on a computed
// register.
const char* const kWaterReflection14ColorsPs =
    "ps.1.4\ntexld r0,t0\ntexld   r1,t4\ntexcrd  r4.rgb, t1\ntexcrd  r2.rgb, t2\ntexcrd  r3.rgb, t3\ndp3     "
    "r5.r, r4, r0_bx2\ndp3     r5.g, r2, r0_bx2\ndp3     r5.b, r3, r0_bx2\ndp3_x2  r3.rgb, r5, r1_bx2\nmul   "
    "  r3.rgb, r5, r3\ndp3     r2.rgb, r5, r5\nmad     r2.rgb, -r1_bx2, r2, r3\nphase\ntexld r2,r2\nmul  "
    "r0.rgb,r2,c0.a\n+mov r0.a,v0.a\n";

const char* const kWaterReflection14Ps =
    "ps.1.4\ntexld r0,t0\ntexld   r1,t4\ntexcrd  r4.rgb, t1\ntexcrd  r2.rgb, t2\ntexcrd  r3.rgb, t3\ndp3     "
    "r5.r, r4, r0_bx2\ndp3     r5.g, r2, r0_bx2\ndp3     r5.b, r3, r0_bx2\ndp3_x2  r3.rgb, r5, r1_bx2\nmul   "
    "  r3.rgb, r5, r3\ndp3     r2.rgb, r5, r5\nmad     r2.rgb, -r1_bx2, r2, r3\nphase\ntexld r2,r2\nmul  "
    "r0.rgb,r2,c0.a\n+mov r0.a,c1.a\n";

// Works only after a text that leaves the transformed position in r3 and ends with a newline, as
// the terrain ones do.
const char* const kFogLine = "mov oFog,r3.z\n";

// ---- vertex declarations (stream 0) ----

using D8::VsdReg;
// The elements are read from the stream one after another, so their order must match the vertex
// layout; here 12 + 12 + 8 = 32 bytes. The register numbers must cover each v register that the
// program reads.
const std::uint32_t kDeclarationA[] = {D8::VsdStream(0), VsdReg(0, D8::VSDT_FLOAT3),
                                       VsdReg(3, D8::VSDT_FLOAT3), VsdReg(7, D8::VSDT_FLOAT2), D8::VSD_END};
const std::uint32_t kDeclarationB[] = {D8::VsdStream(0),           VsdReg(0, D8::VSDT_FLOAT3),
                                       VsdReg(3, D8::VSDT_FLOAT3), VsdReg(5, D8::VSDT_D3DCOLOR),
                                       VsdReg(7, D8::VSDT_FLOAT2), D8::VSD_END};
// Colour and two coordinate pairs make 44 bytes. The water programs read neither v3 nor v8, but
// the v3 entry is still needed to place the elements behind it.
const std::uint32_t kDeclarationC[] = {D8::VsdStream(0),
                                       VsdReg(0, D8::VSDT_FLOAT3),
                                       VsdReg(3, D8::VSDT_FLOAT3),
                                       VsdReg(5, D8::VSDT_D3DCOLOR),
                                       VsdReg(7, D8::VSDT_FLOAT2),
                                       VsdReg(8, D8::VSDT_FLOAT2),
                                       D8::VSD_END};
const std::uint32_t kDeclarationD[] = {D8::VsdStream(0),           VsdReg(0, D8::VSDT_FLOAT3),
                                       VsdReg(3, D8::VSDT_FLOAT3), VsdReg(7, D8::VSDT_FLOAT2),
                                       VsdReg(8, D8::VSDT_FLOAT2), D8::VSD_END};

// One program of a set: its text, kind, slot and (vertex) declaration.
struct PROGRAM_ENTRY {
    const char* text;
    bool pixel;
    // Index into the set's pixel or vertex handles, depending on the kind.
    int slot;
    // Null for pixel programs, which take no declaration.
    const std::uint32_t* declaration;
    bool terrainVertex;  // takes the fog line
};

// The programs of a set in creation order; ps14 picks the water form.
int EntriesOf(D8_PROGRAM_SET_ID id, bool ps14, PROGRAM_ENTRY* out) {
    int n = 0;
    const auto pixel = [&](const char* text, int slot) { out[n++] = {text, true, slot, nullptr, false}; };
    const auto vertex = [&](const char* text, int slot, const std::uint32_t* declaration, bool terrain) {
        out[n++] = {text, false, slot, declaration, terrain};
    };
    switch (id) {
        case D8_SET_TERRAIN:
            pixel(kTerrainPs, PS_TERRAIN);
            pixel(kTerrainBlendPs, PS_TERRAIN_BLEND);
            pixel(kTerrainBlendMaskPs, PS_TERRAIN_BLEND_MASK);
            vertex(kTerrainVs, VS_TERRAIN, kDeclarationA, true);
            vertex(kTerrainBlendVs, VS_TERRAIN_BLEND, kDeclarationB, true);
            vertex(kTerrainBlendMaskVs, VS_TERRAIN_BLEND_MASK, kDeclarationC, true);
            break;
        case D8_SET_TERRAIN_SECOND_MAP:
            pixel(kOverlayPs, PS_OVERLAY);
            pixel(kFilterColorPs, PS_FILTER_COLOR);
            pixel(kOverlayBlendPs, PS_OVERLAY_BLEND);
            pixel(kFilterColorBlendPs, PS_FILTER_COLOR_BLEND);
            vertex(kTerrainSecondMapVs, VS_TERRAIN_SECOND_MAP, kDeclarationD, true);
            // Shares its text with the blend-mask program, hence the declaration with v5 as well
            // as v8.
            vertex(kTerrainSecondMapBlendVs, VS_TERRAIN_SECOND_MAP_BLEND, kDeclarationC, true);
            break;
        case D8_SET_WATER:
            pixel(ps14 ? kWaterReflection14Ps : kWaterReflection11Ps, PS_WATER_REFLECTION);
            pixel(ps14 ? kWaterReflection14ColorsPs : kWaterReflection11ColorsPs, PS_WATER_REFLECTION_COLORS);
            pixel(kWaterLightingColorsPs, PS_WATER_LIGHTING_COLORS);
            pixel(kWaterLightingPs, PS_WATER_LIGHTING);
            pixel(kWaterLightingFogColorsPs, PS_WATER_LIGHTING_FOG_COLORS);
            pixel(kWaterLightingFogPs, PS_WATER_LIGHTING_FOG);
            // The ps.1.1 form puts the same text into a second slot, so water has 11 entries here
            // and 10 with ps.1.4.
            if (!ps14)
                pixel(kWaterReflection11ColorsPs, PS_WATER_REFLECTION_COLORS_COPY);
            vertex(kWaterLightingColorsVs, VS_WATER_LIGHTING_COLORS, kDeclarationC, false);
            vertex(ps14 ? kWaterReflection14ColorsVs : kWaterReflection11ColorsVs, VS_WATER_REFLECTION_COLORS,
                   kDeclarationC, false);
            vertex(ps14 ? kWaterReflection14Vs : kWaterReflection11Vs, VS_WATER_REFLECTION, kDeclarationD,
                   false);
            vertex(kWaterLightingVs, VS_WATER_LIGHTING, kDeclarationD, false);
            break;
        case D8_SET_GLOSS_PHONG:
            pixel(kGlossPhongPs, PS_GLOSS_PHONG);
            break;
        case D8_SET_NO_MAP:
            pixel(kNoMapPs, PS_NO_MAP);
            pixel(kNoMapPhongPs, PS_NO_MAP_PHONG);
            break;
        case D8_SET_REFLECTION:
            pixel(kReflectionPs, PS_REFLECTION);
            pixel(kReflectionNoMapPs, PS_REFLECTION_NO_MAP);
            break;
        case D8_SET_REFLECTION_PHONG:
            // Uses the same slot names as the plain reflection set; they do not clash, because
            // each set has its own handle arrays.
            pixel(kReflectionPhongPs, PS_REFLECTION);
            pixel(kReflectionPhongNoMapPs, PS_REFLECTION_NO_MAP);
            break;
        case D8_SET_REFLECTION_GLOSS:
            pixel(kReflectionGlossPs, PS_REFLECTION);
            break;
        case D8_SET_REFLECTION_GLOSS_PHONG:
            pixel(kReflectionGlossPhongPs, PS_REFLECTION);
            break;
        default:
            break;
    }
    return n;
}

// Large enough as long as no set lists a slot twice.
constexpr int kMaxEntries = D8_PROGRAM_SET::kPixel + D8_PROGRAM_SET::kVertex;

D8_PROGRAM_SET sets[D8_SET_COUNT];

}  // namespace

// Creates nothing, so the handles are useful only after CreateProgramSet has run for this id. The
// id is used directly as an index and must be below D8_SET_COUNT.
D8_PROGRAM_SET& GetProgramSet(D8_PROGRAM_SET_ID id) {
    return sets[id];
}

const char* ProgramFogLine() {
    return kFogLine;
}

// The caller chooses the water form and the fog line separately here, whereas CreateProgramSet
// derives both from one flag. Output stops at capacity: a capacity of 4 for the terrain set yields
// its three pixel texts and the first vertex text.
int GetProgramTexts(D8_PROGRAM_SET_ID id, bool ps14, bool fogLine, D8_PROGRAM_TEXT* out, int capacity) {
    PROGRAM_ENTRY entries[kMaxEntries];
    const int n = EntriesOf(id, ps14, entries);
    int written = 0;
    for (int i = 0; i < n && written < capacity; ++i) {
        CORE::STRING text(entries[i].text);
        if (entries[i].terrainVertex && fogLine)
            text += kFogLine;
        out[written++] = {text, entries[i].pixel, entries[i].slot};
    }
    return written;
}

D8_PROGRAM_SET& CreateProgramSet(D8_INTERFACE& d8, D8_PROGRAM_SET_ID id) {
    D8_PROGRAM_SET& set = sets[id];
    D8::DEVICE* device = d8.GetDevice();
    // Without a device the set stays unmarked, so a later call can still create it.
    if (set.created || !device)
        return set;
    // One answer decides two things: if true, water uses the ps.1.4 texts and the terrain texts go
    // without the fog line.
    const bool renormalize = IsRenormalizationNeeded();
    PROGRAM_ENTRY entries[kMaxEntries];
    const int n = EntriesOf(id, renormalize, entries);
    for (int i = 0; i < n; ++i) {
        const PROGRAM_ENTRY& entry = entries[i];
        CORE::STRING text(entry.text);
        if (entry.terrainVertex && !renormalize)
            text += kFogLine;
        D8::SHADER_CODE code;
        std::uint32_t handle = 0;
        // A text that fails to assemble leaves 0 in its slot and the loop goes on with the rest.
        if (D8::AssembleShader(std::string_view(text.c_str(), static_cast<std::size_t>(text.Length())),
                               code)) {
            const D8::RESULT result = entry.pixel
                                          ? device->CreatePixelShader(code, handle)
                                          : device->CreateVertexShader(entry.declaration, code, handle);
            // Resetting the handle keeps ReleaseProgramSets from deleting something that was not
            // created.
            if (D8::Failed(result))
                handle = 0;
        }
        (entry.pixel ? set.pixel : set.vertex)[entry.slot] = handle;
    }
    // Set even if some programs failed, so they are not tried again until ReleaseProgramSets
    // clears the mark.
    set.created = 1;
    return set;
}

void ReleaseProgramSets(D8_INTERFACE& d8) {
    D8::DEVICE* device = d8.GetDevice();
    if (!device)
        return;
    // Unbinds the current pixel shader first, so that none is deleted while in use.
    device->SetPixelShader(0);
    for (D8_PROGRAM_SET& set : sets) {
        if (!set.created)
            continue;
        // Clearing the mark lets CreateProgramSet build the set afresh.
        set.created = 0;
        for (std::uint32_t& handle : set.pixel) {
            if (handle)
                device->DeletePixelShader(handle);
            handle = 0;
        }
        for (std::uint32_t& handle : set.vertex) {
            if (handle)
                device->DeleteVertexShader(handle);
            handle = 0;
        }
    }
}

}  // namespace RENDER
