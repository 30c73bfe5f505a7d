// 6B volumes: the master file table, the global string pool with its hash
// and packed pairs, packed times and the folder tree.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/runtime/settings.h"
#include "v6b_test_support.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/cluster_table.h"
#include "vfs_6b/str_hash.h"
#include "vfs_6b/volume_exceptions.h"

using namespace V6B_TEST;
using VFS6B::MFT_RECORD;
using VFS6B::VOLUME;

namespace {

// A node of a hand-made string pool.
struct RAW_NODE {
    std::string text;
    // In a redirect node, written with parent -2, this holds the negated index of the node it
    // stands for: -1 points to node 1.
    int record = 0;
    int parent = -1;
    int next = -1;
    int child = -1;
};

// Lays out a pool body as a node count followed by unpadded nodes: text length, text with its
// zero, then record, parent, next and child, and a time if wanted. "{MFT}" takes 4 + 6 + 20 = 30
// bytes with a time. Nothing is checked, so broken links can be written on purpose.
BYTES RawBody(const std::vector<RAW_NODE>& nodes, bool withTimes) {
    BYTES body(4);
    PutI32(body, 0, static_cast<int>(nodes.size()));
    for (const RAW_NODE& node : nodes) {
        const std::size_t at = body.size();
        body.resize(at + 4 + node.text.size() + 1 + (withTimes ? 20 : 16));
        // The stored length counts the closing zero: 6 for "{MFT}".
        PutI32(body, at, static_cast<int>(node.text.size()) + 1);
        std::memcpy(body.data() + at + 4, node.text.c_str(), node.text.size() + 1);
        const std::size_t fields = at + 4 + node.text.size() + 1;
        PutI32(body, fields, node.record);
        PutI32(body, fields + 4, node.parent);
        PutI32(body, fields + 8, node.next);
        PutI32(body, fields + 12, node.child);
        // Every node gets the same fixed time, 1976-09-15 05:01:00.
        if (withTimes)
            PutI32(body, fields + 16, 0x0012BA00);
    }
    return body;
}

// Replaces the volume's stored string pool by a header and a body of our own.
void StoreGsp(VOLUME& volume, const BYTES& body, char method, int timeFormat, int bodySize) {
    // Record 2 describes the pool: slot 4 keeps the body size, slot 5 the first cluster of its
    // chain.
    MFT_RECORD gsp;
    volume.ReadRecord(2, gsp);
    int cursor = -1;
    GCPTR<VFS6B::CLUSTER_FILE> chain = volume.OpenChain(2, gsp.slot[5], false, &cursor);
    unsigned char header[128] = {};
    // 16 bytes: the 15 characters and their zero.
    std::memcpy(header, "Oxlin GSP Table", 16);
    header[0x10] = static_cast<unsigned char>(method);
    header[0x11] = static_cast<unsigned char>(timeFormat);
    chain->Write(cursor, 0, header, 128);
    chain->Write(cursor, 128, body.data(), static_cast<int>(body.size()));
    // Cuts off what is left of a longer earlier pool, so the chain ends exactly with the new body.
    chain->Shrink(128 + static_cast<int>(body.size()));
    // Passed separately from the body so that a test can store a size that disagrees with it.
    gsp.slot[4] = bodySize;
    gsp.slot[5] = chain->GetFirstCluster();  // a changed chain may start elsewhere
    volume.WriteRecord(2, gsp);
}

// The standard nodes 0-2 of every volume.
std::vector<RAW_NODE> SystemNodes() {
    return {{"{MFT}"}, {"{GSP}"}, {"{VTOC}"}};
}

class TablesTest : public ::testing::Test {
protected:
    // The volume returned by Open is dropped at once, so each test starts from a new volume that
    // has been closed and must be read back.
    void SetUp() override {
        file_ = MemFile("tables");
        Open(file_, true);
    }

    GCPTR<VFS::OFILE> file_;
};

TEST_F(TablesTest, NewVolumeHoldsTheSystemStringsAndRecords) {
    GCPTR<VOLUME> volume = Open(file_);
    ASSERT_EQ(volume->GetNodeCount(), 3);
    EXPECT_EQ(volume->GetString(0), "{MFT}");
    EXPECT_EQ(volume->GetString(1), "{GSP}");
    EXPECT_EQ(volume->GetString(2), "{VTOC}");
    EXPECT_EQ(volume->FindString("{GSP}"), 1);
    // The empty text has the fixed index -1, which differs from the answer for an unknown text.
    EXPECT_EQ(volume->FindString(""), -1);
    EXPECT_EQ(volume->FindString("absent"), VFS6B::NODE_NOT_FOUND);
    EXPECT_EQ(volume->GetRecordCount(), 256);
    EXPECT_EQ(volume->GetAppendStep(), 256);
    MFT_RECORD record;
    // ReadRecord returns the in-use bit. In a new volume only records 1 to 3 have it set, and an
    // unused record can still be read.
    for (int n = 0; n < 256; ++n) EXPECT_EQ(volume->ReadRecord(n, record), n >= 1 && n <= 3 ? 1 : 0) << n;
    volume->ReadRecord(3, record);
    EXPECT_EQ(record.Type(), 3);
    EXPECT_EQ(record.slot[0], 2);
    EXPECT_EQ(record.slot[1], -1);  // empty root
    EXPECT_FALSE(record.IsChanged());
    EXPECT_TRUE(volume->GetChildren(VFS6B::ROOT_NODE).IsEmpty());
    // A number just past the table reads as unused and raises no error.
    EXPECT_EQ(volume->ReadRecord(256, record), 0);
}

TEST_F(TablesTest, RecordsGrowByTheAppendStepAndAreTrimmedBack) {
    MFT_RECORD file;
    file.Reset(VFS6B::RECORD_FILE);
    file.slot[4] = 77;
    {
        GCPTR<VOLUME> volume = Open(file_);
        // Allocation starts at 8: numbers 4 to 7 are not handed out, although they read as unused.
        for (int n = 8; n < 256; ++n) ASSERT_EQ(volume->AllocateRecord(file), n);
        // Records 0 to 255 are used up or held back, so this call adds one step: 256 + 256 = 512.
        EXPECT_EQ(volume->AllocateRecord(file), 256);
        EXPECT_EQ(volume->GetRecordCount(), 512);
    }
    {
        GCPTR<VOLUME> volume = Open(file_);
        // Record 256 is in use, so the second step has to survive closing.
        EXPECT_EQ(volume->GetRecordCount(), 512);
        MFT_RECORD back;
        EXPECT_EQ(volume->ReadRecord(256, back), 1);
        EXPECT_EQ(back.slot[4], 77);
        // Frees in rising order, with 256 last. The next allocation must still return 8, which
        // shows that the lowest number wins and not the latest freed.
        for (int n = 8; n <= 256; ++n) volume->FreeRecord(n);
        EXPECT_EQ(volume->AllocateRecord(file), 8);  // the lowest free number again
        // With this one gone no record of the added step is in use, and the table can shrink to
        // its creation size.
        volume->FreeRecord(8);
    }
    EXPECT_EQ(Open(file_)->GetRecordCount(), 256);
}

TEST_F(TablesTest, FreeingARecordFreesItsExtensionsAndChains) {
    GCPTR<VOLUME> volume = Open(file_);
    MFT_RECORD extension;
    extension.Reset(VFS6B::RECORD_DATA);
    const int ext = volume->AllocateRecord(extension);
    int cursor = -1;
    // The chain is opened for a record that does not exist yet. ext + 1 is the next number because
    // allocation takes the lowest free one, and the assertion below confirms it.
    GCPTR<VFS6B::CLUSTER_FILE> chain = volume->OpenChain(ext + 1, 0, false, &cursor);
    const BYTES data(5000, 1);
    chain->Write(cursor, 0, data.data(), 5000);
    MFT_RECORD file;
    file.Reset(VFS6B::RECORD_FILE);
    // The kind tells FreeRecord how to read a slot: slot 5 starts a cluster chain, slot 6 names an
    // extension record. Both must be freed along with the record.
    file.SetKind(5, VFS6B::SLOT_CHAIN);
    file.slot[5] = chain->GetFirstCluster();
    file.SetKind(6, VFS6B::SLOT_RECORD);
    file.slot[6] = ext;
    ASSERT_EQ(volume->AllocateRecord(file), ext + 1);
    // The chain is let go before its clusters are freed.
    chain.Release();
    // Nothing is free beforehand, so the single entry counted at the end must come from this
    // chain.
    ASSERT_TRUE(volume->GetClusterTable().GetFreeList().IsEmpty());

    volume->FreeRecord(ext + 1);
    MFT_RECORD back;
    EXPECT_EQ(volume->ReadRecord(ext + 1, back), 0);
    EXPECT_EQ(back.slot[5], file.slot[5]);  // the words stay, only the bit goes
    EXPECT_EQ(volume->ReadRecord(ext, back), 0);
    EXPECT_EQ(volume->GetClusterTable().GetFreeList().Count(), 1);
}

TEST_F(TablesTest, MftSizeSettingsAreClampedToWorkableValues) {
    struct CASE {
        const char* step;
        const char* creation;
        int wantStep;
        int wantCreation;
    };
    // Values below 8 become 8. The creation size is then rounded up to a multiple of the step: 300
    // with step 256 gives 512, and 256 with step 10 gives 26 * 10 = 260.
    const CASE cases[] = {
        {"0", "0", 8, 8},
        {"-5", "3", 8, 8},
        {"256", "300", 256, 512},  // a multiple of the step
        {"10", "256", 10, 260},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.step) + "/" + c.creation);
        CORE::SetSetting("mftappendsize", c.step);
        CORE::SetSetting("mftcreationsize", c.creation);
        GCPTR<VFS::OFILE> file = MemFile("settings");
        {
            GCPTR<VOLUME> volume = Open(file, true);
            EXPECT_EQ(volume->GetAppendStep(), c.wantStep);
            EXPECT_EQ(volume->GetCreationSize(), c.wantCreation);
            EXPECT_EQ(volume->GetRecordCount(), c.wantCreation);
            MFT_RECORD record;
            record.Reset(VFS6B::RECORD_FILE);
            // The last number allocated equals the creation size, one past the initial table, so
            // the table grows by exactly one step. With 8 and 8 this is a single allocation,
            // record 8, and the count becomes 16.
            for (int n = 8; n <= c.wantCreation; ++n) volume->AllocateRecord(record);
            EXPECT_EQ(volume->GetRecordCount(), c.wantCreation + c.wantStep);
            // Everything added is freed, so the next opening must find the table back at its
            // creation size.
            for (int n = 8; n <= c.wantCreation; ++n) volume->FreeRecord(n);
        }
        EXPECT_EQ(Open(file)->GetRecordCount(), c.wantCreation);
    }
    // The settings outlast this test, and others count on tables of 256 records.
    CORE::SetSetting("mftappendsize", "256");
    CORE::SetSetting("mftcreationsize", "256");
}

TEST_F(TablesTest, PairsOfTexts) {
    GCPTR<VOLUME> volume = Open(file_);
    struct CASE {
        const char* first;
        const char* second;
    };
    const CASE cases[] = {{"", ""}, {"a.txt", ""}, {"", "a.txt"}, {"same", "same"}, {"name", "dir\\name"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.second);
        // EncodePair adds texts the pool does not have yet, so FindString can look them up
        // afterwards.
        const std::uint32_t word = volume->EncodePair(c.first, c.second);
        EXPECT_EQ(volume->GetPairString(word, 0), c.first);
        EXPECT_EQ(volume->GetPairString(word, 1), c.second);
    }
    EXPECT_EQ(volume->EncodePair("", ""), 0xFFFFFFFFu);
    const int a = volume->FindString("a.txt");
    // A lone text has its index above a low byte of 255, meaning no partner. The top bit tells
    // that the text is the second one.
    EXPECT_EQ(volume->EncodePair("a.txt", ""), static_cast<std::uint32_t>(a) << 8 | 255);
    EXPECT_EQ(volume->EncodePair("", "a.txt"), 0x80000000u | static_cast<std::uint32_t>(a) << 8 | 255);
    // For two near nodes the low byte is their distance plus 127, so equal texts give 127.
    EXPECT_EQ(volume->EncodePair("same", "same"),
              static_cast<std::uint32_t>(volume->FindString("same")) << 8 | 127);
    // The wide form, marked by bit 30, holds two full 15-bit indices and so needs no nearness.
    const std::uint32_t wide = volume->EncodePair("name", "dir\\name");
    EXPECT_EQ(wide, 0x40000000u | static_cast<std::uint32_t>(volume->FindString("name")) << 15 |
                        static_cast<std::uint32_t>(volume->FindString("dir\\name")));
}

TEST_F(TablesTest, PackingNodeIndices) {
    struct CASE {
        int first;
        int second;
        bool ok;
        std::uint32_t word;
    };
    // Different indices that fit 15 bits use the wide form: 3 and 4 give 0x40000000 | 3 << 15 | 4.
    // Larger ones need a distance of at most 127: 40000 is 0x9C40 and 100 + 127 is 0xE3, giving
    // 0x009C40E3, while a distance of 200 fails. 0x400000 shifted left by 8 would run into bit 30,
    // so it is refused too. -1 is the only negative index allowed.
    const CASE cases[] = {
        {-1, -1, true, 0xFFFFFFFFu}, {-1, 5, true, 0x800005FFu}, {5, -1, true, 0x000005FFu},
        {9, 9, true, 0x0000097Fu},   {3, 4, true, 0x40018004u},  {40000, 40100, true, 0x009C40E3u},
        {40000, 40200, false, 0},    {10, 40000, false, 0},      {0x400000, -1, false, 0},
        {-2, 3, false, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
        std::uint32_t word = 0;
        ASSERT_EQ(VOLUME::PackPair(c.first, c.second, word), c.ok);
        // Refused pairs have no word to compare or decode.
        if (!c.ok)
            continue;
        EXPECT_EQ(word, c.word);
        int first = 0;
        int second = 0;
        // The word alone must give back both indices, including -1 for an absent text.
        VOLUME::DecodePair(word, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(TablesTest, FarApartTextsOfALargePoolGetRedirectCopies) {
    std::uint32_t word = 0;
    int count = 0;
    {
        GCPTR<VOLUME> volume = Open(file_);
        // Three system nodes come first, so s5 is node 8 and s32000 is node 32003, much more than
        // 127 apart.
        for (int i = 0; i < 33000; ++i) volume->InternString(("s" + std::to_string(i)).c_str());
        count = volume->GetNodeCount();
        // The pair is made to fit by appending redirect nodes that repeat the texts close to each
        // other.
        word = volume->EncodePair("s5", "s32000");
        EXPECT_GT(volume->GetNodeCount(), count);             // copies appended
        EXPECT_EQ(volume->EncodePair("s5", "s32000"), word);  // and found again
        // Nodes 32993 and 32998 are past the 15-bit range but only 5 apart, which the distance
        // form can hold.
        EXPECT_EQ(volume->EncodePair("s32990", "s32995"), volume->EncodePair("s32990", "s32995"));
    }
    // Reopened, so the redirects and the word made earlier must still agree after the pool is
    // loaded from the file.
    GCPTR<VOLUME> volume = Open(file_);
    int first = 0;
    int second = 0;
    VOLUME::DecodePair(word, first, second);
    EXPECT_FALSE(word & 0x40000000u);
    EXPECT_LE(std::abs(second - first), 127);
    // The decoded indices may be copies; ResolveNode leads from a copy to its base node, which is
    // the one FindString returns.
    EXPECT_EQ(volume->GetString(volume->ResolveNode(first)), "s5");
    EXPECT_EQ(volume->GetString(volume->ResolveNode(second)), "s32000");
    EXPECT_EQ(volume->ResolveNode(second), volume->FindString("s32000"));
    EXPECT_EQ(volume->GetPairString(word, 1), "s32000");
    EXPECT_EQ(volume->FindString("s32000"), 32003);  // the hash keeps the base node
}

TEST_F(TablesTest, TextsWithOneCrcAndLengthKeepTheirOwnNodes) {
    const CORE::STRING a = "d\\uablaijhsa";
    const CORE::STRING b = "d\\pfcxpytzcn";
    // Checks the premise first: both texts have 12 characters and the same CRC, so only comparing
    // the texts themselves can tell them apart.
    ASSERT_EQ(VFS6B::TextCrc(a), VFS6B::TextCrc(b));
    int na = 0;
    int nb = 0;
    {
        GCPTR<VOLUME> volume = Open(file_);
        na = volume->InternString(a);
        nb = volume->InternString(b);
        EXPECT_NE(na, nb);
        EXPECT_EQ(volume->FindString(b), nb);
    }
    // The lookup has to keep the two apart after loading as well, not just while they are being
    // added.
    GCPTR<VOLUME> volume = Open(file_);
    EXPECT_EQ(volume->FindString(a), na);
    EXPECT_EQ(volume->FindString(b), nb);
}

TEST_F(TablesTest, FullHashTableGrows) {
    VFS6B::STRHASH<int> hash;
    std::vector<CORE::STRING> texts;
    // 131072 entries; the capacity must then be at least 262144, leaving the table at most half
    // full.
    const int count = 0x20000;
    for (int i = 0; i < count; ++i) {
        texts.push_back(CORE::STRING(std::to_string(i).c_str()));
        hash.Insert(texts.back(), i);
    }
    EXPECT_GE(hash.Capacity(), 2 * count);
    EXPECT_EQ(hash.Count(), count);
    for (int i : {0, 1, count / 2, count - 1}) {
        // The caller's predicate settles whether a candidate is the entry sought. The first,
        // middle and last entries show that growing kept old and new ones reachable.
        const auto* entry = hash.Find(texts[static_cast<std::size_t>(i)], [&](int v) { return v == i; });
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->value, i);
    }
}

TEST_F(TablesTest, PoolWithoutTimesLoadsAndIsRewrittenWithTimes) {
    {
        GCPTR<VOLUME> volume = Open(file_);
        std::vector<RAW_NODE> nodes = SystemNodes();
        nodes.push_back({"old\\", 1, -1, -1, -1});
        // Without times each node is 4 bytes shorter, and format byte 0 in the header says so.
        const BYTES body = RawBody(nodes, false);
        StoreGsp(*volume, body, 'N', 0, static_cast<int>(body.size()));
        // The root's first child becomes node 3, so the folder that exists only in the hand-made
        // body is part of the tree.
        volume->SetNode(VFS6B::ROOT_NODE, VOLUME::NODE_LINKS{0, -1, -1, 3, 0});
    }
    const std::uint32_t before = VOLUME::PackNow();
    {
        GCPTR<VOLUME> volume = Open(file_);
        ASSERT_EQ(volume->GetNodeCount(), 4);
        EXPECT_GE(volume->GetNode(3).time, before);  // the load time
        EXPECT_EQ(Ints(volume->GetChildren(VFS6B::ROOT_NODE)), std::vector<int>{3});
        // A new text makes the volume write its pool again, this time in the format with times.
        volume->InternString("new");
    }
    GCPTR<VOLUME> volume = Open(file_);
    MFT_RECORD gsp;
    volume->ReadRecord(2, gsp);
    int cursor = -1;
    unsigned char header[128];
    volume->OpenChain(2, gsp.slot[5], true, &cursor)->Read(cursor, 0, header, 128);
    // The format byte was 0 when stored by hand; the rewritten pool has 1.
    EXPECT_EQ(header[0x11], 1);
    EXPECT_EQ(volume->FindString("new"), 4);
    EXPECT_EQ(volume->GetString(3), "old\\");
}

TEST_F(TablesTest, DamagedPoolsAreRefused) {
    struct CASE {
        const char* what;
        BYTES body;
        char method;
        int format;
        int sizeDelta;  // added to the body size kept in record 2
        const char* message;
    };
    std::vector<RAW_NODE> badParent = SystemNodes();
    // Node 3 names parent 99 in a pool of four nodes.
    badParent.push_back({"x\\", 1, 99});
    std::vector<RAW_NODE> redirectToRedirect = SystemNodes();
    // Node 3 is a proper redirect to node 1, while node 4 redirects to node 3. Only a base node
    // may be the target, so node 4 is the one reported.
    redirectToRedirect.push_back({"{GSP}", -1, -2});
    redirectToRedirect.push_back({"{GSP}", -3, -2});
    // The first node's length lies right behind the 4-byte count, at offset 4; the correct value
    // is 6.
    BYTES wrongLength = RawBody(SystemNodes(), true);
    PutI32(wrongLength, 4, 9);  // "{MFT}" stored as 8 characters
    // Claims four nodes where the body has three. The error names node 0, not the missing node 3.
    BYTES tooMany = RawBody(SystemNodes(), true);
    PutI32(tooMany, 0, 4);
    // Methods: 'N' marks a plain body and 'Z' a zlib one. The last case's -3 is zlib's code for
    // invalid data. The size case keeps a good body but records 4 bytes too many in record 2.
    const CASE cases[] = {
        {"link out of range", RawBody(badParent, true), 'N', 1, 0, "corrupted node table (node 3)"},
        {"redirect of a redirect", RawBody(redirectToRedirect, true), 'N', 1, 0,
         "corrupted node table (node 4)"},
        {"text length", wrongLength, 'N', 1, 0, "corrupted node table (node 0)"},
        {"count beyond the body", tooMany, 'N', 1, 0, "corrupted node table (node 0)"},
        {"stored size", RawBody(SystemNodes(), true), 'N', 1, 4, "invalid size"},
        {"method", RawBody(SystemNodes(), true), 'X', 1, 0, "unknown compression/encryption method"},
        {"time format", RawBody(SystemNodes(), true), 'N', 2, 0, "unknown filetime format"},
        {"not zlib data", BYTES(40, 0x33), 'Z', 1, 0,
         "corrupted data: zlib: decompression routine failed (-3)"},
    };
    // Each case starts again from these bytes, so damage from one cannot cause the error expected
    // of the next.
    const BYTES good = Contents(*file_);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Replace(*file_, good);
        {
            // The inner block closes the volume, so the damaged pool is in the file before it is
            // opened again.
            GCPTR<VOLUME> volume = Open(file_);
            StoreGsp(*volume, c.body, c.method, c.format, static_cast<int>(c.body.size()) + c.sizeDelta);
        }
        // The pool is checked while the volume is being opened, before any lookup, and the error
        // names {GSP} as if it were a file in the volume.
        EXPECT_EQ(MessageOf<VFS6B::VolumeSignatureException>([&] { Open(file_); }),
                  std::string("!MEM\\v6b\\tables\\{GSP}: ") + c.message);
    }
}

TEST_F(TablesTest, PackedTimes) {
    // Computes expected times independently of the code under test, in units of 100 nanoseconds
    // since 1601.
    const auto fileTime = [](int y, int mo, int d, int h, int mi, int s) {
        // Days from 1601-01-01 by the civil calendar.
        const int yy = mo <= 2 ? y - 1 : y;
        const int era = yy / 400;
        const int yoe = yy - era * 400;
        // Years are counted from March, which puts the leap day last: 29 February gives (153 * 11
        // + 2) / 5 + 28 = 365, the final day of such a year.
        const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const long long days = era * 146097LL + yoe * 365 + yoe / 4 - yoe / 100 + doy - 584694;
        return static_cast<VFS::FILETIME>(((days * 24 + h) * 60 + mi) * 60 + s) * 10000000ULL;
    };
    // From the low end the word holds the year since 1976 in 6 bits, month less one in 4, day less
    // one in 5, hour in 5, then the minute. Here that is 0, 8, 14, 5 and 1: 15 September 1976,
    // 05:01.
    EXPECT_EQ(VOLUME::UnpackTime(0x0012BA00), fileTime(1976, 9, 15, 5, 1, 0));
    // One unit short of a full second is added; the result is cut, not rounded up.
    EXPECT_EQ(VOLUME::PackTime(fileTime(1976, 9, 15, 5, 1, 0) + 9999999),
              0x0012BA00u);  // milliseconds dropped
    const VFS::FILETIME t = fileTime(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(VOLUME::UnpackTime(VOLUME::PackTime(t)), t);
    // Six bits of year reach 1976 + 63 = 2039, so this is the last second that can be packed.
    EXPECT_EQ(VOLUME::UnpackTime(VOLUME::PackTime(fileTime(2039, 12, 31, 23, 59, 59))),
              fileTime(2039, 12, 31, 23, 59, 59));
    // Outside the years the form holds: 0.
    EXPECT_EQ(VOLUME::PackTime(fileTime(2040, 1, 1, 0, 0, 0)), 0u);
    EXPECT_EQ(VOLUME::PackTime(fileTime(1975, 12, 31, 23, 59, 59)), 0u);
    EXPECT_EQ(VOLUME::UnpackTime(12 << 6), 0u);              // month 13
    EXPECT_EQ(VOLUME::UnpackTime(1u << 6 | 29u << 10), 0u);  // 1976-02-30
    EXPECT_EQ(VOLUME::UnpackTime(24u << 15), 0u);            // hour 24
    // 0 is the answer for a time that cannot be packed, so the current time must give something
    // else.
    EXPECT_NE(VOLUME::PackNow(), 0u);
}

TEST_F(TablesTest, FolderTree) {
    {
        GCPTR<VOLUME> volume = Open(file_);
        // Folder texts end with a backslash and file texts do not.
        const int ab = volume->InternString("a\\b\\");
        // Making a\b also makes the missing parent a, whose text is looked up next without having
        // been added here.
        volume->MakeFolderNode(ab);
        const int a = volume->FindString("a\\");
        ASSERT_GE(a, 0);
        EXPECT_EQ(volume->GetNode(ab).parent, a);
        EXPECT_EQ(volume->GetNode(a).parent, -1);
        EXPECT_EQ(Ints(volume->GetChildren(VFS6B::ROOT_NODE)), std::vector<int>{a});
        EXPECT_EQ(Ints(volume->GetChildren(a)), std::vector<int>{ab});
        // A new child goes to the front of its parent's list, so c is listed before b.
        volume->MakeFolderNode(volume->InternString("a\\c\\"));  // first child of a
        EXPECT_EQ(Ints(volume->GetChildren(a)), (std::vector<int>{volume->FindString("a\\c\\"), ab}));

        // A file in a\b as the layer above makes one.
        MFT_RECORD record;
        record.Reset(VFS6B::RECORD_FILE);
        const int r = volume->AllocateRecord(record);
        const int f = volume->InternString("a\\b\\f.txt");
        // The file's node points up to its folder and has no next sibling. The folder must also
        // point down to it, which the following lines do, or it would not be listed.
        volume->SetNode(f, VOLUME::NODE_LINKS{r, ab, -1, -1, 0x0012BA00});
        VOLUME::NODE_LINKS folder = volume->GetNode(ab);
        folder.firstChild = f;
        volume->SetNode(ab, folder);
    }
    GCPTR<VOLUME> volume = Open(file_);
    const int a = volume->FindString("a\\");
    const int ab = volume->FindString("a\\b\\");
    const int f = volume->FindString("a\\b\\f.txt");
    const int r = volume->GetNode(f).record;
    EXPECT_EQ(Ints(volume->GetChildren(ab)), std::vector<int>{f});

    // The Remove calls return nullptr on success and otherwise the message text; nothing is thrown
    // for these refusals.
    EXPECT_STREQ(volume->RemoveFolder("a\\b\\", "a\\b"), "folder is not empty - sharing violation");
    EXPECT_STREQ(volume->RemoveFolder("a\\x\\", "a\\x"), "folder not found");
    EXPECT_STREQ(volume->RemoveFile("a\\b\\g.txt", "a\\b\\g.txt"), "file not found");
    int dummy = 0;
    // Any non-null pointer marks the record as open, so the address of a local stands in for a
    // helper here. It is cleared again before the real removal.
    volume->SetOpenFile(r, reinterpret_cast<VFS6B::FILE_HELPER*>(&dummy));
    EXPECT_STREQ(volume->RemoveFile("a\\b\\f.txt", "a\\b\\f.txt"), "file is open - sharing violation");
    volume->SetOpenFile(r, nullptr);
    EXPECT_EQ(volume->RemoveFile("a\\b\\f.txt", "a\\b\\f.txt"), nullptr);
    MFT_RECORD record;
    EXPECT_EQ(volume->ReadRecord(r, record), 0);
    // Record 0 means that the text has no file. That is why the second removal fails, although the
    // text is still found in the pool.
    EXPECT_EQ(volume->GetNode(f).record, 0);
    EXPECT_EQ(volume->GetString(f), "a\\b\\f.txt");  // the text stays in the pool
    EXPECT_STREQ(volume->RemoveFile("a\\b\\f.txt", "a\\b\\f.txt"), "file not found");
    EXPECT_EQ(volume->RemoveFolder("a\\b\\", "a\\b"), nullptr);
    // Taking b out must leave its sibling c linked under a.
    EXPECT_EQ(Ints(volume->GetChildren(a)), std::vector<int>{volume->FindString("a\\c\\")});
    EXPECT_EQ(volume->RemoveFolder("a\\c\\", "a\\c"), nullptr);
    // Possible only now that both children are gone.
    EXPECT_EQ(volume->RemoveFolder("a\\", "a"), nullptr);
    EXPECT_TRUE(volume->GetChildren(VFS6B::ROOT_NODE).IsEmpty());
}

TEST_F(TablesTest, LoopingChildListIsReportedNotFollowed) {
    {
        GCPTR<VOLUME> volume = Open(file_);
        std::vector<RAW_NODE> nodes = SystemNodes();
        // Nodes 3 and 4 name each other as next, and each link is within range, so the pool still
        // loads. The loop can only show when the list is walked.
        nodes.push_back({"x\\", 1, -1, 4});
        nodes.push_back({"y\\", 1, -1, 3});   // y's next is x again
        nodes.push_back({"z\\", 1, -1, -1});  // claims the root but is not in its list
        const BYTES body = RawBody(nodes, true);
        StoreGsp(*volume, body, 'N', 1, static_cast<int>(body.size()));
        // Makes node 3 the root's first child, which puts the loop into the root's list.
        volume->SetNode(VFS6B::ROOT_NODE, VOLUME::NODE_LINKS{0, -1, -1, 3, 0});
    }
    GCPTR<VOLUME> volume = Open(file_);
    // Following the links would go 3, 4, 3, 4 without end; the walk has to notice this and throw.
    EXPECT_EQ(MessageOf<VFS6B::VolumeSignatureException>([&] { volume->GetChildren(VFS6B::ROOT_NODE); }),
              "!MEM\\v6b\\tables\\{GSP}: broken folder tree");
    // To remove z the volume must unlink it from its parent's list, where it does not occur. The
    // error names the folder concerned.
    EXPECT_EQ(MessageOf<VFS6B::VolumeSignatureException>([&] { volume->RemoveFolder("z\\", "z"); }),
              "!MEM\\v6b\\tables\\{GSP}: broken folder tree at [z\\]");
}

}  // namespace
