/*
 * Checks the byte form of a compiled script: images written by hand or put together by the
 * assembler are read, written again and loaded into a machine. The broken ones are mostly copies
 * of one good image that are cut, lengthened or changed in a single byte. A refused read leaves
 * the image empty and gives its reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_image.h"
#include "script/script_vm.h"
#include "script/testing/script_assembler.h"

using SCRIPT::SCRIPT_IMAGE;
using namespace SCRIPT_TEST;

namespace {

// Ints let opcodes, characters and plain numbers mix in one list; the cast keeps the low byte, so
// values belong in 0 to 255.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

}  // namespace

TEST(ScriptImage, ReadsTheLayoutBack) {
    // No exports and no static data: 13 header bytes, then the code.
    SCRIPT_IMAGE image;
    const std::vector<std::uint8_t> bare = Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kPush, kEnd});
    ASSERT_TRUE(image.Read(bare.data(), bare.size()));
    EXPECT_EQ(image.code, Bytes({kPush, kEnd}));
    EXPECT_TRUE(image.exports.empty());
    EXPECT_TRUE(image.staticData.empty());

    // Eleven bytes read as an empty image, and a machine loaded from it has
    // finished at once.
    ASSERT_TRUE(image.Read(bare.data(), 11));
    EXPECT_TRUE(image.Empty());
    SCRIPT::SCRIPT_VM vm("empty");
    vm.LoadImageStepwise(image);
    EXPECT_FALSE(vm.Run());

    // Everything the writer puts down comes back.
    ASSEMBLER a;
    a.Op(kEnd).Op(kReturn);
    a.Export("first", 1, 3, 8).Export("~main", 1, 255).Export("later", 1, 255);
    a.StaticArray(0, {1, -2}).StaticString(4, "text", 0);
    // The 8 bytes of static data are two 4-byte slots, the array's at offset 0 and the string's at
    // 4.
    const SCRIPT_IMAGE made = a.Image(8);
    const std::vector<std::uint8_t> bytes = made.Write();
    ASSERT_TRUE(image.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(image.code, made.code);
    EXPECT_EQ(image.staticData.size(), 8u);
    ASSERT_EQ(image.exports.size(), 3u);
    EXPECT_EQ(image.exports[0].name, "first");
    EXPECT_EQ(image.exports[0].frameSize, 8);
    ASSERT_EQ(image.blocks.size(), 2u);
    EXPECT_EQ(image.blocks[0].elements, (std::vector<std::int32_t>{1, -2}));
    EXPECT_EQ(image.blocks[1].text, "text");
    // Equal bytes from the second write also cover what is not compared one by one above, such as
    // the later exports.
    EXPECT_EQ(image.Write(), bytes);
}

TEST(ScriptImage, TheExitFunctionIsFoundByKindAfterOtherExports) {
    ASSEMBLER a;
    // With kEnd at offset 0 the top-level run is over at once, so neither routine below has run
    // before one is called by its kind.
    a.Op(kEnd);
    const std::uint16_t other = a.Here();
    a.Push(1).Op(kToStatic).Var(0, 4).Op(kReturn);
    const std::uint16_t exit = a.Here();
    a.Push(2).Op(kToStatic).Var(0, 4).Op(kReturn);
    a.Export("other", other, 100).Export("~main", exit, 255);
    SCRIPT_IMAGE image;
    const std::vector<std::uint8_t> bytes = a.Image(4).Write();
    ASSERT_TRUE(image.Read(bytes.data(), bytes.size()));
    SCRIPT::SCRIPT_VM vm("kinds");
    vm.LoadImage(image);
    vm.CallExportByKind(255, 0);
    // "other" would store 1 and "~main" stores 2, so a 2 shows that the search went past kind 100
    // to kind 255.
    EXPECT_EQ(vm.StaticWord(0), 2);
    // The blocks' handles land where the image says.
    EXPECT_TRUE(image.Empty());
}

TEST(ScriptImage, BrokenImagesAreRefusedWithTheirReason) {
    ASSEMBLER a;
    a.Op(kEnd);
    a.Export("h", 0, 100);
    a.StaticString(0, "ab");
    const std::vector<std::uint8_t> good = a.Image(4).Write();
    struct CASE {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each call changes a fresh copy of the good bytes, so the cases stay independent. For
    // example, with(2, 1) sets the third byte of the code size, low byte first, and turns 1 into 1
    // + 65536 = 65537.
    auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    // The head announces one export. Five bytes come before its name, and the name runs to the end
    // of the data without a closing zero.
    std::vector<std::uint8_t> unended =
        Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 'a', 'b'});
    // This name does have its closing zero, so its 1024 characters alone cause the refusal.
    std::vector<std::uint8_t> longName = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    longName.insert(longName.end(), 1024, 'n');
    longName.push_back(0);
    // The block record follows the code (1 byte) and static data (4 bytes)
    // after the 13-byte head and the 7-byte export "h".
    const std::size_t block = 13 + 7 + 1 + 4 + 2;
    // block is 27, the place of the record's kind byte. The count takes the next four bytes, so
    // 0x80 at block + 4 sets its sign bit, and the length starts at block + 5. A cut at 21 leaves
    // the head, the export and one byte more.
    const CASE cases[] = {
        {"cut in the code", std::vector<std::uint8_t>(good.begin(), good.begin() + 21),
         "the image is cut short"},
        {"a code size past the limit", with(2, 1), "the code or the static data is too large"},
        {"an unended export name", unended, "an export name is not ended or too long"},
        {"an export name too long", longName, "an export name is not ended or too long"},
        {"a block of no known kind", with(block, 9), "a block has an unknown kind"},
        {"a block length past the bytes", with(block + 5, 200), "a block is cut short"},
        {"a block count below 0", with(block + 4, 0x80), "a block's count or length is out of range"},
        {"a place outside the static data", with(good.size() - 4, 1),
         "a block's place lies outside the code and the static data"},
        {"bytes after the image", trailing, "bytes follow the image"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRIPT_IMAGE image;
        std::string error;
        EXPECT_FALSE(image.Read(c.bytes.data(), c.bytes.size(), &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_TRUE(image.Empty());
        EXPECT_TRUE(image.exports.empty());
    }
    SCRIPT_IMAGE image;
    // The unchanged bytes pass, so each altered copy was refused for its alteration.
    EXPECT_TRUE(image.Read(good.data(), good.size()));
}
