/*
 * Builds a script image byte by byte: chained calls append opcodes and operands to code, while
 * exports and static blocks gather in image. Image() then joins the two and adds zeroed static
 * data. Operands are written low byte first, and nothing checks that an opcode gets the operands
 * it needs, so a test can also build malformed code.
 */
#pragma once

// Assembles script images by hand for tests, fuzz seeds and benchmarks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "script/script_image.h"

namespace SCRIPT_TEST {

// The numbers are written into the image as they are, so they have to match the ones the script
// machine executes.
enum OP : std::uint8_t {
    kEnd = 0,
    kToFrame = 3,
    kFromFrame = 4,
    kRaiseFp = 5,
    kLowerFp = 6,
    kCall = 7,
    kHost = 8,
    kJump = 9,
    kReturn = 10,
    kJumpIfZero = 14,
    kPush = 15,
    kNot = 16,
    kDrop = 17,
    kAdd = 19,
    kFromStatic = 21,
    kToStatic = 22,
    kEqual = 23,
    kAddRef = 25,
    kRelease = 26,
    kConcat = 27,
    kLoad = 28,
    kStore = 29,
    kLock = 30,
    kUnlock = 31,
    kNegate = 32,
    kWordGet = 37,
    kWordSet = 38,
    kSub = 39,
    kMul = 40,
    kDiv = 41,
    kRem = 42,
    kStaticAddress = 48,
    kFrameAddress = 49,
};

class ASSEMBLER {
public:
    std::uint16_t Here() const { return static_cast<std::uint16_t>(code.size()); }
    // Takes a plain byte rather than an OP, so values without a name here can be emitted too.
    ASSEMBLER& Op(std::uint8_t op) {
        code.push_back(op);
        return *this;
    }
    ASSEMBLER& U8(std::uint8_t value) {
        code.push_back(value);
        return *this;
    }
    ASSEMBLER& U16(std::uint32_t value) {
        // Only the low 16 bits are kept: 0x1234 is stored as 34 12 in hex.
        code.push_back(static_cast<std::uint8_t>(value));
        code.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    ASSEMBLER& I32(std::int32_t value) {
        // The cast to unsigned makes the shift well defined for negative values: -2 becomes FE FF
        // FF FF.
        for (int i = 0; i < 4; ++i)
            code.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    ASSEMBLER& Push(std::int32_t value) { return Op(kPush).I32(value); }
    // A variable operand pair (offset, size).
    ASSEMBLER& Var(std::int32_t offset, std::uint32_t size) {
        // A negative offset survives as its 16-bit two's complement, so -4 is stored as FC FF.
        return U16(static_cast<std::uint32_t>(offset)).U16(size);
    }
    // Overwrites a 16-bit operand at the offset (a jump target known later).
    void Patch(std::size_t at, std::uint32_t value) {
        // Both bytes must already exist. Note Here() before emitting U16(0), then patch that
        // offset once the target is known.
        code[at] = static_cast<std::uint8_t>(value);
        code[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    ASSEMBLER& Export(const std::string& name, std::uint16_t entry, std::uint8_t kind,
                      std::uint16_t frameSize = 0) {
        image.exports.push_back({static_cast<std::int16_t>(entry), kind, frameSize, name});
        return *this;
    }
    // A block of the image whose handle is stored at the static offset.
    ASSEMBLER& StaticArray(std::uint32_t staticOffset, std::vector<std::int32_t> elements,
                           std::int32_t count = 1) {
        SCRIPT::SCRIPT_IMAGE_BLOCK block;
        block.kind = SCRIPT::SCRIPT_IMAGE_BLOCK::kArray;
        // The count is stored as given and is not derived from the number of elements.
        block.count = count;
        block.elements = std::move(elements);
        block.places.push_back({1, staticOffset});
        image.blocks.push_back(std::move(block));
        return *this;
    }
    ASSEMBLER& StaticString(std::uint32_t staticOffset, const std::string& text, std::int32_t count = 0) {
        SCRIPT::SCRIPT_IMAGE_BLOCK block;
        block.kind = SCRIPT::SCRIPT_IMAGE_BLOCK::kString;
        block.count = count;
        block.text = text;
        block.places.push_back({1, staticOffset});
        image.blocks.push_back(std::move(block));
        return *this;
    }
    SCRIPT::SCRIPT_IMAGE Image(std::uint32_t staticSize = 0) const {
        // Works on a copy, so the assembler can be extended and asked for another image.
        // staticSize is not worked out from the block offsets; the caller chooses it.
        SCRIPT::SCRIPT_IMAGE made = image;
        made.code = code;
        made.staticData.assign(staticSize, 0);
        return made;
    }

    std::vector<std::uint8_t> code;
    SCRIPT::SCRIPT_IMAGE image;
};

}  // namespace SCRIPT_TEST
