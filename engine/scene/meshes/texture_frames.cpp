/*
 * Walks an object tree, finds textures by wildcard and fixes them on one frame. Both public calls
 * go through SetFrames and differ only in the own flag, which decides whether shared groups and
 * passes are copied before the change. Each level looks for a match first and copies afterwards,
 * so a mesh or pass without a matching texture stays shared.
 */
#include "scene/meshes/texture_frames.h"

#include <algorithm>

#include "core/text/text.h"
#include "render/shaders/render_pass.h"
#include "render/shaders/standard_material.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace SCENE_TEXTURES {

namespace {

bool Matches(const RENDER::PASS& pass, const char* pattern) {
    for (const RENDER::PASS::STAGE& stage : pass.stages)
        if (stage.texture != nullptr &&
            CORE::MatchWildcardNoCase(pattern, stage.texture->desc.colorName.c_str()))
            return true;
    return false;
}

// The maps of a standard shader (a model's material) whose key matches.
CORE::ARRAY<TEXTURE_ANIMATION*> StandardMaps(const RENDER::SHADER* shader, const char* pattern) {
    // The list stays empty for a null shader or one of another type, so callers need no test of
    // their own.
    CORE::ARRAY<TEXTURE_ANIMATION*> maps;
    if (const auto* standard = dynamic_cast<const RENDER::SHADER_STANDARD*>(shader))
        standard->FindTextures(maps, pattern);
    return maps;
}

bool Matches(RMESH& mesh, const char* pattern) {
    if (mesh.groups == nullptr)
        return false;
    for (RMESH::MATERIAL_GEOM& group : mesh.groups->groups) {
        if (StandardMaps(group.shader.Get(), pattern).Count() > 0)
            return true;
        const auto* shader = dynamic_cast<const RENDER::SHADER_UNIVERSAL*>(group.shader.Get());
        if (shader == nullptr)
            continue;
        for (const GCPTR<RENDER::PASS>& pass : shader->passes)
            if (pass != nullptr && Matches(*pass, pattern))
                return true;
    }
    return false;
}

void ShowFrame(TEXTURE_ANIMATION& texture, int frame) {
    // The controllers go first, since one left in place could move the frame on again. With 4
    // frames, 9 becomes 3 and -1 becomes 0. A texture without frames gets 0 separately, because
    // std::clamp must not be given an upper bound of -1.
    texture.RemoveAllControllers();
    texture.frameIndex = texture.frameCount > 0 ? std::clamp(frame, 0, texture.frameCount - 1) : 0;
}

// The pass comes in as a reference to the shader's own pointer, so that a copy made here replaces
// the shared pass in that shader.
int SetInPass(GCPTR<RENDER::PASS>& pass, const char* pattern, int frame, bool own) {
    if (pass == nullptr || !Matches(*pass, pattern))
        return 0;
    // Copying a pass copies its textures.
    if (own && pass->GetRefCount() > 1)
        pass = new RENDER::PASS(*pass);
    int switched = 0;
    for (RENDER::PASS::STAGE& stage : pass->stages)
        if (stage.texture != nullptr &&
            CORE::MatchWildcardNoCase(pattern, stage.texture->desc.colorName.c_str())) {
            ShowFrame(*stage.texture, frame);
            ++switched;
        }
    return switched;
}

int SetInMesh(RMESH& mesh, const char* pattern, int frame, bool own) {
    if (!Matches(mesh, pattern))
        return 0;
    // Copying the groups clones their shaders (which still share passes).
    if (own && mesh.groups->GetRefCount() > 1) {
        auto* copy = new RMESH::MATERIAL_GEOMS_CONTAINER;
        copy->groups = mesh.groups->groups;
        mesh.groups = copy;
    }
    int switched = 0;
    for (RMESH::MATERIAL_GEOM& group : mesh.groups->groups) {
        // A standard shader's maps are its own once the groups are copied.
        for (TEXTURE_ANIMATION* map : StandardMaps(group.shader.Get(), pattern)) {
            ShowFrame(*map, frame);
            ++switched;
        }
        auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(group.shader.Get());
        if (shader == nullptr)
            continue;
        int inShader = 0;
        for (GCPTR<RENDER::PASS>& pass : shader->passes) inShader += SetInPass(pass, pattern, frame, own);
        // The shader is told only when one of its passes had a texture switched, and once for all
        // its passes.
        if (inShader != 0)
            shader->OnPassesChanged(shader->passes, 1);
        switched += inShader;
    }
    return switched;
}

int SetFrames(OBJECT& root, const char* pattern, int frame, bool own) {
    int switched = 0;
    // An object without a render object, or with one that is no mesh, adds nothing itself, but its
    // children are still visited.
    if (auto* mesh = dynamic_cast<RMESH*>(root.robject))
        switched += SetInMesh(*mesh, pattern, frame, own);
    for (OBJECT* child : root.children) switched += SetFrames(*child, pattern, frame, own);
    return switched;
}

}  // namespace

int SetTextureFrames(OBJECT& root, const char* pattern, int frame) {
    return SetFrames(root, pattern, frame, true);
}

int HoldSharedTextureFrames(OBJECT& root, const char* pattern, int frame) {
    return SetFrames(root, pattern, frame, false);
}

}  // namespace SCENE_TEXTURES
