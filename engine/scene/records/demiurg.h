#pragma once

// DEMIURG ("C_DEMIURG6" records): a timeline that places controllers on
// parts of its object. Each key names a render-object name pattern, a
// controller file and parameters; when the key's time is reached a copy of
// that controller, given the parameters, is added to every matching object
// of the owner's subtree and attached at once.

#include <memory>

#include "core/containers/array.h"
#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"
#include "scene/tracks/animation_controller.h"

class DEMIURG : public OBJECTCONTROLLERQ<DEMIURG> {
public:
    static constexpr const char kClassName[] = "DEMIURG";
    static constexpr const char kTypeName[] = "C_DEMIURG6";

    struct KVALUE {
        CORE::STRING pattern;     // render-object names ('*', '?', case-sensitive)
        CORE::STRING controller;  // path of the controller file
        OBJECT_CONTROLLER::PARAMS parameters;
    };
    class KEYS : public REFERENCEABLE {
    public:
        CORE::ARRAY<KVALUE> values;
    };
    class KEY_SEARCH_HELPER : public ANIMATION_TRACK<KEY_SEARCH_HELPER, int> {
    public:
        static constexpr const char kTypeName[] = "DEMIURG::KEY_SEARCH_HELPER";
    };

    DEMIURG() = default;
    DEMIURG(const DEMIURG& other);

    // Places the controllers of every key reached since the last step.
    int Process(OBJECT& owner) override;

    // Reads a "C_DEMIURG6" body.
    void Read(VFS::ISTREAM& stream);

    int lastFired = -1;
    std::unique_ptr<KEY_SEARCH_HELPER> timeline;
    GCPTR<KEYS> keys;

private:
    void Place(OBJECT& owner, const KVALUE& key);
};
