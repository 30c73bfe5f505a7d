// Loading object trees from object files: the CORPUS generations, the
// prototype cache, inline render objects and the failures of LoadCorpus.

#include <gtest/gtest.h>

#include "core/system/exception.h"
#include "scene/corpus_loader.h"
#include "scene/dummy_object.h"
#include "scene/record_factory.h"
#include "scene_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"
#include "vfs/vfs.h"

using SCENE_TEST::Load;
using SCENE_TESTING::CORPUS_NODE;
using SCENE_TESTING::Node;

namespace {

class CorpusTest : public SCENE_TEST::OBJECT_FILE_TEST {};

struct OBJECT_DELETER {
    void operator()(OBJECT* object) const { DeleteSceneObject(object); }
};
using OBJECT_PTR = std::unique_ptr<OBJECT, OBJECT_DELETER>;

std::vector<OBJECT*> Children(const OBJECT& object) {
    std::vector<OBJECT*> out;
    for (OBJECT* child : object.children) out.push_back(child);
    return out;
}

TEST_F(CorpusTest, ACorpus10TreeLoadsIdParametersAndChildInFileOrder) {
    CORPUS_NODE root = Node("body", {Node("wing")});
    root.id = 7;
    root.local = SCENE_TESTING::Translation(1, 2, 3);
    root.parameters = {{"mass", "12"}, {"crew", "two"}};
    root.children[0].id = 8;
    File().Dummy("body").Dummy("wing").Corpus(10, root);

    OBJECT_PTR object(Load(PathOf()));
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

}  // namespace
