#pragma once

// What the script compiler works with: types, the named symbols (types,
// variables, functions, host functions, operators), the operands of an
// expression and the code fragments an expression compiles into, with the
// code each operand emits to read, copy or give up its value. Private to the
// compiler.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SCRIPT::COMPILE {

struct TYPE {
    std::string name;
    int size = 4;  // 0 for void
    bool object = false;
    int dimensions = 0;  // above 0 for array types
    const TYPE* element = nullptr;
    bool IsArray() const { return dimensions > 0; }
};

enum class SYMBOL_KIND { kType, kStatic, kStaticArray, kFrame, kImportVariable, kFunction, kHost, kOperator };

struct SYMBOL {
    SYMBOL_KIND kind = SYMBOL_KIND::kType;
    std::string name;
    std::uint32_t hash = 0;
    // The type named (kType), the variable's type, or the return type.
    const TYPE* type = nullptr;
    // Static or frame offset, import variable's host number, host index.
    std::int32_t offset = 0;

    // Statics: the initial word, or the block it names.
    std::int32_t initial = 0;
    bool hasText = false;
    std::string text;
    std::int32_t firstDimension = 0;  // static arrays
    std::vector<SYMBOL*> rows;        // a static array's sub-arrays
    int block = -1;                   // the image block made for it

    // Functions, host functions and operators.
    std::vector<const TYPE*> parameters;
    std::vector<bool> byReference;
    std::uint16_t address = 0;  // 0 until the body is compiled
    int frameSize = 0;
    std::int32_t exportNumber = -1;
    std::uint8_t opcode = 0;
    bool swapOperands = false;  // comparisons push the right operand first
    bool assignment = false;

    bool IsVariable() const {
        return kind == SYMBOL_KIND::kStatic || kind == SYMBOL_KIND::kStaticArray ||
               kind == SYMBOL_KIND::kFrame;
    }
    bool IsCallable() const {
        return kind == SYMBOL_KIND::kFunction || kind == SYMBOL_KIND::kHost || kind == SYMBOL_KIND::kOperator;
    }
    bool IsStatic() const { return kind == SYMBOL_KIND::kStatic || kind == SYMBOL_KIND::kStaticArray; }
};

std::uint32_t NameHash(const std::string& name);

struct FRAGMENT;

// A call whose target address and frame size are written once the callee's
// body is complete; positions count from the start of the fragment.
struct CALL_FIXUP {
    std::size_t raise = 0;
    std::size_t target = 0;
    std::size_t lower = 0;
    SYMBOL* callee = nullptr;
};

struct OPERAND {
    enum KIND { kSymbol, kStack, kConstant, kElement };
    KIND kind = kSymbol;
    SYMBOL* symbol = nullptr;
    const TYPE* type = nullptr;
    std::int32_t value = 0;
    std::unique_ptr<OPERAND> array;   // kElement: the indexed value
    std::unique_ptr<FRAGMENT> index;  // kElement: the index's code and value

    static std::unique_ptr<OPERAND> Stack(const TYPE* type);
    static std::unique_ptr<OPERAND> Constant(const TYPE* intType, std::int32_t value);
    static std::unique_ptr<OPERAND> Named(SYMBOL* symbol);

    // The value's type, or null when the operand has no value (a type, a
    // function, an import variable).
    const TYPE* ValueType() const;
    const SYMBOL* Callable() const { return kind == kSymbol && symbol->IsCallable() ? symbol : nullptr; }
};

struct FRAGMENT {
    std::vector<std::uint8_t> code;
    std::vector<CALL_FIXUP> fixups;
    std::unique_ptr<OPERAND> result;
    // The code calls a function or assigns: running it twice is not the same.
    bool effects = false;

    // Appends the other's code and fixups (rebased) and takes its result.
    void Append(FRAGMENT&& other);
    // Appends a copy of the other's code and fixups; the result stays.
    void AppendCopy(const FRAGMENT& other);

    void U8(std::uint8_t value) { code.push_back(value); }
    void U16(std::uint32_t value);
    void I32(std::int32_t value);
    void Patch16(std::size_t at, std::uint32_t value);
    std::size_t Size() const { return code.size(); }

    // The emit operations of the operand kinds. PushAddress and the others
    // answer false where the operand has no such form.
    void Push(const OPERAND& operand);
    bool PushAddress(const OPERAND& operand);
    void CopyToFrame(const OPERAND& operand, std::int32_t slot);
    void Release(const OPERAND& operand);
    // Pushes a variable's value without taking a reference (a test that
    // drops the word at once).
    void PushForTest(const OPERAND& operand);
};

// Instructions the compiler emits.
enum OPCODE : std::uint8_t {
    kEnd = 0,
    kToFrame = 3,
    kFromFrame = 4,
    kRaiseFrame = 5,
    kLowerFrame = 6,
    kCall = 7,
    kCallHost = 8,
    kJump = 9,
    kReturn = 10,
    kJumpIfZero = 14,
    kPushConstant = 15,
    kLogicalNot = 16,
    kDrop = 17,
    kAdd = 19,
    kFromStatic = 21,
    kToStatic = 22,
    kEqualTo = 23,
    kNotEqualTo = 24,
    kAddReference = 25,
    kReleaseReference = 26,
    kConcatenate = 27,
    kLoadElement = 28,
    kStoreElement = 29,
    kLockRun = 30,
    kUnlockRun = 31,
    kNegate = 32,
    kCompareLess = 33,
    kCompareLessEqual = 34,
    kCompareGreater = 35,
    kCompareGreaterEqual = 36,
    kSubtract = 39,
    kMultiply = 40,
    kDivide = 41,
    kRemainder = 42,
    kStaticAddressOf = 48,
    kFrameAddressOf = 49,
    kLogicalOr = 50,
    kLogicalAnd = 51,
};

}  // namespace SCRIPT::COMPILE
