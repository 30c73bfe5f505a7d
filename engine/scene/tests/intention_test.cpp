// Intentions: placing the controllers of an object file on its objects, the
// settings that switch controllers off, and unloadable controller entries.

#include <gtest/gtest.h>

#include "scene/controllers/intention.h"
#include "scene/objects/dummy_object.h"
#include "scene/records/corpus_loader.h"
#include "scene_test_support.h"

using SCENE_TEST::ControllersOf;
using SCENE_TEST::Load;
using SCENE_TEST::Log;
using SCENE_TEST::SETTING_SCOPE;
using SCENE_TESTING::Node;
using STRINGS = std::vector<std::string>;

namespace {

// Each test chains its controllers and intention onto the file that Plane returns, and only then
// loads it through PathOf, because the intention must be in the file when the objects are built.
class IntentionTest : public SCENE_TEST::OBJECT_FILE_TEST {
protected:
    // "body" with children "wing" and "tail", and a child without render object.
    SCENE_TESTING::OBJECT_FILE& Plane(const std::string& file = "object.o6") {
        // The bare node has an empty name, so it refers to none of the Dummy entries. It is listed
        // last, which gives it index 3 in Preorder.
        SCENE_TESTING::CORPUS_NODE bare = Node("");
        bare.inlineFlag = 1;
        bare.inlineKind = 'X';
        return File(file).Dummy("body").Dummy("wing").Dummy("tail").Corpus(
            11, Node("body", {Node("wing"), Node("tail"), bare}));
    }
};

// Lists the root first and then each child's whole subtree in child order. For Plane that is body
// 0, wing 1, tail 2 and the bare child 3, and the tests index by these numbers. The pointers still
// belong to the tree and are good only while the root lives.
std::vector<OBJECT*> Preorder(OBJECT& root) {
    std::vector<OBJECT*> out{&root};
    for (OBJECT* child : root.children) {
        for (OBJECT* object : Preorder(*child)) out.push_back(object);
    }
    return out;
}

// The pattern "nothing*" fits no object name, so "unused" must not show up in any list although
// its record is in the file.
TEST_F(IntentionTest, AStarEntryGivesEveryObjectWithRenderObjectBothControllersInFileOrder) {
    Plane()
        .Controller("first", "C_TEST6", "1")
        .Controller("second", "C_TEST6", "2")
        .Controller("unused", "C_TEST6", "3")
        .Intention({{"*", {"first", "second"}}, {"nothing*", {"unused"}}});
    OBJECT_HOLDER object(Load(PathOf()));
    const std::vector<OBJECT*> objects = Preorder(*object);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ControllersOf(*objects[i]), (STRINGS{"C_TEST6:1", "C_TEST6:2"})) << i;
    EXPECT_TRUE(objects[3]->controllers.IsEmpty());  // no render object, no match
    for (OBJECT* each : objects) {
        // A count of exactly 1 shows that loading attaches each controller, and does so once even
        // though one record serves three objects.
        for (OBJECT_CONTROLLER* controller : each->controllers) EXPECT_EQ(controller->attached, 1);
    }
}

// The "?" in "g?n" stands for one character, so the entry fits "gun" on both root and child.
TEST_F(IntentionTest, ApplyAppendsAfterTheObjectsOwnControllers) {
    OBJECT root;
    root.SetRenderObject(new RDUMMY("gun"));
    root.controllers.PushBack(SCENE_TEST::RECORDING_CONTROLLER("own"));
    OBJECT* child = root.AdoptChild(new OBJECT());
    child->SetRenderObject(new RDUMMY("gun"));
    INTENTION intention;
    intention.entries.Resize(1);
    intention.entries[0].name = "g?n";
    intention.entries[0].controllers.Resize(2);
    intention.entries[0].controllers[0].Assign(SCENE_TEST::RECORDING_CONTROLLER("x"));
    intention.entries[0].controllers[1].Assign(SCENE_TEST::RECORDING_CONTROLLER("y"));

    // Whatever building the tree and the intention logged is dropped, so the next check sees Apply
    // alone.
    Log().clear();
    intention.Apply(root, 0);
    // An empty log means that Apply here only extends the controller lists and attaches nothing.
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(ControllersOf(root), (STRINGS{"C_TEST:own", "C_TEST:x", "C_TEST:y"}));

    // An intention put on an object applies itself, attached, and leaves at its first step.
    EXPECT_EQ(ControllersOf(*child), (STRINGS{"C_TEST:x", "C_TEST:y"}));
    OBJECT_HOLDER copy(new OBJECT());
    copy->SetRenderObject(new RDUMMY("gun"));
    // This time the intention is attached to an object, and the controllers it hands out are
    // attached with it, x before y.
    copy->controllers.AddAttached(intention, false, *copy);
    EXPECT_EQ(Log(), (STRINGS{"attach x", "attach y"}));
    // The list is compared after one step because the intention itself stands in it until then.
    copy->ProcessControllers();
    EXPECT_EQ(ControllersOf(*copy), (STRINGS{"C_TEST:x", "C_TEST:y"}));
}

// A switched-off controller is replaced by a dummy in its own place, so the list keeps its length
// and order. C_TEST6 answers to neither setting and stays in all three cases.
TEST_F(IntentionTest, SettingsTurnLevelsOfDetailAndVertexAnimationIntoDummies) {
    struct CASE {
        const char* xlods;
        const char* xva;
        STRINGS expected;
    };
    const CASE cases[] = {
        {"0", nullptr, {"C_LOD:l", "DUMMY_CONTROLLER6", "C_TEST6:t"}},
        {"1", nullptr, {"DUMMY_CONTROLLER6", "DUMMY_CONTROLLER6", "C_TEST6:t"}},
        {"0", "0", {"C_LOD:l", "MESH_MODIFIER_STACK6:s", "C_TEST6:t"}},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // The files are named case0.o6 to case2.o6, so no case can be answered with a prototype
        // built under the settings of an earlier one.
        const std::string file = "case" + std::to_string(n++) + ".o6";
        SETTING_SCOPE lods("xlods", c.xlods, "0");
        // With a null xva no scope is made and the setting keeps whatever value it has. Both
        // scopes last to the end of the pass and so cover the prototype request below.
        std::unique_ptr<SETTING_SCOPE> va(c.xva ? new SETTING_SCOPE("xva", c.xva, "1") : nullptr);
        Plane(file)
            .Controller("lod", "C_LOD_TEST", "l")
            .Controller("stack", "C_STACK_TEST", "s")
            .Controller("test", "C_TEST6", "t")
            .Intention({{"body", {"lod", "stack", "test"}}});
        // The prototype is looked at without a processing step, since a dummy leaves at its first
        // step and would be gone from the list.
        OBJECT* prototype = GetCorpusPrototype(PathOf(file), OBJECT::RootName(), OBJECT::RootIntentionName());
        EXPECT_EQ(ControllersOf(*prototype), c.expected) << file;
    }
}

// Three names fail in three ways: "strange" has a class that cannot be found, "missing" has no
// record, and the last one climbs out with "..". Each still takes up its place as a dummy.
TEST_F(IntentionTest, WithAllowucAnUnloadableControllerBecomesADummy) {
    SETTING_SCOPE allow("allowuc", "1", "0");
    Plane()
        .Controller("good", "C_TEST6", "g")
        .Controller("strange", "C_UNKNOWN6")
        .Intention({{"wing", {"good", "strange", "missing", "..\\\\outside"}}});
    OBJECT_HOLDER object(Load(PathOf()));
    OBJECT* wing = Preorder(*object)[1];
    EXPECT_EQ(ControllersOf(*wing),
              (STRINGS{"C_TEST6:g", "DUMMY_CONTROLLER6", "DUMMY_CONTROLLER6", "DUMMY_CONTROLLER6"}));
    // One step removes one dummy, not all three: the list goes from g and three dummies to g and
    // two.
    wing->ProcessControllers();  // a dummy leaves at its first step
    EXPECT_EQ(ControllersOf(*wing), (STRINGS{"C_TEST6:g", "DUMMY_CONTROLLER6", "DUMMY_CONTROLLER6"}));
}

// EXPECT_EXIT runs the load in a child process, so the exit with code 3 does not end the test
// program. The pattern wants the file, the controller and the object name, and its four
// backslashes match a single one in the message.
TEST_F(IntentionTest, WithoutAllowucAnUnloadableControllerIsFatalAndNamesTheFile) {
    Plane().Controller("strange", "C_UNKNOWN6").Intention({{"wing", {"strange"}}});
    EXPECT_EXIT(Load(PathOf()), ::testing::ExitedWithCode(3),
                "object\\.o6\\\\strange,wing: .*CONTROLLER/C_UNKNOWN6: class not found");
}

// The star entry hands out the very record it stands in. Under allowuc that reference ends as one
// dummy, so the root's list has length 1.
TEST_F(IntentionTest, AnIntentionThatNamesItselfDoesNotRecurse) {
    SETTING_SCOPE allow("allowuc", "1", "0");
    Plane().Intention({{"*", {"Corpus Dei Intention"}}});
    OBJECT_HOLDER object(Load(PathOf()));
    EXPECT_EQ(ControllersOf(*object), STRINGS{"DUMMY_CONTROLLER6"});
}

TEST_F(IntentionTest, ADamagedIntentionRecordFailsTheLoad) {
    // The length 2 is given explicitly, so the record holds exactly two 0xff bytes, which cannot
    // be read as an intention.
    Plane().Raw("Corpus Dei Intention", "CONTROLLER", "INTENTION6", std::string("\xff\xff", 2));
    EXPECT_NE(SCENE_TEST::MessageOf<CORE::IOException>([&] { Load(PathOf()); }).find("do not fit"),
              std::string::npos);
    // Here the record has a loadable class, but not that of an intention. It goes into a second
    // file so that the damaged record above plays no part.
    File("other.o6")
        .Dummy("body")
        .Corpus(10, Node("body"))
        .Raw("Corpus Dei Intention", "CONTROLLER", "C_TEST6", "x");
    EXPECT_NE(
        SCENE_TEST::MessageOf<CORE::IOException>([&] { Load(PathOf("other.o6")); }).find("not an intention"),
        std::string::npos);
}

}  // namespace
