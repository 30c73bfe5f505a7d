/*
 * Wraps each scene test in a renderer that is set up and shut down around it, and reads single
 * entries of object files as render objects. Probes and the fake world report through the shared
 * Log() in call order, and LogStartingWith picks entries out of it.
 */
#include "mesh_test_support.h"

#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "vfs/vfs.h"

namespace SCENE_TEST {

void SceneFixture::SetUp() {
    OBJECT_FILE_TEST::SetUp();
    // The log is cleared before the renderer is set up, so any call the set-up itself records is
    // still there when the test body starts.
    RENDER_TESTING::CallLog().Clear();
    SCENE_TESTING::SetUpMeshTestRenderer(factory_);
}

void SceneFixture::TearDown() {
    RENDER::Shutdown();
    OBJECT_FILE_TEST::TearDown();
}

ROBJECT* SceneFixture::ReadRecord(const std::string& file, const std::string& entry, const char* className) {
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(PathOf(file) + "\\" + entry.c_str());
    return REGISTRY::CreateRecord<ROBJECT>("ROBJECT", className, stream);
}

const CORE::STRING& PROBE::GetTypeName() const {
    static const CORE::STRING name("PROBE");
    return name;
}

void PROBE::Attach(SCENE* newScene, OBJECT* newOwner) {
    // The base attaches first, so the clip flag logged is the one that holds after attachment.
    ROBJECT::Attach(newScene, newOwner);
    Log().push_back(std::string("attach ") + name.c_str() + " clip " + std::to_string(clipFlag));
}

void PROBE::Detach() {
    ROBJECT::Detach();
    Log().push_back(std::string("detach ") + name.c_str());
}

void PROBE::PrepareDraw(int* out) {
    Log().push_back(std::string("prepare ") + name.c_str());
    *out = wantsRender;
}

void PROBE::Render() {
    Log().push_back(std::string("render ") + name.c_str());
}

OBJECT* MakeObject(ROBJECT* robject, float x, float y, float z) {
    OBJECT* object = new OBJECT(SCENE_TESTING::Translation(x, y, z));
    object->SetRenderObject(robject);
    return object;
}

void SetSphere(OBJECT& object, float radius) {
    object.boundsValid = 1;
    object.radius = radius;
    object.centre = VECTOR3{0, 0, 0};
}

std::vector<std::string> LogStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Log()) {
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    }
    return out;
}

float FAKE_WORLD::GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) {
    normal = VECTOR3{0, 0, 1};
    surface = 1;
    return 5.0f;
}

bool FAKE_WORLD::IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                                  int& surface) {
    // The product is positive when both ends lie on the same side of the ground, which is a miss.
    // A segment from z 10 to z 0 gives -25, then t = 5 / 10, so it hits halfway.
    if ((start.z - 5.0f) * (end.z - 5.0f) > 0)
        return false;
    const float t = (start.z - 5.0f) / (start.z - end.z);
    point = VECTOR3{start.x + t * (end.x - start.x), start.y + t * (end.y - start.y), 5.0f};
    normal = VECTOR3{0, 0, 1};
    surface = 1;
    return true;
}

}  // namespace SCENE_TEST
