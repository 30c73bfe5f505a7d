#pragma once

// A game object of a chosen type on an empty model, for the tests of game
// objects and of the effects they ask for.

#include <set>
#include <string>
#include <vector>

#include "base/texture_reduction.h"
#include "scene/objects/scene_object.h"
#include "world/objects/game_object.h"
#include "world/objects/object_models.h"

namespace WORLD_OBJECT_TEST {

class UNIT : public GAME_OBJECT {
public:
    explicit UNIT(int type) : GAME_OBJECT(new OBJECT(), "unit.o6", nullptr, 0, 1), type_(type) {}
    int GetObjectType() const override { return type_; }

private:
    int type_;
};

// Model loads as empty models, recorded as "load <file> <category>";
// installed while it lives.
class RECORDING_MODELS : public OBJECT_MODELS {
public:
    RECORDING_MODELS() { OBJECT_MODELS::SetCurrent(this); }
    ~RECORDING_MODELS() override { OBJECT_MODELS::SetCurrent(nullptr); }
    RECORDING_MODELS(const RECORDING_MODELS&) = delete;
    RECORDING_MODELS& operator=(const RECORDING_MODELS&) = delete;

    // Records the category in force, which the caller's load scope set.
    OBJECT* Load(const char* fileName, int) override {
        calls.push_back("load " + std::string(fileName) + " " + std::to_string(TextureLoadCategory()));
        return new OBJECT();
    }
    void ApplyReflections(OBJECT&) override { calls.push_back("reflections"); }
    void SetActiveFor(OBJECT& model, bool on) override {
        if (on)
            stopped.insert(&model);
        else
            stopped.erase(&model);
    }
    bool IsActiveFor(const OBJECT& model) const override { return stopped.count(&model) != 0; }

    std::vector<std::string> calls;
    std::set<const OBJECT*> stopped;
};

}  // namespace WORLD_OBJECT_TEST
