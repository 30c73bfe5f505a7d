// Reader and writer forms and the stream openers.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/failing_file.h"
#include "vfs/exceptions.h"
#include "vfs/streams/input_streams.h"
#include "vfs/streams/output_streams.h"
#include "vfs/streams/stream_openers.h"
#include "vfs/vfs.h"
#include "vfs_test_support.h"

using VFS_TEST::MessageOf;
using VFS_TEST::ReadAll;
using VFS_TEST::WriteText;

namespace {

// Runs the stream readers and writers and the path openers over memory files below
// "!MEM\\streams\\". A test prepares a file here, gets it back rewound, puts a stream on it or
// opens it by path, and compares the content or the error text. The later tests replace entries in
// the program-wide table of stream layers, which a guard object restores at the end of the test.
GCPTR<VFS::OFILE> MemFile(const char* path, const std::string& content) {
    GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile(CORE::STRING("!MEM\\streams\\") + path,
                                                        VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    WriteText(*file, content);
    file->Seek(0);
    return file;
}

std::string MemContent(const char* path) {
    // Opens the file anew, so it shows only what a writer has already passed on; the writer must
    // be closed or released before.
    return ReadAll(*VFS::OpenFile(CORE::STRING("!MEM\\streams\\") + path, 0));
}

class StreamTest : public ::testing::Test {
protected:
    // The next test starts without the files of this one, because the cached memory folders are
    // dropped.
    void TearDown() override { VFS::FlushFolderCaches(); }
};

// The three plain reader forms over one file.
struct READER_FORM {
    const char* name;
    // Builds a fresh reader of this form, so one loop can put the same expectations to each form.
    std::function<GCPTR<VFS::ISTREAM>(const GCPTR<VFS::IFILE>&)> make;
};

// The buffered form gets a block of only 4 bytes, so that reads of 10 bytes have to cross several
// blocks.
const READER_FORM READER_FORMS[] = {
    {"transparent",
     [](const GCPTR<VFS::IFILE>& f) { return GCPTR<VFS::ISTREAM>(new VFS::TRANSPARENT_ISTREAM(f)); }},
    {"buffered",
     [](const GCPTR<VFS::IFILE>& f) { return GCPTR<VFS::ISTREAM>(new VFS::ISTREAM_BUFFERED_WRAPPER(f, 4)); }},
    {"preloaded",
     [](const GCPTR<VFS::IFILE>& f) {
         // The source is released when the lambda returns, so the preloaded reader has to manage
         // without it.
         GCPTR<VFS::ISTREAM> source = new VFS::TRANSPARENT_ISTREAM(f);
         return GCPTR<VFS::ISTREAM>(new VFS::PRELOADED_ISTREAM(*source));
     }},
};

TEST_F(StreamTest, ReadExactlyShortOfTheEndRaisesAfterConsumingTheRest) {
    for (const READER_FORM& form : READER_FORMS) {
        // 13 bytes: the first exact read takes 10 and leaves 3 for the failing one.
        GCPTR<VFS::ISTREAM> in = form.make(MemFile("short", "0123456789abc"));
        char buffer[10];
        EXPECT_EQ(in->Read(buffer, 0), 0) << form.name;
        EXPECT_EQ(in->ReadExactly(buffer, 10), 10) << form.name;
        EXPECT_EQ(std::string(buffer, 10), "0123456789") << form.name;
        // The text must be the same for each form, including the ending that comes from the memory
        // file.
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { in->ReadExactly(buffer, 10); }),
                  "!MEM\\streams\\short: cant read 10 bytes (actually can read 3 bytes) (OMemFS)")
            << form.name;
        // The failed read still delivers the 3 remaining bytes and leaves the position at the end,
        // 13.
        EXPECT_EQ(std::string(buffer, 3), "abc") << form.name;
        EXPECT_EQ(in->Tell(), 13) << form.name;
        // A short read does not spoil the reader: after a rewind the whole content is available
        // again.
        in->Rewind();
        EXPECT_EQ(ReadAll(*in), "0123456789abc") << form.name;
    }
}

TEST_F(StreamTest, SkippingExactlyTheRestWorksAndOneMoreRaises) {
    for (const READER_FORM& form : READER_FORMS) {
        if (std::string(form.name) == "transparent")
            continue;  // skips go to the file, which has its own message
        GCPTR<VFS::ISTREAM> in = form.make(MemFile("skip", "0123456789"));
        in->Skip(0);
        in->Skip(3);
        // 0, 3 and 7 add up to the full 10 bytes, so this skip ends exactly at the end and must
        // not raise.
        in->Skip(7);
        EXPECT_EQ(in->Tell(), 10) << form.name;
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { in->Skip(1); }),
                  "!MEM\\streams\\skip: cant skip 1 bytes (actually can skip 0 bytes)")
            << form.name;
        // A refused skip leaves the position where it was.
        EXPECT_EQ(in->Tell(), 10) << form.name;
    }
}

TEST_F(StreamTest, PreloadedReaderOutlivesItsFile) {
    GCPTR<VFS::ISTREAM> preloaded;
    {
        GCPTR<VFS::OFILE> file = MemFile("gone\\f", "preloaded bytes");
        file->WritePoolString("entry");
        GCPTR<VFS::ISTREAM> source = new VFS::ISTREAM_BUFFERED_WRAPPER(file, 4);
        // Bytes, name and string pool must all be taken over in this constructor, as both the file
        // reference and the source end with the block.
        preloaded = new VFS::PRELOADED_ISTREAM(*source);
    }
    VFS::FlushFolderCaches();  // the folder and its file are gone
    // Confirms that the file is really gone; otherwise the reads below could still be served from
    // it.
    EXPECT_THROW(VFS::OpenFile("!MEM\\streams\\gone\\f", 0), VFS::OpeningException);
    EXPECT_EQ(ReadAll(*preloaded), "preloaded bytes");
    preloaded->Rewind();
    EXPECT_EQ(ReadAll(*preloaded), "preloaded bytes");
    EXPECT_EQ(preloaded->GetFullName(), "!MEM\\streams\\gone\\f");
    EXPECT_EQ(preloaded->GetCapabilities(), 0x604u);
    EXPECT_EQ(preloaded->ReadPoolString(-1), "");
    // The pool holds one string: index 0 finds it, -1 means no string, and 1 is the first index
    // out of range.
    EXPECT_EQ(preloaded->ReadPoolString(0), "entry");
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { preloaded->ReadPoolString(1); }),
              "!MEM\\streams\\gone\\f: string pool index 1 out of range (1 strings)");
}

// A reader whose size promises far more than the file holds, as a damaged
// header's stored length does.
class OVERSTATED_READER : public VFS::TRANSPARENT_ISTREAM {
public:
    using TRANSPARENT_ISTREAM::TRANSPARENT_ISTREAM;
    // 1 << 30 is 1,073,741,824, the byte count that the expected message shows.
    int GetSize() override { return 1 << 30; }
};

TEST_F(StreamTest, PreloadingAnOverstatedSizeRaisesTheShortReadError) {
    GCPTR<VFS::ISTREAM> source = new OVERSTATED_READER(MemFile("overstated", "abc"));
    // The constructor has to get as far as reading, so that the error reports the 3 bytes really
    // present and not a problem with the claimed size.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { VFS::PRELOADED_ISTREAM preloaded(*source); }),
              "!MEM\\streams\\overstated: cant read 1073741824 bytes (actually can read 3 bytes) (OMemFS)");
}

TEST_F(StreamTest, WriterReleasedWithoutFlushStillWritesEverything) {
    {
        // The 0 builds an open writer; a later test passes 1 to get one that is closed from the
        // start.
        GCPTR<VFS::OSTREAM> out = new VFS::OSTREAM_BUFFERED_WRAPPER(MemFile("w1", ""), 0, 4);
        out->Write("0123456789", 10);  // passes the 4-byte block twice
        out->Write("", 0);
        // Tell counts all the bytes accepted, whether or not they have left the block yet.
        EXPECT_EQ(out->Tell(), 10);
    }
    // The writer's only reference ended with the block above, so its release must have written the
    // last 2 of the 10 bytes.
    EXPECT_EQ(MemContent("w1"), "0123456789");
    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream("!MEM\\streams\\w2", VFS::CREATE_PATH);
        out->Write("abc", 3);
        out->Flush(1);  // a final flush, then the release: written once
        // Writing goes on after the final flush, so that flush does not close the stream.
        out->Write("def", 3);
    }
    // Writing the flushed block again on release would give "abcabcdef".
    EXPECT_EQ(MemContent("w2"), "abcdef");
}

TEST_F(StreamTest, CloseReportsWriteErrorsAndReleaseDoesNotThrow) {
    GCPTR<VFS::OSTREAM> out =
        new VFS::OSTREAM_BUFFERED_WRAPPER(new TESTING::FAILING_FILE(MemFile("failing", ""), 4), 0);
    // The file would refuse this, but Write reports nothing, because the bytes have not reached
    // the file yet.
    out->Write("too many bytes", 14);  // collected in the block
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { out->Close(); }), "!MEM\\streams\\failing: disk full");
    out->Close();  // closed: nothing more to report
    // The stream counts as closed although Close raised, so later writes are refused with a
    // message of their own.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { out->Write("x", 1); }),
              "!MEM\\streams\\failing: cant write to stream");
    out.Release();

    GCPTR<VFS::OSTREAM> unclosed =
        new VFS::OSTREAM_BUFFERED_WRAPPER(new TESTING::FAILING_FILE(MemFile("failing", ""), 4), 0);
    // The same failure without a Close, which leaves the release as the only place where it can
    // show.
    unclosed->Write("too many bytes", 14);
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(unclosed.Release());  // the error goes to the debug output and stderr
    const std::string reported = ::testing::internal::GetCapturedStderr();
    // The report must begin with the file's name; the cause, "disk full", follows further on.
    EXPECT_EQ(reported.rfind("!MEM\\streams\\failing: output lost when the stream was released: ", 0), 0u)
        << reported;
    EXPECT_NE(reported.find("failing: disk full\n"), std::string::npos) << reported;
}

TEST_F(StreamTest, WriterBuiltClosedRefusesWritesAndFlushes) {
    GCPTR<VFS::OSTREAM> out = new VFS::OSTREAM_BUFFERED_WRAPPER(MemFile("closed", "x"), 1);
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { out->Write("a", 1); }),
              "!MEM\\streams\\closed: cant write to stream");
    // An explicit flush on a closed writer raises too, with its own text, even though nothing was
    // written.
    EXPECT_EQ(MessageOf<CORE::IOException>([&] { out->Flush(0); }),
              "!MEM\\streams\\closed: cant flush stream");
}

// ---- the openers and their extension points ----

// Restores the program's stream layers when a test has replaced them.
class LAYERS_GUARD {
public:
    // Copies the whole table, so the guard has to be declared before the test changes an entry.
    LAYERS_GUARD() : saved_(VFS::StreamLayers()) {}
    // Runs on every way out of the scope, so a failed ASSERT or an exception does not leave
    // replaced layers behind for other tests.
    ~LAYERS_GUARD() { VFS::StreamLayers() = saved_; }

private:
    VFS::STREAM_LAYERS saved_;
};

// A stand-in for a decompressing reader: "ZZZZ" and 8 more header bytes,
// then the content as it is. A '!' after the magic fails the second check.
class HEADER_SKIPPING_READER : public VFS::ISTREAM_BUFFERED_WRAPPER {
public:
    explicit HEADER_SKIPPING_READER(const GCPTR<VFS::IFILE>& file, int bufferSize)
        : ISTREAM_BUFFERED_WRAPPER(file, bufferSize) {
        // The base constructor must already have loaded the first block, since the header is
        // examined in place. Testing the length first keeps index 4 within the loaded bytes.
        if (left_ < 12 || cursor_[4] == '!')
            VFS::RaiseOpening("%s: invalid test stream", GetFullName().c_str());
        cursor_ += 12;
        left_ -= 12;
        // The size has to shrink with the header: "ZZZZ-header-payload" has 19 characters, of
        // which 7 are payload.
        size_ -= 12;
    }
    // Static because the reader is created inside the opener, where a test cannot reach the object
    // to ask for the size it was given.
    static int bufferSizeSeen;
};
int HEADER_SKIPPING_READER::bufferSizeSeen = 0;

void InstallHeaderSkippingLayer() {
    // The first check sees only the four magic bytes, so "ZZZZ!" passes it and is turned down
    // later by the reader's constructor.
    VFS::StreamLayers().isCompressedHeader = [](const unsigned char* header) {
        return std::string(reinterpret_cast<const char*>(header), 4) == "ZZZZ";
    };
    VFS::StreamLayers().openCompressedReader = [](const GCPTR<VFS::IFILE>& file, int bufferSize) {
        HEADER_SKIPPING_READER::bufferSizeSeen = bufferSize;
        return GCPTR<VFS::ISTREAM>(new HEADER_SKIPPING_READER(file, bufferSize));
    };
}

TEST_F(StreamTest, OpenersChooseTheReaderByTheFilesHeader) {
    LAYERS_GUARD guard;
    InstallHeaderSkippingLayer();
    struct CASE {
        const char* content;
        int flags;
        const char* expected;
        bool headerSkipped;
        bool preloaded;
    } cases[] = {
        {"ZZZZ-header-payload", 0, "payload", true, true},
        {"ZZZZ-header-payload", VFS::PLAIN_STREAM, "payload", true, false},
        {"ZZZZ-short", 0, "ZZZZ-short", false, false},                    // under 12 bytes: plain
        {"ZZZZ!header-payload", 0, "ZZZZ!header-payload", false, false},  // second check fails: plain
        {"plain content here", 0, "plain content here", false, false},
    };
    for (const CASE& c : cases) {
        // Each case overwrites the same file, and the truncation in MemFile removes the longer
        // content of the case before.
        MemFile("opened", c.content);
        GCPTR<VFS::ISTREAM> in = VFS::GetRoot()->OpenInputStream("!MEM\\streams\\opened", c.flags);
        EXPECT_EQ(ReadAll(*in), c.expected) << c.content;
        // The cast sees only the outermost reader. Without PLAIN_STREAM a recognised file comes
        // back preloaded, and the header-skipping reader that fed it is no longer visible.
        EXPECT_EQ(dynamic_cast<HEADER_SKIPPING_READER*>(in.Get()) != nullptr, c.headerSkipped && !c.preloaded)
            << c.content;
        EXPECT_EQ(dynamic_cast<VFS::PRELOADED_ISTREAM*>(in.Get()) != nullptr, c.preloaded) << c.content;
        // Files that fail either check end up with the transparent reader, which delivers the
        // header as content.
        EXPECT_EQ(dynamic_cast<VFS::TRANSPARENT_ISTREAM*>(in.Get()) != nullptr, !c.headerSkipped)
            << c.content;
    }
    EXPECT_EQ(HEADER_SKIPPING_READER::bufferSizeSeen, VFS::DEFAULT_READ_BUFFER);
}

TEST_F(StreamTest, StringPoolLayersWrapOnlyWhereTheFileSystemLacksThem) {
    LAYERS_GUARD guard;
    // Static, so that the lambdas below can count without capturing anything. Statics keep their
    // values when a test is repeated in one process, hence the reset that follows.
    static int readers, writers;
    readers = writers = 0;
    VFS::StreamLayers().openStringPoolReader = [](const GCPTR<VFS::ISTREAM>& inner) {
        ++readers;
        return inner;
    };
    VFS::StreamLayers().openStringPoolWriter = [](const GCPTR<VFS::OSTREAM>& inner) {
        ++writers;
        return inner;
    };
    VFS::OpenOutputStream("!MEM\\streams\\sp", VFS::CREATE_PATH)->Close();
    VFS::OpenOutputStream("!MEM\\streams\\sp", VFS::CREATE_PATH | VFS::PLAIN_STREAM)->Close();
    VFS::OpenInputStream("!MEM\\streams\\sp");  // memory files keep pools and class names
    // Of the two output streams only the first passes through the writer layer; PLAIN_STREAM keeps
    // the second one away from it.
    EXPECT_EQ(writers, 1);
    EXPECT_EQ(readers, 0);
}

TEST_F(StreamTest, CompressedOutputWithoutTheLayerIsRefusedBeforeTheFileIsTouched) {
    LAYERS_GUARD guard;
    // An empty entry means that the layer is missing. The guard above puts the previous one back.
    VFS::StreamLayers().openCompressedWriter = nullptr;
    MemFile("kept", "old content");
    EXPECT_EQ(MessageOf<VFS::UnsupportedOperationException>(
                  [] { VFS::OpenOutputStream("!MEM\\streams\\kept", VFS::CREATE_PATH | VFS::COMPRESSED); }),
              ".\\!MEM\\streams\\kept: compressed streams are not available");
    // The check for the layer must come before the file is opened for output, or the old content
    // could already be lost when the error is raised.
    EXPECT_EQ(MemContent("kept"), "old content");
}

}  // namespace
