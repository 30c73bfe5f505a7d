#pragma once

// Test doubles of the scene tests: recording controllers and render objects,
// controller record factories, and object files in the memory file system.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/runtime/controller.h"
#include "core/runtime/exception.h"
#include "render/tests/exception_message.h"
#include "scene/objects/render_object.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/object_file_builder.h"

namespace SCENE_TEST {

// Everything the doubles did, in order ("process A", "attach B", ...).
std::vector<std::string>& Log();

// A controller that logs its calls under its tag and answers `answer` from Process.
class RECORDING_CONTROLLER : public OBJECTCONTROLLERQ<RECORDING_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "RECORDING_CONTROLLER";
    static constexpr const char kTypeName[] = "C_TEST";

    explicit RECORDING_CONTROLLER(std::string name, int processAnswer = 1)
        : tag(std::move(name)), answer(processAnswer) {}
    RECORDING_CONTROLLER(const RECORDING_CONTROLLER& other) = default;
    ~RECORDING_CONTROLLER() override { Log().push_back("delete " + tag); }

    int Process(OBJECT& owner) override;
    void Attach(OBJECT& owner) override;
    void OnDetach(OBJECT& owner) override;

    std::string tag;
    int answer;
    OBJECT* attachedTo = nullptr;
};

// Controllers read from object-file entries: the record's bytes are the tag.
// Record classes: "C_TEST6" (type "C_TEST6"), "C_LOD_TEST" (a level-of-detail controller
// without levels, type "C_LOD"),
// "C_STACK_TEST" (type "MESH_MODIFIER_STACK6").
std::string TagOf(const OBJECT_CONTROLLER& controller);
// Type name and tag of each controller of the object, "C_TEST6:a".
std::vector<std::string> ControllersOf(const OBJECT& object);

class LOGGING_LISTENER : public OBJECT_CONTROLLER::LISTENER {
public:
    void OnControllerDetached(OBJECT_CONTROLLER* controller, OBJECT& owner) override;
};

// A render object with an optional box; logs SetHidden calls.
class TEST_ROBJECT : public ROBJECT {
public:
    explicit TEST_ROBJECT(const CORE::STRING& objectName) : ROBJECT(objectName) {}
    TEST_ROBJECT(const CORE::STRING& objectName, const VECTOR3& boxMin, const VECTOR3& boxMax,
                 float boxRadius)
        : ROBJECT(objectName), hasBox(true), min(boxMin), max(boxMax), radius(boxRadius) {}

    ROBJECT* Clone() const override { return new TEST_ROBJECT(*this); }
    const CORE::STRING& GetTypeName() const override;
    bool GetBoundingBox(VECTOR3& outMin, VECTOR3& outMax, float& outRadius) const override;
    void SetHidden(bool hidden) override;

    bool hasBox = false;
    VECTOR3 min{}, max{};
    float radius = 0.0f;
};

using RENDER_TEST::MessageOf;

// Object files "!MEM\\scene\\<run>.<suite>.<test>\\<name>" in memory, one folder per test run
// (the prototype caches keep what a run loaded).
class OBJECT_FILE_TEST : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    SCENE_TESTING::OBJECT_FILE& File(const std::string& name = "object.o6");
    CORE::STRING PathOf(const std::string& name = "object.o6") const;

private:
    std::deque<SCENE_TESTING::OBJECT_FILE> files_;
    int run_ = 0;  // a fresh folder for each run of a test
};

// LoadCorpus with the conventional entry names.
OBJECT* Load(const CORE::STRING& path);

}  // namespace SCENE_TEST

namespace SCENE_TEST {

// A run-time engine setting for the scope of a test.
class SETTING_SCOPE {
public:
    SETTING_SCOPE(const char* name, const char* value, const char* restore);
    ~SETTING_SCOPE();
    SETTING_SCOPE(const SETTING_SCOPE&) = delete;
    SETTING_SCOPE& operator=(const SETTING_SCOPE&) = delete;

private:
    const char* name_;
    const char* restore_;
};

}  // namespace SCENE_TEST
