// Controller factories with named parameters: keyword text, the binary form
// through the string pool, text forms and the program's farsh-factory list.

#include "scene/controllers/farsh_factory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/three_parameter_factory.h"
#include "testing/scratch_folder.h"
#include "vfs/exceptions.h"
#include "vfs/streams/input_streams.h"
#include "vfs/vfs.h"

namespace {

// The controller made from the values read.
class VALUES_CONTROLLER : public OBJECTCONTROLLERQ<VALUES_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VALUES_CONTROLLER";
    static constexpr const char kTypeName[] = "C_TEST_VALUES";
    int Process(OBJECT&) override { return 1; }

    CORE::STRING name;
    float radiusCoef = 0;
    int count = 0;
};

class TEST_FARSH_FACTORY : public SCENE_TESTING::THREE_PARAMETER_FACTORY {
public:
    // These defaults come back in the tests below whenever a keyword is absent from the text.
    TEST_FARSH_FACTORY() : THREE_PARAMETER_FACTORY("C_TEST_FARSH", {"default", 1.0f, 7}) {}
    // Copies the current values into a new controller, so a later read through the same factory
    // does not change it. The caller owns the result.
    OBJECT_CONTROLLER* CreateController() override {
        auto* controller = new VALUES_CONTROLLER;
        controller->name = Values().name;
        controller->radiusCoef = Values().radiusCoef;
        controller->count = Values().count;
        return controller;
    }
};

struct READ {
    std::string name;
    float radiusCoef;
    int count;
};

// The controller is deleted on return, so its values are copied out first. Casting to a reference
// throws if the factory made some other class, which fails the test.
READ ReadFrom(TEST_FARSH_FACTORY& factory, const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<OBJECT_CONTROLLER> made(factory.Read(stream));
    auto& values = dynamic_cast<VALUES_CONTROLLER&>(*made);
    return {values.name.c_str(), values.radiusCoef, values.count};
}

// The pool holds the strings that the binary form refers to by index; keyword text needs none.
READ ReadBytes(TEST_FARSH_FACTORY& factory, const std::string& bytes, std::vector<std::string> pool = {}) {
    return ReadFrom(factory, new SCENE_TESTING::BYTES_ISTREAM(bytes, std::move(pool)));
}

// Writes the lowest byte first: 258 becomes 02 01 00 00. The value is shifted as unsigned, so -1
// gives four FF bytes.
std::string Int32(int value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
    return out;
}

// Copies the bit pattern instead of converting the number: 3.0f has the bits 0x40400000 and is
// written as 00 00 40 40.
std::string Float32(float value) {
    int bits;
    std::memcpy(&bits, &value, 4);
    return Int32(bits);
}

TEST(FarshFactoryTest, KeywordTextSetsNamedValuesAndResetsTheOthers) {
    TEST_FARSH_FACTORY factory;
    // Keywords match in any case, and a semicolon starts a comment. The next read leaves out an
    // equals sign, puts two parameters on one line and quotes a value with a space in it.
    READ read = ReadBytes(factory, "radiuscoef = 2.5 ; comment\r\n");
    EXPECT_EQ(read.radiusCoef, 2.5f);
    EXPECT_EQ(read.name, "default");
    EXPECT_EQ(read.count, 7);

    read = ReadBytes(factory, "Name = 'a b' RadiusCoef 3\nCount = 12\n");
    EXPECT_EQ(read.name, "a b");
    EXPECT_EQ(read.radiusCoef, 3.0f);
    EXPECT_EQ(read.count, 12);

    // Absent parameters return to their defaults for the next file.
    read = ReadBytes(factory, "NAME = \"a b\"\n");
    EXPECT_EQ(read.name, "a b");
    EXPECT_EQ(read.radiusCoef, 1.0f);
    EXPECT_EQ(read.count, 7);
}

TEST(FarshFactoryTest, AMissingValueNamesTheKindFileAndLine) {
    TEST_FARSH_FACTORY factory;
    // The number after # is the line on which the value is missing, so the first case reports 2.
    // The wording differs by the parameter's type: an integer says "value", the others do not.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Count 1\nRadiusCoef", "There is not RadiusCoef, file: bytes string #2"},
        {"Count", "There is not Count value, file: bytes string #1"},
        {"Name =", "There is not Name, file: bytes string #1"},
    };
    for (const auto& c : cases) {
        try {
            ReadBytes(factory, c.text);
            // Reached only if the read did not throw.
            ADD_FAILURE() << c.text;
        } catch (const FARSH_LOAD::FL_EXCEPTION& error) {
            EXPECT_NE(std::string(error.Message().c_str()).find(c.message), std::string::npos)
                << error.Message().c_str();
        }
    }
}

TEST(FarshFactoryDeathTest, AnUnknownKeywordIsFatal) {
    TEST_FARSH_FACTORY factory;
    // Unlike a missing value, an unknown keyword ends the process with code 3 instead of throwing,
    // so it needs a death test.
    EXPECT_EXIT(ReadBytes(factory, "Count 1\nSpeed 4\n"), ::testing::ExitedWithCode(3),
                "Unrecognized key word, file: bytes, string 2");
}

TEST(FarshFactoryTest, BinaryValuesFollowTheSignatureInDeclarationOrder) {
    TEST_FARSH_FACTORY factory;
    // After the four signature bytes the values follow without names, in the order they were
    // declared. A pool index of -1 means an empty string; the default name is not used.
    READ read = ReadBytes(factory, "FARS" + Int32(-1) + Float32(3.0f) + Int32(-5));
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.radiusCoef, 3.0f);
    EXPECT_EQ(read.count, -5);

    // Pool indices count from zero, so 1 picks "one".
    read = ReadBytes(factory, "FARS" + Int32(1) + Float32(0.5f) + Int32(2), {"zero", "one"});
    EXPECT_EQ(read.name, "one");

    try {
        // The count is left out, so the stream has 0 bytes left when the last 4 are asked for.
        ReadBytes(factory, "FARS" + Int32(-1) + Float32(3.0f));
        ADD_FAILURE() << "short binary form read";
    } catch (const CORE::IOException& error) {
        EXPECT_NE(std::string(error.Message().c_str()).find("cant read 4 bytes (actually can read 0 bytes)"),
                  std::string::npos)
            << error.Message().c_str();
    }
}

TEST(FarshFactoryTest, APoolIndexOnAPlainFileIsUnsupported) {
    TESTING::SCRATCH_FOLDER scratch("farsh_test");
    const std::string bytes = "FARS" + Int32(0) + Float32(3.0f) + Int32(1);
    {
        // The inner block closes the file, which flushes it before it is opened for reading.
        std::ofstream file(scratch.Path() + "/c.bin", std::ios::binary);
        file << bytes;
    }
    TEST_FARSH_FACTORY factory;
    // The bare reader of a disk file: no string-pool layer over it.
    GCPTR<VFS::ISTREAM> stream = new VFS::TRANSPARENT_ISTREAM(
        VFS::OpenFile(VFS::FromWin32Path((scratch.Path() + "/c.bin").c_str()), 0));
    // Index 0 has to be looked up in a pool, and the bare reader has none, so the read throws
    // instead of giving an empty name.
    EXPECT_THROW(ReadFrom(factory, stream), VFS::UnsupportedOperationException);
}

TEST(FarshFactoryTest, TextFormsAndBinaryRoundTrip) {
    TEST_FARSH_FACTORY factory;
    factory.Set({"", 2.5f, -3});
    const auto& parameters = factory.GetParameters();
    ASSERT_EQ(parameters.Count(), 3);
    EXPECT_STREQ(parameters[0]->name.c_str(), "Name");
    // An empty string is written as a quoted space, so the text form still has a value after the
    // keyword.
    EXPECT_STREQ(parameters[0]->ToText().c_str(), "' '");
    EXPECT_STREQ(parameters[1]->ToText().c_str(), "2.500000");
    EXPECT_STREQ(parameters[2]->ToText().c_str(), "-3");
    factory.Set({"tree.o6", 2.5f, -3});
    // The parameter list was fetched before this second Set, yet it shows the new name: the
    // parameters refer to the factory's current values.
    EXPECT_STREQ(parameters[0]->ToText().c_str(), "'tree.o6'");

    // Written into a string-pool container and read back.
    const CORE::STRING path = "!MEM\\farsh_test\\c.bin";
    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path, VFS::CREATE_PATH);
        factory.WriteBinary(*out);
        // The container is closed before it is opened again for reading below.
        out->Close();
    }
    READ read = ReadFrom(factory, VFS::OpenInputStream(path));
    EXPECT_EQ(read.name, "tree.o6");
    EXPECT_EQ(read.radiusCoef, 2.5f);
    EXPECT_EQ(read.count, -3);
}

TEST(FarshFactoryTest, FactoriesAreListedNewestFirstAndFoundByExactName) {
    TEST_FARSH_FACTORY first;
    EXPECT_EQ(REGISTRY::FARSH_CONTROLLER_FACTORY::Find("C_TEST_FARSH"), &first);
    {
        TEST_FARSH_FACTORY second;
        // A factory enters itself at the front of the list when it is made, so the newer of two
        // with the same name is the one found.
        EXPECT_EQ(REGISTRY::FARSH_CONTROLLER_FACTORY::GetList().First()->value, &second);
        EXPECT_EQ(REGISTRY::FARSH_CONTROLLER_FACTORY::Find("C_TEST_FARSH"), &second);
    }
    // Factory names are matched with their case, unlike the keywords, and an unknown name gives
    // null.
    EXPECT_EQ(REGISTRY::FARSH_CONTROLLER_FACTORY::Find("c_test_farsh"), nullptr);
    // The second factory left the list when its block ended, so the first is found again.
    EXPECT_EQ(REGISTRY::FARSH_CONTROLLER_FACTORY::Find("C_TEST_FARSH"), &first);
}

}  // namespace
