// Demiurg timelines: placing controllers on matching objects as keys are
// reached.

#include "scene/records/demiurg.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/engine_clock.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/track_builder.h"
#include "scene_test_support.h"

namespace {

using SCENE_TEST::Log;
using SCENE_TESTING::PutFloat;
using SCENE_TESTING::PutInt16;
using SCENE_TESTING::PutInt32;

// One key of a timeline. When its time is reached, the controller found under the data path is
// placed on the objects whose render object's name matches the pattern.
struct KEY {
    float time;
    std::string pattern;
    std::string controller;
};

// Encodes a C_DEMIURG6 record: the two mode characters, an int32 key count, then the keys. Strings
// are written as indices into the pool of the object file. Each key ends with an int16 1 and one
// name and value pair, so a key takes 22 bytes and a record with three keys 6 + 66 = 72.
std::string Demiurg(char before, char after, const std::vector<KEY>& keys, const SCENE_TESTING::POOL& pool) {
    std::string out = {before, after};
    PutInt32(out, static_cast<int>(keys.size()));
    for (const KEY& key : keys) {
        PutFloat(out, key.time);
        PutInt32(out, pool(key.pattern));
        PutInt32(out, pool(key.controller));
        PutInt16(out, 1);
        PutInt32(out, pool("speed"));
        PutInt32(out, pool("2"));
    }
    return out;
}

class DemiurgTest : public SCENE_TEST::OBJECT_FILE_TEST {
protected:
    void SetUp() override {
        OBJECT_FILE_TEST::SetUp();
        // The engine clock is global. It is set to 0 so that a test's frame times can be compared
        // directly with its key times, and the old value is put back in TearDown.
        saved_ = std::exchange(g_EngineClock.time, 0.0);
        owner_.SetRenderObject(new SCENE_TEST::TEST_ROBJECT("hull"));
        // The tree is a hull with two guns below it, so "hull" matches one object, "gun?" two and
        // "*" three.
        owner_.AddChild(OBJECT())->SetRenderObject(new SCENE_TEST::TEST_ROBJECT("gun1"));
        owner_.AddChild(OBJECT())->SetRenderObject(new SCENE_TEST::TEST_ROBJECT("gun2"));
    }
    void TearDown() override {
        // The owner is a member and outlives TearDown, so its children and controllers are
        // released here, while the base fixture is still set up.
        owner_.DeleteChildren();
        owner_.DetachAllControllers();
        g_EngineClock.time = saved_;
        OBJECT_FILE_TEST::TearDown();
    }
    // Writes the controllers a, b, c and the demiurg, and attaches it.
    void Start(char before, char after, const std::vector<KEY>& keys) {
        File()
            .Controller("a", "C_TEST6", "a")
            .Controller("b", "C_TEST6", "b")
            .Controller("c", "C_TEST6", "c")
            .Entry("demiurg", "CONTROLLER", "C_DEMIURG6",
                   [&](const SCENE_TESTING::POOL& pool) { return Demiurg(before, after, keys, pool); });
        auto& cache = PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared();
        // The placed controllers, cached under the data paths the keys name.
        for (const char* name : {"a", "b", "c"}) {
            const CORE::STRING path = CORE::STRING("demiurg.") + name;
            // The keys name data paths, not the test's object file, so each controller is loaded
            // from that file and entered under the path a key will look up. A path already in the
            // cache is not inserted again.
            if (!cache.Find(path))
                cache.Insert(path, cache.Load(PathOf() + "\\" + name));
        }
        std::unique_ptr<OBJECT_CONTROLLER> demiurg(cache.Load(PathOf() + "\\demiurg"));
        ASSERT_NE(dynamic_cast<DEMIURG*>(demiurg.get()), nullptr);
        // The list adds a clone, so the loaded demiurg stays with the unique pointer and is
        // deleted when this method returns.
        owner_.controllers.AddAttached(*demiurg, false, owner_);
        Log().clear();
    }
    void Frame(double time) {
        g_EngineClock.time = time;
        owner_.ProcessControllers();
    }

    double saved_ = 0;
    OBJECT owner_;
};

TEST_F(DemiurgTest, KeysArePlacedAsTheirTimesAreReached) {
    // At time 1.5 the key at 1 has been passed and the one at 2 has not, so only b is added.
    // Placing the last key also removes the demiurg from the owner, which leaves 3 controllers and
    // not 4.
    Start('C', 'C', {{0, "hull", "demiurg.a"}, {1, "hull", "demiurg.b"}, {2, "hull", "demiurg.c"}});
    Frame(0.0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"attach a"}));
    Frame(1.5);
    EXPECT_EQ(Log(), (std::vector<std::string>{"attach a", "attach b"}));
    Frame(2.0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"attach a", "attach b", "attach c"}));
    ASSERT_EQ(owner_.controllers.Count(), 3);  // the demiurg has left
    EXPECT_EQ(SCENE_TEST::ControllersOf(owner_),
              (std::vector<std::string>{"C_TEST6:a", "C_TEST6:b", "C_TEST6:c"}));
}

TEST_F(DemiurgTest, KeysCrossedInOneFrameArePlacedInOrder) {
    Start('C', 'C', {{0, "hull", "demiurg.a"}, {1, "hull", "demiurg.b"}, {2, "hull", "demiurg.c"}});
    // The first frame already lies beyond all three keys. None may be skipped, and they are placed
    // in the order of their times.
    Frame(5.0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"attach a", "attach b", "attach c"}));
}

TEST_F(DemiurgTest, APatternPlacesOneAttachedControllerOnEveryMatch) {
    // The "*" key attaches one controller to each of the three objects. The second key is not due
    // until time 1, so the demiurg stays and the owner counts 2: the demiurg and a.
    Start('C', 'C', {{0, "*", "demiurg.a"}, {1, "gun?", "demiurg.b"}});
    Frame(0.0);
    EXPECT_EQ(Log().size(), 3u);
    EXPECT_EQ(owner_.controllers.Count(), 2);
    for (OBJECT* child : owner_.children) {
        ASSERT_EQ(child->controllers.Count(), 1);
        EXPECT_EQ(child->controllers.First()->value->attached, 1);
    }
}

TEST_F(DemiurgTest, TwoKeysNamingOneFileShareItsPrototype) {
    Start('C', 'C', {{0, "hull", "demiurg.a"}, {1, "hull", "demiurg.a"}});
    Frame(1.0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"attach a", "attach a"}));
}

TEST_F(DemiurgTest, BeforeTheFirstKeyItsTimeIsHeld) {
    // Time 0 lies before the first key and is treated as that key's time, 3. So a is placed at
    // once, while b, due at 4, is not.
    Start('C', 'C', {{3, "hull", "demiurg.a"}, {4, "hull", "demiurg.b"}});
    Frame(0.0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"attach a"}));
}

TEST_F(DemiurgTest, ControllerPathsOutsideTheDataAreRefused) {
    Start('C', 'C', {{0, "hull", "..\\x"}});
    // The path is refused when its key is reached, not when the timeline is loaded: Start runs
    // outside the expectation and must succeed.
    EXPECT_THROW(Frame(0.0), CORE::IOException);
}

}  // namespace
