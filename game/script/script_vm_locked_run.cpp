// The interpreter's fast path inside a lock block: the common instructions
// run on local copies of the registers, each one only when every check the
// step (Execute) makes would pass. Anything else (a check that would fail, an
// instruction not handled here) goes back to the step with the registers
// stored, so faults, their messages and every other outcome stay the step's.

#include <cstring>

#include "script/script_vm.h"

namespace SCRIPT {
namespace {

std::int32_t Word(const std::uint8_t* at) {
    std::int32_t word = 0;
    std::memcpy(&word, at, 4);
    return word;
}

void PutWord(std::uint8_t* at, std::int32_t value) {
    std::memcpy(at, &value, 4);
}

std::uint16_t Half(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace

// Each handler ends in its own dispatch (a label table, so that the branch
// predictor sees each instruction's successor); unknown opcodes go to the step.
void SCRIPT_VM::RunLocked() {
    static void* const kHandlers[256] = {
#define SLOW4 &&slow, &&slow, &&slow, &&slow
#define SLOW16 SLOW4, SLOW4, SLOW4, SLOW4
        // 0-15
        &&slow,
        &&slow,
        &&slow,
        &&store,
        &&load,
        &&enter,
        &&leave,
        &&call,
        &&slow,
        &&jump,
        &&ret,
        &&slow,
        &&slow,
        &&slow,
        &&jumpZero,
        &&constant,
        // 16-31
        &&logicalNot,
        &&drop,
        &&slow,
        &&add,
        &&slow,
        &&slow,
        &&slow,
        &&equal,
        &&notEqual,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        // 32-47
        &&negate,
        &&greater,
        &&greaterEqual,
        &&less,
        &&lessEqual,
        &&slow,
        &&slow,
        &&subtract,
        &&multiply,
        &&divide,
        &&remainder,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        // 48-63
        &&slow,
        &&slow,
        &&logicalOr,
        &&logicalAnd,
        &&slow,
        &&slow,
        &&slow,
        &&slow,
        SLOW4,
        SLOW4,
        // 64-255
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
        SLOW16,
#undef SLOW16
#undef SLOW4
    };
    static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == 256);
    const std::uint8_t* const code = code_.data();
    const std::uint32_t size = CodeSize();
    std::uint32_t ip = ip_;
    std::int32_t sp = sp_;
    std::int32_t fp = fp_;
    // Loops need a jump or a call, so counting those bounds the block.
    std::int64_t budget = lockedBudget_;
    // The operand bytes after the opcode at ip, and how many the code holds.
    const auto operands = [&] { return code + ip + 1; };
    const auto operandBytes = [&] { return size - ip - 1; };
    std::uint8_t opcode = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t result = 0;

#define NEXT()                   \
    do {                         \
        if (ip >= size)          \
            goto slow;           \
        opcode = code[ip];       \
        goto* kHandlers[opcode]; \
    } while (false)
#define BINARY(label, expression)       \
    label:                              \
    if (sp - 8 < 0 || sp > kStackBytes) \
        goto slow;                      \
    a = Word(stack_ + sp - 8);          \
    b = Word(stack_ + sp - 4);          \
    result = (expression);              \
    goto binaryDone;

    NEXT();
store:
load : {
    if (operandBytes() < 4 || Half(operands() + 2) != 4)
        goto slow;
    const int start = fp - static_cast<std::int16_t>(Half(operands())) - 4;
    if (start < 0 || start + 4 > kFrameBytes)
        goto slow;
    if (opcode == 3) {
        if (sp < 4)
            goto slow;
        std::memcpy(frame_ + start, stack_ + sp - 4, 4);
    } else {
        if (sp + 4 > kStackBytes)
            goto slow;
        std::memcpy(stack_ + sp, frame_ + start, 4);
        sp += 4;
    }
    ip += 5;
    NEXT();
}
jump:
    if (operandBytes() < 2 || --budget < 0)
        goto slow;
    ip = Half(operands());
    NEXT();
jumpZero:
    if (operandBytes() < 2 || sp - 4 < 0 || sp > kStackBytes || --budget < 0)
        goto slow;
    sp -= 4;
    ip = Word(stack_ + sp) == 0 ? Half(operands()) : ip + 3;
    NEXT();
constant:
    if (operandBytes() < 4 || sp < 0 || sp > kStackBytes - 4)
        goto slow;
    PutWord(stack_ + sp, Word(operands()));
    sp += 4;
    ip += 5;
    NEXT();
logicalNot:
negate:
    if (sp - 4 < 0 || sp > kStackBytes)
        goto slow;
    a = Word(stack_ + sp - 4);
    PutWord(stack_ + sp - 4,
            opcode == 16 ? (a == 0 ? 1 : 0) : static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)));
    ip += 1;
    NEXT();
drop:
    if (operandBytes() < 2 || sp < Half(operands()))
        goto slow;
    sp -= Half(operands());
    ip += 3;
    NEXT();
enter:
leave : {
    if (operandBytes() < 1)
        goto slow;
    const int moved = opcode == 5 ? fp + operands()[0] : fp - operands()[0];
    if (moved < 0 || moved > kFrameBytes)
        goto slow;
    fp = moved;
    ip += 2;
    NEXT();
}
call:
    if (operandBytes() < 2 || static_cast<int>(returns_.size()) >= kMaxReturnDepth || --budget < 0)
        goto slow;
    returns_.push_back(ip + 3);
    ip = Half(operands());
    NEXT();
ret:
    if (returns_.empty())
        goto slow;
    ip = returns_.back();
    returns_.pop_back();
    NEXT();

    BINARY(add, static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)))
    BINARY(subtract, static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)))
    BINARY(multiply, static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)))
    BINARY(equal, a == b)
    BINARY(notEqual, a != b)
    BINARY(greater, a > b)
    BINARY(greaterEqual, a >= b)
    BINARY(less, a < b)
    BINARY(lessEqual, a <= b)
    BINARY(logicalOr, a != 0 || b != 0)
    BINARY(logicalAnd, a != 0 && b != 0)
divide:
remainder:
    if (sp - 8 < 0 || sp > kStackBytes)
        goto slow;
    a = Word(stack_ + sp - 8);
    b = Word(stack_ + sp - 4);
    // A division fault is the step's to report.
    if (b == 0 || (a == INT32_MIN && b == -1))
        goto slow;
    result = opcode == 41 ? a / b : a % b;
binaryDone:
    sp -= 4;
    PutWord(stack_ + sp - 4, result);
    ip += 1;
    NEXT();
#undef BINARY
#undef NEXT

slow:
    lockedBudget_ = budget;
    ip_ = ip;
    sp_ = sp;
    fp_ = fp;
}

}  // namespace SCRIPT
