#pragma once

// A game object of a chosen type on an empty model, for the tests of game
// objects and of the effects they ask for.

#include "app/game_object.h"
#include "scene/scene_object.h"

namespace WORLD_OBJECT_TEST {

class UNIT : public GAME_OBJECT {
public:
    explicit UNIT(int type) : GAME_OBJECT(new OBJECT(), "unit.o6", nullptr, 0, 1), type_(type) {}
    int GetObjectType() const override { return type_; }

private:
    int type_;
};

}  // namespace WORLD_OBJECT_TEST
