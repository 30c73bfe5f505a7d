// Record helpers over the streams: string references, the folder of an
// entry, and the entry's name, category and class.

#include <gtest/gtest.h>

#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

namespace {

// Writes records and counted strings to memory files and reads them back through the record
// helpers. The writer lives in an inner block and is closed there, so its data is complete before
// the reader opens the same entry. Each test then reads on past the good data to check the errors.
TEST(StreamRecordsTest, RecordsKeepTheirClassesAndReadTheirStringReferences) {
    {
        GCPTR<VFS::OSTREAM> out =
            VFS::OpenOutputStream("!MEM\\records\\object.o6\\Corpus Dei", VFS::CREATE_PATH);
        VFS::BeginRecord(*out, "CORPUS", "CORPUS11");
        // A braced list is evaluated from left to right, so "first" enters the pool before
        // "second". The -1 stands for no string.
        const int indexes[] = {out->WritePoolString("first"), out->WritePoolString("second"), -1};
        for (int index : indexes) {
            // A reference is stored as four bytes, lowest first: index 1 becomes 1, 0, 0, 0 and -1
            // becomes four bytes of 255.
            const unsigned char bytes[4] = {
                static_cast<unsigned char>(index), static_cast<unsigned char>(index >> 8),
                static_cast<unsigned char>(index >> 16), static_cast<unsigned char>(index >> 24)};
            out->Write(bytes, 4);
        }
        out->Close();
    }
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream("!MEM/records/object.o6/Corpus Dei");
    EXPECT_EQ(VFS::GetEntryCategory(*in), "CORPUS");
    EXPECT_EQ(VFS::GetEntryClass(*in), "CORPUS11");
    EXPECT_EQ(VFS::GetEntryName(*in), "Corpus Dei");
    // Despite its name this gives the folder of the entry, with a trailing separator, and not the
    // entry's own name.
    EXPECT_EQ(VFS::STREAM::GetName(*in), "!MEM\\records\\object.o6\\");
    EXPECT_EQ(VFS::STREAM::ReadString(*in), "first");
    EXPECT_EQ(VFS::STREAM::ReadString(*in), "second");
    // The stored -1 reads back as an empty string and not as an error.
    EXPECT_EQ(VFS::STREAM::ReadString(*in), "");
    // Three references of four bytes used up all 12, so a fourth finds nothing to read.
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] {
                  VFS::STREAM::ReadString(*in);
              }).find("cant read 4 bytes"),
              std::string::npos);
    // The reader is let go first, so the test holds no stream on the file when the caches are
    // flushed.
    in.Release();
    VFS::FlushFolderCaches();
}

TEST(StreamRecordsTest, CountedStringsCarryTheirLengthPlusOneAndRefuseWhatTheByteCannotHold) {
    const CORE::STRING longest(CORE::STRING('x', VFS::STREAM::kMaxCountedString));
    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream("!MEM\\records\\counted", VFS::CREATE_PATH);
        VFS::STREAM::WriteCountedString(*out, "");
        VFS::STREAM::WriteCountedString(*out, "abc");
        VFS::STREAM::WriteCountedString(*out, longest);
        const std::string refused = VFS_TEST::MessageOf<CORE::IOException>([&] {
            // One character more than the maximum makes 255, whose count of 256 does not fit into
            // a byte. The refusal must leave nothing in the stream, since the tail is later read
            // directly behind the longest string.
            VFS::STREAM::WriteCountedString(*out, CORE::STRING('y', VFS::STREAM::kMaxCountedString + 1));
        });
        EXPECT_NE(refused.find("counted string of 255 characters"), std::string::npos) << refused;
        const unsigned char tail[] = {0, 5, 'a'};  // a count byte 0, then a string cut short
        out->Write(tail, 3);
        out->Close();
    }
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream("!MEM\\records\\counted");
    std::string bytes(7, '\0');
    in->ReadExactly(bytes.data(), 7);
    // The count includes a terminating zero: "" is stored as 1, 0 and "abc" as 4, the letters and
    // 0, seven bytes together. The literal is split because "a", "b" and "c" are hex digits and
    // would extend the escape; its seventh byte is its own terminator.
    EXPECT_EQ(bytes, std::string("\x01\0\x04"
                                 "abc",
                                 7));
    EXPECT_EQ(VFS::STREAM::ReadCountedString(*in), longest);
    // Even an empty string has the count 1, so 0 cannot be valid. The failed read has consumed
    // that byte, and the next one starts at the 5.
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] {
                  VFS::STREAM::ReadCountedString(*in);
              }).find("count byte 0"),
              std::string::npos);
    // The count 5 asks for five bytes, but only the "a" is left.
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] {
                  VFS::STREAM::ReadCountedString(*in);
              }).find("cant read 5 bytes"),
              std::string::npos);
    in.Release();
    VFS::FlushFolderCaches();
}

}  // namespace
