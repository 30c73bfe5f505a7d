/*
 * Executes a script's bytecode on an operand stack, a frame area addressed downward from fp_ and a
 * static data area, with strings and arrays kept as counted blocks behind 32-bit handles. Load
 * takes over an image and writes the real handles into code and data. Run then carries out one
 * step or a lock block, and RunToEnd repeats it until the code ends, which is how CallExport calls
 * a function of the script. Errors go through Stop, which keeps the first message and moves ip_ to
 * CodeSize() + 1, the mark of a finished script. Static data and blocks outlast a call, while
 * CallExport starts the operand stack afresh.
 */
#include "script/script_vm.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "script/host_table.h"

// The interpreter's small helpers and its step are inlined into the run loop.
#define VM_INLINE inline __attribute__((always_inline))

namespace SCRIPT {
namespace {

// A handle holds the slot number in its low 20 bits and the slot's generation in the upper 12.
// Slot 5 in generation 3 is 3 * 1048576 + 5 = 3145733.
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint16_t kGenerations = 1u << (32 - kIndexBits);
constexpr std::uint32_t kAddressTags = SCRIPT_VM::kStaticAddress | SCRIPT_VM::kFrameAddress;

// Words in the code can start at any byte, so they are copied out instead of read through a cast
// pointer.
std::int32_t LoadWord(const std::uint8_t* at) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, 4);
    return static_cast<std::int32_t>(word);
}

void StoreWord(std::uint8_t* at, std::int32_t value) {
    std::memcpy(at, &value, 4);
}

// Moves between two distinct areas (stack, frame, static data); most moves
// are one word.
inline void MoveBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t size) {
    if (size == 4)
        std::memcpy(to, from, 4);
    else
        std::memmove(to, from, size);
}

}  // namespace

SCRIPT_VM::SCRIPT_VM(std::string name) : name_(std::move(name)) {}

// Empties the image into the machine, so one image serves one load. Each block gets its handle
// here, and that handle is then written to every listed place that lies within its area; a place
// outside is passed over.
void SCRIPT_VM::Load(SCRIPT_IMAGE& image) {
    code_ = std::move(image.code);
    static_ = std::move(image.staticData);
    exports_ = std::move(image.exports);
    std::vector<std::uint32_t> handles;
    handles.reserve(image.blocks.size());
    for (SCRIPT_IMAGE_BLOCK& made : image.blocks) {
        BLOCK block;
        block.array = made.kind == SCRIPT_IMAGE_BLOCK::kArray;
        block.count = made.count;
        block.text = std::move(made.text);
        // Records whether the text is free of zero bytes, which lets Join skip the cut that
        // AdoptString makes at the first one.
        block.plain = block.text.find('\0') == std::string::npos;
        block.elements = std::move(made.elements);
        const std::uint32_t handle = NewBlock(std::move(block));
        handles.push_back(handle);
        for (const SCRIPT_BLOCK_PLACE& place : made.places) {
            if (place.area == SCRIPT_BLOCK_PLACE::kElement) {
                // The current handle is already in the list, hence the - 1: an element can only be
                // filled in an array made before this block, so outer arrays must precede what
                // they hold.
                BLOCK* holder = place.block < handles.size() - 1 ? Find(handles[place.block]) : nullptr;
                if (holder != nullptr && holder->array && place.offset < holder->elements.size())
                    holder->elements[place.offset] = static_cast<std::int32_t>(handle);
                continue;
            }
            std::vector<std::uint8_t>& area = place.area == 0 ? code_ : static_;
            if (place.offset <= area.size() && area.size() - place.offset >= 4)
                StoreWord(area.data() + place.offset, static_cast<std::int32_t>(handle));
        }
    }
    image = SCRIPT_IMAGE();
    // Decoding waits until the handles are in place, so that it works on the final code bytes.
    Decode();
    // A fault raised by NewBlock above stays in fault_, although ip_ is set back to the start
    // here.
    ip_ = 0;
    sp_ = 4;
    fp_ = 0;
    // The top-level code begins with one word, 1, already on the stack, which is why sp_ starts at
    // 4.
    StoreWord(stack_, 1);
}

void SCRIPT_VM::LoadImage(SCRIPT_IMAGE& image) {
    Load(image);
    RunToEnd();
    // Marks the top-level code as done, so a later Run executes nothing until CallExport sets ip_
    // to an entry.
    if (!code_.empty())
        ip_ = CodeSize() + 1;
}

void SCRIPT_VM::LoadImageStepwise(SCRIPT_IMAGE& image) {
    Load(image);
}

// Only the first message is kept, since later ones tend to follow from it, and an empty one is
// replaced so that fault_ is never empty afterwards. Both waits are cleared, or Run would go on
// reporting a waiting script.
void SCRIPT_VM::Stop(const std::string& message) {
    if (fault_.empty())
        fault_ = message.empty() ? std::string("fault") : message;
    ip_ = CodeSize() + 1;
    answerKey = -1;
    waitCounter = 0;
}

void SCRIPT_VM::StopF(const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Longer messages are cut to 511 characters and the closing zero.
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    Stop(text);
}

// True means there may be more to do, false that the script has ended or faulted. A wait uses up
// the call: with waitCounter at 3, three calls only count down and the fourth executes.
bool SCRIPT_VM::Run() {
    if (waitCounter > 0) {
        --waitCounter;
        return true;
    }
    if (Finished())
        return false;
    if (answerKey >= 0)
        return true;
    // The lock is local to this call. If a host function begins an answer wait inside a lock
    // block, the call returns, and after the answer the rest of the block runs one instruction per
    // call.
    bool locked = false;
    for (;;) {
        if (locked) {
            RunDecodedLocked();
            RunLocked();
            if (ip_ > CodeSize())
                return true;
            // The budget stops a lock block that loops forever, which would otherwise never give
            // the frame back.
            if (--lockedBudget_ < 0) {
                StopF(" Script:\"%s\" a lock block runs on past %lld jumps and calls ip=%u", name_.c_str(),
                      static_cast<long long>(kMaxLockedBranches), ip_);
                return false;
            }
        }
        const STEP step = Execute();
        if (step == STEP::kEnd)
            return false;
        // Locks do not nest: a second lock instruction inside a block changes nothing, and the
        // first unlock ends the whole block.
        if (step == STEP::kLock && !locked) {
            locked = true;
            lockedBudget_ = kMaxLockedBranches;
        }
        if (!locked || step == STEP::kUnlock || answerKey >= 0 || ip_ > CodeSize())
            return true;
    }
}

// Runs without letting frames pass, so waits cannot be honoured: an answer wait ends at once with
// 0 and a frame wait is dropped. The call limit turns an endless loop into a fault.
void SCRIPT_VM::RunToEnd() {
    std::int64_t calls = 0;
    while (Run()) {
        if (answerKey >= 0)
            EndAnswerWait(0);
        waitCounter = -1;
        const std::int64_t limit = runLimit_ > 0 ? runLimit_ : kMaxRunCalls;
        if (++calls >= limit) {
            StopF(" Script:\"%s\" still runs after %lld run calls", name_.c_str(),
                  static_cast<long long>(calls));
            return;
        }
        // The next run calls, as long as each would execute one plain
        // instruction, run on the decoded form; each still counts.
        calls += RunDecodedCalls(limit - 1 - calls);
    }
}

void SCRIPT_VM::OperandFault() {
    StopF(" Script:\"%s\" an operand runs past the code ip=%u", name_.c_str(), ip_);
}

void SCRIPT_VM::UnderrunFault() {
    StopF(" Script:\"%s\" operand stack underrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
}

void SCRIPT_VM::OverrunFault() {
    StopF(" Script:\"%s\" operand stack overrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
}

void SCRIPT_VM::FrameFault(std::int16_t offset, std::uint16_t size) {
    StopF(" Script:\"%s\" frame overrun ip=%u fp=%d offset=%d size=%u", name_.c_str(), ip_, fp_, offset,
          size);
}

void SCRIPT_VM::StaticFault(std::int16_t offset, std::uint16_t size) {
    StopF(" Script:\"%s\" static data overrun ip=%u offset=%d size=%u", name_.c_str(), ip_, offset, size);
}

// Execute reads the opcode only when ip_ is below CodeSize(), and no operand read steps past the
// end, so the subtraction in these checks does not go below zero.
VM_INLINE bool SCRIPT_VM::Operand8(std::uint8_t& value) {
    if (CodeSize() - ip_ < 1) [[unlikely]] {
        OperandFault();
        return false;
    }
    value = code_[ip_++];
    return true;
}

VM_INLINE bool SCRIPT_VM::Operand16(std::uint16_t& value) {
    if (CodeSize() - ip_ < 2) [[unlikely]] {
        OperandFault();
        return false;
    }
    // The low byte comes first: the bytes 0x34 0x12 give 0x1234.
    value = static_cast<std::uint16_t>(code_[ip_] | (code_[ip_ + 1] << 8));
    ip_ += 2;
    return true;
}

VM_INLINE bool SCRIPT_VM::Operand32(std::uint32_t& value) {
    if (CodeSize() - ip_ < 4) [[unlikely]] {
        OperandFault();
        return false;
    }
    // Uses the machine's own byte order, the same that StoreWord used when Load wrote handles into
    // the code.
    value = static_cast<std::uint32_t>(LoadWord(code_.data() + ip_));
    ip_ += 4;
    return true;
}

// sp_ is the byte offset of the next free place, so a push needs four bytes from sp_ on and the
// last word pushed lies at sp_ - 4.
VM_INLINE bool SCRIPT_VM::Push(std::int32_t value) {
    if (sp_ < 0 || sp_ > kStackBytes - 4) [[unlikely]] {
        OverrunFault();
        return false;
    }
    StoreWord(stack_ + sp_, value);
    sp_ += 4;
    return true;
}

VM_INLINE bool SCRIPT_VM::Pop(std::int32_t& value) {
    if (!Top(0, value))
        return false;
    sp_ -= 4;
    return true;
}

// Depth 0 is the last word pushed: with sp_ at 12, depth 0 reads bytes 8 to 11 and depth 1 reads
// bytes 4 to 7. Nothing is removed.
VM_INLINE bool SCRIPT_VM::Top(int depth, std::int32_t& value) {
    const int at = sp_ - 4 * (depth + 1);
    if (at < 0 || sp_ > kStackBytes) [[unlikely]] {
        UnderrunFault();
        return false;
    }
    value = LoadWord(stack_ + at);
    return true;
}

// Overwrites a word in place. Execute uses it with a lowered sp_ to put a result where the
// operands were.
VM_INLINE bool SCRIPT_VM::PutTop(int depth, std::int32_t value) {
    const int at = sp_ - 4 * (depth + 1);
    if (at < 0 || sp_ > kStackBytes) [[unlikely]] {
        UnderrunFault();
        return false;
    }
    StoreWord(stack_ + at, value);
    return true;
}

// Frame offsets count down from fp_: with fp_ at 12 and size 4, offset 0 starts at byte 8 and
// offset 4 at byte 4. start is valid only when the result is true.
VM_INLINE bool SCRIPT_VM::FrameRange(std::int16_t offset, std::uint16_t size, int& start) {
    start = fp_ - offset - size;
    if (start < 0 || start + size > kFrameBytes) [[unlikely]] {
        FrameFault(offset, size);
        return false;
    }
    return true;
}

// Static offsets count up from the start of the data, so a negative one is refused. The sum is
// made in size_t so that it cannot overflow.
VM_INLINE bool SCRIPT_VM::StaticRange(std::int16_t offset, std::uint16_t size, int& start) {
    start = offset;
    if (offset < 0 || static_cast<std::size_t>(offset) + size > static_.size()) [[unlikely]] {
        StaticFault(offset, size);
        return false;
    }
    return true;
}

// Carries out the one instruction at ip_. The cases check operands and ranges before they change
// stack or data, and good turns false once a fault is recorded, which ends the step with kEnd.
VM_INLINE SCRIPT_VM::STEP SCRIPT_VM::Execute() {
    // Running off the end counts as a normal end. Jump targets are not checked where they are
    // taken, so a jump past the code also ends the script here.
    if (ip_ >= CodeSize()) {
        ip_ = CodeSize() + 1;
        return STEP::kEnd;
    }
    const std::uint8_t opcode = code_[ip_++];
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint16_t size = 0;
    std::uint32_t u32 = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    int start = 0;
    bool good = true;
    switch (opcode) {
        case 0:
            ip_ = CodeSize() + 1;
            return STEP::kEnd;
        // Copies the top bytes of the stack into the frame and leaves them on the stack; opcode 17
        // is there to remove them.
        case 3:
            good =
                Operand16(u16) && Operand16(size) && FrameRange(static_cast<std::int16_t>(u16), size, start);
            if (good && sp_ < size) {
                StopF(" Script:\"%s\" operand stack underrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
                good = false;
            }
            if (good)
                MoveBytes(frame_ + start, stack_ + sp_ - size, size);
            break;
        case 4:
            good =
                Operand16(u16) && Operand16(size) && FrameRange(static_cast<std::int16_t>(u16), size, start);
            if (good && sp_ + size > kStackBytes) {
                StopF(" Script:\"%s\" operand stack overrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
                good = false;
            }
            if (good) {
                MoveBytes(stack_ + sp_, frame_ + start, size);
                sp_ += size;
            }
            break;
        case 5:
        case 6:
            good = Operand8(u8);
            if (good) {
                const int moved = opcode == 5 ? fp_ + u8 : fp_ - u8;
                // fp_ may equal kFrameBytes, because it marks the end of the frame in use and
                // accesses lie below it.
                if (moved < 0 || moved > kFrameBytes) {
                    StopF(" Script:\"%s\" frame overrun ip=%u fp=%d", name_.c_str(), ip_, fp_);
                    good = false;
                } else {
                    fp_ = moved;
                }
            }
            break;
        case 7:
            good = Operand16(u16);
            if (good && static_cast<int>(returns_.size()) >= kMaxReturnDepth) {
                StopF(" Script:\"%s\" return stack overrun ip=%u", name_.c_str(), ip_);
                good = false;
            }
            if (good) {
                // ip_ already stands after the operand, so the return goes on with the next
                // instruction.
                returns_.push_back(ip_);
                ip_ = u16;
            }
            break;
        case 8: {
            good = Operand16(u16);
            if (!good)
                break;
            const HOST_ENTRY* entry = FindHostFunction(u16);
            if (entry == nullptr) {
                StopF(" Script:\"%s\" no host function %u ip=%u", name_.c_str(), u16, ip_);
                good = false;
                break;
            }
            // An entry with a signature outside 0 to 14 is not called. The instruction then does
            // nothing, and whatever the script pushed for it stays on the stack.
            if (entry->signature > 14 || entry->signature < 0)
                break;
            const int count = HostArgumentCount(entry->signature);
            // arguments[0] is the top word, so the values arrive last pushed first. The array has
            // five places, and HostArgumentCount must not give more for any signature.
            std::int32_t arguments[5] = {};
            for (int i = 0; good && i < count; ++i) good = Top(i, arguments[i]);
            if (!good)
                break;
            // The arguments stay on the stack until the function returns. If it begins an answer
            // wait, the result pushed below holds the place that EndAnswerWait later overwrites.
            const std::int32_t result = entry->function(*this, arguments);
            if (Faulted())
                return STEP::kEnd;
            sp_ -= 4 * count;
            if (HostHasResult(entry->signature))
                good = Push(result);
            break;
        }
        case 9:
            good = Operand16(u16);
            if (good)
                ip_ = u16;
            break;
        case 10:
            if (returns_.empty()) {
                StopF(" Script:\"%s\" return stack underrun ip=%u", name_.c_str(), ip_);
                good = false;
            } else {
                // For the outermost return of an exported function this address is CodeSize() + 1,
                // pushed by CallExport, which finishes the run.
                ip_ = returns_.back();
                returns_.pop_back();
            }
            break;
        case 14:
            good = Operand16(u16) && Pop(a);
            if (good && a == 0)
                ip_ = u16;
            break;
        case 15:
            // The constant may be a string or array handle that Load wrote into these four bytes.
            good = Operand32(u32) && Push(static_cast<std::int32_t>(u32));
            break;
        case 16:
            good = Top(0, a) && PutTop(0, a == 0 ? 1 : 0);
            break;
        case 17:
            good = Operand16(u16);
            if (good && sp_ < u16) {
                StopF(" Script:\"%s\" operand stack underrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
                good = false;
            }
            // The operand counts bytes, so dropping two words takes 8.
            if (good)
                sp_ -= u16;
            break;
        case 21:
            good =
                Operand16(u16) && Operand16(size) && StaticRange(static_cast<std::int16_t>(u16), size, start);
            if (good && sp_ + size > kStackBytes) {
                StopF(" Script:\"%s\" operand stack overrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
                good = false;
            }
            // With size 0 the static data may be empty and its pointer null, so the copy is
            // skipped.
            if (good && size > 0) {
                std::memmove(stack_ + sp_, static_.data() + start, size);
                sp_ += size;
            }
            break;
        case 22:
            good =
                Operand16(u16) && Operand16(size) && StaticRange(static_cast<std::int16_t>(u16), size, start);
            if (good && sp_ < size) {
                StopF(" Script:\"%s\" operand stack underrun ip=%u sp=%d", name_.c_str(), ip_, sp_);
                good = false;
            }
            if (good && size > 0)
                std::memmove(static_.data() + start, stack_ + sp_ - size, size);
            break;
        case 25:
        case 26:
            good = Top(0, a);
            // Handle 0 stands for no string or array and passes without effect, while any other
            // handle must name a live block. The handle itself stays on the stack.
            if (good && a != 0 && Find(static_cast<std::uint32_t>(a)) == nullptr) {
                StopF(" Script:\"%s\" stale handle ip=%u", name_.c_str(), ip_);
                good = false;
            }
            if (good)
                opcode == 25 ? AddReference(static_cast<std::uint32_t>(a))
                             : Release(static_cast<std::uint32_t>(a));
            break;
        // Joins the lower string a with the upper string b, so "ab" below "c" gives "abc". Handle
        // 0 counts as empty text. The checks come first because Concatenate does none and uses up
        // one reference to each operand.
        case 27: {
            good = Top(0, b) && Top(1, a);
            if (!good)
                break;
            const BLOCK* left = Find(static_cast<std::uint32_t>(a));
            const BLOCK* right = Find(static_cast<std::uint32_t>(b));
            if ((a != 0 && (left == nullptr || left->array)) ||
                (b != 0 && (right == nullptr || right->array))) {
                StopF(" Script:\"%s\" [bc_sconcat] not a string ip=%u", name_.c_str(), ip_);
                good = false;
                break;
            }
            const std::size_t length = (left ? left->text.size() : 0) + (right ? right->text.size() : 0);
            if (length > kMaxStringLength) {
                StopF(" Script:\"%s\" [bc_sconcat] string too long ip=%u", name_.c_str(), ip_);
                good = false;
                break;
            }
            const std::uint32_t made =
                Concatenate(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
            if (Faulted())
                return STEP::kEnd;
            sp_ -= 4;
            good = PutTop(0, static_cast<std::int32_t>(made));
            break;
        }
        case 28:
        case 37: {
            good = Top(0, b) && Top(1, a);
            BLOCK* array = nullptr;
            // Opcode 28 counts elements from 0, opcode 37 from 1 with the count in front. For an
            // array of three elements, opcode 37 gives 3 at index 0 and the last element at index
            // 3.
            if (good && opcode == 37 && b == 0) {
                // Word 0 of an array block is its element count.
                array = Find(static_cast<std::uint32_t>(a));
                if (array == nullptr || !array->array) {
                    StopF(" Script:\"%s\" [bc_iaload] arr==NULL ip=%u sp=%d fp=%d index=0", name_.c_str(),
                          ip_, sp_, fp_);
                    good = false;
                }
            } else if (good) {
                good = ArrayAccess(static_cast<std::uint32_t>(a), opcode == 28 ? b : b - 1, false, array);
            }
            if (!good)
                break;
            // The value must be read before Drop, which may free the array and its elements.
            const std::int32_t value =
                opcode == 37 && b == 0 ? static_cast<std::int32_t>(array->elements.size())
                                       : array->elements[static_cast<std::size_t>(opcode == 28 ? b : b - 1)];
            sp_ -= 4;
            good = PutTop(0, value);
            Drop(static_cast<std::uint32_t>(a));
            break;
        }
        case 29:
        case 38: {
            good = Top(0, c) && Top(1, b) && Top(2, a);
            BLOCK* array = nullptr;
            if (good)
                good = ArrayAccess(static_cast<std::uint32_t>(a), opcode == 29 ? b : b - 1, true, array);
            if (!good)
                break;
            array->elements[static_cast<std::size_t>(opcode == 29 ? b : b - 1)] = c;
            sp_ -= 8;
            // The stored value stays on the stack as the result of the assignment, in the place of
            // the array handle.
            good = PutTop(0, c);
            Drop(static_cast<std::uint32_t>(a));
            break;
        }
        case 30:
            return STEP::kLock;
        case 31:
            return STEP::kUnlock;
        case 32:
            // Negating as unsigned keeps the smallest integer defined: -2147483648 gives itself.
            good = Top(0, a) && PutTop(0, static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)));
            break;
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
        case 51: {
            good = Top(0, b) && Top(1, a);
            if (!good)
                break;
            // Sum, difference and product are made unsigned, so they wrap instead of overflowing:
            // 2147483647 + 1 gives -2147483648.
            const std::uint32_t ua = static_cast<std::uint32_t>(a);
            const std::uint32_t ub = static_cast<std::uint32_t>(b);
            std::int32_t result = 0;
            switch (opcode) {
                case 19:
                    result = static_cast<std::int32_t>(ua + ub);
                    break;
                case 39:
                    result = static_cast<std::int32_t>(ua - ub);
                    break;
                case 40:
                    result = static_cast<std::int32_t>(ua * ub);
                    break;
                case 23:
                    result = a == b;
                    break;
                case 24:
                    result = a != b;
                    break;
                case 33:
                    result = a > b;
                    break;
                case 34:
                    result = a >= b;
                    break;
                case 35:
                    result = a < b;
                    break;
                case 36:
                    result = a <= b;
                    break;
                case 50:
                    result = a != 0 || b != 0;
                    break;
                case 51:
                    result = a != 0 && b != 0;
                    break;
                default:
                    // Only opcodes 41 and 42 get here. The smallest integer divided by -1 has no
                    // 32-bit result and is undefined in C++, also for the remainder, so it faults
                    // like a zero divisor. Otherwise division cuts toward zero: -7 and 2 give -3
                    // and remainder -1.
                    if (b == 0 || (a == INT_MIN && b == -1)) {
                        StopF(" Script:\"%s\" [%s] %s ip=%u sp=%d fp=%d", name_.c_str(),
                              opcode == 41 ? "bc_idiv" : "bc_irem",
                              b == 0 ? "division by zero" : "quotient overflow", ip_, sp_, fp_);
                        return STEP::kEnd;
                    }
                    result = opcode == 41 ? a / b : a % b;
                    break;
            }
            sp_ -= 4;
            good = PutTop(0, result);
            break;
        }
        case 48:
        case 49:
            good = Operand16(u16);
            if (!good)
                break;
            if (opcode == 48)
                good = StaticRange(static_cast<std::int16_t>(u16), 4, start);
            else
                good = FrameRange(static_cast<std::int16_t>(u16), 4, start);
            // start is a position in the whole frame area, not relative to fp_. The tagged address
            // therefore still names the same word for WriteVariable after fp_ has moved.
            if (good)
                good = Push(static_cast<std::int32_t>((opcode == 48 ? kStaticAddress : kFrameAddress) |
                                                      static_cast<std::uint32_t>(start)));
            break;
        // An opcode without a case does nothing and reads no operands; the run goes on with the
        // next byte.
        default:
            break;
    }
    if (!good || Faulted())
        return STEP::kEnd;
    return STEP::kNext;
}

// Checks the handle first and then the index, which counts from 0 here, and returns the block in
// array. store only chooses the name shown in the message.
bool SCRIPT_VM::ArrayAccess(std::uint32_t handle, std::int32_t index, bool store, BLOCK*& array) {
    const char* place = store ? "[bc_iastore]" : "[bc_iaload]";
    array = Find(handle);
    if (handle == 0 || array == nullptr || !array->array) {
        StopF(" Script:\"%s\" %s arr==NULL ip=%u sp=%d fp=%d index=%d", name_.c_str(), place, ip_, sp_, fp_,
              index);
        return false;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= array->elements.size()) {
        StopF(" Script:\"%s\" %s index out of range ip=%u sp=%d fp=%d index=%d size=%d", name_.c_str(), place,
              ip_, sp_, fp_, index, static_cast<int>(array->elements.size()));
        return false;
    }
    return true;
}

// Takes a freed slot before adding a new one. Slot numbers start at 1, so 0 is free to mean
// failure, which has then already faulted the script. Do not keep a pointer from Find across this
// call, as the block list may grow.
std::uint32_t SCRIPT_VM::NewBlock(BLOCK&& block) {
    std::uint32_t index = 0;
    if (!freeBlocks_.empty()) {
        index = freeBlocks_.back();
        freeBlocks_.pop_back();
    } else if (static_cast<int>(blocks_.size()) < kMaxBlocks) {
        blocks_.emplace_back();
        index = static_cast<std::uint32_t>(blocks_.size());
    } else {
        StopF(" Script:\"%s\" no block left for a string or an array", name_.c_str());
        return 0;
    }
    BLOCK& slot = blocks_[index - 1];
    // The generation belongs to the slot, not to the new contents, so it is carried over the move.
    // Losing it could make old handles match again.
    const std::uint16_t generation = slot.generation;
    slot = std::move(block);
    slot.generation = generation;
    slot.live = true;
    return (static_cast<std::uint32_t>(generation) << kIndexBits) | index;
}

SCRIPT_VM::BLOCK* SCRIPT_VM::Find(std::uint32_t handle) {
    return const_cast<BLOCK*>(static_cast<const SCRIPT_VM*>(this)->Find(handle));
}

const SCRIPT_VM::BLOCK* SCRIPT_VM::Find(std::uint32_t handle) const {
    const std::uint32_t index = handle & kIndexMask;
    if (handle == 0 || index == 0 || index > blocks_.size())
        return nullptr;
    const BLOCK& block = blocks_[index - 1];
    // A handle kept after its block was freed fails here even when the slot is in use again,
    // because freeing changed the generation.
    if (!block.live || block.generation != (handle >> kIndexBits))
        return nullptr;
    return &block;
}

void SCRIPT_VM::Drop(std::uint32_t handle) {
    DropBlock(Find(handle), handle);
}

void SCRIPT_VM::DropBlock(BLOCK* block, std::uint32_t handle) {
    // A count of 0 marks a block that is not counted, as an image may supply it: it is never
    // freed, and AddReference leaves it alone too.
    if (block == nullptr || block->count == 0)
        return;
    if (--block->count <= 0) {
        block->live = false;
        // A short text keeps its room for the next string made here.
        if (block->text.capacity() > kKeptTextRoom)
            block->text = std::string();
        else
            block->text.clear();
        // Elements are plain words to the machine, so handles stored among them are not released
        // with the array.
        block->elements = std::vector<std::int32_t>();
        // Generations run from 1 to 4095 and start over: 1 becomes 2, and 4095 % 4095 + 1 gives 1.
        block->generation = static_cast<std::uint16_t>(block->generation % (kGenerations - 1) + 1);
        freeBlocks_.push_back(handle & kIndexMask);
    }
}

// Tests beforehand everything that would fault. On false the operands, their counts and made are
// untouched, so the caller can still take another path.
bool SCRIPT_VM::TryConcatenate(std::uint32_t a, std::uint32_t b, std::uint32_t& made) {
    BLOCK* left = Find(a);
    BLOCK* right = Find(b);
    if ((a != 0 && (left == nullptr || left->array)) || (b != 0 && (right == nullptr || right->array)))
        return false;
    const std::size_t length = (left ? left->text.size() : 0) + (right ? right->text.size() : 0);
    // The slot test comes before the operands are dropped, so with all slots in use it answers
    // false even if the drop would free one.
    if (length > kMaxStringLength || (freeBlocks_.empty() && static_cast<int>(blocks_.size()) >= kMaxBlocks))
        return false;
    made = Join(a, left, b, right);
    return true;
}

std::uint32_t SCRIPT_VM::Concatenate(std::uint32_t a, std::uint32_t b) {
    return Join(a, Find(a), b, Find(b));
}

// Needs operands and length already checked, and uses up one reference to each operand. The new
// block is returned with a count of 1.
std::uint32_t SCRIPT_VM::Join(std::uint32_t a, BLOCK* left, std::uint32_t b, BLOCK* right) {
    // The text is joined in a buffer the machine keeps, which then changes
    // places with the new block's emptied text: no allocation once the
    // freed blocks hold texts of the sizes the script uses.
    joined_.clear();
    if (left != nullptr)
        joined_ += left->text;
    if (right != nullptr)
        joined_ += right->text;
    // Like the texts, this is read before the drops below, which may free both blocks.
    const bool plain = (left == nullptr || left->plain) && (right == nullptr || right->plain);
    // Dropping before NewBlock lets the result take over a slot just freed, so adding to a string
    // held only here needs no further slot.
    DropBlock(left, a);
    // When both operands are the same block, the first drop may have freed it, so the second one
    // looks the handle up again.
    if (b == a)
        Drop(b);
    else
        DropBlock(right, b);
    if (!plain)
        return AdoptString(joined_);
    const std::uint32_t handle = NewBlock(BLOCK());
    if (handle != 0) {
        BLOCK& made = blocks_[(handle & kIndexMask) - 1];
        made.count = 1;
        made.plain = true;
        made.text.swap(joined_);
    }
    return handle;
}

// The result holds one reference that belongs to the caller, who gives it back with Release. Text
// beyond kMaxStringLength is cut off without a fault.
std::uint32_t SCRIPT_VM::MakeString(const std::string& text) {
    return AdoptString(text.substr(0, std::min<std::size_t>(text.size(), kMaxStringLength)));
}

std::uint32_t SCRIPT_VM::AdoptString(std::string text) {
    BLOCK block;
    block.count = 1;
    block.text = std::move(text);
    if (block.text.size() > kMaxStringLength)
        block.text.resize(kMaxStringLength);
    const std::size_t end = block.text.find('\0');
    if (end != std::string::npos)
        block.text.resize(end);
    block.plain = true;
    return NewBlock(std::move(block));
}

// A negative count gives an empty array, and a count above the limit, shared with strings, is
// lowered to it. The elements start at 0 and the caller owns the one reference.
std::uint32_t SCRIPT_VM::MakeArray(int count) {
    BLOCK block;
    block.count = 1;
    block.array = true;
    block.elements.assign(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(kMaxStringLength))),
                          0);
    return NewBlock(std::move(block));
}

// An unknown handle and an array both give empty text, so the result does not tell them from an
// empty string.
std::string SCRIPT_VM::Text(std::uint32_t handle) const {
    const BLOCK* block = Find(handle);
    return block != nullptr && !block->array ? block->text : std::string();
}

bool SCRIPT_VM::IsLive(std::uint32_t handle) const {
    return Find(handle) != nullptr;
}

// 0 is the answer for a block that is gone as well as for a live one that is not counted; IsLive
// tells the two apart.
std::int32_t SCRIPT_VM::ReferenceCount(std::uint32_t handle) const {
    const BLOCK* block = Find(handle);
    return block != nullptr ? block->count : 0;
}

int SCRIPT_VM::ArrayCount(std::uint32_t handle) const {
    const BLOCK* block = Find(handle);
    return block != nullptr && block->array ? static_cast<int>(block->elements.size()) : 0;
}

void SCRIPT_VM::AddReference(std::uint32_t handle) {
    BLOCK* block = Find(handle);
    // The count stops at INT_MAX instead of overflowing.
    if (block != nullptr && block->count != 0 && block->count < INT_MAX)
        ++block->count;
}

void SCRIPT_VM::Release(std::uint32_t handle) {
    Drop(handle);
}

int SCRIPT_VM::LiveBlocks() const {
    return static_cast<int>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const BLOCK& b) { return b.live; }));
}

// The address must carry exactly one of the two tags. With 8 bytes of static data, offset 4 is the
// last that fits; testing the offset against the size first keeps the subtraction from wrapping.
bool SCRIPT_VM::WriteVariable(std::uint32_t address, std::int32_t value) {
    const std::uint32_t tag = address & kAddressTags;
    const std::uint32_t offset = address & ~kAddressTags;
    if (tag == kStaticAddress && offset <= static_.size() && static_.size() - offset >= 4) {
        StoreWord(static_.data() + offset, value);
        return true;
    }
    if (tag == kFrameAddress && offset <= kFrameBytes - 4) {
        StoreWord(frame_ + offset, value);
        return true;
    }
    return false;
}

bool SCRIPT_VM::ReadVariable(std::uint32_t address, std::int32_t& value) const {
    const std::uint32_t tag = address & kAddressTags;
    const std::uint32_t offset = address & ~kAddressTags;
    if (tag == kStaticAddress && offset <= static_.size() && static_.size() - offset >= 4) {
        value = LoadWord(static_.data() + offset);
        return true;
    }
    if (tag == kFrameAddress && offset <= kFrameBytes - 4) {
        value = LoadWord(frame_ + offset);
        return true;
    }
    return false;
}

// From here Run executes nothing until the wait ends. The service counts answerTimeout down once
// per frame.
void SCRIPT_VM::BeginAnswerWait(std::int32_t key, std::uint32_t destination) {
    answerKey = key;
    answerTimeout = kAnswerFrames;
    answerDestination = destination;
}

// Puts the outcome over the top word, which is the result the waiting host call left: 1 for an
// answer, 0 for none.
void SCRIPT_VM::EndAnswerWait(std::int32_t result) {
    answerKey = -1;
    SetTop(result);
}

void SCRIPT_VM::SetTop(std::int32_t value) {
    // With an empty stack there is no result to replace, so nothing is written.
    if (sp_ >= 4 && sp_ <= kStackBytes)
        StoreWord(stack_ + sp_ - 4, value);
}

// The index counts words, unlike the byte offsets of the two functions below. A position out of
// range reads as 0.
std::int32_t SCRIPT_VM::StackWord(int index) const {
    return index >= 0 && index < kStackBytes / 4 ? LoadWord(stack_ + 4 * index) : 0;
}

std::int32_t SCRIPT_VM::FrameWord(int byteOffset) const {
    return byteOffset >= 0 && byteOffset <= kFrameBytes - 4 ? LoadWord(frame_ + byteOffset) : 0;
}

std::int32_t SCRIPT_VM::StaticWord(int byteOffset) const {
    return byteOffset >= 0 && static_cast<std::size_t>(byteOffset) + 4 <= static_.size()
               ? LoadWord(static_.data() + byteOffset)
               : 0;
}

const SCRIPT_EXPORT* SCRIPT_VM::FindExport(const char* name) const {
    for (const SCRIPT_EXPORT& entry : exports_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

bool SCRIPT_VM::HasExport(const char* name) const {
    return FindExport(name) != nullptr;
}

// Runs one exported function to its end. The stack, fp_ and ip_ are overwritten and not restored,
// so a script stopped halfway cannot go on from where it was afterwards.
std::int32_t SCRIPT_VM::CallExport(const SCRIPT_EXPORT& entry, const std::int32_t* values, int count) {
    if (Faulted() || code_.empty())
        return 0;
    // The frame has room for the passed values even if the export asks for less: three values need
    // at least 12 bytes.
    const int frame = std::max<int>(entry.frameSize, 4 * count);
    if (frame > kFrameBytes) {
        StopF(" Script:\"%s\" frame overrun in the export \"%s\"", name_.c_str(), entry.name.c_str());
        return 0;
    }
    // Return addresses left by an interrupted run are cleared only when they leave no room for the
    // one pushed below.
    if (static_cast<int>(returns_.size()) >= kMaxReturnDepth)
        returns_.clear();
    // Entries are 16-bit code addresses.
    ip_ = static_cast<std::uint16_t>(entry.entry);
    sp_ = 0;
    fp_ = frame;
    // The result is read from word 0, so it is set to 0 first for a function that pushes nothing.
    StoreWord(stack_, 0);
    // The values go where FrameRange looks for them: with a frame of 12 and two values, the first
    // lies at byte 8 and the second at byte 4. Bytes 0 to 3 keep their old contents.
    for (int i = 0; i < count; ++i) StoreWord(frame_ + fp_ - 4 * (i + 1), values[i]);
    returns_.push_back(CodeSize() + 1);
    RunToEnd();
    return StackWord(0);
}

// Calls the first export of the kind and gives it one value. Without such an export it returns 0,
// so an exit function is optional.
std::int32_t SCRIPT_VM::CallExportByKind(int kind, std::int32_t value) {
    for (const SCRIPT_EXPORT& entry : exports_)
        if (entry.kind == kind)
            return CallExport(entry, &value, 1);
    return 0;
}

// A missing export gives 0, just like a handler that returns 0; a caller that must know the
// difference asks HasExport first.
std::int32_t SCRIPT_VM::CallExport2(const char* name, std::int32_t first, std::int32_t second) {
    const SCRIPT_EXPORT* entry = FindExport(name);
    const std::int32_t values[2] = {first, second};
    return entry != nullptr ? CallExport(*entry, values, 2) : 0;
}

std::int32_t SCRIPT_VM::CallExport3(const char* name, std::int32_t first, std::int32_t second,
                                    std::int32_t third) {
    const SCRIPT_EXPORT* entry = FindExport(name);
    const std::int32_t values[3] = {first, second, third};
    return entry != nullptr ? CallExport(*entry, values, 3) : 0;
}

}  // namespace SCRIPT
