// String-pool streams: the header forms kept inside files on file systems
// without native pools and class names, and their codecs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pool_test_support.h"
#include "testing/scratch_folder.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/memory_fs.h"
#include "vfs/streams/stream_openers.h"
#include "vfs/streams/string_pool_streams.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;
using VFS_TEST::PLAIN_FOLDER;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteStream;
using VFS_TEST::WriteText;

namespace {

// Puts the lowest byte first, the order the binary header uses for its sizes: 1000 is 0x3E8 and
// becomes the bytes E8 03 00 00.
std::string Le32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// The explicit count keeps zero bytes inside the text; built from the pointer alone, the string
// would end at the first one.
std::string Bytes(const char* text, size_t count) {
    return std::string(text, count);
}

// Serves both as what Write stores and as what ExpectReadsBack expects. Pool strings have to be
// distinct and not empty: a repeat gets its old index and an empty one is not stored, so positions
// would no longer match pool indices.
struct CONTENT {
    std::string className;
    std::string className6;
    std::vector<std::string> pool;
    std::string data;
};

class StringPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        memory_ = VFS::OpenFolder("!MEM", 0)->GetMounts()[0]->OpenFolder("sp", VFS::CREATE);
    }
    void TearDown() override {
        // The handle goes first, so that the flush can drop the folder and its files with it; the
        // next test then starts with an empty "sp".
        memory_.Release();
        VFS::FlushFolderCaches();
    }

    // The capability bits tell the openers what the file system underneath keeps by itself: 0x4
    // covers pools and 0x200 class names, as the table in NativeSupportTakesWhatTheFileSystemKeeps
    // shows. With 0 both have to go into a header.
    GCPTR<VFS::ENUMERATOR> Plain(int capabilities = 0) { return new PLAIN_FOLDER(memory_, capabilities); }

    void Put(const char* name, const std::string& raw) {
        WriteText(*memory_->CreateFile(name, VFS::CREATE | VFS::TRUNCATE), raw);
    }
    std::string Raw(const char* name) { return ReadAll(*memory_->OpenFile(name, 0)); }

    void Write(const char* name, const CONTENT& content, int capabilities = 0, int flags = 0) {
        GCPTR<VFS::OSTREAM> out = Plain(capabilities)->OpenOutputStream(name, flags);
        out->SetFolderClasses(content.className.c_str(), content.className6.c_str());
        for (const std::string& text : content.pool) out->WritePoolString(text.c_str());
        WriteStream(*out, content.data);
        // A refusal of names or pool strings comes out of Close, so the stream is closed
        // explicitly and the exception can reach the test.
        out->Close();
    }

    // Reads the file back through the openers and compares everything.
    void ExpectReadsBack(const char* name, const CONTENT& content, int capabilities = 0) {
        GCPTR<VFS::ISTREAM> in = Plain(capabilities)->OpenInputStream(name, 0);
        EXPECT_STREQ(in->GetFolderClass().c_str(), content.className.c_str()) << name;
        EXPECT_STREQ(in->GetFolderClass6().c_str(), content.className6.c_str()) << name;
        VFS::STRING_ARRAY pool;
        in->GetPoolStrings(pool);
        ASSERT_EQ(pool.Count(), static_cast<int>(content.pool.size())) << name;
        for (int i = 0; i < pool.Count(); ++i) {
            EXPECT_STREQ(pool[i].c_str(), content.pool[i].c_str()) << name;
            EXPECT_STREQ(in->ReadPoolString(i).c_str(), content.pool[i].c_str()) << name;
        }
        EXPECT_EQ(in->GetSize(), static_cast<int>(content.data.size())) << name;
        EXPECT_EQ(ReadAll(*in), content.data) << name;
        // The reader claims both pools and class names even when the wrapper has neither, since it
        // takes them from the header.
        EXPECT_EQ(in->GetCapabilities() & 0x204u, 0x204u) << name;
    }

    GCPTR<VFS::ENUMERATOR> memory_;
};

// The form follows from the content. A class name together with a pool gives the text block TF2, a
// pool alone the binary BF1, class names alone the single line TF1, and with neither there is no
// header at all. In BF1 the data size and the pool count come first, then names and strings, each
// led by a length that counts its closing zero: "one" has length 4 and an empty name length 1.
TEST_F(StringPoolTest, HeaderFormsOnAFileSystemWithoutNativeSupport) {
    struct CASE {
        CONTENT content;
        std::string raw;
    } cases[] = {
        {{"A", "", {"one", "two"}, "DATA"},
         "//O6TF2 \"A\" \"\"\r\n{\r\n  \"one\",   // 0\r\n  \"two\",   // 1\r\n}\r\nDATA"},
        {{"", "", {"one", "two"}, "DATA"},
         "//O6BF1 " + Le32(4) + Le32(2) + Bytes("\x01\0\x01\0\x04one\0\x04two\0", 14) + "DATA"},
        {{"A", "B", {}, "DATA"}, "//O6TF1 \"A\" \"B\"\r\nDATA"},
        {{"", "", {}, "DATA"}, "DATA"},
        {{"", "", {}, ""}, ""},
    };
    for (const CASE& c : cases) {
        Write("form", c.content);
        // One file name serves all turns, and the expected files shrink from 60 bytes to 34, 21, 4
        // and 0, so a tail left over from the turn before would fail this comparison.
        EXPECT_EQ(Raw("form"), c.raw);
        ExpectReadsBack("form", c.content);
    }
}

// With 0x604 the file holds bare data. With 0x4 just the names need a header, hence TF1. With
// 0x200 the pool needs one; the binary form is chosen although class names are set, because the
// file system keeps them, and the header repeats them all the same.
TEST_F(StringPoolTest, NativeSupportTakesWhatTheFileSystemKeeps) {
    const CONTENT content{"A", "B", {"one", "two"}, "DATA"};
    struct CASE {
        int capabilities;
        std::string raw;
        bool nativeNames;
        bool nativePool;
    } cases[] = {
        {0x604, "DATA", true, true},
        {0x4, "//O6TF1 \"A\" \"B\"\r\nDATA", false, true},
        {0x200,
         "//O6BF1 " + Le32(4) + Le32(2) +
             Bytes("\x02"
                   "A\0\x02"
                   "B\0\x04one\0\x04two\0",
                   16) +
             "DATA",
         true, false},
    };
    for (const CASE& c : cases) {
        Write("native", content, c.capabilities);
        EXPECT_EQ(Raw("native"), c.raw) << c.capabilities;
        GCPTR<VFS::IFILE> file = memory_->OpenFile("native", 0);
        // Asked of the memory file directly, so the answer shows what was kept natively and not
        // what a header says.
        EXPECT_STREQ(file->GetFolderClass().c_str(), c.nativeNames ? "A" : "") << c.capabilities;
        VFS::STRING_ARRAY pool;
        file->GetPoolStrings(pool);
        EXPECT_EQ(pool.Count(), c.nativePool ? 2 : 0) << c.capabilities;
        ExpectReadsBack("native", content, c.capabilities);
    }
}

TEST_F(StringPoolTest, EscapesRoundTrip) {
    // The first string holds a backslash followed by the letter t, and then a real tab. They must
    // stay apart in the file: the former is written as \\t, the latter as \t.
    const CONTENT content{"A", "", {"q\"b\\t\t?", "\a\b\t\n\v\f\r'x", "plain $ {} // text"}, "D"};
    Write("escapes", content);
    const std::string raw = Raw("escapes");
    EXPECT_NE(raw.find("  \"q\\\"b\\\\t\\t\\?\",   // 0\r\n"), std::string::npos) << raw;
    EXPECT_NE(raw.find("  \"\\a\\b\\t\\n\\v\\f\\r\\'x\",   // 1\r\n"), std::string::npos) << raw;
    ExpectReadsBack("escapes", content);

    // a backslash before any other byte stands for itself
    Put("unknown", "//O6TF2 \"A\" \"\"\r\n{\r\n  \"\\x\\q\",   // 0\r\n}\r\nD");
    ExpectReadsBack("unknown", {"A", "", {"\\x\\q"}, "D"});
}

TEST_F(StringPoolTest, PoolStringIndices) {
    GCPTR<VFS::OSTREAM> out = Plain()->OpenOutputStream("indices", 0);
    // Indices count from 0 in the order of first writing. A repeat returns the index it already
    // has; the empty string is not stored but stands under -1, which reads back as empty.
    EXPECT_EQ(out->WritePoolString("a"), 0);
    EXPECT_EQ(out->WritePoolString("bb"), 1);
    EXPECT_EQ(out->WritePoolString("a"), 0);
    EXPECT_EQ(out->WritePoolString(""), -1);
    EXPECT_STREQ(out->ReadPoolString(1).c_str(), "bb");
    EXPECT_STREQ(out->ReadPoolString(-1).c_str(), "");
    out->Close();
    GCPTR<VFS::ISTREAM> in = Plain()->OpenInputStream("indices", 0);
    EXPECT_STREQ(in->ReadPoolString(-1).c_str(), "");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { in->ReadPoolString(2); }),
              "!MEM\\sp\\indices: string pool index 2 out of range (2 strings)");
}

TEST_F(StringPoolTest, DamagedHeadersLeaveTheFileHeaderless) {
    const std::string names = Bytes("\x01\0\x01\0", 4);
    // Sizes are checked against the bytes that are there. In the second case the marker, the two
    // sizes and the names take 8 + 8 + 6 = 22 bytes, the whole file, while the header promises one
    // byte of data.
    const std::string cases[] = {
        "//O6BF1 " + Le32(1000) + Le32(0) + names + "abc",  // data does not fit
        "//O6BF1 " + Le32(1) + Le32(0) +
            Bytes("\x03"
                  "ab\0\x01\0",
                  6),                                             // 22 bytes: the data byte is missing
        "//O6BF1 " + Le32(0) + Le32(0xFFFFFFFF) + names + "abc",  // pool count does not fit
        "//O6BF1 " + Le32(3) + Le32(0) + Bytes("\x00\0\x01\0", 4) + "abc",  // length byte 0
        "//O6BF1 " + Le32(3) + Le32(0) + Bytes("\xFF\0\x01\0", 4) + "abc",  // negative length byte
        "//O6BF1 " + Le32(0) + Le32(1) + names +
            "\x7F"
            "abcdef",                                              // pool string runs past the end
        "//O6TF1 \"A\" \"B\r\nDATA DATA",                          // second quote missing
        "//O6TF1 \"A\"\"B\"\r\nDATA DATA",                         // blank missing
        "//O6TF2 \"A\" \"B\"\nDATA DATA",                          // CR missing
        "//O6TF1 \"" + std::string(600, 'x') + "\" \"\"\r\nDATA",  // class name too long
        "//O6XF1 \"A\" \"B\"\r\nDATA DATA",                        // unknown tag
    };
    for (const std::string& raw : cases) {
        Put("damaged", raw);
        ExpectReadsBack("damaged", {"", "", {}, raw});
        // Both start as "x" to show that ReadFileClasses empties them when it finds no names.
        CORE::STRING className = "x", className6 = "x";
        VFS::ReadFileClasses(Plain()->OpenFile("damaged", 0), className, className6);
        EXPECT_STREQ(className.c_str(), "");
        EXPECT_STREQ(className6.c_str(), "");
    }
    // the longest class name a text header holds
    const std::string longest(511, 'n');
    Put("longest", "//O6TF1 \"" + longest + "\" \"\"\r\nDATA");
    ExpectReadsBack("longest", {longest, "", {}, "DATA"});
}

// A complete first line commits the reader to TF2; from there on damage raises an exception, where
// a broken first line only made the file headerless. The last case is well formed but refused,
// since the wrapper claims native pools.
TEST_F(StringPoolTest, DamagedTextPoolBlockRaises) {
    const std::string line = "//O6TF2 \"A\" \"\"\r\n";
    struct CASE {
        std::string raw;
        int capabilities;
        std::string message;
    } cases[] = {
        {line + "X\r\n}\r\nDATA", 0, "corrupted TF2, '{' expected"},
        {line + "{\r\n  \"one\",   // 0\r\n", 0, "unexpected end of SP"},
        {line + "{\r\n  \"unterminated\\\"", 0, "unexpected end of SP"},
        {line + "{\r\n}XY", 0, "corrupted TF2, CR/LF expected"},
        {line + "{\r\n}\r", 0, "corrupted TF2, CR/LF expected"},
        {line + "{\r\n  \"" + std::string(8189, 'z') + "\",   // 0\r\n}\r\n", 0,
         "\"" + std::string(64, 'z') + "...\": string is too long to be fit in string pool"},
        {line + "{\r\n}\r\nDATA", 0x4, "valid TF2 on SP-powered FS [Plain]"},
    };
    for (const CASE& c : cases) {
        Put("tf2", c.raw);
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { Plain(c.capabilities)->OpenInputStream("tf2", 0); }),
                  "!MEM\\sp\\tf2: " + c.message);
    }
    // 8,188 characters fit
    Put("tf2", line + "{\r\n  \"" + std::string(8188, 'z') + "\",   // 0\r\n}\r\n");
    ExpectReadsBack("tf2", {"A", "", {std::string(8188, 'z')}, ""});
}

TEST_F(StringPoolTest, StringsTheChosenFormCannotHoldAreRefusedAtClose) {
    // The length byte counts the closing zero and is read as signed, so its largest value, 127,
    // leaves 126 characters.
    const std::string longest(126, 'b');
    Write("binary", {"", "", {longest}, "D"});
    ExpectReadsBack("binary", {"", "", {longest}, "D"});
    // with a class name the text form holds longer strings
    Write("text", {"A", "", {longest + "bb"}, "D"});
    ExpectReadsBack("text", {"A", "", {longest + "bb"}, "D"});

    // In text the escaped length counts: 4095 tabs become 8190 characters, above the 8188 that
    // fit, though the string itself is far shorter. In the last case the second name alone leads
    // to the text header, where 512 characters are one too many.
    struct CASE {
        CONTENT content;
        const char* message;
    } cases[] = {
        {{"", "", {longest + "b"}, "D"},
         "string is too long for a binary string pool (127 characters, at most 126)"},
        {{"A", "", {std::string(4095, '\t')}, "D"}, "string is too long to be fit in string pool"},
        {{"A\"B", "", {}, "D"}, "class name cannot be stored in a text header"},
        {{"", std::string(512, 'c'), {"p"}, "D"}, "class name cannot be stored in a text header"},
    };
    for (const CASE& c : cases) {
        GCPTR<VFS::OSTREAM> out = Plain()->OpenOutputStream("refused", 0);
        out->SetFolderClasses(c.content.className.c_str(), c.content.className6.c_str());
        for (const std::string& text : c.content.pool) out->WritePoolString(text.c_str());
        WriteStream(*out, c.content.data);
        // The writes before this raise nothing; the content is checked against the chosen form at
        // Close.
        const std::string message = MessageOf<CORE::IOException>([&] { out->Close(); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { WriteStream(*out, "x"); }),
                  "!MEM\\sp\\refused: cant write to stream");
        out->Close();  // reported once
        out.Release();
        EXPECT_EQ(Raw("refused"), "");  // nothing unreadable was written
    }
}

// Headers far longer than a first look at the file: the reader reads on
// until the header ends, then serves (and rewinds to) the data after it.
TEST_F(StringPoolTest, LongHeadersAreReadWhole) {
    std::vector<std::string> pool;
    // The letters repeat after 26 strings, so the number at the end keeps all 40 distinct; equal
    // strings would share one pool entry.
    for (int i = 0; i < 40; ++i)
        pool.push_back(std::string(100, static_cast<char>('a' + i % 26)) + std::to_string(i));
    const std::string data = "0123456789";
    const CONTENT cases[] = {{"", "", pool, data}, {"A", "B", pool, data}};
    for (const CONTENT& content : cases) {
        Write("long", content);
        // Makes sure the header really is long. The strings alone come to 4070 characters: ten of
        // 101 and thirty of 102.
        ASSERT_GT(Raw("long").size(), 4000u);
        ExpectReadsBack("long", content);
        GCPTR<VFS::ISTREAM> in = Plain()->OpenInputStream("long", 0);
        in->Skip(4);
        EXPECT_EQ(in->Tell(), 4);
        in->Rewind();
        EXPECT_EQ(in->Tell(), 0);
        EXPECT_EQ(ReadAll(*in), data);
    }
}

// The data is read through from the file, counted from the first byte after the header.
TEST_F(StringPoolTest, ReaderServesTheDataAfterTheHeader) {
    Put("memory", "//O6TF1 \"A\" \"\"\r\n0123456789");
    GCPTR<VFS::ISTREAM> in = Plain()->OpenInputStream("memory", 0);
    EXPECT_EQ(in->GetSize(), 10);
    EXPECT_EQ(in->Tell(), 0);
    char buffer[8];
    in->Skip(3);
    EXPECT_EQ(in->Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    // After skipping 3 and reading 4 the position is 7, with 3 of 10 bytes left. The refused skip
    // moves nothing, as the next read still gets those 3.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { in->Skip(4); }),
              "!MEM\\sp\\memory: cant skip 4 bytes (actually can skip 3 bytes)");
    EXPECT_EQ(in->Read(buffer, 8), 3);
    in->Rewind();
    EXPECT_EQ(ReadAll(*in), "0123456789");
    EXPECT_STREQ(in->GetFileSystemName().c_str(), "Plain");
}

TEST_F(StringPoolTest, CompressedFilesCarryTheirHeaderInside) {
    const CONTENT content{"A", "B", {"one"}, std::string(1000, 'd')};
    Write("zipped", content, 0, VFS::COMPRESSED);
    EXPECT_EQ(Raw("zipped").substr(0, 4), "O6ZS");
    ExpectReadsBack("zipped", content);
    GCPTR<VFS::ISTREAM> plain = Plain()->OpenInputStream("zipped", VFS::PLAIN_STREAM);
    EXPECT_STREQ(plain->GetFolderClass6().c_str(), "B");
    EXPECT_EQ(ReadAll(*plain), content.data);

    // a length the stream does not deliver is found, not allocated up front:
    // preloading raises the short-read error, a plain stream reads what is there
    const std::string zipped = Raw("zipped");
    // Bytes 8 to 11 hold the uncompressed length, lowest byte first. It covers the header as well:
    // 40 bytes of TF2 block and 1000 of data give the 1040 in the message below.
    Put("lying", zipped.substr(0, 8) + Le32(2000000000) + zipped.substr(12));
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { Plain()->OpenInputStream("lying", 0); }),
              "!MEM\\sp\\lying: cant read 2000000000 bytes (actually can read 1040 bytes) (Plain)");
    GCPTR<VFS::ISTREAM> lying = Plain()->OpenInputStream("lying", VFS::PLAIN_STREAM);
    EXPECT_STREQ(lying->GetFolderClass().c_str(), "A");
    // ReadAll takes its buffer size from GetSize; this one comes from the data, at twice the
    // length, so the false length has no say and surplus bytes would show.
    std::string delivered(2 * content.data.size(), '\0');
    delivered.resize(static_cast<size_t>(lying->Read(delivered.data(), static_cast<int>(delivered.size()))));
    EXPECT_EQ(delivered, content.data);
}

// The names are found in a header at the start of the file, in one inside a compressed stream, and
// in what the file system keeps natively.
TEST_F(StringPoolTest, ReadFileClasses) {
    Write("tf1", {"A", "B", {}, "DATA"});
    Write("bf1", {"", "C", {"p"}, "DATA"});
    Write("zipped", {"Z", "Y", {"p"}, "DATA"}, 0, VFS::COMPRESSED);
    Write("none", {"", "", {}, "DATA"});
    Write("native", {"N", "M", {"p"}, "DATA"}, 0x604);
    struct CASE {
        const char* name;
        int capabilities;
        const char* className;
        const char* className6;
    } cases[] = {
        {"tf1", 0, "A", "B"}, {"bf1", 0, "", "C"},         {"zipped", 0, "Z", "Y"},
        {"none", 0, "", ""},  {"native", 0x604, "N", "M"},
    };
    for (const CASE& c : cases) {
        CORE::STRING className, className6;
        VFS::ReadFileClasses(Plain(c.capabilities)->OpenFile(c.name, 0), className, className6);
        EXPECT_STREQ(className.c_str(), c.className) << c.name;
        EXPECT_STREQ(className6.c_str(), c.className6) << c.name;
    }
}

// The road through a real disk folder, which keeps neither pools nor names.
TEST(StringPoolOnDiskTest, NamesAndPoolTravelInsideTheFile) {
    TESTING::SCRATCH_FOLDER scratch;
    GCPTR<VFS::ENUMERATOR> folder = VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
    for (int flags : {0, int(VFS::COMPRESSED)}) {
        {
            // No Close here: the stream is released at the end of this block, and the file has to
            // be complete on disk by then.
            GCPTR<VFS::OSTREAM> out = folder->OpenOutputStream("pool.bin", VFS::CREATE_PATH | flags);
            out->SetFolderClasses("A", "");
            EXPECT_EQ(out->WritePoolString("one"), 0);
            EXPECT_EQ(out->WritePoolString("two"), 1);
            WriteStream(*out, "DATA");
        }
        const std::string raw = scratch.Get("pool.bin");
        if (flags)
            EXPECT_EQ(raw.substr(0, 4), "O6ZS");
        else
            EXPECT_EQ(raw, "//O6TF2 \"A\" \"\"\r\n{\r\n  \"one\",   // 0\r\n  \"two\",   // 1\r\n}\r\nDATA");
        GCPTR<VFS::ISTREAM> in = folder->OpenInputStream("pool.bin", 0);
        EXPECT_STREQ(in->GetFolderClass().c_str(), "A");
        EXPECT_STREQ(in->ReadPoolString(1).c_str(), "two");
        EXPECT_EQ(ReadAll(*in), "DATA");
        CORE::STRING className, className6;
        VFS::ReadFileClasses(folder->OpenFile("pool.bin", 0), className, className6);
        EXPECT_STREQ(className.c_str(), "A");
    }
    // The folder is let go and the caches are flushed while the scratch folder still exists;
    // scratch is declared first and so destroyed last.
    folder.Release();
    VFS::FlushFolderCaches();
}

}  // namespace
