// Object trees read into reader nodes: header layouts, parameters, inline
// render objects, nested entries and the host's notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/object_file_builder.h"
#include "vfs/exceptions.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"
#include "xobject/object_tree_readers.h"
#include "xobject/render_object_readers.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::CORPUS_NODE;
using SCENE_TESTING::Node;

// These tests write object files under the !MEM prefix, read the tree entry back through the
// registry and compare the resulting nodes and the host's event list with what was written. Folder
// supplies a fresh path, the file builder fills it, and ReadTree lets the entry's own class choose
// the reader. The last test skips files and feeds encoded headers from a byte stream, so that
// counts and nesting can lie. Folder caches are flushed before the base fixture is torn down.
class ObjectTreeTest : public XOBJECT_TEST::HOST_TEST {
protected:
    void TearDown() override {
        VFS::FlushFolderCaches();
        HOST_TEST::TearDown();
    }

    // The counter advances on each call, not once per test, so two calls in one test name two
    // different folders. A test therefore stores the path once and reuses it. The first call in a
    // run gives "!MEM\xobject\1." followed by the test's name.
    std::string Folder() const {
        static int runs = 0;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return "!MEM\\xobject\\" + std::to_string(++runs) + "." + info->name();
    }

    // Reads the tree entry "Corpus Dei" of the file.
    GCPTR<XOBJECT> ReadTree(const std::string& file) {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream((file + "\\Corpus Dei").c_str());
        // The class name comes from the entry itself, so the same helper serves every generation
        // from CORPUS6 to CORPUS11.
        GCPTR<XOBJECT> tree =
            SPECREG::CreateNodeAs<XOBJECT>("CORPUS", VFS::GetEntryClass(*stream), stream, "object");
        // The headers of the generation take the whole entry, no more, no less.
        EXPECT_EQ(stream->Tell(), stream->GetSize());
        return tree;
    }
};

TEST_F(ObjectTreeTest, EveryGenerationReadsItsHeaderParametersAndChildren) {
    for (int generation = 6; generation <= 11; ++generation) {
        // One tree is written in all six layouts. The expectations below branch on the generation
        // where an older header has no room for a value.
        CORPUS_NODE root = Node("body", {Node("wing")});
        root.id = 5;
        root.local = SCENE_TESTING::Translation(1, 2, 3);
        root.robjectLocal = SCENE_TESTING::Translation(4, 5, 6);
        root.parameters = {{"first", "second"}};
        const std::string file = Folder() + "\\gen" + std::to_string(generation) + ".o6";
        SCENE_TESTING::OBJECT_FILE(file).Dummy("body", 7).Dummy("wing").Corpus(generation, root);

        GCPTR<XOBJECT> tree = ReadTree(file);
        // The id reaches the node only from generation 10 on. Earlier ones leave it at -1,
        // although the tree handed to the builder has 5.
        EXPECT_EQ(tree->id, generation >= 10 ? 5 : -1) << generation;
        // A translation sits in the fourth row of the matrix, so m[3][2] is the z of (1, 2, 3) and
        // m[3][0] below is the x of (4, 5, 6). Testing both matrices with different numbers shows
        // that they are not swapped.
        EXPECT_EQ(tree->localMatrix.m[3][2], 3.0f) << generation;
        EXPECT_EQ(tree->robjectMatrix.m[3][0], 4.0f) << generation;
        // This must be an ASSERT, because the lines below index element 0. Generations 6 and 7
        // drop the pair that was set on the root.
        ASSERT_EQ(tree->parameters.Count(), generation >= 8 ? 1 : 0) << generation;
        if (generation >= 8) {
            EXPECT_EQ(tree->parameters[0].first, "first");
            EXPECT_EQ(tree->parameters[0].second, "second");
        }
        auto* dummy = dynamic_cast<XRDUMMY*>(tree->robject.Get());
        ASSERT_NE(dummy, nullptr) << generation;
        EXPECT_EQ(dummy->name, "body");
        EXPECT_EQ(dummy->byte, 7);
        ASSERT_EQ(tree->children.Count(), 1) << generation;
        EXPECT_EQ(tree->children[0]->robject->name, "wing");
        EXPECT_TRUE(tree->children[0]->children.IsEmpty());
    }
}

TEST_F(ObjectTreeTest, Corpus9ReadsA144ByteHeaderAndCorpus8A156ByteOne) {
    // The node has no parameters and no children, so the entry's size is that of the bare header.
    // The older generation 8 is the longer one, by 12 bytes.
    for (const auto& [generation, size] : std::vector<std::pair<int, int>>{{9, 144}, {8, 156}}) {
        const std::string file = Folder() + "\\gen" + std::to_string(generation) + ".o6";
        SCENE_TESTING::OBJECT_FILE(file).Dummy("body").Corpus(generation, Node("body"));
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream((file + "\\Corpus Dei").c_str());
        EXPECT_EQ(stream->GetSize(), size);
        GCPTR<REFERENCEABLE> tree = SPECREG::CreateObject("CORPUS", VFS::GetEntryClass(*stream), stream);
        EXPECT_EQ(stream->Tell(), size);
    }
}

TEST_F(ObjectTreeTest, EveryObjectEndsItsRecordAndEveryEntryIsAnnouncedEachTime) {
    const std::string file = Folder() + "\\a.o6";
    // Parent and child name the same entry on purpose, to show that a repeated name is neither
    // cached nor shared.
    SCENE_TESTING::OBJECT_FILE(file).Dummy("same").Corpus(10, Node("same", {Node("same")}));

    GCPTR<XOBJECT> tree = ReadTree(file);
    const std::string entry = "begin " + file + "\\same";
    // The comparison covers order as well as content: both entries are announced before the first
    // record ends. A cached second read would leave out one begin line.
    EXPECT_EQ(host.events, (std::vector<std::string>{entry, entry, "end 0", "end 0"}));
    // Two reads of one entry give two separate nodes, so a change to the parent's render object
    // does not reach the child's.
    EXPECT_NE(tree->robject.Get(), tree->children[0]->robject.Get());
}

TEST_F(ObjectTreeTest, Corpus11InlineDummyIsNamedByTheFileNameAndOtherKindsGiveNone) {
    CORPUS_NODE root = Node("Folder\\Inline", {Node("plain")});
    root.inlineFlag = 1;
    root.inlineKind = 'D';
    root.children[0].inlineFlag = 1;
    // 'Q' is a kind for which no inline object is made. The child node must still appear in the
    // tree, with a null render object, and the read must go on.
    root.children[0].inlineKind = 'Q';
    const std::string file = Folder() + "\\a.o6";
    SCENE_TESTING::OBJECT_FILE(file).Corpus(11, root);

    GCPTR<XOBJECT> tree = ReadTree(file);
    auto* dummy = dynamic_cast<XRDUMMY*>(tree->robject.Get());
    ASSERT_NE(dummy, nullptr);
    // Only the part after the last backslash becomes the name: "Folder\Inline" gives "Inline".
    EXPECT_EQ(dummy->name, "Inline");
    ASSERT_EQ(tree->children.Count(), 1);
    EXPECT_EQ(tree->children[0]->robject.Get(), nullptr);
    // Inline objects come from the header itself, so no entry is opened and the host hears of
    // none.
    EXPECT_TRUE(host.Only("begin").empty());
}

TEST_F(ObjectTreeTest, ARenderObjectWithoutAReaderFailsTheWholeRead) {
    const std::string file = Folder() + "\\a.o6";
    // The root's "body" is readable and only the child's "odd" has a class without a reader. The
    // failure must pass up through the parent, unlike the unknown inline kind, which just gives
    // null.
    SCENE_TESTING::OBJECT_FILE(file)
        .Dummy("body")
        .Raw("odd", "ROBJECT", "RODD6", "x")
        .Corpus(10, Node("body", {Node("odd")}));
    try {
        ReadTree(file);
        FAIL() << "no exception";
    } catch (const CORE::ClassNotFoundException& e) {
        EXPECT_EQ(e.Message(), "ROBJECT/RODD6: spec class not found");
    }
}

TEST_F(ObjectTreeTest, EntryNamesStayInsideTheObjectFile) {
    const std::string file = Folder() + "\\a.o6";
    SCENE_TESTING::OBJECT_FILE(file).Corpus(10, Node("..\\b.o6\\body"));
    EXPECT_THROW(ReadTree(file), VFS::OpeningException);
}

TEST_F(ObjectTreeTest, LyingCountsAndDeepTreesAreRefusedBeforeAnythingIsSized) {
    std::vector<std::string> pool;
    const auto put = SCENE_TESTING::PoolInto(pool);
    CORPUS_NODE node;
    // An inline node of kind 'Q' needs no render object entry, which a bare byte stream could not
    // supply.
    node.inlineFlag = 1;
    node.inlineKind = 'Q';
    // The first pair lies about the parameters, the second about the children. The stream ends
    // right after the header, so none of the 65535 promised items has bytes behind it.
    for (const auto& [parameters, children] : std::vector<std::pair<int, int>>{{65535, 0}, {0, 65535}}) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
            SCENE_TESTING::EncodeCorpusHeader(11, node, put, parameters, children), pool));
        EXPECT_THROW(SPECREG::CreateObject("CORPUS", "CORPUS11", stream), CORE::IOException);
    }
    std::string deep;
    // Each header promises one child and the next header is that child, which makes a chain 300
    // levels deep.
    for (int i = 0; i < 300; ++i) deep += SCENE_TESTING::EncodeCorpusHeader(11, node, put, 0, 1);
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(deep, pool));
    try {
        SPECREG::CreateObject("CORPUS", "CORPUS11", stream);
        FAIL() << "no exception";
    } catch (const CORE::IOException& e) {
        // The last header also promises a child that is not there, so running out of data would
        // raise an IOException too. The message is what shows that the depth limit stopped the
        // read.
        EXPECT_NE(std::string(e.what()).find("deeper than"), std::string::npos) << e.what();
    }
}

}  // namespace
