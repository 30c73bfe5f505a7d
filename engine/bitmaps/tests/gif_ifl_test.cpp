/*
 * Checks the GIF reader and the IFL list reader on files made in memory. For GIF, indices go
 * through an LZW encoder that mirrors the decoder's table, its bytes are cut into sub-blocks and
 * framed with headers and a colour table, and the decoded pixels are compared with colours worked
 * out from the same indices. For IFL, small text files name one-pixel images, and the first pixel
 * of each frame shows which image it came from.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/ifl_list.h"
#include "core/runtime/settings.h"
#include "raster_test_support.h"

namespace {

using namespace BITMAPS_TEST;
using INDICES = std::vector<int>;

// ---- GIF files made by a small LZW encoder ----

// Codes of growing width, least significant bit first.
class BIT_WRITER {
public:
    // On entry fewer than 8 bits are pending, so even a 12-bit code fits the 32-bit store. Codes
    // 4, 1 and 5 of 3 bits give 4 | 1 << 3 | 5 << 6 = 0x14C: byte 0x4C goes out and a single 1 bit
    // stays. A code too large for its width would spill into the next one.
    void Put(int code, int width) {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes.push_back(static_cast<unsigned char>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Pads the last byte with zero bits; without this call up to 7 pending bits would be lost.
    void Finish() {
        if (count_ > 0)
            bytes.push_back(static_cast<unsigned char>(bits_));
        bits_ = 0;
        count_ = 0;
    }
    BYTES bytes;

private:
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// LZW codes for the indices: the code width follows the decoder's table, a
// full table either starts again with a clear code or stays as it is.
class LZW_ENCODER {
public:
    LZW_ENCODER(int codeSize, bool clearWhenFull)
        : codeSize_(codeSize), clear_(1 << codeSize), clearWhenFull_(clearWhenFull), width_(codeSize + 1) {}

    // Needs at least one index and a new encoder, as out_ is not emptied between calls. With code
    // size 2 the clear code is 4, the end code 5 and the first string 6, so indices 1 1 1 1 become
    // codes 4, 1, 6, 1, 5.
    BYTES Encode(const INDICES& indices) {
        Emit(clear_);
        int current = indices[0];
        for (size_t i = 1; i < indices.size(); ++i) {
            const auto key = std::make_pair(current, indices[i]);
            const auto found = table_.find(key);
            if (found != table_.end()) {
                current = found->second;
                continue;
            }
            Emit(current);
            // Emit has just counted the code, so the first one after a clear gives clear_ + 2, the
            // first value past the clear and end codes. At 4096 the 12-bit codes run out, and the
            // table is then cleared or stays frozen.
            const int code = clear_ + 2 + emitted_ - 1;
            if (code < 4096)
                table_[key] = code;
            else if (clearWhenFull_)
                Emit(clear_);
            current = indices[i];
        }
        Emit(current);
        Emit(clear_ + 1);
        out_.Finish();
        return out_.bytes;
    }

    // The codes as they are, for hand-made streams (width codeSize + 1).
    BYTES Raw(const INDICES& codes) {
        // The width does not grow here, so a hand-made stream has to stay short enough that the
        // decoder does not widen its codes.
        for (int code : codes) out_.Put(code, codeSize_ + 1);
        out_.Finish();
        return out_.bytes;
    }

private:
    // Writes the code at the decoder's width, then follows its table.
    void Emit(int code) {
        // A clear code too goes out at the old width; only the codes after it are short again.
        out_.Put(code, width_);
        if (code == clear_) {
            table_.clear();
            width_ = codeSize_ + 1;
            limit_ = 1 << width_;
            next_ = clear_ + 2;
            emitted_ = 0;
            return;
        }
        // The decoder adds no string for the first code after a clear, so next_ moves from the
        // second on. With code size 2 it goes 6, 7, 8 and reaches the limit of 8 with the third
        // code, so the fourth is written in 4 bits. At 12 bits the width stays, and next_ stops at
        // 4096.
        if (++emitted_ > 1 && next_ < limit_)
            ++next_;
        if (next_ >= limit_ && width_ < 12) {
            limit_ *= 2;
            ++width_;
        }
    }

    int codeSize_;
    int clear_;
    bool clearWhenFull_;
    BIT_WRITER out_;
    std::map<std::pair<int, int>, int> table_;
    int width_;
    int limit_ = 0;
    int next_ = 0;
    int emitted_ = 0;
};

// The LZW data as sub-blocks of at most 255 bytes and the closing 0.
BYTES SubBlocks(const BYTES& data) {
    BYTES out;
    // 600 bytes become blocks of 255, 255 and 90, each led by its length; empty data gives just
    // the closing 0.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    out.push_back(0);
    return out;
}

// Colour i of a table: red i, green 255 - i, blue 7.
BYTES ColourTable(int entries, int shift = 0) {
    BYTES table;
    for (int i = 0; i < entries; ++i)
        Append(table, {static_cast<unsigned char>(i + shift), static_cast<unsigned char>(255 - i), 7});
    return table;
}

// Has to agree with ColourTable: index 3 is stored as 3, 252, 7 and expected as 0xFF03FC07.
std::uint32_t TableColour(int index, int shift = 0) {
    return 0xFF000000u | static_cast<std::uint32_t>(index + shift) << 16 |
           static_cast<std::uint32_t>(255 - index) << 8 | 7;
}

struct GIF_SPEC {
    int width;
    int height;
    int codeSize;
    BYTES lzw;          // without sub-block framing
    int tableBits = 3;  // global table of 2^(tableBits + 1) entries; -1: none
    bool interlaced = false;
    BYTES beforeImage = {};
    const char* version = "89a";
    int localTableBits = -1;
};

BYTES Gif(const GIF_SPEC& spec) {
    const std::string signature = std::string("GIF") + spec.version;
    BYTES out(signature.begin(), signature.end());
    PutLE16(out, spec.width);
    PutLE16(out, spec.height);
    // Bit 7 says that a table follows and the low bits give its size: tableBits 1 means 2 << 1 = 4
    // colours in 12 bytes.
    out.push_back(static_cast<unsigned char>(spec.tableBits >= 0 ? 0x80 | spec.tableBits : 0));
    Append(out, {0, 0});
    if (spec.tableBits >= 0)
        Append(out, ColourTable(2 << spec.tableBits));
    Append(out, spec.beforeImage);
    out.push_back(',');
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE16(out, spec.width);
    PutLE16(out, spec.height);
    int flags = spec.interlaced ? 0x40 : 0;
    if (spec.localTableBits >= 0)
        flags |= 0x80 | spec.localTableBits;
    out.push_back(static_cast<unsigned char>(flags));
    if (spec.localTableBits >= 0)
        Append(out, ColourTable(2 << spec.localTableBits, 100));
    out.push_back(static_cast<unsigned char>(spec.codeSize));
    Append(out, SubBlocks(spec.lzw));
    out.push_back(';');
    return out;
}

INDICES Pattern(int count, int colours, unsigned seed) {
    std::mt19937 random(seed);
    INDICES indices;
    // Runs and repeats, so that the encoder builds long strings.
    while (static_cast<int>(indices.size()) < count) {
        const int value = static_cast<int>(random() % colours);
        const int run = static_cast<int>(random() % 6) + 1;
        for (int i = 0; i < run && static_cast<int>(indices.size()) < count; ++i) indices.push_back(value);
    }
    return indices;
}

PIXELS Colours(const INDICES& indices, int shift = 0) {
    PIXELS pixels;
    for (int index : indices) pixels.push_back(TableColour(index, shift));
    return pixels;
}

TEST(GifReader, LzwDataDecodesToTheTableColours) {
    const struct {
        const char* what;
        int width, height, codeSize, colours;
        bool clearWhenFull;
    } cases[] = {
        {"one pixel", 1, 1, 2, 4, true},
        {"small table", 37, 23, 2, 4, true},
        {"full tables cleared", 200, 150, 8, 256, true},
        {"full table kept", 200, 150, 8, 256, false},
        {"flat image", 64, 64, 4, 1, true},
    };
    for (const auto& c : cases) {
        // The flat image makes the encoder use a string right after adding it: at code size 4 the
        // codes begin 16, 0, 18, 19, and 18 reaches the decoder before its own entry is complete.
        // The global table has 256 colours in every case, whatever the code size.
        const INDICES indices = Pattern(c.width * c.height, c.colours, 5);
        const BYTES lzw = LZW_ENCODER(c.codeSize, c.clearWhenFull).Encode(indices);
        const IMAGE image = ReadImage("!MEM\\gif\\a.gif", Gif({c.width, c.height, c.codeSize, lzw, 7}));
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        EXPECT_EQ(image.pixels, Colours(indices)) << c.what;
    }
}

TEST(GifReader, InterlacedRowsComeInPassOrder) {
    // Row r of the stream carries colour r; a 1 x 10 image fills rows
    // 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const BYTES lzw = LZW_ENCODER(4, true).Encode({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const IMAGE image = ReadImage("!MEM\\gif\\i.gif", Gif({1, 10, 4, lzw, 3, true}));
    EXPECT_EQ(image.pixels, Colours({0, 5, 3, 6, 2, 7, 4, 8, 1, 9}));

    // Three rows: the passes that start past the end are passed over.
    const IMAGE small =
        ReadImage("!MEM\\gif\\i.gif", Gif({1, 3, 4, LZW_ENCODER(4, true).Encode({0, 1, 2}), 3, true}));
    // Row 4, where the second pass would start, does not exist, so colour 1 goes to row 2 and
    // colour 2 to row 1.
    EXPECT_EQ(small.pixels, Colours({0, 2, 1}));
}

TEST(GifReader, StreamDetails) {
    // Clear codes in a row are all passed over (code size 2: clear 4, end 5).
    const BYTES clears = LZW_ENCODER(2, true).Raw({4, 4, 4, 1, 2, 5});
    EXPECT_EQ(ReadImage("!MEM\\gif\\c.gif", Gif({2, 1, 2, clears, 1})).pixels, Colours({1, 2}));

    // A graphic control extension (transparent index 1) is skipped: all opaque.
    const BYTES control{'!', 0xF9, 4, 0x01, 0, 0, 1, 0};
    const BYTES lzw = LZW_ENCODER(2, true).Encode({0, 1, 1, 2});
    EXPECT_EQ(ReadImage("!MEM\\gif\\t.gif", Gif({4, 1, 2, lzw, 1, false, control})).pixels,
              Colours({0, 1, 1, 2}));

    // A local table replaces the global one; version 87a reads too.
    GIF_SPEC local{4, 1, 2, lzw, 1, false, {}, "87a", 1};
    EXPECT_EQ(ReadImage("!MEM\\gif\\l.gif", Gif(local)).pixels, Colours({0, 1, 1, 2}, 100));

    // Data that ends early (a zero-length sub-block) keeps what it gave.
    GIF_SPEC cut{4, 2, 3, LZW_ENCODER(3, true).Raw({8, 1, 2, 3}), 1};
    // Neither an end code nor further data follows the three indices. The five pixels left stay 0,
    // without the opaque alpha of decoded ones.
    EXPECT_EQ(ReadImage("!MEM\\gif\\cut.gif", Gif(cut)).pixels,
              (PIXELS{TableColour(1), TableColour(2), TableColour(3), 0, 0, 0, 0, 0}));
}

TEST(GifReader, InvalidFilesAreRefused) {
    const BYTES lzw = LZW_ENCODER(2, true).Encode({0, 1});
    auto with = [&](auto change) {
        GIF_SPEC spec{2, 1, 2, lzw, 1};
        change(spec);
        return Gif(spec);
    };
    BYTES notGif = with([](GIF_SPEC&) {});
    notGif[2] = 'X';
    BYTES trailerFirst = with([](GIF_SPEC&) {});
    trailerFirst.resize(13 + 12);  // screen and table
    trailerFirst.push_back(';');
    const BYTES full = with([](GIF_SPEC&) {});
    const struct {
        const char* what;
        BYTES file;
    } cases[] = {
        {"not GIF", notGif},
        {"version 88a", with([](GIF_SPEC& s) { s.version = "88a"; })},
        {"trailer before the image", trailerFirst},
        {"code size 1", with([](GIF_SPEC& s) { s.codeSize = 1; })},
        {"code size 10", with([](GIF_SPEC& s) { s.codeSize = 10; })},
        {"width 32768", with([](GIF_SPEC& s) { s.width = 32768; })},
        {"height 65535", with([](GIF_SPEC& s) { s.height = 65535; })},
        {"index past 256 colours", with([](GIF_SPEC& s) {
             s.codeSize = 9;
             s.lzw = LZW_ENCODER(9, true).Encode({300, 1});
         })},
        {"cut in the data", BYTES(full.begin(), full.end() - 4)},
    };
    // The cut in the last case removes the two LZW bytes, the closing 0 and the trailer, so the
    // sub-block length promises 2 bytes that are not there.
    for (const auto& c : cases) EXPECT_TRUE(IsRefused("!MEM\\gif\\bad.gif", c.file)) << c.what;
}

TEST(GifReader, GarbageCodesNeverCrash) {
    std::mt19937 random(99);
    // Forty rounds try the code sizes 2 to 9 five times each. Noise may decode to something or be
    // refused with UnknownBitmapFormat; another exception would fail the test.
    for (int round = 0; round < 40; ++round) {
        BYTES data(600);
        for (unsigned char& byte : data) byte = static_cast<unsigned char>(random());
        WriteMemFile("!MEM\\gif\\noise.gif", Gif({40, 40, 2 + round % 8, data, 7}));
        try {
            BITMAPIO::OpenBitmapFile3("!MEM\\gif\\noise.gif");
        } catch (const BITMAPIO::UnknownBitmapFormat&) {
        }
    }
}

// ---- IFL image lists ----

void WriteText(const std::string& path, const std::string& text) {
    WriteMemFile(path, BYTES(text.begin(), text.end()));
}

void WriteTga(const std::string& path, std::uint32_t colour) {
    WriteImage(path, 1, 1, {colour});
}

PIXELS FramePixels(const GCPTR<BITMAPIO::BITMAPI3>& reader) {
    PIXELS pixels;
    for (int i = 0; i < reader->GetFrameCount(); ++i)
        pixels.push_back(FrameImage(reader->GetFrame(i)).pixels[0]);
    return pixels;
}

TEST(IflReader, ListsGiveTheFramesOfTheirImagesInOrder) {
    WriteTga("!MEM\\ifl\\a.tga", 0xFF0000AA);
    WriteMemFile("!MEM\\ifl\\b.gif", Gif({1, 1, 2, LZW_ENCODER(2, true).Encode({3}), 1}));
    WriteText("!MEM\\ifl\\anim.ifl", "a.tga\r\n\r\n\nb.gif\n");
    GCPTR<BITMAPIO::BITMAPI3> list = BITMAPIO::OpenBitmapFile3("!MEM\\ifl\\anim.ifl");
    EXPECT_EQ(std::string(list->GetName().c_str()), "!MEM\\ifl\\anim.ifl");
    EXPECT_EQ(FramePixels(list), (PIXELS{0xFF0000AA, TableColour(3)}));

    // Lists nest: the inner list's frames take its place.
    WriteTga("!MEM\\ifl\\c.tga", 0xFF0000CC);
    // A lone carriage return ends a line too, and the last line needs no line end.
    WriteText("!MEM\\ifl\\outer.ifl", "c.tga\nanim.ifl\rc.tga");
    EXPECT_EQ(FramePixels(BITMAPIO::OpenBitmapFile3("!MEM\\ifl\\outer.ifl")),
              (PIXELS{0xFF0000CC, 0xFF0000AA, TableColour(3), 0xFF0000CC}));
}

TEST(IflReader, PathsAreOpenedFromTheRootInStrictMode) {
    WriteTga("!MEM\\ifl\\sub\\d.tga", 0xFF0000DD);
    WriteText("!MEM\\ifl\\rooted.ifl", "!MEM\\ifl\\sub\\d.tga");
    // In strict mode a bare name such as a.tga is found beside its list, but a line with a folder
    // is taken from the root, so this one is not found.
    WriteText("!MEM\\ifl\\relative.ifl", "sub\\d.tga");
    EXPECT_EQ(FramePixels(BITMAPIO::OpenBitmapFile3("!MEM\\ifl\\rooted.ifl")), PIXELS{0xFF0000DD});
    EXPECT_THROW(BITMAPIO::OpenBitmapFile3("!MEM\\ifl\\relative.ifl"), BITMAPIO::UnknownBitmapFormat);

    // Without strict mode the line is looked up in the list's folder first.
    CORE::SetSetting("nostrictifl", "1");
    RereadNoStrictIflSetting();
    EXPECT_EQ(FramePixels(BITMAPIO::OpenBitmapFile3("!MEM\\ifl\\relative.ifl")), PIXELS{0xFF0000DD});
    // Strict mode is put back and reread, or the tests that follow would run with the looser
    // lookup.
    CORE::SetSetting("nostrictifl", "0");
    RereadNoStrictIflSetting();
}

TEST(IflReader, BrokenListsFailAsAWhole) {
    WriteTga("!MEM\\ifl2\\a.tga", 0xFF0000AA);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"missing.ifl", "a.tga\nnothere.tga\n"},
        {"self.ifl", "a.tga\nself.ifl\n"},
        {"ping.ifl", "pong.ifl\n"},  // pong.ifl names ping.ifl
        {"empty.ifl", "\r\n\r\n"},
    };
    // pong.ifl must exist before ping.ifl is opened, so that the failure comes from the circle and
    // not from a missing file.
    WriteText("!MEM\\ifl2\\pong.ifl", "a.tga\nping.ifl\n");
    // A valid a.tga first in the list does not save it: no partial list is returned. Lists that
    // lead back to themselves end in the same error instead of opening each other without end.
    for (const auto& c : cases) {
        const std::string path = std::string("!MEM\\ifl2\\") + c.name;
        WriteText(path, c.text);
        EXPECT_THROW(BITMAPIO::OpenBitmapFile3(path.c_str()), BITMAPIO::UnknownBitmapFormat) << c.name;
    }
    EXPECT_EQ(MessageOf<BITMAPIO::UnknownBitmapFormat>(
                  [] { BITMAPIO::OpenBitmapFile3("!MEM\\ifl2\\missing.ifl"); }),
              "!MEM\\ifl2\\missing.ifl: unknown bitmap format (ifl,3)");

    // A listed file of an unknown format reports that file.
    WriteText("!MEM\\ifl2\\notes.qqq", "text");
    WriteText("!MEM\\ifl2\\odd.ifl", "a.tga\nnotes.qqq\n");
    const std::string message =
        MessageOf<BITMAPIO::UnknownBitmapFormat>([] { BITMAPIO::OpenBitmapFile3("!MEM\\ifl2\\odd.ifl"); });
    // Only part of the message is compared, which leaves open the folder put before the name.
    EXPECT_NE(message.find("notes.qqq: unknown bitmap format (qqq,3)"), std::string::npos) << message;
}

}  // namespace
