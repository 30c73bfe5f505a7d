#pragma once

// The standard shader: a material with up to sixteen texture maps, read from
// the STANDARD, STANDARD10 and STANDARD11 shader records (shader_records.h).
// This class holds the material, reads the records (the sea material
// included), answers transparency and the texture queries; a renderer
// derives its own standard shader, creates it by class name and adds the
// device path (IsStageSupported, IsGlossInAlpha, Clone).
//
//     shader->ReadRecord("STANDARD11", *stream);   // the creators call this

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend_events.h"
#include "render/shaders/shader_records.h"

class TEXTURE_ANIMATION;

namespace VFS {
class ISTREAM;
}  // namespace VFS

namespace RENDER {

class SHADER_STANDARD : public SHADER {
public:
    struct MATERIAL {
        // How a map's coordinates are formed. The two shared mappings
        // ("#default" and "#default_CLAMP") are never changed.
        class MAPPING : public REFERENCEABLE, public subscriber2<ENGINE_ENUMERATE_RESOURCES_EVENT> {
        public:
            MAPPING() = default;
            MAPPING(const MAPPING& other);

            int addressU = 0;  // 0 wrap, 1 clamp, 2 border
            int addressV = 0;
            int coordinateSource = 0;
            MATRIX4 textureMatrix = MATRIX4::Identity;
            int matrixSwitch = 0;
            float scale = 1.0f;

            // The shared mappings, made on first request.
            static GCPTR<MAPPING> GetDefault();
            static GCPTR<MAPPING> GetDefaultClamp();
            // Drops the shared mappings when no map holds them (they are
            // made again on the next request); false while they are in use.
            static bool ReleaseShared();
            bool IsShared() const;
            // Counts itself unless shared ones are excluded and it is shared.
            void OnEvent(ENGINE_ENUMERATE_RESOURCES_EVENT* event) override;
        };

        struct MAP {
            MAP();
            // Clones the texture animation and shares the mapping.
            MAP(const MAP& other);
            MAP& operator=(const MAP& other);
            ~MAP();

            TEXTURE_ANIMATION* texture = nullptr;  // owned
            GCPTR<MAPPING> mapping;
            int coordinateKind = 3;  // 0..5
        };

        MATERIAL() : maps(16) {}

        // First, second (its alpha is the opacity) and third (specular) colour.
        float colors[3][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
        float firstLevel = 0.0f;
        float power = 1.0f;
        int twoSided = 0;
        int transparencyMode = 0;  // 0 by maps and opacity, 1 always, 2 never
        int shadingLetter = 'P';
        int secondShading = 2;
        // What map 1's alpha carries: 0 opacity, 1 gloss, 3 the mesh reader's choice.
        int diffuseAlphaMode = 0;
        int alphaTest = 0;
        float value1 = 0.0f;
        float alphaReference = 0.5f;
        CORE::ARRAY<MAP> maps;

        // Releases the maps (textures deleted, mappings released).
        void FreeMaps();
    };

    MATERIAL material;
    int terrainBlend = 0;  // 1 for the terrain kinds
    int filterBlend = 0;   // 1 for the filter-blend kind

    // Specular colour, power, two-sidedness; lighting on.
    void GetSurfaceInfo(SURFACE_INFO& info) const override;
    // The key of map 1's texture animation, or empty.
    void GetTextureName(CORE::STRING& name) const override;
    bool IsTransparent() const override;
    // Appends the texture of every map whose key matches the pattern (any case).
    virtual void FindTextures(CORE::ARRAY<TEXTURE_ANIMATION*>& out, const CORE::STRING& pattern) const;

    // Read one body; a short body raises CORE::IOException and a missing
    // picture VFS::FileNotFoundException, both leaving the material as it was.
    void ReadStandard(VFS::ISTREAM& stream);
    void ReadStandard10(VFS::ISTREAM& stream);
    void ReadStandard11(VFS::ISTREAM& stream);
    // The read operation of the record class (the STANDARD11 kinds read the
    // STANDARD11 body); false for another class.
    bool ReadRecord(const CORE::STRING& className, VFS::ISTREAM& stream);

    // Called after every read with flag 1.
    virtual void OnMaterialChanged(const MATERIAL&, int) {}
    virtual bool IsStageSupported(int) const { return true; }
    virtual bool IsGlossInAlpha() const { return false; }

protected:
    // The material, the base words and the switches of another shader.
    void CopyFrom(const SHADER_STANDARD& other);
};

// How the mesh readers want map 1's alpha read (0, 1 or 3); set around a read.
int& SHADER_READ_MODE();

// The game's veto over terrain-blend drawing: renderers call Validate before
// applying a standard shader and skip the draw on a non-zero answer.
class STANDARD_SHADER_VALIDATION_CALLBACK {
public:
    virtual ~STANDARD_SHADER_VALIDATION_CALLBACK() = default;
    virtual int Validate(SHADER_STANDARD* shader, int terrainBlend, int filterBlend) = 0;
};
void SetStandardShaderValidationCallback(STANDARD_SHADER_VALIDATION_CALLBACK* callback);
STANDARD_SHADER_VALIDATION_CALLBACK* GetStandardShaderValidationCallback();

// The installed callback: vetoes terrain blends under novops, beyond
// novops_auto_distance with novops_auto_enable, and filter blends under
// r_noterrainfilterblends.
class DEFAULT_SS_VC : public STANDARD_SHADER_VALIDATION_CALLBACK {
public:
    DEFAULT_SS_VC();
    ~DEFAULT_SS_VC() override;
    int Validate(SHADER_STANDARD* shader, int terrainBlend, int filterBlend) override;
};

// On while the ground's meshes draw (the terrain sets it around its
// squares' draws): standard materials with a diffuse map then draw through
// the renderer's terrain passes (lit by the sun per vertex, a second map
// on the second coordinates). Process-wide, game thread only; 0 at start.
void SetTerrainPassFlag(int on);
int GetTerrainPassFlag();

}  // namespace RENDER
