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

// The result of a two-operand instruction, false where the step must run it
// (a division fault) or the opcode is no such instruction.
bool Binary(std::uint8_t opcode, std::int32_t a, std::int32_t b, std::int32_t& result) {
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    switch (opcode) {
        case 19:
            result = static_cast<std::int32_t>(ua + ub);
            return true;
        case 39:
            result = static_cast<std::int32_t>(ua - ub);
            return true;
        case 40:
            result = static_cast<std::int32_t>(ua * ub);
            return true;
        case 23:
            result = a == b;
            return true;
        case 24:
            result = a != b;
            return true;
        case 33:
            result = a > b;
            return true;
        case 34:
            result = a >= b;
            return true;
        case 35:
            result = a < b;
            return true;
        case 36:
            result = a <= b;
            return true;
        case 50:
            result = a != 0 || b != 0;
            return true;
        case 51:
            result = a != 0 && b != 0;
            return true;
        case 41:
        case 42:
            if (b == 0 || (a == INT32_MIN && b == -1))
                return false;
            result = opcode == 41 ? a / b : a % b;
            return true;
        default:
            return false;
    }
}

}  // namespace

void SCRIPT_VM::RunLocked() {
    const std::uint8_t* const code = code_.data();
    const std::uint32_t size = CodeSize();
    std::uint32_t ip = ip_;
    std::int32_t sp = sp_;
    std::int32_t fp = fp_;
    while (ip < size) {
        const std::uint8_t opcode = code[ip];
        // Operand bytes present after the opcode.
        const std::uint32_t left = size - ip - 1;
        const std::uint8_t* const at = code + ip + 1;
        switch (opcode) {
            case 3:
            case 4: {
                if (left < 4 || Half(at + 2) != 4)
                    goto slow;
                const int start = fp - static_cast<std::int16_t>(Half(at)) - 4;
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
                break;
            }
            case 9:
                if (left < 2)
                    goto slow;
                ip = Half(at);
                break;
            case 14: {
                if (left < 2 || sp - 4 < 0 || sp > kStackBytes)
                    goto slow;
                sp -= 4;
                ip = Word(stack_ + sp) == 0 ? Half(at) : ip + 3;
                break;
            }
            case 15:
                if (left < 4 || sp < 0 || sp > kStackBytes - 4)
                    goto slow;
                PutWord(stack_ + sp, Word(at));
                sp += 4;
                ip += 5;
                break;
            case 16:
            case 32: {
                if (sp - 4 < 0 || sp > kStackBytes)
                    goto slow;
                const std::int32_t a = Word(stack_ + sp - 4);
                PutWord(stack_ + sp - 4, opcode == 16
                                             ? (a == 0 ? 1 : 0)
                                             : static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)));
                ip += 1;
                break;
            }
            case 17: {
                if (left < 2 || sp < Half(at))
                    goto slow;
                sp -= Half(at);
                ip += 3;
                break;
            }
            case 5:
            case 6: {
                if (left < 1)
                    goto slow;
                const int moved = opcode == 5 ? fp + at[0] : fp - at[0];
                if (moved < 0 || moved > kFrameBytes)
                    goto slow;
                fp = moved;
                ip += 2;
                break;
            }
            case 7:
                if (left < 2 || static_cast<int>(returns_.size()) >= kMaxReturnDepth)
                    goto slow;
                returns_.push_back(ip + 3);
                ip = Half(at);
                break;
            case 10:
                if (returns_.empty())
                    goto slow;
                ip = returns_.back();
                returns_.pop_back();
                break;
            default: {
                if (sp - 8 < 0 || sp > kStackBytes)
                    goto slow;
                std::int32_t result = 0;
                if (!Binary(opcode, Word(stack_ + sp - 8), Word(stack_ + sp - 4), result))
                    goto slow;
                sp -= 4;
                PutWord(stack_ + sp - 4, result);
                ip += 1;
                break;
            }
        }
    }
slow:
    ip_ = ip;
    sp_ = sp;
    fp_ = fp;
}

}  // namespace SCRIPT
