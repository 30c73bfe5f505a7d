// The decoded form of a machine's code and its interpreter. Decode builds,
// for every code offset, the instruction there with its operands read and
// checked once (frame variables of one word as distances below fp, static
// words whose range the static data holds, jump targets inside the code),
// joined with the instructions that commonly follow it. RunDecoded executes
// that form on local registers; an entry runs only when every check the step
// (Execute) would make for each instruction it joins passes, so anything else
// (a check that would fail, an instruction not decoded, a host call, a lock
// or unlock) is left where it stands, registers stored, for the step.

#include <climits>
#include <cstring>

#include "script/script_vm.h"

namespace SCRIPT {
namespace {

constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
// Frame offsets joined into the decoded form; others stay with the step.
constexpr int kFrameOffsetReach = 2048;

std::int32_t Word(const std::uint8_t* at) {
    std::int32_t word = 0;
    std::memcpy(&word, at, 4);
    return word;
}

void PutWord(std::uint8_t* at, std::int32_t value) {
    std::memcpy(at, &value, 4);
}

// The handlers of the decoded form. The binary operations come in six
// operand forms (S: the stack, L: a frame variable, K: a constant; the first
// letter is the left operand) and one handler for each operator and ending:
// comparisons and logical operators end as they are or in a jump if zero;
// arithmetic as it is, in a store into a frame variable with its drop, in
// the same and a jump, or in a return; division by a constant (forms SK and
// LK) as arithmetic. Other joins are left to the entries that follow.
#define DECODED_COMPARISONS(X, FORM, END) \
    X(FORM, END, Equal)                   \
    X(FORM, END, NotEqual)                \
    X(FORM, END, Greater)                 \
    X(FORM, END, GreaterEqual)            \
    X(FORM, END, Less)                    \
    X(FORM, END, LessEqual)               \
    X(FORM, END, Or)                      \
    X(FORM, END, And)
#define DECODED_ARITHMETIC(X, FORM, END) \
    X(FORM, END, Add)                    \
    X(FORM, END, Subtract)               \
    X(FORM, END, Multiply)               \
    X(FORM, END, Divide)                 \
    X(FORM, END, Remainder)
#define DECODED_CONSTANT_DIVISION(X, FORM, END) \
    X(FORM, END, ConstantQuotient)              \
    X(FORM, END, ConstantRemainder)
#define DECODED_ARITHMETIC_ENDS(X, OPERATORS, FORM) \
    OPERATORS(X, FORM, End)                         \
    OPERATORS(X, FORM, Store)                       \
    OPERATORS(X, FORM, StoreJump)                   \
    OPERATORS(X, FORM, Return)
#define DECODED_BINARY_FORM(X, FORM)       \
    DECODED_COMPARISONS(X, FORM, End)      \
    DECODED_COMPARISONS(X, FORM, JumpZero) \
    DECODED_ARITHMETIC_ENDS(X, DECODED_ARITHMETIC, FORM)
#define DECODED_BINARY(X)                                     \
    DECODED_BINARY_FORM(X, SS)                                \
    DECODED_BINARY_FORM(X, SL)                                \
    DECODED_BINARY_FORM(X, SK)                                \
    DECODED_BINARY_FORM(X, LL)                                \
    DECODED_BINARY_FORM(X, LK)                                \
    DECODED_BINARY_FORM(X, KL)                                \
    DECODED_ARITHMETIC_ENDS(X, DECODED_CONSTANT_DIVISION, SK) \
    DECODED_ARITHMETIC_ENDS(X, DECODED_CONSTANT_DIVISION, LK)
// clang-format off
#define DECODED_HANDLERS(X, B)                                                                  \
    X(Step)                                                                                     \
    X(LoadFrame)                                                                                \
    X(StoreFrame)                                                                               \
    X(PopFrame)                                                                                 \
    X(PopFrameJump)                                                                             \
    X(Enter)                                                                                    \
    X(Leave)                                                                                    \
    X(LeavePopFrame)                                                                            \
    X(Call)                                                                                     \
    X(EnterCall1)                                                                               \
    X(EnterCall2)                                                                               \
    X(Jump)                                                                                     \
    X(Return)                                                                                   \
    X(LoadFrameReturn)                                                                          \
    X(JumpZero)                                                                                 \
    X(Constant) X(Not) X(Negate) X(Drop) X(LoadStatic) X(StoreStatic) X(LoadStaticAddReference) \
        X(LoadFrameAddReference) X(AddReference) X(Release) X(Concatenate) X(ArrayLoad)         \
            X(LoadFrameArrayLoad) X(ArrayStore) X(ArrayStoreDrop) DECODED_BINARY(B)
// clang-format on

enum HANDLER : std::uint16_t {
#define HANDLER_NAME(name) k##name,
#define BINARY_NAME(form, end, op) k##form##end##op,
    DECODED_HANDLERS(HANDLER_NAME, BINARY_NAME) kHandlerCount
#undef HANDLER_NAME
#undef BINARY_NAME
};
constexpr std::uint16_t kFirstBinary = kArrayStoreDrop + 1;

// Division and remainder by a constant other than 0, 1 and -1, decoded to a
// multiplication by the divisor's reciprocal (exact for every 32-bit
// dividend and divisor: Lemire, Kaser and Kurz, "Faster remainder by direct
// computation", 2019).

std::uint32_t Magnitude(std::int32_t value) {
    return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

std::uint64_t Reciprocal(std::uint32_t divisor) {
    return UINT64_C(0xFFFFFFFFFFFFFFFF) / divisor + 1;
}

std::int32_t ConstantQuotient(std::int32_t a, std::int32_t k, std::uint64_t reciprocal) {
    const auto quotient =
        static_cast<std::uint32_t>((static_cast<unsigned __int128>(reciprocal) * Magnitude(a)) >> 64);
    return static_cast<std::int32_t>((a < 0) != (k < 0) ? 0u - quotient : quotient);
}

std::int32_t ConstantRemainder(std::int32_t a, std::int32_t k, std::uint64_t reciprocal) {
    const std::uint64_t fraction = reciprocal * Magnitude(a);
    const auto remainder =
        static_cast<std::uint32_t>((static_cast<unsigned __int128>(fraction) * Magnitude(k)) >> 64);
    return static_cast<std::int32_t>(a < 0 ? 0u - remainder : remainder);
}

// The operator's place in DECODED_OPERATORS, or -1.
int OperatorIndex(std::uint8_t opcode) {
    constexpr std::uint8_t kOrder[] = {19, 39, 40, 23, 24, 33, 34, 35, 36, 50, 51, 41, 42};
    for (int i = 0; i < static_cast<int>(sizeof kOrder); ++i)
        if (kOrder[i] == opcode)
            return i;
    return -1;
}
constexpr int kConstantQuotientIndex = 13;
constexpr int kConstantRemainderIndex = 14;
constexpr int kOperators = 15;

// The places of forms, endings and operators in the handler lookup.
enum FORM_INDEX { kFormSS, kFormSL, kFormSK, kFormLL, kFormLK, kFormKL };
enum END_INDEX { kEndEnd, kEndJumpZero, kEndStore, kEndStoreJump, kEndReturn };
enum OPERATOR_INDEX {
    kOperatorAdd,
    kOperatorSubtract,
    kOperatorMultiply,
    kOperatorEqual,
    kOperatorNotEqual,
    kOperatorGreater,
    kOperatorGreaterEqual,
    kOperatorLess,
    kOperatorLessEqual,
    kOperatorOr,
    kOperatorAnd,
    kOperatorDivide,
    kOperatorRemainder,
    kOperatorConstantQuotient,
    kOperatorConstantRemainder,
};

struct BINARY_HANDLERS {
    // kStep where the form, ending and operator have no handler.
    std::uint16_t handler[6][5][kOperators] = {};
    // The ending of each binary handler.
    std::uint8_t end[kHandlerCount] = {};
    constexpr BINARY_HANDLERS() {
#define BINARY_ENTRY(form, end_, op)                                     \
    handler[kForm##form][kEnd##end_][kOperator##op] = k##form##end_##op; \
    end[k##form##end_##op] = kEnd##end_;
        DECODED_BINARY(BINARY_ENTRY)
#undef BINARY_ENTRY
    }
};
constexpr BINARY_HANDLERS kBinaryHandlers;

bool IsBinary(std::uint8_t opcode) {
    switch (opcode) {
        case 19:
        case 23:
        case 24:
        case 33:
        case 34:
        case 35:
        case 36:
        case 39:
        case 40:
        case 41:
        case 42:
        case 50:
        case 51:
            return true;
        default:
            return false;
    }
}

// One instruction as the code holds it.
struct RAW {
    bool ok = false;
    std::uint8_t opcode = 0;
    std::uint32_t next = 0;
    std::int16_t offset = 0;
    std::uint16_t size = 0;
    std::uint16_t u16 = 0;
    std::int32_t value = 0;
};

int OperandBytes(std::uint8_t opcode) {
    switch (opcode) {
        case 3:
        case 4:
        case 15:
        case 21:
        case 22:
            return 4;
        case 5:
        case 6:
            return 1;
        case 7:
        case 8:
        case 9:
        case 14:
        case 17:
        case 48:
        case 49:
            return 2;
        default:
            return 0;
    }
}

RAW ReadRaw(const std::vector<std::uint8_t>& code, std::uint32_t at) {
    RAW raw;
    if (at >= code.size())
        return raw;
    raw.opcode = code[at];
    const int bytes = OperandBytes(raw.opcode);
    if (code.size() - at - 1 < static_cast<std::size_t>(bytes))
        return raw;
    const std::uint8_t* operands = code.data() + at + 1;
    raw.ok = true;
    raw.next = at + 1 + static_cast<std::uint32_t>(bytes);
    if (bytes == 1)
        raw.u16 = operands[0];
    if (bytes >= 2) {
        raw.u16 = static_cast<std::uint16_t>(operands[0] | (operands[1] << 8));
        raw.offset = static_cast<std::int16_t>(raw.u16);
    }
    if (bytes == 4) {
        raw.size = static_cast<std::uint16_t>(operands[2] | (operands[3] << 8));
        raw.value = Word(operands);
    }
    return raw;
}

// A one-word frame variable (instructions 3 and 4) within reach.
bool FrameWordAt(const RAW& raw, std::uint8_t opcode) {
    return raw.ok && raw.opcode == opcode && raw.size == 4 && raw.offset > -kFrameOffsetReach &&
           raw.offset < kFrameOffsetReach;
}

// The distance below fp of the variable's first byte.
std::int16_t Below(const RAW& raw) {
    return static_cast<std::int16_t>(raw.offset + 4);
}

bool Is(const RAW& raw, std::uint8_t opcode) {
    return raw.ok && raw.opcode == opcode;
}

// Whether the entry's handler goes on to the entry after it (no jump, call,
// return, or step).
bool FallsThrough(std::uint16_t handler) {
    switch (handler) {
        case kStep:
        case kPopFrameJump:
        case kCall:
        case kEnterCall1:
        case kEnterCall2:
        case kJump:
        case kReturn:
        case kLoadFrameReturn:
        case kJumpZero:
            return false;
        default:
            break;
    }
    if (handler < kFirstBinary)
        return true;
    const int end = kBinaryHandlers.end[handler];
    return end == kEndEnd || end == kEndStore;
}

}  // namespace

void SCRIPT_VM::Decode() {
    const auto size = static_cast<std::uint32_t>(code_.size());
    decoded_.assign(code_.empty() ? 0 : size + 1, DECODED());
    reciprocals_.clear();
    // Each entry's own run calls and share of the lock block's bound.
    std::vector<std::uint8_t> counts(decoded_.size(), 0);
    std::vector<std::uint8_t> charges(decoded_.size(), 0);
    const auto inCode = [size](std::uint16_t target) { return target < size; };
    for (std::uint32_t at = 0; at < size; ++at) {
        DECODED& d = decoded_[at];
        const RAW first = ReadRaw(code_, at);
        if (!first.ok)
            continue;
        d.length = static_cast<std::uint8_t>(first.next - at);
        const auto finish = [&](HANDLER handler, std::uint32_t next, int count, int charge) {
            d.handler = handler;
            d.length = static_cast<std::uint8_t>(next - at);
            counts[at] = static_cast<std::uint8_t>(count);
            charges[at] = static_cast<std::uint8_t>(charge);
        };
        // A binary operation in one of its operand forms.
        const RAW second = ReadRaw(code_, first.next);
        const RAW third = second.ok ? ReadRaw(code_, second.next) : RAW();
        int form = -1;
        RAW operation;
        int taken = 0;
        if (FrameWordAt(first, 4) && FrameWordAt(second, 4) && third.ok && IsBinary(third.opcode)) {
            form = 3;
            d.x = Below(first);
            d.y = Below(second);
            operation = third;
            taken = 3;
        } else if (FrameWordAt(first, 4) && Is(second, 15) && third.ok && IsBinary(third.opcode)) {
            form = 4;
            d.x = Below(first);
            d.k = second.value;
            operation = third;
            taken = 3;
        } else if (Is(first, 15) && FrameWordAt(second, 4) && third.ok && IsBinary(third.opcode)) {
            form = 5;
            d.k = first.value;
            d.x = Below(second);
            operation = third;
            taken = 3;
        } else if (FrameWordAt(first, 4) && second.ok && IsBinary(second.opcode)) {
            form = 1;
            d.x = Below(first);
            operation = second;
            taken = 2;
        } else if (Is(first, 15) && second.ok && IsBinary(second.opcode)) {
            form = 2;
            d.k = first.value;
            operation = second;
            taken = 2;
        } else if (IsBinary(first.opcode)) {
            form = 0;
            operation = first;
            taken = 1;
        }
        if (form >= 0) {
            const RAW after = ReadRaw(code_, operation.next);
            const RAW drop = ReadRaw(code_, after.next);
            const RAW jump = ReadRaw(code_, drop.next);
            int end = 0;
            std::uint32_t next = operation.next;
            int count = taken;
            int charge = 0;
            if (Is(after, 14) && inCode(after.u16)) {
                end = 1;
                d.target = after.u16;
                next = after.next;
                count += 1;
                charge = 1;
            } else if (FrameWordAt(after, 3) && Is(drop, 17) && drop.u16 == 4) {
                d.z = Below(after);
                end = 2;
                next = drop.next;
                count += 2;
                if (Is(jump, 9) && inCode(jump.u16)) {
                    end = 3;
                    d.target = jump.u16;
                    next = jump.next;
                    count += 1;
                    charge = 1;
                }
            } else if (Is(after, 10)) {
                end = 4;
                next = after.next;
                count += 1;
            }
            // A constant divisor (the forms SK and LK, whose y is free) takes
            // its reciprocal from the table.
            int op = OperatorIndex(operation.opcode);
            if ((form == 2 || form == 4) && (operation.opcode == 41 || operation.opcode == 42) &&
                Magnitude(d.k) > 1 && reciprocals_.size() < static_cast<std::size_t>(INT16_MAX)) {
                d.y = static_cast<std::int16_t>(reciprocals_.size());
                reciprocals_.push_back(Reciprocal(Magnitude(d.k)));
                op = operation.opcode == 41 ? kConstantQuotientIndex : kConstantRemainderIndex;
            }
            std::uint16_t handler = kBinaryHandlers.handler[form][end][op];
            if (handler == kStep) {
                // No handler joins this ending: the operation ends here.
                handler = kBinaryHandlers.handler[form][kEndEnd][op];
                next = end == kEndEnd ? next : operation.next;
                count = taken;
                charge = 0;
            }
            finish(static_cast<HANDLER>(handler), next, count, charge);
            continue;
        }
        const RAW& r = first;
        switch (r.opcode) {
            case 3:
                if (!FrameWordAt(r, 3))
                    break;
                d.x = Below(r);
                if (Is(second, 17) && second.u16 == 4) {
                    if (Is(third, 9) && inCode(third.u16)) {
                        d.target = third.u16;
                        finish(kPopFrameJump, third.next, 3, 1);
                    } else {
                        finish(kPopFrame, second.next, 2, 0);
                    }
                } else {
                    finish(kStoreFrame, r.next, 1, 0);
                }
                break;
            case 4:
                if (!FrameWordAt(r, 4))
                    break;
                d.x = Below(r);
                if (Is(second, 10))
                    finish(kLoadFrameReturn, second.next, 2, 0);
                else if (Is(second, 25))
                    finish(kLoadFrameAddReference, second.next, 2, 1);
                else if (Is(second, 28))
                    finish(kLoadFrameArrayLoad, second.next, 2, 1);
                else
                    finish(kLoadFrame, r.next, 1, 0);
                break;
            case 5: {
                d.size = static_cast<std::uint8_t>(r.u16);
                // Arguments moved into the new frame, then the call.
                const RAW fourth = third.ok ? ReadRaw(code_, third.next) : RAW();
                const RAW fifth = fourth.ok ? ReadRaw(code_, fourth.next) : RAW();
                const RAW sixth = fifth.ok ? ReadRaw(code_, fifth.next) : RAW();
                if (FrameWordAt(second, 3) && Is(third, 17) && third.u16 == 4) {
                    d.x = Below(second);
                    if (Is(fourth, 7) && inCode(fourth.u16)) {
                        d.target = fourth.u16;
                        finish(kEnterCall1, fourth.next, 4, 1);
                        break;
                    }
                    if (FrameWordAt(fourth, 3) && Is(fifth, 17) && fifth.u16 == 4 && Is(sixth, 7) &&
                        inCode(sixth.u16)) {
                        d.y = Below(fourth);
                        d.target = sixth.u16;
                        finish(kEnterCall2, sixth.next, 6, 1);
                        break;
                    }
                }
                finish(kEnter, r.next, 1, 0);
                break;
            }
            case 6:
                d.size = static_cast<std::uint8_t>(r.u16);
                if (FrameWordAt(second, 3) && Is(third, 17) && third.u16 == 4) {
                    d.x = Below(second);
                    finish(kLeavePopFrame, third.next, 3, 0);
                } else {
                    finish(kLeave, r.next, 1, 0);
                }
                break;
            case 7:
                if (inCode(r.u16)) {
                    d.target = r.u16;
                    finish(kCall, r.next, 1, 1);
                }
                break;
            case 9:
                if (inCode(r.u16)) {
                    d.target = r.u16;
                    finish(kJump, r.next, 1, 1);
                }
                break;
            case 10:
                finish(kReturn, r.next, 1, 0);
                break;
            case 14:
                if (inCode(r.u16)) {
                    d.target = r.u16;
                    finish(kJumpZero, r.next, 1, 1);
                }
                break;
            case 15:
                d.k = r.value;
                finish(kConstant, r.next, 1, 0);
                break;
            case 16:
                finish(kNot, r.next, 1, 0);
                break;
            case 32:
                finish(kNegate, r.next, 1, 0);
                break;
            case 17:
                d.k = r.u16;
                finish(kDrop, r.next, 1, 0);
                break;
            case 21:
            case 22:
                // Static words inside the static data only.
                if (r.size != 4 || r.offset < 0 || static_cast<std::size_t>(r.offset) + 4 > static_.size())
                    break;
                d.x = r.offset;
                if (r.opcode == 21 && Is(second, 25))
                    finish(kLoadStaticAddReference, second.next, 2, 2);
                else
                    finish(r.opcode == 21 ? kLoadStatic : kStoreStatic, r.next, 1, 1);
                break;
            case 25:
                finish(kAddReference, r.next, 1, 1);
                break;
            case 26:
                finish(kRelease, r.next, 1, 1);
                break;
            case 27:
                finish(kConcatenate, r.next, 1, 1);
                break;
            case 28:
                finish(kArrayLoad, r.next, 1, 1);
                break;
            case 29:
                if (Is(second, 17) && second.u16 == 4)
                    finish(kArrayStoreDrop, second.next, 2, 1);
                else
                    finish(kArrayStore, r.next, 1, 1);
                break;
            default:
                break;
        }
    }
    // Every entry's shares summed over the entries it runs on into, so that
    // an entry reached by a jump, a call or a return takes the share of all
    // of them at once.
    for (std::size_t at = decoded_.size(); at-- > 0;) {
        DECODED& d = decoded_[at];
        std::uint32_t calls = counts[at];
        std::uint32_t bound = charges[at];
        if (FallsThrough(d.handler)) {
            calls += decoded_[at + d.length].calls;
            bound += decoded_[at + d.length].bound;
        }
        d.calls = static_cast<std::uint16_t>(calls);
        d.bound = static_cast<std::uint16_t>(bound);
    }
}

void SCRIPT_VM::RunDecodedLocked() {
    RunDecoded<true>(lockedBudget_);
}

std::int64_t SCRIPT_VM::RunDecodedCalls(std::int64_t allowed) {
    if (allowed <= 0 || code_.empty() || ip_ >= CodeSize() || answerKey >= 0 || waitCounter > 0)
        return 0;
    std::int64_t left = allowed;
    RunDecoded<false>(left);
    return allowed - left;
}

// Inside a lock block the budget is the block's bound (jumps, calls and the
// instructions the fast step of RunLocked leaves to the step); between run
// calls it is the number of run calls, one per instruction. An entry whose
// share would not fit is left to the step, which takes the bound exactly.
//
// Its arithmetic is on unsigned words and every index is checked by hand;
// the undefined-behaviour sanitizer's checks would multiply this one
// function's code many times over (minutes of compiling), so it leaves them
// out here. The address sanitizer still covers it.
template <bool LOCKED>
__attribute__((no_sanitize("undefined"))) void SCRIPT_VM::RunDecoded(std::int64_t& budget) {
    static void* const kLabels[kHandlerCount] = {
#define HANDLER_LABEL(name) &&h##name,
#define BINARY_LABEL(form, end, op) &&h##form##end##op,
        DECODED_HANDLERS(HANDLER_LABEL, BINARY_LABEL)
#undef HANDLER_LABEL
#undef BINARY_LABEL
    };
    if (decoded_.empty() || ip_ >= CodeSize())
        return;
    const DECODED* const table = decoded_.data();
    const std::uint32_t size = CodeSize();
    std::uint8_t* const stack = stack_;
    std::uint8_t* const frame = frame_;
    std::uint8_t* const statics = static_.data();
    const std::uint64_t* const reciprocals = reciprocals_.data();
    std::uint32_t ip = ip_;
    std::int32_t sp = sp_;
    std::int32_t fp = fp_;
    std::int64_t left = budget;
    const DECODED* d = nullptr;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t r = 0;

    // The live block of a handle, or null.
    const auto find = [this](std::int32_t value) -> BLOCK* {
        const auto handle = static_cast<std::uint32_t>(value);
        const std::uint32_t index = handle & kIndexMask;
        if (handle == 0 || index == 0 || index > blocks_.size())
            return nullptr;
        BLOCK& block = blocks_[index - 1];
        return block.live && block.generation == (handle >> kIndexBits) ? &block : nullptr;
    };
    // Drops a reference as the array instructions do.
    const auto drop = [this](BLOCK* block, std::int32_t handle) {
        if (block->count > 1)
            --block->count;
        else
            Drop(static_cast<std::uint32_t>(handle));
    };
    // The array at handle with index inside it, or null.
    const auto element = [&find](std::int32_t handle, std::int32_t index) -> BLOCK* {
        BLOCK* array = find(handle);
        if (array == nullptr || !array->array || index < 0 ||
            static_cast<std::size_t>(index) >= array->elements.size())
            return nullptr;
        return array;
    };

// An entry reached by a jump, a call or a return (TRANSFER) takes the share
// of the entries it runs on into; one reached by running on (DISPATCH) has
// been paid for.
#define SHARE (LOCKED ? d->bound : d->calls)
#define DISPATCH()                 \
    do {                           \
        d = table + ip;            \
        goto* kLabels[d->handler]; \
    } while (false)
#define TRANSFER()                 \
    do {                           \
        d = table + ip;            \
        if (left < SHARE)          \
            goto stop;             \
        left -= SHARE;             \
        goto* kLabels[d->handler]; \
    } while (false)
// Frame variable d->field: its word, when it lies inside the frame area.
#define FRAME_OK(field) (static_cast<std::uint32_t>(fp - d->field) <= kFrameBytes - 4u)
#define FRAME(field) (frame + (fp - d->field))
// The stack holds at least lo bytes and room for hi more.
#define STACK_OK(lo, hi) (sp >= (lo) && sp <= kStackBytes - (hi))
// Runs on to the entry n code bytes on (each handler covers a fixed number
// of code bytes, so the next entry does not wait on a load).
#define STEP_ON(n)                 \
    do {                           \
        ip += (n);                 \
        d += (n);                  \
        goto* kLabels[d->handler]; \
    } while (false)
// The top word is kept in tos as well as on the stack (whenever sp >= 4):
// PUSH writes both, POP drops a word and reads the one below again.
#define PUSH(value)               \
    do {                          \
        tos = (value);            \
        PutWord(stack + sp, tos); \
        sp += 4;                  \
    } while (false)
#define SET_TOP(value)                \
    do {                              \
        tos = (value);                \
        PutWord(stack + sp - 4, tos); \
    } while (false)
#define POP(bytes)                                  \
    do {                                            \
        sp -= (bytes);                              \
        tos = Word(stack + (sp >= 4 ? sp - 4 : 0)); \
    } while (false)

    std::int32_t tos = Word(stack + (sp >= 4 ? sp - 4 : 0));
    TRANSFER();

hStep:
    goto bail;

hLoadFrame:
    if (!FRAME_OK(x) || !STACK_OK(0, 4))
        goto bail;
    PUSH(Word(FRAME(x)));
    STEP_ON(5);
hStoreFrame:
    if (!FRAME_OK(x) || !STACK_OK(4, 0))
        goto bail;
    PutWord(FRAME(x), tos);
    STEP_ON(5);
hPopFrame:
    if (!FRAME_OK(x) || !STACK_OK(4, 0))
        goto bail;
    PutWord(FRAME(x), tos);
    POP(4);
    STEP_ON(8);
hPopFrameJump:
    if (!FRAME_OK(x) || !STACK_OK(4, 0))
        goto bail;
    PutWord(FRAME(x), tos);
    POP(4);
    ip = d->target;
    TRANSFER();
hEnter:
    if (fp + d->size > kFrameBytes)
        goto bail;
    fp += d->size;
    STEP_ON(2);
hLeave:
    if (fp - d->size < 0)
        goto bail;
    fp -= d->size;
    STEP_ON(2);
hLeavePopFrame:
    if (fp - d->size < 0)
        goto bail;
    fp -= d->size;
    if (!FRAME_OK(x) || !STACK_OK(4, 0)) {
        fp += d->size;
        goto bail;
    }
    PutWord(FRAME(x), tos);
    POP(4);
    STEP_ON(10);
hCall:
    if (static_cast<int>(returns_.size()) >= kMaxReturnDepth)
        goto bail;
    returns_.push_back(ip + 3);
    ip = d->target;
    TRANSFER();
hEnterCall1:
hEnterCall2 : {
    const bool two = d->handler == kEnterCall2;
    if (fp + d->size > kFrameBytes || static_cast<int>(returns_.size()) >= kMaxReturnDepth)
        goto bail;
    fp += d->size;
    if (!FRAME_OK(x) || !STACK_OK(two ? 8 : 4, 0) || (two && !FRAME_OK(y))) {
        fp -= d->size;
        goto bail;
    }
    PutWord(FRAME(x), tos);
    POP(4);
    if (two) {
        PutWord(FRAME(y), tos);
        POP(4);
    }
    returns_.push_back(ip + (two ? 21 : 13));
    ip = d->target;
    TRANSFER();
}
hJump:
    ip = d->target;
    TRANSFER();
hReturn:
    if (returns_.empty() || returns_.back() >= size)
        goto bail;
    ip = returns_.back();
    returns_.pop_back();
    TRANSFER();
hLoadFrameReturn:
    if (!FRAME_OK(x) || !STACK_OK(0, 4) || returns_.empty() || returns_.back() >= size)
        goto bail;
    PUSH(Word(FRAME(x)));
    ip = returns_.back();
    returns_.pop_back();
    TRANSFER();
hJumpZero:
    if (!STACK_OK(4, 0))
        goto bail;
    a = tos;
    POP(4);
    ip = a == 0 ? d->target : ip + 3;
    TRANSFER();
hConstant:
    if (!STACK_OK(0, 4))
        goto bail;
    PUSH(d->k);
    STEP_ON(5);
hNot:
    if (!STACK_OK(4, 0))
        goto bail;
    SET_TOP(tos == 0 ? 1 : 0);
    STEP_ON(1);
hNegate:
    if (!STACK_OK(4, 0))
        goto bail;
    SET_TOP(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(tos)));
    STEP_ON(1);
hDrop:
    if (sp < d->k)
        goto bail;
    POP(d->k);
    STEP_ON(3);
hLoadStatic:
    if (!STACK_OK(0, 4))
        goto bail;
    PUSH(Word(statics + d->x));
    STEP_ON(5);
hStoreStatic:
    if (!STACK_OK(4, 0))
        goto bail;
    PutWord(statics + d->x, tos);
    STEP_ON(5);
hLoadStaticAddReference:
    if (!STACK_OK(0, 4))
        goto bail;
    a = Word(statics + d->x);
    goto addReference;
hLoadFrameAddReference:
    if (!FRAME_OK(x) || !STACK_OK(0, 4))
        goto bail;
    a = Word(FRAME(x));
addReference : {
    BLOCK* block = find(a);
    if (a != 0 && block == nullptr)
        goto bail;
    PUSH(a);
    if (block != nullptr && block->count != 0 && block->count < INT_MAX)
        ++block->count;
    STEP_ON(6);
}
hAddReference:
hRelease : {
    if (!STACK_OK(4, 0))
        goto bail;
    a = tos;
    BLOCK* block = find(a);
    if (a != 0 && block == nullptr)
        goto bail;
    if (block != nullptr && block->count != 0) {
        if (d->handler == kAddReference) {
            if (block->count < INT_MAX)
                ++block->count;
        } else {
            drop(block, a);
        }
    }
    STEP_ON(1);
}
hConcatenate : {
    if (!STACK_OK(8, 0))
        goto bail;
    a = Word(stack + sp - 8);
    b = tos;
    std::uint32_t made = 0;
    if (!TryConcatenate(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), made))
        goto bail;
    sp -= 4;
    SET_TOP(static_cast<std::int32_t>(made));
    STEP_ON(1);
}
hArrayLoad : {
    if (!STACK_OK(8, 0))
        goto bail;
    a = Word(stack + sp - 8);
    b = tos;
    BLOCK* array = element(a, b);
    if (array == nullptr)
        goto bail;
    sp -= 4;
    SET_TOP(array->elements[static_cast<std::size_t>(b)]);
    drop(array, a);
    STEP_ON(1);
}
hLoadFrameArrayLoad : {
    if (!FRAME_OK(x) || !STACK_OK(4, 4))
        goto bail;
    a = tos;
    b = Word(FRAME(x));
    BLOCK* array = element(a, b);
    if (array == nullptr)
        goto bail;
    PutWord(stack + sp, b);
    SET_TOP(array->elements[static_cast<std::size_t>(b)]);
    drop(array, a);
    STEP_ON(6);
}
hArrayStore:
hArrayStoreDrop : {
    if (!STACK_OK(12, 0))
        goto bail;
    a = Word(stack + sp - 12);
    b = Word(stack + sp - 8);
    c = tos;
    BLOCK* array = element(a, b);
    if (array == nullptr)
        goto bail;
    array->elements[static_cast<std::size_t>(b)] = c;
    sp -= 8;
    SET_TOP(c);
    drop(array, a);
    if (d->handler == kArrayStoreDrop)
        POP(4);
    STEP_ON(d->handler == kArrayStoreDrop ? 4 : 1);
}

// r = a op b; a division fault is the step's to report.
#define WRAP(op) static_cast<std::int32_t>(static_cast<std::uint32_t>(a) op static_cast<std::uint32_t>(b))
#define APPLY_Add r = WRAP(+);
#define APPLY_Subtract r = WRAP(-);
#define APPLY_Multiply r = WRAP(*);
#define APPLY_Equal r = a == b;
#define APPLY_NotEqual r = a != b;
#define APPLY_Greater r = a > b;
#define APPLY_GreaterEqual r = a >= b;
#define APPLY_Less r = a < b;
#define APPLY_LessEqual r = a <= b;
#define APPLY_Or r = a != 0 || b != 0;
#define APPLY_And r = a != 0 && b != 0;
#define APPLY_Divide                         \
    if (b == 0 || (a == INT_MIN && b == -1)) \
        goto bail;                           \
    r = a / b;
#define APPLY_Remainder                      \
    if (b == 0 || (a == INT_MIN && b == -1)) \
        goto bail;                           \
    r = a % b;
#define APPLY_ConstantQuotient r = ConstantQuotient(a, b, reciprocals[d->y]);
#define APPLY_ConstantRemainder r = ConstantRemainder(a, b, reciprocals[d->y]);

// Each form: its checks, its operands, and its writes (the result left on
// top of the stack, the operand bytes above it as the instructions leave
// them).
#define CHECK_SS STACK_OK(8, 0)
#define CHECK_SL (STACK_OK(4, 4) && FRAME_OK(x))
#define CHECK_SK STACK_OK(4, 4)
#define CHECK_LL (STACK_OK(0, 8) && FRAME_OK(x) && FRAME_OK(y))
#define CHECK_LK (STACK_OK(0, 8) && FRAME_OK(x))
#define CHECK_KL (STACK_OK(0, 8) && FRAME_OK(x))
#define OPERANDS_SS (a = Word(stack + sp - 8), b = tos)
#define OPERANDS_SL (a = tos, b = Word(FRAME(x)))
#define OPERANDS_SK (a = tos, b = d->k)
#define OPERANDS_LL (a = Word(FRAME(x)), b = Word(FRAME(y)))
#define OPERANDS_LK (a = Word(FRAME(x)), b = d->k)
#define OPERANDS_KL (a = d->k, b = Word(FRAME(x)))
#define WRITE_SS (sp -= 4, PutWord(stack + sp - 4, r))
#define WRITE_SL (PutWord(stack + sp, b), PutWord(stack + sp - 4, r))
#define WRITE_SK WRITE_SL
#define WRITE_LL (PutWord(stack + sp, r), PutWord(stack + sp + 4, b), sp += 4)
#define WRITE_LK WRITE_LL
#define WRITE_KL WRITE_LL
#define CHECK_End true
#define CHECK_JumpZero true
#define CHECK_Store FRAME_OK(z)
#define CHECK_StoreJump FRAME_OK(z)
#define CHECK_Return (!returns_.empty() && returns_.back() < size)
// The code bytes of each form.
#define LENGTH_SS 1
#define LENGTH_SL 6
#define LENGTH_SK 6
#define LENGTH_LL 11
#define LENGTH_LK 11
#define LENGTH_KL 11
#define FINISH_End(length) \
    tos = r;               \
    STEP_ON(length);
#define FINISH_JumpZero(length)                  \
    POP(4);                                      \
    ip = r == 0 ? d->target : ip + (length) + 3; \
    TRANSFER();
#define FINISH_Store(length) \
    PutWord(FRAME(z), r);    \
    POP(4);                  \
    STEP_ON((length) + 8);
#define FINISH_StoreJump(length) \
    PutWord(FRAME(z), r);        \
    POP(4);                      \
    ip = d->target;              \
    TRANSFER();
#define FINISH_Return(length) \
    tos = r;                  \
    ip = returns_.back();     \
    returns_.pop_back();      \
    TRANSFER();
#define BINARY_HANDLER(form, end, op)                                    \
    h##form##end##op : if (!(CHECK_##form) || !(CHECK_##end)) goto bail; \
    OPERANDS_##form;                                                     \
    APPLY_##op WRITE_##form;                                             \
    FINISH_##end(LENGTH_##form)
    DECODED_BINARY(BINARY_HANDLER)
#undef BINARY_HANDLER

bail:
    // The entry at ip goes to the step: its share is given back.
    left += SHARE;
stop:
    budget = left;
    ip_ = ip;
    sp_ = sp;
    fp_ = fp;
#undef SHARE
#undef DISPATCH
#undef TRANSFER
#undef FRAME_OK
#undef FRAME
#undef STACK_OK
#undef STEP_ON
#undef PUSH
#undef SET_TOP
#undef POP
#undef WRAP
}

template void SCRIPT_VM::RunDecoded<true>(std::int64_t& budget);
template void SCRIPT_VM::RunDecoded<false>(std::int64_t& budget);

}  // namespace SCRIPT
