#pragma once

// The intention of an object file (entry "Corpus Dei Intention", record
// "INTENTION6"): for each wildcard pattern of render-object names, the
// controllers to put on every matching object of a tree. The object-file
// loader applies it to each prototype it builds; game code may also put an
// intention on an object, which applies it (attached) at its first attach.
//
// DUMMY_CONTROLLER does nothing and leaves its object at the first step: it
// stands in for a controller switched off by the settings "xlods" (level of
// detail, "C_LOD") and "xva" (vertex animation, "MESH_MODIFIER_STACK6"), or,
// with "allowuc", for one that could not be loaded.

#include "core/containers/array.h"
#include "core/runtime/controller.h"
#include "scene/objects/controller_list.h"

class INTENTION : public OBJECTCONTROLLERQ<INTENTION> {
public:
    static constexpr const char kClassName[] = "INTENTION";
    static constexpr const char kTypeName[] = "INTENTION6";

    struct SUBOBCONTROLLERS {
        CORE::STRING name;  // pattern over render-object names (*, ?, case-sensitive)
        CORE::ARRAY<CONTROLLER_PTR> controllers;
    };

    // Leaves the controller list after its first step.
    int Process(OBJECT&) override { return 0; }
    void Attach(OBJECT& owner) override { Apply(owner, 1); }

    // For each entry in file order: the objects of the subtree (root
    // included) whose render object matches, last found first, each get
    // clones of the entry's controllers appended in file order; with attach
    // set each clone is attached at once.
    void Apply(OBJECT& root, int attach) const;

    CORE::ARRAY<SUBOBCONTROLLERS> entries;
};

class DUMMY_CONTROLLER : public OBJECTCONTROLLERQ<DUMMY_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "DUMMY_CONTROLLER";
    static constexpr const char kTypeName[] = "DUMMY_CONTROLLER6";

    int Process(OBJECT&) override { return 0; }
};
