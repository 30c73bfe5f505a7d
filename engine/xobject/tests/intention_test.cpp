// Controllers that refer to other entries: intentions with their controller
// entries (unknown classes carried through byte for byte), modifier stacks
// with vertex-animation modifiers, and the entries their writers create.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/track_builder.h"
#include "vfs/open_flags.h"
#include "xobject/farsh_controller.h"
#include "xobject/intention_readers.h"
#include "xobject/key_track_controllers.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::POOL;
using SCENE_TESTING::PutFloat;
using SCENE_TESTING::PutInt32;

// OBJECT_FILE::Intention takes no entry name, and the tests read its entry back under this one. It
// also begins the name of the folder that written controllers go into.
const char kIntention[] = "Corpus Dei Intention";

// Three tracks in a row, of which only the first has a key.
std::string Prs() {
    return SCENE_TESTING::EncodeTrack('C', 'C', {{0.0f, {1, 2, 3}}}) +
           SCENE_TESTING::EncodeTrack('C', 'C', {}) + SCENE_TESTING::EncodeTrack('C', 'C', {});
}

// A vertex animation with invalid letters and frames at the given times.
std::string Animation(const std::vector<float>& times) {
    // The two characters come back as the modifier's before and after values. Each frame adds 4 +
    // 4 + 48 = 56 bytes: its time, a vertex count of 2 and the floats 0 to 11, six per vertex.
    // Three frames give 6 + 168 = 174 bytes.
    std::string out = "?\x01";
    PutInt32(out, static_cast<int>(times.size()));
    for (float time : times) {
        PutFloat(out, time);
        PutInt32(out, 2);
        for (int i = 0; i < 12; ++i) PutFloat(out, static_cast<float>(i));
    }
    return out;
}

class IntentionTest : public XOBJECT_TEST::FOLDER_TEST {
protected:
    // An entry of the class with its bytes and pool strings.
    void Add(const std::string& name, const std::string& category, const std::string& className,
             const std::string& bytes, const std::vector<std::string>& pool = {}) {
        // Strings enter the pool in the order given, so the caller's bytes can refer to them by
        // position, 0 being the first. Each call opens the same file anew, and its entries add up.
        SCENE_TESTING::OBJECT_FILE(file).Entry(name, category, className, [&](const POOL& put) {
            for (const std::string& text : pool) put(text);
            return bytes;
        });
    }
    template <class T>
    GCPTR<T> Read(const std::string& entry, const char* category = "CONTROLLER") {
        return XOBJECT_TEST::ReadEntry<T>(file + "\\" + entry, category);
    }
    // Output goes to a separate object file, so nothing read back from it can be left over from
    // the input.
    std::string Write(XOBJECTCONTROLLER& node, const std::string& entry) {
        return XOBJECT_TEST::WriteEntry(node, folder + "\\out.o6\\" + entry);
    }
};

TEST_F(IntentionTest, UnknownControllerClassesAreCarriedThroughInPlaceUnderTheIntentionsFolder) {
    // The explicit length keeps the zero byte and the tail. Without it the string would end after
    // 23 characters, at SWITCH.
    const std::string lod = std::string("DISTANCES 10 20\r\nSWITCH\0tail", 28);
    Add("lod", "CONTROLLER", "C_LOD", lod, {"near", "far"});
    Add("empty", "CONTROLLER", "C_LOD", "", {"kept"});
    Add("prs", "CONTROLLER", "C_PRS6", Prs());
    SCENE_TESTING::OBJECT_FILE(file).Intention({{"wing*", {"lod", "prs", "empty"}}, {"*", {}}});

    GCPTR<XINTENTION> node = Read<XINTENTION>(kIntention);
    ASSERT_EQ(node->subIntentions.Count(), 2);
    EXPECT_EQ(node->subIntentions[0].pattern, "wing*");
    const auto& controllers = node->subIntentions[0].controllers;
    ASSERT_EQ(controllers.Count(), 3);
    auto* farsh = dynamic_cast<XFARSHCONTROLLER*>(controllers[0].Get());
    ASSERT_NE(farsh, nullptr);
    EXPECT_EQ(farsh->recordClass, "C_LOD");
    // The text stops at the zero byte, although all 28 bytes are carried and written back below.
    EXPECT_EQ(farsh->text, "DISTANCES 10 20\r\nSWITCH");
    EXPECT_FALSE(farsh->IsTrivial());
    EXPECT_NE(dynamic_cast<XPRSCONTROLLER*>(controllers[1].Get()), nullptr);
    // Even the entry with no bytes, only a pool string, counts as not trivial, so it is written
    // out too.
    EXPECT_FALSE(controllers[2]->IsTrivial());
    EXPECT_EQ(host.Only("begin").size(), 3u);
    host.settings.controllerCost = 2.0f;
    // Three controllers at 2.0 each make 6.0, and the sub-intention without controllers adds
    // nothing.
    EXPECT_FLOAT_EQ(node->GetCost(), 6.0f);

    const XOBJECT_TEST::ENTRY written = XOBJECT_TEST::ReadBack(Write(*node, kIntention));
    EXPECT_EQ(written.className, "INTENTION6");
    const std::string controllerFolder = folder + "\\out.o6\\" + kIntention + " Controllers\\";
    // Written controllers are numbered in order and lose their old entry names. The pool lists
    // each pattern followed by its controllers, which is why "*" comes last.
    EXPECT_EQ(written.pool, (std::vector<std::string>{"wing*", std::string(kIntention) + " Controllers\\c1",
                                                      std::string(kIntention) + " Controllers\\c2",
                                                      std::string(kIntention) + " Controllers\\c3", "*"}));
    const XOBJECT_TEST::ENTRY carried = XOBJECT_TEST::ReadBack(controllerFolder + "c1");
    EXPECT_EQ(carried.className, "C_LOD");
    EXPECT_EQ(carried.bytes, lod);
    EXPECT_EQ(carried.pool, (std::vector<std::string>{"near", "far"}));
    EXPECT_EQ(XOBJECT_TEST::ReadBack(controllerFolder + "c2").className, "C_PRS6");
    const XOBJECT_TEST::ENTRY empty = XOBJECT_TEST::ReadBack(controllerFolder + "c3");
    EXPECT_EQ(empty.bytes, "");
    EXPECT_EQ(empty.pool, (std::vector<std::string>{"kept"}));
}

TEST_F(IntentionTest, ABodilessCarriedControllerWritesItsTextAndParameterLines) {
    GCPTR<XFARSHCONTROLLER> node(new XFARSHCONTROLLER("made"));
    node->recordClass = "C_SOMETHING";
    node->parameters.Add(XOBJECTPARAM{"A", "B"});
    // With no carried bytes the record is composed from the text and then the parameters, one line
    // each. An empty text adds no blank line.
    EXPECT_EQ(XOBJECT_TEST::ReadBack(Write(*node, "made")).bytes, "A = B\r\n");
    node->text = "KEY 1\r\n";
    EXPECT_EQ(XOBJECT_TEST::ReadBack(Write(*node, "made")).bytes, "KEY 1\r\nA = B\r\n");
}

TEST_F(IntentionTest, StubsNameTheirEntriesAndAMissingEntryFailsTheWrite) {
    Add("prs", "CONTROLLER", "C_PRS6", Prs());
    SCENE_TESTING::OBJECT_FILE(file).Intention({{"*", {"prs"}}});
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream((file + "\\" + kIntention).c_str());
    // Passing false leaves the controllers unread, so each is a stub that knows just its entry
    // name and the host hears no "begin".
    GCPTR<XINTENTION> node(ReadIntention(stream, false));
    const auto* stub = dynamic_cast<XOBJECTCONTROLLER_STUB*>(node->subIntentions[0].controllers[0].Get());
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->name, "prs");
    EXPECT_TRUE(host.Only("begin").empty());

    // Writing a stub does not create its entry, it only refers to one. The write fails until "prs"
    // exists in the output file, and then the pool holds the bare name, not one in the Controllers
    // folder.
    EXPECT_THROW(Write(*node, kIntention), CORE::Exception);
    SCENE_TESTING::OBJECT_FILE(folder + "\\out.o6").Controller("prs", "C_PRS6", Prs());
    const XOBJECT_TEST::ENTRY written = XOBJECT_TEST::ReadBack(Write(*node, kIntention));
    EXPECT_EQ(written.pool, (std::vector<std::string>{"*", "prs"}));
}

TEST_F(IntentionTest, NamesThatLeaveTheOutputFolderWriteNothing) {
    GCPTR<XINTENTION> intention(new XINTENTION("..\\escape"));
    intention->subIntentions.Resize(1);
    intention->subIntentions[0].controllers.Add(GCPTR<XOBJECTCONTROLLER>(new XFARSHCONTROLLER("x")));
    EXPECT_THROW(Write(*intention, "i"), CORE::IOException);

    GCPTR<XMESHMODIFIERSTACK> stack(new XMESHMODIFIERSTACK("stack"));
    stack->modifiers.Add(GCPTR<XMESHMODIFIER>(new XVERTEXANIMATIONMESHMODIFIER("..")));
    EXPECT_THROW(Write(*stack, "s"), CORE::IOException);
    // This name starts harmlessly but goes one level down and two up, ending one above the output
    // file, so looking at the first part alone would miss it.
    stack->modifiers[0]->name = "sub\\..\\..\\up";
    EXPECT_THROW(Write(*stack, "s"), CORE::IOException);

    // With a good name on the intention, the stub's name is the one thing left that can cause the
    // refusal.
    intention->name = "fine";
    intention->subIntentions[0].controllers[0] = new XOBJECTCONTROLLER_STUB("..\\..\\outside");
    EXPECT_THROW(Write(*intention, "i"), CORE::IOException);
    // These are the places the names above would have reached from out.o6. A throw alone would not
    // show that nothing had been created first.
    EXPECT_FALSE(XOBJECT_TEST::Exists(folder + "\\escape"));
    EXPECT_FALSE(XOBJECT_TEST::Exists(folder + "\\up"));

    // A reference in a record that leaves the object file is refused on reading.
    SCENE_TESTING::OBJECT_FILE(file).Intention({{"*", {"..\\..\\x"}}});
    EXPECT_THROW(Read<XINTENTION>(kIntention), CORE::Exception);
}

TEST_F(IntentionTest, AnIntentionNamingItselfIsRefusedInsteadOfRecursing) {
    SCENE_TESTING::OBJECT_FILE(file).Intention({{"*", {kIntention}}});
    // Without a refusal, reading the controller would read the intention again, and so on until
    // the stack ran out.
    EXPECT_THROW(Read<XINTENTION>(kIntention), CORE::IOException);
}

TEST_F(IntentionTest, ModifierStacksReadTheirModifiersAndWriteThemBesideThemselves) {
    // The times are out of order and range from tiny to nearly the largest float, so the byte
    // comparison below shows that frames are neither sorted nor rounded.
    Add("va", "MESH_MODIFIER", "MM_VERTEXANIMATION6", Animation({0.1f, 1e-7f, 3.4e38f}));
    std::string stackBytes;
    PutInt32(stackBytes, 1);
    // One modifier, named by pool index 0, which is "va".
    PutInt32(stackBytes, 0);
    Add("stack", "CONTROLLER", "C_MESH_MODIFIER_STACK6", stackBytes, {"va"});
    GCPTR<XMESHMODIFIERSTACK> stack = Read<XMESHMODIFIERSTACK>("stack");
    EXPECT_TRUE(stack->IsMeshModifierStack());
    ASSERT_EQ(stack->modifiers.Count(), 1);
    auto* animation = dynamic_cast<XVERTEXANIMATIONMESHMODIFIER*>(stack->modifiers[0].Get());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->before, '?');
    EXPECT_EQ(animation->after, 1);
    ASSERT_EQ(animation->frames.Count(), 3);
    // The last of the twelve floats, 11, lands in the last normal component of the second vertex,
    // which pins down the vertex layout.
    EXPECT_EQ(animation->frames[1]->vertices[1].normal[2], 11.0f);
    EXPECT_EQ(host.Only("print"), (std::vector<std::string>{"print [VA]."}));

    Write(*stack, "stack");
    EXPECT_EQ(XOBJECT_TEST::ReadBack(folder + "\\out.o6\\va").bytes, Animation({0.1f, 1e-7f, 3.4e38f}));

    // A negative count reads as an empty stack and is not preserved: both cases are written back
    // as a count of 0.
    for (int count : {0, -1}) {
        std::string bytes;
        PutInt32(bytes, count);
        Add("none", "CONTROLLER", "C_MESH_MODIFIER_STACK6", bytes);
        GCPTR<XMESHMODIFIERSTACK> empty = Read<XMESHMODIFIERSTACK>("none");
        EXPECT_TRUE(empty->IsTrivial());
        EXPECT_EQ(XOBJECT_TEST::ReadBack(Write(*empty, "none")).bytes, std::string(4, '\0')) << count;
    }
}

}  // namespace
