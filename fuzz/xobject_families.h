/*
 * Holds fixed tables of category and class pairs and turns a family name plus a number into one
 * pair. The family chooses the table and the number, wrapped to the table's length, chooses the
 * entry, so every selector value gives a valid key. The number is the first byte of the input,
 * which means an entry's position decides which inputs reach its class.
 */
#pragma once

// The record classes of each object-file reader target. RMESH6 is left out:
// its blend materials end the program by design.

#include <cstddef>
#include <string>

namespace FUZZ {

// Both strings point at literals, so a key can be copied or kept without owning anything.
struct XOBJECT_KEY {
    const char* category;
    const char* className;
};

inline constexpr XOBJECT_KEY kTreeKeys[] = {{"CORPUS", "CORPUS6"},  {"CORPUS", "CORPUS7"},
                                            {"CORPUS", "CORPUS8"},  {"CORPUS", "CORPUS9"},
                                            {"CORPUS", "CORPUS10"}, {"CORPUS", "CORPUS11"}};
// The category belongs to the entry and not to the family: the mesh modifier sits among
// controllers here, yet is created under its own category.
inline constexpr XOBJECT_KEY kControllerKeys[] = {{"CONTROLLER", "C_PRS6"},
                                                  {"CONTROLLER", "C_PRSH7"},
                                                  {"CONTROLLER", "C_VISIBILITY6"},
                                                  {"CONTROLLER", "C_MESH_MODIFIER_STACK6"},
                                                  {"MESH_MODIFIER", "MM_VERTEXANIMATION6"},
                                                  {"CONTROLLER", "INTENTION6"}};
inline constexpr XOBJECT_KEY kMaterialKeys[] = {{"XSHADER", "STANDARD"},
                                                {"XSHADER", "STANDARD10"},
                                                {"XSHADER", "STANDARD11"},
                                                {"XSHADER", "TERRAIN_BLEND_STANDARD11"},
                                                {"XSHADER", "TERRAIN_FILTERBLEND_STANDARD11"},
                                                {"XSHADER", "SKIN_STANDARD11"}};
inline constexpr XOBJECT_KEY kMeshKeys[] = {{"ROBJECT", "RMESH8"},  {"ROBJECT", "RMESH10"},
                                            {"ROBJECT", "RMESH11"}, {"ROBJECT", "RMESH12"},
                                            {"ROBJECT", "RMESH13"}, {"ROBJECT", "RSKINMESH"}};
// With 13 entries, selector 200 gives 200 % 13 = 5, the lift record. Adding, removing or moving an
// entry changes the class that a stored input selects.
inline constexpr XOBJECT_KEY kRenderObjectKeys[] = {{"ROBJECT", "RSOUND6"},
                                                    {"ROBJECT", "RPFF_PLANAR_GRAVITY6"},
                                                    {"ROBJECT", "RPFF_SPHERIC_GRAVITY6"},
                                                    {"ROBJECT", "RPFF_WIND6"},
                                                    {"ROBJECT", "RPFF_WINDAGE6"},
                                                    {"ROBJECT", "RPFF_LIFT6"},
                                                    {"ROBJECT", "RLIGHT6"},
                                                    {"ROBJECT", "RLIGHT10"},
                                                    {"ROBJECT", "RDUMMY6"},
                                                    {"ROBJECT", "RCAMERA6"},
                                                    {"ROBJECT", "RPARTICLE_SYSTEM6"},
                                                    {"ROBJECT", "RPARTICLE_SYSTEM7"},
                                                    {"ROBJECT", "RPARTICLE_SYSTEM8"}};

// Taking the array by reference keeps its length N in the type, so the wrap follows the table when
// it grows. The result refers into the table, which lives as long as the program.
template <std::size_t N>
const XOBJECT_KEY& Pick(const XOBJECT_KEY (&keys)[N], std::size_t selector) {
    return keys[selector % N];
}

// The key the selector picks in the family ("tree", "controller",
// "material", "mesh", "render_object").
inline const XOBJECT_KEY& FamilyKey(const std::string& family, std::size_t selector) {
    // The names are compared in turn, and one that matches none of them falls through to the
    // render objects; "render_object" itself is therefore not tested.
    if (family == "tree")
        return Pick(kTreeKeys, selector);
    if (family == "controller")
        return Pick(kControllerKeys, selector);
    if (family == "material")
        return Pick(kMaterialKeys, selector);
    if (family == "mesh")
        return Pick(kMeshKeys, selector);
    return Pick(kRenderObjectKeys, selector);
}

}  // namespace FUZZ
