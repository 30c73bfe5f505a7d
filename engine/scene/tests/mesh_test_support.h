#pragma once

// The fixture of the scene-container, camera, light and mesh tests: object
// files in memory and the mesh test renderer set up for each test, probes
// that log what the scene asks of a render object, and a fake world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/mesh_test_renderer.h"
#include "scene/view/scene.h"
#include "scene/view/world.h"
#include "scene_test_support.h"

namespace SCENE_TEST {

class SceneFixture : public OBJECT_FILE_TEST {
protected:
    void SetUp() override;
    void TearDown() override;
    // The record of the entry read through the factory of its class.
    ROBJECT* ReadRecord(const std::string& file, const std::string& entry, const char* className);
    static const RENDER_TESTING::CALL_LOG& Calls() { return RENDER_TESTING::CallLog(); }

private:
    SCENE_TESTING::MESH_TEST_RENDERER_FACTORY factory_;
};

// A render object that logs "<verb> <name>" to Log() and answers wantsRender.
class PROBE : public ROBJECT {
public:
    PROBE(const char* probeName, int geometric = 0, int wants = 0)
        : ROBJECT(probeName), isGeometric(geometric), wantsRender(wants) {}
    ROBJECT* Clone() const override { return new PROBE(*this); }
    const CORE::STRING& GetTypeName() const override;
    int IsGeometric() const override { return isGeometric; }
    void Attach(SCENE* newScene, OBJECT* newOwner) override;
    void Detach() override;
    void PrepareDraw(int* out) override;
    void Render() override;

    int isGeometric;
    int wantsRender;
};

// A new object at (x, y, z) carrying the render object (may be null).
OBJECT* MakeObject(ROBJECT* robject, float x = 0, float y = 0, float z = 0);
// Gives the object a bounding sphere of the radius around its origin.
void SetSphere(OBJECT& object, float radius);
// The entries of Log() that start with prefix.
std::vector<std::string> LogStartingWith(const std::string& prefix);

// A world of flat ground at height 5 that logs its frames.
class FAKE_WORLD : public WORLD {
public:
    float GetGroundHeight(const VECTOR3&) override { return 5.0f; }
    float GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) override;
    bool IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                          int& surface) override;
    void RenderFrame() override { Log().push_back("world frame"); }
    ~FAKE_WORLD() override { Log().push_back("world deleted"); }
};

}  // namespace SCENE_TEST
