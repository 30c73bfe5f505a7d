#pragma once

// What the destruction tests share: keyword files read through the
// registered factories, a world with a flat ground, a chosen object hit and
// a sphere query, models made in code in place of object files, and the
// clock and random generator set by the test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/base/engine_clock.h"
#include "core/maths/random15.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "scene/view/world.h"
#include "worldfx/explosion_controller.h"

namespace DESTRUCTION_TEST {

// The controller the factory registered under className makes from text.
std::unique_ptr<OBJECT_CONTROLLER> ReadKeywordFile(const char* className, const std::string& text);

class TEST_WORLD : public WORLD, public WORLD_SPHERE_QUERY {
public:
    float GetGroundHeight(const VECTOR3&) override { return ground; }
    float GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) override;
    bool IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                          int& surface) override;
    OBJECT* IntersectObjects(const VECTOR3& start, const VECTOR3& end, WORLD_OBJECT_HIT& hit,
                             CORE::STRING& name, OBJECT* leaveOut, int flags, float radius) override;
    void RenderFrame() override {}
    bool GetCameraMatrix(MATRIX4& out) const override {
        out = camera;
        return true;
    }
    void CollectObjectsInSphere(const VECTOR3& centre, float radius, OBJECT::OBJECTS& out) override;

    float ground = 0;
    MATRIX4 camera = MATRIX4::Identity;
    OBJECT::OBJECTS objects;   // what the sphere query sees
    OBJECT* struck = nullptr;  // what every object segment meets
    VECTOR3 struckPoint{0, 0, 0};
    VECTOR3 struckNormal{0, 0, 1};
    int objectQueries = 0;
};

using PARAMETERS = std::initializer_list<std::pair<const char*, const char*>>;
// A named object with a plain render object (no mesh, no dummy) and parameters.
OBJECT* MakeObject(const char* name, PARAMETERS parameters = {});
// The same with a dummy render object.
OBJECT* MakeDummy(const char* name, PARAMETERS parameters = {});
MATRIX4 At(float x, float y, float z);

// Sets the clock, seeds the generator, installs a TEST_WORLD, the model
// table as loader and a scene that takes queued objects; undoes all of it.
class DestructionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetTime(double seconds) { g_EngineClock.SetTime(seconds); }
    // Applies the scene's queues to the test scene.
    void Flush() { SCENE::FlushPendingChanges(*scene); }

public:
    // Files the data loader answers with copies of these trees.
    static std::map<std::string, OBJECT_HOLDER>& Models();

protected:
    TEST_WORLD* world = nullptr;
    std::unique_ptr<SCENE> scene;
};

}  // namespace DESTRUCTION_TEST
