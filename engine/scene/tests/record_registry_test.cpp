// The record factories in the class registry, dummy records, and the checks
// that keep damaged or hostile object files from doing harm.

#include <gtest/gtest.h>

#include <cstring>

#include "core/runtime/factory.h"
#include "core/runtime/wakeup.h"
#include "scene/controllers/intention.h"
#include "scene/objects/dummy_object.h"
#include "scene/records/corpus_records.h"
#include "scene/records/record_factory.h"
#include "scene_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/vfs.h"

using SCENE_TEST::Load;
using SCENE_TEST::MessageOf;
using SCENE_TESTING::CORPUS_NODE;
using SCENE_TESTING::Node;

namespace {

// Tests build small object files with File, name them with PathOf and load them. MessageOf runs a
// call and yields the text of the expected exception, so the checks can tell one cause of failure
// from another.
class RecordRegistryTest : public SCENE_TEST::OBJECT_FILE_TEST {};

// Claims a class name that is already taken. Only its names matter, since the registration is
// expected to fail before Read could be used.
class SECOND_CORPUS10_FACTORY : public REGISTRY::FACTORY<OBJECT> {
public:
    CORE::STRING GetClassName() const override { return "CORPUS10"; }
    CORE::STRING GetGroupName() const override { return "CORPUS"; }
    OBJECT* Read(const GCPTR<VFS::ISTREAM>&) override { return nullptr; }
};

TEST_F(RecordRegistryTest, TheRegistryKnowsEachRecordClassOnce) {
    EXPECT_EQ(MessageOf<CORE::ClassNotFoundException>([] { CORE::CreateObject("CORPUS", "CORPUS12"); }),
              "CORPUS/CORPUS12: class not found");
    for (const char* key : {"CORPUS6", "CORPUS7", "CORPUS8", "CORPUS9", "CORPUS10", "CORPUS11"})
        EXPECT_NE(CORE::FindFactory("CORPUS", key), nullptr) << key;
    EXPECT_NE(CORE::FindFactory("CONTROLLER", "INTENTION6"), nullptr);
    EXPECT_NE(CORE::FindFactory("ROBJECT", "RDUMMY6"), nullptr);

    SECOND_CORPUS10_FACTORY second;
    // Group and class name together form the key. CORPUS/CORPUS10 exists already, so Register
    // raises instead of replacing the first factory.
    EXPECT_EQ(MessageOf<CORE::DuplicateClassDefinitionException>([&] { second.Register(); }),
              "CORPUS/CORPUS10: duplicate class definition");
}

void WakeTwice() {
    // A local registry keeps the program's own start-up registry out of this. The second WakeUp
    // ends the process, so the function is only run inside EXPECT_EXIT.
    CORE::WAKEUP_REGISTRY registry;
    WAKEUP<INTENTION::TYPE_REGISTRATOR, 0> holder(registry);
    holder.WakeUp();
    holder.WakeUp();
}

TEST_F(RecordRegistryTest, AStartUpHolderWokenTwiceIsFatal) {
    EXPECT_EXIT(WakeTwice(), ::testing::ExitedWithCode(3),
                "WakeUp\\. WAKEUP\\[CONTROLLERQ\\[INTENTION, OBJECT");
}

TEST_F(RecordRegistryTest, DummyRecordsIgnoreTheirByteAndNeedIt) {
    // Three records differ only in their content: a byte of 0, a byte of 255 and no byte at all.
    File().Dummy("zero", 0).Dummy("full", 255).Raw("empty", "ROBJECT", "RDUMMY6", "");
    File("other.o6").Dummy("zero", 7);
    auto& cache = PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared();
    ROBJECT* zero = cache.Load(PathOf() + "\\zero");
    ROBJECT* full = cache.Load(PathOf() + "\\full");
    ROBJECT* other = cache.Load(PathOf("other.o6") + "\\zero");
    ASSERT_NE(dynamic_cast<RDUMMY*>(full), nullptr);
    EXPECT_EQ(full->GetTypeName(), "RDUMMY6");
    EXPECT_EQ(zero->name, "zero");
    EXPECT_EQ(full->name, "full");
    // The name is the entry's path inside its file, so equal entries of two different files carry
    // equal names.
    EXPECT_EQ(other->name, zero->name);
    // Bytes 0 and 255 lead to identical matrices and depth factors, so the value read has no
    // effect on the object.
    EXPECT_EQ(std::memcmp(&zero->localMatrix, &full->localMatrix, sizeof(MATRIX4)), 0);
    EXPECT_EQ(zero->depthFactor, full->depthFactor);

    zero->SetHiddenBy(true, zero);
    std::unique_ptr<ROBJECT> clone(zero->Clone());
    EXPECT_TRUE(clone->hideSet.IsEmpty());
    EXPECT_EQ(clone->name, "zero");
    delete zero;
    delete full;
    delete other;

    EXPECT_NE(MessageOf<CORE::IOException>([&] {
                  // The byte is ignored but still has to be present: reading it from the empty
                  // record raises.
                  cache.Load(PathOf() + "\\empty");
              }).find("empty: cant read 1 bytes (actually can read 0 bytes)"),
              std::string::npos);
}

TEST_F(RecordRegistryTest, CountsBeyondTheStreamAndOverDeepTreesRaise) {
    const CORE::STRING folder = PathOf("");
    File().Dummy("body").Entry("Corpus Dei", "CORPUS", "CORPUS10", [](const SCENE_TESTING::POOL& pool) {
        // The header promises 60000 children and nothing follows it. The message quotes the count,
        // so the count itself is refused rather than the first missing child.
        return SCENE_TESTING::EncodeCorpusHeader(10, Node("body"), pool, 0, 60000);
    });
    EXPECT_NE(MessageOf<CORE::IOException>([&] { Load(PathOf()); }).find("60000 children"),
              std::string::npos);

    File("params.o6")
        .Dummy("body")
        .Entry("Corpus Dei", "CORPUS", "CORPUS9", [](const SCENE_TESTING::POOL& pool) {
            // The same check for parameters, with the largest value that fits in 16 bits.
            return SCENE_TESTING::EncodeCorpusHeader(9, Node("body"), pool, 65535, 0);
        });
    EXPECT_NE(MessageOf<CORE::IOException>([&] { Load(PathOf("params.o6")); }).find("65535 parameters"),
              std::string::npos);

    CORPUS_NODE deep = Node("body");
    // Every turn wraps the tree in one more parent. Starting from a single node, 256 turns give
    // 257 levels, one more than allowed.
    for (int i = 0; i < kMaxCorpusDepth; ++i) deep = Node("body", {deep});
    File("deep.o6").Dummy("body").Corpus(9, deep);
    EXPECT_NE(MessageOf<CORE::IOException>([&] { Load(PathOf("deep.o6")); }).find("deeper than 256 levels"),
              std::string::npos);
}

TEST_F(RecordRegistryTest, EntryNamesStayInsideTheObjectFile) {
    File().Dummy("body");
    // This file and its entry really exist, so the first name in the list would lead somewhere if
    // it were followed. The refusal has to come from the name, not from a failed search.
    File("outside.o6").Dummy("target");
    // The names climb out with either slash, start at a root, carry a drive or another prefix, or
    // are empty. The second one climbs only after entering a folder, so looking at the first part
    // of a path is not enough.
    const char* names[] = {
        "..\\outside.o6\\target", "sub/../../x", "\\body", "/body", "c:\\x", "!MEM\\x", ""};
    int n = 0;
    for (const char* name : names) {
        // Each name gets a file of its own, so nothing loaded for one case can answer for the
        // next.
        const std::string file = "name" + std::to_string(n++) + ".o6";
        File(file).Corpus(10, Node(name));
        EXPECT_NE(
            MessageOf<VFS::OpeningException>([&] { Load(PathOf(file)); }).find("outside the object file"),
            std::string::npos)
            << name;
    }
}

TEST_F(RecordRegistryTest, ARecordOfAnotherKindIsNotTakenForARenderObject) {
    File().Corpus(10, Node("Corpus Dei"));  // the tree names itself as render object
    // The class is registered, but it makes scene objects and not render objects. The lookup must
    // compare the kind as well as the key, or the result would be used as the wrong type.
    EXPECT_NE(MessageOf<CORE::ClassNotFoundException>([&] {
                  Load(PathOf());
              }).find("CORPUS/CORPUS10: class not found for this kind of record"),
              std::string::npos);
}

// Every truncation and every single flipped byte of a tree either loads or
// raises an engine exception.
TEST_F(RecordRegistryTest, DamagedTreesLoadOrRaiseEngineErrors) {
    // The tree is small but covers parameters, nested children, a name used more than once and a
    // child with its inline fields set, so the damage reaches each of these parts of the format.
    CORPUS_NODE root = Node("body", {Node("wing", {Node("body")}), Node("wing")});
    root.parameters = {{"mass", "12"}};
    root.children[1].inlineFlag = 1;
    root.children[1].inlineKind = 'D';
    std::string image;
    // This file is written only to obtain the intact bytes, which the callback captures.
    File().Dummy("body").Dummy("wing").Entry("Corpus Dei", "CORPUS", "CORPUS11",
                                             [&](const SCENE_TESTING::POOL& p) {
                                                 image = SCENE_TESTING::EncodeCorpus(11, root, p);
                                                 return image;
                                             });
    std::vector<std::string> damaged;
    // Takes every proper prefix, from the empty record up to one byte short of the whole.
    for (std::size_t length = 0; length < image.size(); ++length) damaged.push_back(image.substr(0, length));
    for (std::size_t i = 0; i < image.size(); ++i) {
        damaged.push_back(image);
        // Inverts all eight bits of one byte, for instance 0x01 to 0xFE, so a small count becomes
        // a large one.
        damaged.back()[i] = static_cast<char>(~damaged.back()[i]);
    }
    int raised = 0;
    for (std::size_t n = 0; n < damaged.size(); ++n) {
        const std::string file = "damaged" + std::to_string(n) + ".o6";
        // The same pool as the good image: strings first, in its order.
        File(file).Dummy("body").Dummy("wing").Entry("Corpus Dei", "CORPUS", "CORPUS11",
                                                     [&](const SCENE_TESTING::POOL& p) {
                                                         // The result is dropped. The call is made for the
                                                         // strings that the encoding puts into the pool,
                                                         // which the damaged bytes still refer to.
                                                         SCENE_TESTING::EncodeCorpus(11, root, p);
                                                         return damaged[n];
                                                     });
        try {
            // A tree that loads in spite of the damage is a valid outcome and has to be destroyed.
            // Only engine exceptions are caught, so any other type thrown by the loader fails the
            // test.
            DeleteSceneObject(Load(PathOf(file)));
        } catch (const CORE::Exception&) {
            ++raised;
        }
    }
    // With n bytes there are n truncations and n inversions. Inverted bytes may load, so n is the
    // lower bound.
    EXPECT_GE(raised, static_cast<int>(image.size()));  // at least every truncation
}

}  // namespace
