/*
 * Turns the variable-width LZW codes of GIF sub-blocks into pixel indices. GIF_CODE_READER cuts
 * codes out of the byte stream, and GIF_LZW_DECODER expands each one through its prefix and suffix
 * tables. The decoder tells the reader the width of every code, so the two stay in step only if
 * the width grows at exactly the right table entry.
 */
#include "bitmaps/gif_lzw.h"

#include "bitmaps/raster_codec_support.h"
#include "bitmaps/stream_byte_reader.h"

namespace BITMAPIO {

namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kTableSize = 1 << kMaxCodeWidth;

// Codes of a given width from the data sub-blocks.
class GIF_CODE_READER {
public:
    explicit GIF_CODE_READER(STREAM_BYTE_READER& in) : in_(in) {}

    // The next code, or -1 when a sub-block of length 0 ended the data.
    int Next(int width) {
        // Bytes enter above the bits still waiting, so a code may span two bytes or two
        // sub-blocks. For width 9, bytes 0x01 0x02 form 0x0201: the code is 1, and 7 bits with
        // value 1 remain.
        while (bitCount_ < width) {
            if (position_ == length_) {
                length_ = in_.Byte();
                position_ = 0;
                // The caller must stop at -1, because another call would read the next byte of the
                // stream as a new length.
                if (length_ == 0)
                    return -1;
                in_.Bytes(block_, length_);
            }
            bits_ |= static_cast<std::uint32_t>(block_[position_++]) << bitCount_;
            bitCount_ += 8;
        }
        const int code = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

private:
    STREAM_BYTE_READER& in_;
    // 255 is the largest length one byte can give.
    unsigned char block_[255];
    int length_ = 0;
    int position_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

class GIF_LZW_DECODER {
public:
    GIF_LZW_DECODER(int codeSize, GIF_INDEX_SINK& sink, const CORE::STRING& name)
        : codeSize_(codeSize),
          clear_(1 << codeSize),
          end_(clear_ + 1),
          firstFree_(clear_ + 2),
          sink_(sink),
          name_(name) {
        for (int i = 0; i < kTableSize; ++i) {
            prefix_[i] = 0;
            suffix_[i] = static_cast<std::uint16_t>(i < clear_ ? i : 0);
        }
        Reset();
    }

    void Run(GIF_CODE_READER& codes) {
        for (;;) {
            int code = codes.Next(width_);
            if (code < 0 || code == end_)
                return;
            if (code == clear_) {
                Reset();
                do {
                    code = codes.Next(width_);
                } while (code == clear_);
                if (code < 0 || code == end_)
                    return;
                // Only a plain index is valid straight after a clear code, since the table holds
                // no strings yet; a higher code is taken as index 0. No table entry is made, as
                // there is no previous string to extend.
                if (code >= nextFree_)
                    code = 0;
                old_ = firstChar_ = code;
                sink_.Put(static_cast<unsigned>(code));
                continue;
            }
            Expand(code);
        }
    }

private:
    // Old entries are not erased. Codes from nextFree_ up are never looked up directly, so
    // lowering it retires them.
    void Reset() {
        width_ = codeSize_ + 1;
        limit_ = 1 << width_;
        nextFree_ = firstFree_;
    }

    void Push(int value) {
        // Besides overlong strings, this stops a walk through prefix links that loop. With
        // codeSize 8, code 259 read while nextFree_ is 258 becomes old_, and the next code then
        // makes entry 259 its own prefix.
        if (top_ == kTableSize)
            RaiseBmpLoading("%s: invalid GIF file: bad LZW data", name_.c_str());
        stack_[top_++] = static_cast<std::uint16_t>(value);
    }

    // The string of code (a code not yet in the table stands for the previous
    // string plus its first character), a new table entry, then the output.
    void Expand(int code) {
        const int incoming = code;
        // With codeSize 8, codes 65, 258 after a clear show the case: 258 is not in the table yet,
        // so 65 is pushed twice, entry 258 becomes 65 followed by 65, and both are output.
        if (code >= nextFree_) {
            Push(firstChar_);
            code = old_;
        }
        while (code >= firstFree_) {
            Push(suffix_[code]);
            code = prefix_[code];
        }
        Push(code);
        // Once 4096 entries exist the table stays frozen until a clear code. Each 12-bit code is
        // then below nextFree_, so old_ and firstChar_ are no longer needed.
        if (nextFree_ < limit_) {
            firstChar_ = code;
            suffix_[nextFree_] = static_cast<std::uint16_t>(code);
            prefix_[nextFree_] = static_cast<std::uint16_t>(old_);
            old_ = incoming;
            ++nextFree_;
        }
        // With codeSize 8, making entry 511 raises nextFree_ to 512, and the next code is read
        // with 10 bits. At 12 bits limit_ stays 4096, which keeps new entries inside the tables.
        if (nextFree_ >= limit_ && width_ < kMaxCodeWidth) {
            limit_ *= 2;
            ++width_;
        }
        while (top_ > 0) sink_.Put(stack_[--top_]);
    }

    const int codeSize_;
    const int clear_;
    const int end_;
    const int firstFree_;
    GIF_INDEX_SINK& sink_;
    const CORE::STRING& name_;
    int width_ = 0;
    int limit_ = 0;
    int nextFree_ = 0;
    int old_ = 0;
    int firstChar_ = 0;
    int top_ = 0;
    std::uint16_t prefix_[kTableSize];
    std::uint16_t suffix_[kTableSize];
    std::uint16_t stack_[kTableSize];
};

}  // namespace

void DecodeGifLzw(STREAM_BYTE_READER& in, int codeSize, GIF_INDEX_SINK& sink, const CORE::STRING& name) {
    GIF_CODE_READER codes(in);
    GIF_LZW_DECODER decoder(codeSize, sink, name);
    decoder.Run(codes);
}

}  // namespace BITMAPIO
