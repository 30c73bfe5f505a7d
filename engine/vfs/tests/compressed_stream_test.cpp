// Compressed files: the "O6ZS" format, the decompressing reader, the
// compressing writer and the one-shot zlib routines.

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <type_traits>

#include "pool_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/streams/compressed_streams.h"
#include "vfs/streams/compression.h"
#include "vfs/streams/stream_openers.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteStream;
using VFS_TEST::WriteText;

namespace {

// The expected error texts below spell this path out, so they must change along with it.
const CORE::STRING DIR = "!MEM\\zip\\";

// Takes the length on trust, which lets the tests claim negative or far too large sizes.
std::string Header(int length) {
    unsigned char header[VFS::COMPRESSED_HEADER_SIZE];
    VFS::MakeCompressedHeader(header, length);
    return std::string(reinterpret_cast<char*>(header), sizeof header);
}

// Allocates the worst-case size first, then cuts the string to the length that Compress returns,
// so no padding follows the stream.
std::string Zlib(const std::string& data) {
    std::string out(static_cast<size_t>(ZLIB::CompressBound(static_cast<int>(data.size()))), '\0');
    out.resize(static_cast<size_t>(ZLIB::Compress(out.data(), static_cast<int>(out.size()), data.data(),
                                                  static_cast<int>(data.size()))));
    return out;
}

// Bytes that deflate cannot shrink.
std::string Noise(int count) {
    std::string out(static_cast<size_t>(count), '\0');
    // A fixed start value gives the same bytes on every run. The top byte of the state is used
    // because the low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (char& c : out) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return out;
}

// Stores the bytes as given, without compressing them, so a test can lay down damaged headers and
// streams. TRUNCATE lets a loop reuse one name without leftovers from a longer case.
GCPTR<VFS::OFILE> Put(const char* name, const std::string& content) {
    GCPTR<VFS::OFILE> file =
        VFS::GetRoot()->CreateFile(DIR + name, VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    WriteText(*file, content);
    file->Seek(0);
    return file;
}

// Goes through OpenFile instead of a stream opener, so header and compressed bytes come back
// undecoded.
std::string Raw(const char* name) {
    return ReadAll(*VFS::OpenFile(DIR + name, 0));
}

// For a compressed file, flags 0 decompresses everything while opening, and PLAIN_STREAM
// decompresses as the caller reads. Many tests run both ways, since errors surface at different
// moments.
GCPTR<VFS::ISTREAM> Open(const char* name, int flags = 0) {
    return VFS::GetRoot()->OpenInputStream(DIR + name, flags);
}

void WriteCompressed(const char* name, const std::string& content) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(DIR + name, VFS::CREATE_PATH | VFS::COMPRESSED);
    WriteStream(*out, content);
    out->Close();
}

class CompressedStreamTest : public ::testing::Test {
protected:
    void TearDown() override { VFS::FlushFolderCaches(); }
};

TEST_F(CompressedStreamTest, WriterProducesHeaderAndZlibStreamThatReadsBack) {
    const std::string text = "hello hello hello, compressed world";
    WriteCompressed("a", text);
    const std::string raw = Raw("a");
    // The text has 35 characters, hence 0x23 in the length field. The explicit count of 4 is
    // needed because the literal contains zero bytes, which would otherwise end the string.
    EXPECT_EQ(raw.substr(0, 12), "O6ZS\xEB\xCE\xD1\xAB" + std::string("\x23\0\0\0", 4));
    std::string inflated(text.size(), '\0');
    // The zlib stream starts right after the 12 header bytes. Decoding it with the one-shot
    // routine checks the writer independently of the stream readers.
    EXPECT_EQ(ZLIB::Decompress(inflated.data(), static_cast<int>(inflated.size()), raw.data() + 12,
                               static_cast<int>(raw.size() - 12)),
              static_cast<int>(text.size()));
    EXPECT_EQ(inflated, text);

    GCPTR<VFS::ISTREAM> preloaded = Open("a");
    // Both ways of opening return the same bytes, so only the cast shows which reader class was
    // chosen.
    EXPECT_NE(dynamic_cast<VFS::PRELOADED_ISTREAM*>(preloaded.Get()), nullptr);
    EXPECT_EQ(preloaded->GetSize(), static_cast<int>(text.size()));
    EXPECT_EQ(ReadAll(*preloaded), text);

    GCPTR<VFS::ISTREAM> plain = Open("a", VFS::PLAIN_STREAM);
    EXPECT_NE(dynamic_cast<VFS::ISTREAM_ZWRAPPER*>(plain.Get()), nullptr);
    EXPECT_EQ(plain->GetSize(), static_cast<int>(text.size()));
    EXPECT_EQ(ReadAll(*plain), text);
    char byte;
    EXPECT_EQ(plain->Read(&byte, 1), 0);
}

TEST_F(CompressedStreamTest, EmptyWriterGivesHeaderWithLengthZeroAndCompleteEmptyStream) {
    // The returned pointer is dropped at once, so releasing the stream without Write or Close has
    // to produce the complete file.
    VFS::OpenOutputStream(DIR + "empty", VFS::CREATE_PATH | VFS::COMPRESSED);  // released unwritten
    EXPECT_EQ(Raw("empty"), Header(0) + std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
    // The conversion to int gives both list elements one type, which the braced list needs.
    for (int flags : {0, int(VFS::PLAIN_STREAM)}) {
        GCPTR<VFS::ISTREAM> in = Open("empty", flags);
        EXPECT_EQ(in->GetSize(), 0);
        EXPECT_EQ(ReadAll(*in), "");
    }
}

// A file whose writes are counted.
class COUNTING_FILE : public VFS::OFILE_ADAPTOR {
public:
    using OFILE_ADAPTOR::OFILE_ADAPTOR;
    // Counts, then forwards to the real file, so the result can still be read back by name.
    void Write(const void* buffer, int count) override {
        ++writes;
        OFILE_ADAPTOR::Write(buffer, count);
    }
    int writes = 0;
};

TEST_F(CompressedStreamTest, IncompressibleDataBeyondTheBufferRoundTrips) {
    const std::string data = Noise(3 * 1024 * 1024);
    GCPTR<VFS::OFILE> created = Put("big", "");
    // Wraps the target of the file that Put created, so the counted writes land in "big".
    GCPTR<COUNTING_FILE> file = new COUNTING_FILE(dynamic_cast<VFS::OFILE_ADAPTOR&>(*created).GetTarget());
    {
        GCPTR<VFS::OSTREAM> out = new VFS::OSTREAM_ZWRAPPER(GCPTR<VFS::OFILE>(file.Get()));
        // Passes full 65536-byte pieces, so the data size has to be a multiple of that: 3145728 /
        // 65536 = 48 writes.
        for (size_t done = 0; done < data.size(); done += 65536) out->Write(data.data() + done, 65536);
        // Tell counts the bytes handed in, not the compressed bytes that reached the file.
        EXPECT_EQ(out->Tell(), 3145728);
    }
    // provisional header, the full buffer at least once, the rest, the final header
    EXPECT_GE(file->writes, 4);
    const std::string raw = Raw("big");
    EXPECT_EQ(raw.substr(0, 12), Header(3145728));
    // Shows that the noise really did not shrink; with compressible data the output might never
    // fill the buffer, and the test would lose its point.
    EXPECT_GT(raw.size(), data.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of noise.
    EXPECT_TRUE(ReadAll(*Open("big")) == data);
    EXPECT_TRUE(ReadAll(*Open("big", VFS::PLAIN_STREAM)) == data);
}

TEST_F(CompressedStreamTest, FilesWithoutAValidHeaderArePlain) {
    // "payload" has 7 bytes, so in the two cases with altered magic both the length and the stream
    // are right, and the magic alone must cause the rejection.
    const std::string stream = Zlib("payload");
    const std::string cases[] = {
        std::string("O6ZS\xEB\xCE\xD1\xAB\x07\0\0", 11),        // under 12 bytes
        Header(-1) + stream,                                    // negative length
        "O6ZS\xEB\xCE\xD1\xAC" + Header(7).substr(8) + stream,  // second magic differs
        "O6ZT" + Header(7).substr(4) + stream,                  // magic differs
    };
    for (const std::string& content : cases) {
        Put("plain", content);
        for (int flags : {0, int(VFS::PLAIN_STREAM)}) {
            GCPTR<VFS::ISTREAM> in = Open("plain", flags);
            EXPECT_NE(dynamic_cast<VFS::TRANSPARENT_ISTREAM*>(in.Get()), nullptr);
            // The content comes back whole, with the bytes that resemble a header included.
            EXPECT_TRUE(ReadAll(*in) == content);
        }
    }
}

TEST_F(CompressedStreamTest, StreamShorterThanItsHeaderSays) {
    // The header promises 2,000,000,000 bytes but the stream ends after 3. Preloading raises
    // inside Open, while the plain reader opens, reports the promised size and simply ends early.
    Put("short", Header(2000000000) + Zlib("abc"));
    EXPECT_EQ(MessageOf<CORE::IOException>([] { Open("short"); }),
              "!MEM\\zip\\short: cant read 2000000000 bytes (actually can read 3 bytes) (OMemFS)");
    GCPTR<VFS::ISTREAM> in = Open("short", VFS::PLAIN_STREAM);
    EXPECT_EQ(in->GetSize(), 2000000000);
    char buffer[16];
    EXPECT_EQ(in->Read(buffer, 16), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(in->Read(buffer, 16), 0);

    Put("headeronly", Header(5));  // nothing after the header
    EXPECT_EQ(Open("headeronly", VFS::PLAIN_STREAM)->Read(buffer, 16), 0);
    // Six bytes cut the zlib stream off before its end.
    Put("truncated", Header(300) + Zlib(std::string(300, 'x')).substr(0, 6));
    const std::string part = ReadAll(*Open("truncated", VFS::PLAIN_STREAM));
    // How many bytes come out before the cut is left open: any correct beginning of the 300
    // passes, even an empty one.
    EXPECT_LT(part.size(), 300u);
    EXPECT_EQ(part, std::string(part.size(), 'x'));
}

TEST_F(CompressedStreamTest, BytesAfterTheZlibStreamAreIgnored) {
    // The header length matches the stream exactly, so the extra bytes are the only irregularity.
    Put("trailing", Header(3) + Zlib("abc") + "trailing bytes");
    EXPECT_EQ(ReadAll(*Open("trailing")), "abc");
    EXPECT_EQ(ReadAll(*Open("trailing", VFS::PLAIN_STREAM)), "abc");
}

TEST_F(CompressedStreamTest, DamagedStreamRaisesCompressionException) {
    const std::string text(5000, 'q');
    // The 5000 equal letters pack into very few bytes, so the middle of the stream, where the
    // bytes are flipped, lies within the noise.
    std::string flipped = Zlib(text + Noise(5000));
    flipped[flipped.size() / 2] ^= 0x55;
    flipped[flipped.size() / 2 + 1] ^= 0x55;
    struct CASE {
        const char* name;
        std::string stream;
    } cases[] = {
        {"not zlib", std::string(64, 'j')},
        {"damaged inside", flipped},
        {"check value", Zlib(text).substr(0, Zlib(text).size() - 1) + "\x7F"},
    };
    for (const CASE& c : cases) {
        // The length is right for the 10000 bytes of the flipped case. In the check-value case it
        // exceeds the 5000 bytes that come out, so decompression is not complete before the check
        // value. That value really ends in 0x81: 1 + 5000 * 113 is 40833, or 0x9F81, modulo 65521,
        // so 0x7F is wrong.
        Put("damaged", Header(10000) + c.stream);
        for (int flags : {0, int(VFS::PLAIN_STREAM)}) {
            try {
                // Opening stands inside the try block because with flags 0 the exception comes
                // from Open, before ReadAll is reached.
                GCPTR<VFS::ISTREAM> in = Open("damaged", flags);
                ReadAll(*in);
                ADD_FAILURE() << c.name << ": no exception";
            } catch (const ZLIB::CompressionException& error) {
                // rfind with position 0 tests for a prefix; the detail after "inflate: " is not
                // fixed here.
                EXPECT_EQ(std::string(error.Message().c_str()).rfind("!MEM\\zip\\damaged: inflate: ", 0), 0u)
                    << c.name << ": " << error.Message().c_str();
            }
        }
    }
    // Code that catches CORE::IOException thus also handles damaged compressed data.
    static_assert(std::is_base_of_v<CORE::IOException, ZLIB::CompressionException>);
}

TEST_F(CompressedStreamTest, RewindAndSkipRestartDecompression) {
    const std::string text = Noise(20000);
    WriteCompressed("rewind", text);
    GCPTR<VFS::ISTREAM> in = Open("rewind", VFS::PLAIN_STREAM);
    std::string part(7000, '\0');
    in->ReadExactly(part.data(), 7000);
    EXPECT_EQ(in->Tell(), 7000);
    in->Rewind();
    EXPECT_EQ(in->Tell(), 0);
    EXPECT_TRUE(ReadAll(*in) == text);
    in->Rewind();
    // Skipped data must still be decompressed to get past it; the byte read next proves that the
    // position is exact.
    in->Skip(12345);
    char byte;
    in->ReadExactly(&byte, 1);
    EXPECT_EQ(byte, text[12345]);
    // After skipping 12345 bytes and reading one, 20000 - 12346 = 7654 bytes remain, so 7655 is
    // the smallest count that must fail.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { in->Skip(7655); }),
              "!MEM\\zip\\rewind: cant skip 7655 bytes (actually can skip 7654 bytes)");

    // a header damaged while the reader is open is found at the rewind
    GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile(DIR + "rewind", 0);
    // Overwrites just the first four bytes while in is still open. Rewind has to read the header
    // again to notice.
    WriteText(*file, "O6ZX");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([&] { in->Rewind(); }),
              "!MEM\\zip\\rewind: invalid Z stream after rewind (bad magic)");
}

TEST_F(CompressedStreamTest, WritingAfterTheDataWasFinishedRaises) {
    GCPTR<VFS::OSTREAM> out =
        VFS::OpenOutputStream(DIR + "finished", VFS::CREATE_PATH | VFS::COMPRESSED | VFS::PLAIN_STREAM);
    WriteStream(*out, "abc");
    // Flush finishes the compressed data, so the next write raises although the stream has not
    // been closed.
    out->Flush(0);
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { WriteStream(*out, "more"); }),
              "!MEM\\zip\\finished: cant write to stream (compressed data already finished)");
    out->Close();
    // The refused write left no trace in the file.
    EXPECT_EQ(ReadAll(*Open("finished")), "abc");
}

TEST(CompressionRoutinesTest, RoundTripAndFailuresCarryTheZlibCode) {
    const std::string text = "the same words, the same words, the same words";
    const std::string packed = Zlib(text);
    EXPECT_LT(packed.size(), text.size());
    std::string back(text.size(), '\0');
    EXPECT_EQ(ZLIB::Decompress(back.data(), static_cast<int>(back.size()), packed.data(),
                               static_cast<int>(packed.size())),
              static_cast<int>(text.size()));
    EXPECT_EQ(back, text);

    // Too small for either result: the text has 46 characters, and its packed form does not fit in
    // 8 bytes either. zlib reports a full output as -5 and data it cannot decode as -3.
    char small[8];
    struct CASE {
        std::function<void()> call;
        const char* message;
        int line;
    } cases[] = {
        {[&] { ZLIB::Decompress(small, 8, packed.data(), static_cast<int>(packed.size())); },
         "zlib: decompression routine failed (-5)", 41},
        {[&] { ZLIB::Decompress(small, 8, "garbage!", 8); }, "zlib: decompression routine failed (-3)", 41},
        {[&] { ZLIB::Compress(small, 8, text.data(), static_cast<int>(text.size())); },
         "zlib: compression routine failed (-5)", 26},
    };
    for (const CASE& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message << ": no exception";
        } catch (const ZLIB::CompressionException& error) {
            EXPECT_STREQ(error.Message().c_str(), c.message);
            EXPECT_STREQ(error.File().c_str(), "CoreDLL\\CompressionHelpers");
            // The line each exception carries is compared with a fixed number from the table, so
            // it counts as part of the routines' behaviour.
            EXPECT_EQ(error.Line(), c.line);
        }
    }

    EXPECT_EQ(ZLIB::Crc32(0, "123456789", 9), 0xCBF43926u);
    // Feeding the first result back as the start value gives the same checksum as one call over
    // all nine digits.
    EXPECT_EQ(ZLIB::Crc32(ZLIB::Crc32(0, "1234", 4), "56789", 5), 0xCBF43926u);
    // With no bytes to add, the start value comes back unchanged.
    EXPECT_EQ(ZLIB::Crc32(7, "", 0), 7u);
}

// The deflate state is kept between calls: each call, whatever came before
// it (a larger input, another level, a failure), gives compress2's bytes.
TEST(CompressionRoutinesTest, RepeatedCallsGiveTheBytesOfOneShotCompression) {
    std::string large;
    for (int i = 0; i < 20000; ++i) large += static_cast<char>('a' + (i * 7 + i / 13) % 26);
    // The order of the calls matters: a small input follows a large one, and the third call fails
    // for lack of room, so the two after it show that a failure leaves nothing behind.
    const struct {
        std::string input;
        int level;
        int capacity;  // 0: room enough
    } calls[] = {{large, 9, 0}, {"tiny", 1, 0}, {large, 6, 8}, {std::string(5000, 'x'), 6, 0}, {"", 0, 0}};
    for (const auto& call : calls) {
        SCOPED_TRACE(call.input.size());
        const int room = call.capacity ? call.capacity : static_cast<int>(compressBound(call.input.size()));
        // The 16 extra bytes are guards: Compress is told only about room, so they must still hold
        // their fill value afterwards.
        std::string ours(static_cast<std::size_t>(room) + 16, '\xAB');
        std::string theirs(static_cast<std::size_t>(room), '\0');
        // Goes in as the capacity and comes out as the length that compress2 wrote.
        uLongf theirLength = static_cast<uLongf>(room);
        const int theirCode =
            compress2(reinterpret_cast<Bytef*>(theirs.data()), &theirLength,
                      reinterpret_cast<const Bytef*>(call.input.data()), call.input.size(), call.level);
        // compress2 decides what is expected: where it fails, as with 20000 letters into 8 bytes,
        // Compress must throw.
        if (theirCode != Z_OK) {
            EXPECT_THROW(ZLIB::Compress(ours.data(), room, call.input.data(),
                                        static_cast<int>(call.input.size()), call.level),
                         ZLIB::CompressionException);
        } else {
            const int length = ZLIB::Compress(ours.data(), room, call.input.data(),
                                              static_cast<int>(call.input.size()), call.level);
            EXPECT_EQ(ours.substr(0, static_cast<std::size_t>(length)), theirs.substr(0, theirLength));
        }
        // Stands outside both branches, so the guards are checked after a failed call too.
        EXPECT_EQ(ours.substr(static_cast<std::size_t>(room)),
                  std::string(16, '\xAB'));  // nothing past the room
    }
}

}  // namespace
