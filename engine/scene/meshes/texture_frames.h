#pragma once

// Switching the image-list textures of a subtree to one frame by name: the
// flags of ground objects and the planes' paint show their camp this way.
// A mesh shares its material groups and passes with its copies; what
// changes is copied first, so that only the subtree asked for changes.

class OBJECT;

namespace SCENE_TEXTURES {

// Every texture of the subtree's meshes (UNIVERSAL shaders' pass stages by
// their colour names, standard shaders' maps by their keys) whose name
// matches the pattern (wildcard, case ignored) shows the frame, held to its
// frames, from now on: its frame clocks are removed. Answers how many
// textures were switched.
int SetTextureFrames(OBJECT& root, const char* pattern, int frame);
// The same in the textures the subtree shares with its copies and its
// file's prototype, copying nothing: every model sharing them holds the
// frame (a loaded image list otherwise runs through its frames).
int HoldSharedTextureFrames(OBJECT& root, const char* pattern, int frame);

}  // namespace SCENE_TEXTURES
