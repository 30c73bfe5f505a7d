// Loading object trees from object files: the CORPUS generations, the
// prototype cache, inline render objects and the failures of LoadCorpus.

#include <gtest/gtest.h>

#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "render/device/geometry_backlog.h"
#include "scene/meshes/mesh_records.h"
#include "scene/objects/dummy_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/records/corpus_records.h"
#include "scene/records/record_factory.h"
#include "scene_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"
#include "vfs/vfs.h"

using SCENE_TEST::Load;
using SCENE_TESTING::CORPUS_NODE;
using SCENE_TESTING::Node;

namespace {

class CorpusTest : public SCENE_TEST::OBJECT_FILE_TEST {};

// Copies the child list into a vector so that tests can pick a child by index. The pointers still
// belong to the object.
std::vector<OBJECT*> Children(const OBJECT& object) {
    std::vector<OBJECT*> out;
    for (OBJECT* child : object.children) out.push_back(child);
    return out;
}

TEST_F(CorpusTest, ACorpus10TreeLoadsIdParametersAndChildInFileOrder) {
    CORPUS_NODE root = Node("body", {Node("wing")});
    root.id = 7;
    // A translation sits in row 3 of the matrix, so (1, 2, 3) puts 2 in m[3][1], the element
    // checked below.
    root.local = SCENE_TESTING::Translation(1, 2, 3);
    root.parameters = {{"mass", "12"}, {"crew", "two"}};
    root.children[0].id = 8;
    File().Dummy("body").Dummy("wing").Corpus(10, root);

    OBJECT_HOLDER object(Load(PathOf()));
    EXPECT_EQ(object->id, 7);
    EXPECT_EQ(object->localMatrix.m[3][1], 2.0f);
    ASSERT_EQ(object->parameters.Count(), 2);
    EXPECT_EQ(object->parameters[0].name, "mass");
    EXPECT_EQ(object->parameters[0].value, "12");
    EXPECT_EQ(object->parameters[1].name, "crew");
    EXPECT_EQ(object->parameters[1].value, "two");
    ASSERT_EQ(object->GetChildCount(), 1);
    OBJECT* child = Children(*object)[0];
    EXPECT_EQ(child->id, 8);
    EXPECT_EQ(child->parent, object.get());
    ASSERT_NE(child->robject, nullptr);
    EXPECT_EQ(child->robject->name, "wing");
    EXPECT_EQ(child->robject->GetTypeName(), "RDUMMY6");
}

// The header grows with the generation: parameters are read from 8 on and the id from 10 on. An
// older file leaves the id at -1 and the parameter list empty, though the tree given to the
// encoder has both.
TEST_F(CorpusTest, EveryGenerationReadsItsHeaderLayout) {
    for (int generation = 6; generation <= 11; ++generation) {
        CORPUS_NODE root = Node("body", {Node("wing")});
        root.id = 5;
        root.local = SCENE_TESTING::Translation(1, 2, 3);
        // The render object gets a different translation from the object's, so mixing up the two
        // matrices would fail: 3 is expected in the object's m[3][2] and 4 in the render object's
        // m[3][0].
        root.robjectLocal = SCENE_TESTING::Translation(4, 5, 6);
        root.parameters = {{"name", "value"}};
        // Prototypes are cached by path. With one shared name, the second generation would be
        // answered from the first one's prototype and its layout never read.
        const std::string file = "gen" + std::to_string(generation) + ".o6";
        File(file).Dummy("body").Dummy("wing").Corpus(generation, root);

        OBJECT_HOLDER object(Load(PathOf(file)));
        EXPECT_EQ(object->id, generation >= 10 ? 5 : -1) << generation;
        EXPECT_EQ(object->localMatrix.m[3][2], 3.0f) << generation;
        ASSERT_NE(object->robject, nullptr);
        EXPECT_EQ(object->robject->localMatrix.m[3][0], 4.0f) << generation;
        EXPECT_EQ(object->robject->worldCached, 0);
        EXPECT_EQ(object->parameters.Count(), generation >= 8 ? 1 : 0) << generation;
        ASSERT_EQ(object->GetChildCount(), 1) << generation;
        EXPECT_EQ(Children(*object)[0]->robject->name, "wing") << generation;
    }
}

TEST_F(CorpusTest, TwoLoadsCopyOnePrototypeReadFromOneFileOpen) {
    File().Dummy("body").Corpus(10, Node("body", {Node("body")}));
    OBJECT_HOLDER first(Load(PathOf()));
    File().Raw("Corpus Dei", "CORPUS", "CORPUS10", "");  // later loads must not read the file again
    // The record just written has an empty body, too short for a header, so this load can only
    // succeed from the cached prototype.
    OBJECT_HOLDER second(Load(PathOf()));
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(Children(*first)[0], Children(*second)[0]);
    EXPECT_EQ(second->robject->name, "body");
    // Asking for the prototype twice gives the same pointer, whereas Load gives a new copy each
    // time, children included.
    EXPECT_EQ(GetCorpusPrototype(PathOf(), OBJECT::RootName(), OBJECT::RootIntentionName()),
              GetCorpusPrototype(PathOf(), OBJECT::RootName(), OBJECT::RootIntentionName()));
}

// Freeing the caches (the renderer made again) drops the prototypes: the
// next load reads the file afresh, and a copy made before stays whole.
TEST_F(CorpusTest, TheFreeHashEventDropsThePrototypesAndKeepsTheCopies) {
    File().Dummy("body").Corpus(10, Node("body", {Node("body")}));
    OBJECT_HOLDER before(Load(PathOf()));
    // The file now holds a different tree, so the name of the loaded render object tells whether
    // it came from the cache or from the file.
    File().Dummy("wing").Corpus(10, Node("wing", {Node("wing")}));
    EXPECT_EQ(OBJECT_HOLDER(Load(PathOf()))->robject->name, "body") << "kept until freed";
    REGISTRY::FREEHASH_EVENT event;
    subscriber2<REGISTRY::FREEHASH_EVENT>::Send(event);
    OBJECT_HOLDER after(Load(PathOf()));
    EXPECT_EQ(after->robject->name, "wing");
    // The first copy is checked after its prototype is gone, which shows that copies own their
    // tree and do not point into the prototype.
    EXPECT_EQ(before->robject->name, "body");
    EXPECT_EQ(Children(*before)[0]->robject->name, "body");
}

TEST_F(CorpusTest, AnotherIntentionNameGivesAnotherPrototype) {
    File()
        .Dummy("body")
        .Controller("lod", "C_TEST6", "t")
        .Corpus(10, Node("body"))
        .Intention({{"*", {"lod"}}});
    // The same file and object are asked for under two intention names. The name is part of the
    // cache key, so neither request can be answered with the other's prototype and its
    // controllers.
    OBJECT* plain = GetCorpusPrototype(PathOf(), OBJECT::RootName(), "no such intention");
    OBJECT* intended = GetCorpusPrototype(PathOf(), OBJECT::RootName(), OBJECT::RootIntentionName());
    EXPECT_NE(plain, intended);
    EXPECT_TRUE(plain->controllers.IsEmpty());  // a missing intention entry is no error
    EXPECT_EQ(SCENE_TEST::ControllersOf(*intended), std::vector<std::string>{"C_TEST6:t"});
}

TEST_F(CorpusTest, Corpus11InlineDummiesAndOtherKinds) {
    // Only the last part of an inline name is kept, after either kind of slash: "a\b\H" becomes
    // "H". The file has no separate dummy entries, so each render object must come from the inline
    // data.
    CORPUS_NODE root = Node("a\\b\\H", {Node("x/y/child")});
    root.inlineFlag = 1;
    root.inlineKind = 'D';
    root.robjectLocal = SCENE_TESTING::Translation(0, 0, 9);
    root.children[0].inlineFlag = 1;
    root.children[0].inlineKind = 'X';
    // The grandchild below the 'X' node shows that a kind which makes no render object still
    // leaves the stream in step: its children are read as usual.
    root.children[0].children = {Node("grandchild")};
    root.children[0].children[0].inlineFlag = 1;
    root.children[0].children[0].inlineKind = 'D';
    File().Corpus(11, root);

    OBJECT_HOLDER object(Load(PathOf()));
    ASSERT_NE(dynamic_cast<RDUMMY*>(object->robject), nullptr);
    EXPECT_EQ(object->robject->name, "H");
    EXPECT_EQ(object->robject->localMatrix.m[3][2], 9.0f);
    OBJECT* kindX = Children(*object)[0];
    EXPECT_EQ(kindX->robject, nullptr);
    ASSERT_EQ(kindX->GetChildCount(), 1);
    EXPECT_EQ(Children(*kindX)[0]->robject->name, "grandchild");
}

// Takes exactly the 4 bytes of the inline body. Reading more or fewer would shift the records that
// follow it. The buffer has no terminating null, so its length is given explicitly; name "hull"
// and body "BODY" give "hull:BODY".
ROBJECT* ReadTestMesh(const CORE::STRING& name, VFS::ISTREAM& stream) {
    char body[4];
    stream.ReadExactly(body, 4);
    return new SCENE_TEST::TEST_ROBJECT(name + ":" + std::string(body, 4).c_str());
}

TEST_F(CorpusTest, Corpus11InlineMeshBodyFollowsTheParameters) {
    CORPUS_NODE root = Node("hull", {Node("mast")});
    root.inlineFlag = 1;
    root.inlineKind = 'M';
    root.inlineBody = "BODY";
    root.parameters = {{"p", "v"}};
    root.children[0].inlineFlag = 1;
    root.children[0].inlineKind = 'D';
    File().Corpus(11, root);

    // The reader is a program-wide hook. With none set, an inline mesh raises an exception that
    // names the class it could not make.
    InlineMeshReader() = nullptr;
    EXPECT_NE(SCENE_TEST::MessageOf<CORE::ClassNotFoundException>([&] { Load(PathOf()); }).find("RMESH13"),
              std::string::npos);
    InlineMeshReader() = ReadTestMesh;
    OBJECT_HOLDER object(Load(PathOf()));
    // Puts the normal reader back for the tests that run later in the same process.
    InstallInlineMeshReader();
    EXPECT_EQ(object->robject->name, "hull:BODY");
    EXPECT_EQ(object->parameters[0].value, "v");
    // The child can only be named "mast" if the parameters and the mesh body before it were
    // consumed to the exact byte.
    EXPECT_EQ(Children(*object)[0]->robject->name, "mast");
}

TEST_F(CorpusTest, Corpus8ParametersSitBetweenTheHeaderAndTheChild) {
    CORPUS_NODE root = Node("body", {Node("wing")});
    root.parameters = {{"a", "1"}, {"b", "2"}};
    root.children[0].parameters = {{"c", "3"}};
    std::string bytes;
    File().Dummy("body").Dummy("wing").Entry("Corpus Dei", "CORPUS", "CORPUS8",
                                             [&](const SCENE_TESTING::POOL& pool) {
                                                 bytes = SCENE_TESTING::EncodeCorpus(8, root, pool);
                                                 return bytes;
                                             });
    // A CORPUS8 header takes 156 bytes and a parameter 8. The root has two parameters (156 + 16)
    // and the child one (156 + 8), 336 bytes in all.
    EXPECT_EQ(bytes.size(), 156u + 16u + 156u + 8u);
    OBJECT_HOLDER object(Load(PathOf()));
    EXPECT_EQ(object->parameters[1].value, "2");
    OBJECT* child = Children(*object)[0];
    EXPECT_EQ(child->robject->name, "wing");
    ASSERT_EQ(child->parameters.Count(), 1);
    EXPECT_EQ(child->parameters[0].name, "c");
}

TEST_F(CorpusTest, RecordsAreReadWithTheObjectFilesFolderAsSearchFolder) {
    // The root and both children name the same render object. One log line is expected, because
    // the record is read once, yet each object ends up with a render object of its own.
    File().Raw("probe", "ROBJECT", "RPROBE6", "").Corpus(10, Node("probe", {Node("probe"), Node("probe")}));
    const CORE::STRING before = VFS::GetCurrentSearchPath();
    OBJECT_HOLDER object(Load(PathOf()));
    // The object file's folder is a search folder only during the load; the caller's search path
    // must be back afterwards.
    EXPECT_EQ(VFS::GetCurrentSearchPath(), before);
    // Read once for the three objects that name it, beside the object file.
    const std::string folder = CORE::GetPathFolder(PathOf()).c_str();
    EXPECT_EQ(SCENE_TEST::Log(),
              std::vector<std::string>{"read probe in " +
                                       std::string(CORE::NormalizePathLower(folder.c_str()).c_str())});
    EXPECT_EQ(Children(*object)[1]->robject->name, "probe");
    EXPECT_NE(Children(*object)[0]->robject, Children(*object)[1]->robject);
}

TEST_F(CorpusTest, AShortRecordRaisesRestoresTheSearchFoldersAndCachesNothing) {
    const CORPUS_NODE tree = Node("body", {Node("body")});
    File().Dummy("body").Entry("Corpus Dei", "CORPUS", "CORPUS10", [&](const SCENE_TESTING::POOL& pool) {
        // Cuts the record to 100 bytes, less than the 148 that the reader asks for first, so the
        // failure comes in the root's header.
        return SCENE_TESTING::EncodeCorpus(10, tree, pool).substr(0, 100);
    });
    const CORE::STRING before = VFS::GetCurrentSearchPath();
    const std::string message = SCENE_TEST::MessageOf<CORE::IOException>([&] { Load(PathOf()); });
    EXPECT_NE(message.find("object.o6\\Corpus Dei: cant read 148 bytes (actually can read 100 bytes)"),
              std::string::npos)
        << message;
    EXPECT_EQ(VFS::GetCurrentSearchPath(), before);
    // The cache key joins the object's path and the intention name. Looking it up directly shows
    // that the failed load left no entry behind. The extra parentheses below keep the commas of
    // the template arguments from splitting the macro's arguments.
    const CORE::STRING key = PathOf() + "\\Corpus Dei__$$$__Corpus Dei Intention";
    EXPECT_EQ((PATH_HASH<OBJECT*, OBJECT*, 10>::Shared().Find(key)), nullptr);

    // With a whole record in place the same path loads, so the earlier failure is not remembered.
    File().Corpus(10, tree);
    OBJECT_HOLDER object(Load(PathOf()));
    EXPECT_EQ(object->GetChildCount(), 1);
}

TEST_F(CorpusTest, TheLevelOfDetailControllerIsAttachedInThePrototypeAndAgainInEachCopy) {
    // The intention lists two controllers for "body", but only the C_LOD_TEST one is attached
    // while the prototype is built. The other stays unattached there until a copy is made.
    File()
        .Dummy("body")
        .Controller("lod", "C_LOD_TEST", "lod")
        .Controller("other", "C_TEST6", "other")
        .Corpus(10, Node("body"))
        .Intention({{"body", {"lod", "other"}}});
    OBJECT* prototype = GetCorpusPrototype(PathOf(), OBJECT::RootName(), OBJECT::RootIntentionName());
    EXPECT_EQ(SCENE_TEST::Log(), std::vector<std::string>{"attach lod"});
    EXPECT_EQ(prototype->controllers.First()->value->attached, 1);
    EXPECT_EQ(prototype->controllers.Last()->value->attached, 0);

    SCENE_TEST::Log().clear();
    OBJECT_HOLDER copy(Load(PathOf()));
    // A copy attaches its own clones of both controllers, in list order, even though one was
    // already attached in the prototype.
    EXPECT_EQ(SCENE_TEST::Log(), (std::vector<std::string>{"attach lod", "attach other"}));
}

}  // namespace
