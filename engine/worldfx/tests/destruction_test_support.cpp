/*
 * Puts time, chance, files and the world's answers under a test's control. A test fills the
 * world's fields or the model table, runs a controller, and calls Flush() so that queued objects
 * reach the scene. The loader is a plain function with no access to the fixture, so the table it
 * reads is static and TearDown has to empty it between tests. TearDown also keeps an order: the
 * world goes first, then the queues are applied, then leftover objects are deleted, and the scene
 * goes after them.
 */
#include "destruction_test_support.h"

#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"
#include "vfs/exceptions.h"
#include "worldfx/destruction_models.h"

namespace DESTRUCTION_TEST {

std::unique_ptr<OBJECT_CONTROLLER> ReadKeywordFile(const char* className, const std::string& text) {
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(text, {}));
    return std::unique_ptr<OBJECT_CONTROLLER>(
        REGISTRY::CreateRecord<OBJECT_CONTROLLER>("CONTROLLER", className, stream));
}

float TEST_WORLD::GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) {
    normal = VECTOR3{0, 0, 1};
    surface = 0;
    return ground;
}

bool TEST_WORLD::IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal,
                                  int& surface) {
    // A hit needs a segment going down through the ground: the start may lie on it, the end must
    // be below. This also keeps the divisor start.z - end.z above zero. From z = 3 to z = -1 over
    // ground 0, t is 3 / 4.
    if (!(start.z >= ground && end.z < ground))
        return false;
    const float t = (start.z - ground) / (start.z - end.z);
    point = VECTOR3{start.x + t * (end.x - start.x), start.y + t * (end.y - start.y), ground};
    normal = VECTOR3{0, 0, 1};
    surface = 0;
    return true;
}

OBJECT* TEST_WORLD::IntersectObjects(const VECTOR3&, const VECTOR3&, WORLD_OBJECT_HIT& hit, CORE::STRING&,
                                     OBJECT* leaveOut, int, float) {
    // Counted before the early return, so a query that meets nothing is counted too.
    ++objectQueries;
    if (!struck || struck == leaveOut)
        return nullptr;
    hit.point = struckPoint;
    hit.normal = struckNormal;
    return struck;
}

void TEST_WORLD::CollectObjectsInSphere(const VECTOR3& centre, float radius, OBJECT::OBJECTS& out) {
    for (OBJECT* object : objects) {
        MATRIX4 m;
        object->GetWorldMatrix(m);
        // The distance is taken to the object's origin, whatever its size, and the rim counts as
        // inside: an object 3, 4, 0 away from the centre is found with radius 5.
        const float x = m.m[3][0] - centre.x, y = m.m[3][1] - centre.y, z = m.m[3][2] - centre.z;
        if (x * x + y * y + z * z <= radius * radius)
            out.Add(object);
    }
}

namespace {

class TEST_BODY : public ROBJECT {
public:
    explicit TEST_BODY(const CORE::STRING& name) : ROBJECT(name) {}
    ROBJECT* Clone() const override { return new TEST_BODY(*this); }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING type("TEST_BODY");
        return type;
    }
};

OBJECT* Make(ROBJECT* body, PARAMETERS parameters) {
    auto* object = new OBJECT;
    object->SetRenderObject(body);
    for (const auto& [key, value] : parameters) object->parameters.Add(OBJECT_DATA::OBJECTPARAM{key, value});
    return object;
}

}  // namespace

OBJECT* MakeObject(const char* name, PARAMETERS parameters) {
    return Make(new TEST_BODY(name), parameters);
}

OBJECT* MakeDummy(const char* name, PARAMETERS parameters) {
    return Make(new RDUMMY(name), parameters);
}

MATRIX4 At(float x, float y, float z) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

std::map<std::string, OBJECT_HOLDER>& DestructionTest::Models() {
    static std::map<std::string, OBJECT_HOLDER> models;
    return models;
}

namespace {

OBJECT* LoadFromTable(const CORE::STRING& fileName) {
    auto& models = DestructionTest::Models();
    auto found = models.find(fileName.c_str());
    // RaiseOpening must not return, because the code after it dereferences found.
    if (found == models.end())
        VFS::RaiseOpening("%s: cant open file", fileName.c_str());
    return NewSceneObject(*found->second);
}

}  // namespace

void DestructionTest::SetUp() {
    SetTime(100.0);
    SeedRandom15(7);
    world = new TEST_WORLD;
    WORLD::SetCurrent(world);
    SetDataModelLoader(&LoadFromTable);
    scene = std::make_unique<SCENE>();
}

void DestructionTest::TearDown() {
    // The world's controllers queue what they placed for deletion.
    WORLD::DestroyCurrent();
    Flush();
    // The scene does not own what was queued into it.
    CORE::ARRAY<OBJECT*> owned;
    // The pointers are copied first because the flush takes the objects out of the scene's list,
    // and they are deleted after the scene has let go of them.
    for (OBJECT* object : scene->GetCamDependedObjects()) owned.Add(object);
    for (OBJECT* object : owned) SCENE::QueueRemoveCamDepended(object);
    Flush();
    for (OBJECT* object : owned) DeleteSceneObject(object);
    scene.reset();
    SetDataModelLoader(nullptr);
    Models().clear();
}

}  // namespace DESTRUCTION_TEST
