// Record helpers over the streams: string references, the folder of an
// entry, and the entry's name, category and class.

#include <gtest/gtest.h>

#include "vfs/stream_records.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

namespace {

TEST(StreamRecordsTest, RecordsKeepTheirClassesAndReadTheirStringReferences) {
    {
        GCPTR<VFS::OSTREAM> out =
            VFS::OpenOutputStream("!MEM\\records\\object.o6\\Corpus Dei", VFS::CREATE_PATH);
        VFS::BeginRecord(*out, "CORPUS", "CORPUS11");
        const int indexes[] = {out->WritePoolString("first"), out->WritePoolString("second"), -1};
        for (int index : indexes) {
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
    EXPECT_EQ(VFS::STREAM::GetName(*in), "!MEM\\records\\object.o6\\");
    EXPECT_EQ(VFS::STREAM::ReadString(*in), "first");
    EXPECT_EQ(VFS::STREAM::ReadString(*in), "second");
    EXPECT_EQ(VFS::STREAM::ReadString(*in), "");
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] {
                  VFS::STREAM::ReadString(*in);
              }).find("cant read 4 bytes"),
              std::string::npos);
    in.Release();
    VFS::FlushFolderCaches();
}

}  // namespace
