/*
 * Converts a script image to and from its byte form, low bytes first. Read walks the bytes once
 * through a bounds-checked cursor: header, exports, code, static data, then blocks. That order
 * matters, because each block's places are checked against the parts read before it. Write emits
 * the same order, and a failed Read leaves the image empty with one reason.
 */
#include "script/script_image.h"

#include <cstring>

namespace SCRIPT {
namespace {

// Moves forward through a borrowed buffer, which must outlive the cursor. A read that does not fit
// returns false and changes neither the position nor the output, so at_ never passes size_ and
// Left() cannot wrap below zero.
class CURSOR {
public:
    CURSOR(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::size_t Left() const { return size_ - at_; }
    bool U8(std::uint8_t& value) {
        if (Left() < 1)
            return false;
        value = bytes_[at_++];
        return true;
    }
    bool U16(std::uint16_t& value) {
        if (Left() < 2)
            return false;
        value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U32(std::uint32_t& value) {
        if (Left() < 4)
            return false;
        value = 0;
        // Starts from the highest byte and shifts it up: bytes 78 56 34 12 (hex) give 0x12345678.
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
        at_ += 4;
        return true;
    }
    bool Bytes(std::vector<std::uint8_t>& out, std::size_t count) {
        if (Left() < count)
            return false;
        out.assign(bytes_ + at_, bytes_ + at_ + count);
        at_ += count;
        return true;
    }
    // A NUL-ended name of at most limit characters.
    bool Name(std::string& out, std::size_t limit) {
        // The search is limited to the bytes left, so a name without its NUL fails instead of
        // running past the buffer.
        const void* end = std::memchr(bytes_ + at_, 0, Left());
        if (end == nullptr)
            return false;
        const std::size_t length =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (bytes_ + at_));
        if (length > limit)
            return false;
        out.assign(reinterpret_cast<const char*>(bytes_ + at_), length);
        // Steps over the NUL too: a name of 3 characters moves the cursor by 4.
        at_ += length + 1;
        return true;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The image must already hold its code, static data and earlier blocks, since places are checked
// against them. The reason is preset for a short read, so those paths just return false; other
// failures replace it first.
bool ReadBlock(CURSOR& in, SCRIPT_IMAGE_BLOCK& block, const SCRIPT_IMAGE& image, const char*& reason) {
    std::uint32_t count = 0;
    std::uint32_t length = 0;
    reason = "a block is cut short";
    if (!in.U8(block.kind) || !in.U32(count) || !in.U32(length))
        return false;
    block.count = static_cast<std::int32_t>(count);
    if (block.kind != SCRIPT_IMAGE_BLOCK::kString && block.kind != SCRIPT_IMAGE_BLOCK::kArray) {
        reason = "a block has an unknown kind";
        return false;
    }
    // The count was read unsigned, so 0x80000000 and above appear as negative here. The length is
    // bounded before it is multiplied and used as a size.
    if (block.count < 0 || length > SCRIPT_IMAGE::kMaxBlockLength) {
        reason = "a block's count or length is out of range";
        return false;
    }
    // The length counts characters for a string but 32-bit words for an array: 3 means 3 bytes or
    // 12.
    const std::size_t bytes = block.kind == SCRIPT_IMAGE_BLOCK::kString ? length : std::size_t{length} * 4;
    std::vector<std::uint8_t> payload;
    if (!in.Bytes(payload, bytes))
        return false;
    if (block.kind == SCRIPT_IMAGE_BLOCK::kString) {
        block.text.assign(payload.begin(), payload.end());
        if (block.text.find('\0') != std::string::npos) {
            reason = "a string block holds a NUL";
            return false;
        }
    } else {
        block.elements.resize(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            std::uint32_t word = 0;
            std::memcpy(&word, payload.data() + 4 * i, 4);
            block.elements[i] = static_cast<std::int32_t>(word);
        }
    }
    std::uint16_t places = 0;
    if (!in.U16(places))
        return false;
    for (std::uint16_t i = 0; i < places; ++i) {
        SCRIPT_BLOCK_PLACE place;
        if (!in.U8(place.area) || !in.U32(place.offset))
            return false;
        if (place.area == SCRIPT_BLOCK_PLACE::kElement) {
            // An element of an array block read before this one.
            if (!in.U16(place.block))
                return false;
            // The block being read is not in image.blocks yet, so a place can name neither its own
            // block nor a later one: block 2 may name only 0 and 1. The offset is an element index
            // here, not a byte offset.
            if (place.block >= image.blocks.size() ||
                image.blocks[place.block].kind != SCRIPT_IMAGE_BLOCK::kArray ||
                place.offset >= image.blocks[place.block].elements.size()) {
                reason = "a block's place names no element of an earlier array";
                return false;
            }
            block.places.push_back(place);
            continue;
        }
        // Area 0 is the code and 1 the static data; a larger value picks the static size here but
        // is refused by the next test.
        const std::size_t areaSize = place.area == 0 ? image.code.size() : image.staticData.size();
        // Four bytes must fit at the offset. Comparing it with the size first keeps the
        // subtraction from wrapping. In an area of 10 bytes, offset 6 passes, while 7 leaves only
        // 3 and fails.
        if (place.area > 1 || place.offset > areaSize || areaSize - place.offset < 4) {
            reason = "a block's place lies outside the code and the static data";
            return false;
        }
        block.places.push_back(place);
    }
    return true;
}

}  // namespace

bool SCRIPT_IMAGE::Read(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    *this = SCRIPT_IMAGE();
    // Input shorter than the 12-byte header succeeds as an empty image, so true does not mean that
    // anything was loaded.
    if (size < 12)
        return true;
    CURSOR in(bytes, size);
    std::uint32_t codeSize = 0;
    std::uint32_t staticSize = 0;
    // These three reads cannot fail, as 12 bytes are known to be present.
    in.U32(codeSize);
    in.U32(staticSize);
    in.U32(reserved);
    const char* reason = "the image is cut short";
    bool good = true;
    std::uint8_t exportCount = 0;
    if (codeSize > kMaxCodeSize || staticSize > kMaxStaticSize) {
        reason = "the code or the static data is too large";
        good = false;
    } else if (!in.U8(exportCount)) {
        good = false;
    }
    // Once good is false, the later loops and reads are skipped, so the reason of the first
    // failure survives to the end.
    for (int i = 0; good && i < exportCount; ++i) {
        SCRIPT_EXPORT entry;
        std::uint16_t address = 0;
        good = in.U16(address) && in.U8(entry.kind) && in.U16(entry.frameSize);
        if (good && !in.Name(entry.name, kMaxNameLength)) {
            reason = "an export name is not ended or too long";
            good = false;
        }
        // The 16 stored bits are taken as signed: 0xFFFF becomes -1.
        entry.entry = static_cast<std::int16_t>(address);
        if (good)
            exports.push_back(std::move(entry));
    }
    good = good && in.Bytes(code, codeSize) && in.Bytes(staticData, staticSize);
    std::uint16_t blockCount = 0;
    // The block section is optional: bytes that end right after the static data mean no blocks,
    // which is how Write stores an empty list.
    if (good && in.Left() > 0)
        good = in.U16(blockCount);
    for (int i = 0; good && i < blockCount; ++i) {
        SCRIPT_IMAGE_BLOCK block;
        good = ReadBlock(in, block, *this, reason);
        if (good)
            blocks.push_back(std::move(block));
    }
    if (good && in.Left() > 0) {
        reason = "bytes follow the image";
        good = false;
    }
    // Whatever was read before the failure is dropped, so the caller never sees half an image. The
    // error pointer may be null, and on success its text is left as it was.
    if (!good) {
        *this = SCRIPT_IMAGE();
        if (error != nullptr)
            *error = reason;
    }
    return good;
}

// The counts must fit their fields, since the casts keep only the low bits: at most 255 exports,
// 65535 blocks and 65535 places in a block.
std::vector<std::uint8_t> SCRIPT_IMAGE::Write() const {
    std::vector<std::uint8_t> out;
    PutU32(out, static_cast<std::uint32_t>(code.size()));
    PutU32(out, static_cast<std::uint32_t>(staticData.size()));
    PutU32(out, reserved);
    out.push_back(static_cast<std::uint8_t>(exports.size()));
    // An export takes 6 bytes besides its name, so one called "main" takes 10.
    for (const SCRIPT_EXPORT& entry : exports) {
        PutU16(out, static_cast<std::uint16_t>(entry.entry));
        out.push_back(entry.kind);
        PutU16(out, entry.frameSize);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.push_back(0);
    }
    out.insert(out.end(), code.begin(), code.end());
    out.insert(out.end(), staticData.begin(), staticData.end());
    if (blocks.empty())
        return out;
    PutU16(out, static_cast<std::uint32_t>(blocks.size()));
    for (const SCRIPT_IMAGE_BLOCK& block : blocks) {
        out.push_back(block.kind);
        PutU32(out, static_cast<std::uint32_t>(block.count));
        if (block.kind == SCRIPT_IMAGE_BLOCK::kString) {
            PutU32(out, static_cast<std::uint32_t>(block.text.size()));
            out.insert(out.end(), block.text.begin(), block.text.end());
        } else {
            PutU32(out, static_cast<std::uint32_t>(block.elements.size()));
            for (std::int32_t element : block.elements) PutU32(out, static_cast<std::uint32_t>(element));
        }
        PutU16(out, static_cast<std::uint32_t>(block.places.size()));
        for (const SCRIPT_BLOCK_PLACE& place : block.places) {
            out.push_back(place.area);
            PutU32(out, place.offset);
            // Only an element place carries a block index, so it takes 7 bytes and the others 5;
            // ReadBlock relies on the area byte to tell them apart.
            if (place.area == SCRIPT_BLOCK_PLACE::kElement)
                PutU16(out, place.block);
        }
    }
    return out;
}

}  // namespace SCRIPT
