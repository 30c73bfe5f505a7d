#pragma once

// One running mission script: a stack machine with a 1024-byte operand stack,
// a 1024-byte frame area, the static data, a stack of return addresses and
// the host table (host_table.h). Strings and arrays are 32-bit handles (an
// index and a generation) into a block table the machine owns, so a script
// reaches nothing outside its machine; handle 0 is the null string. A block
// made with count 0 is never counted or freed. Instructions 48 and 49 push
// variable addresses tagged with their area, which host functions resolve
// through WriteVariable.
//
// Outside lock blocks a run call executes one instruction; between a lock
// (30) and an unlock (31) it runs on, for at most kMaxLockedBranches jumps,
// calls and slow steps: a script is outside data, so a lock block that never
// ends is stopped as a fault instead of holding the game. Running to the end
// (top-level code, export calls) likewise stops after kMaxRunCalls run calls
// unless SetRunLimit gives another bound. A fault (bad array index, null array,
// division by zero, a stack, frame or return-stack overrun, an empty host
// slot, a stale handle) stops this machine only: it counts as finished, its
// exit function no longer runs and Fault() tells why.
//
// Behind the image's code the machine keeps a decoded form built at load:
// for every code offset, the instruction there with its operands decoded,
// joined with the instructions that commonly follow it (a load of two
// variables with a comparison and its jump, an operation with a constant and
// the store of its result, a call with its argument moves). Lock blocks and
// the run calls of a run to the end execute that form whenever every check
// of the instructions it joins would pass, counting each joined instruction
// as its run call or its share of the lock block's bound; anything else goes
// to the checked step, so every outcome, fault and message stays the step's.

#include <cstdint>
#include <string>
#include <vector>

#include "script/script_image.h"

namespace SCRIPT {

class SCRIPT_VM {
public:
    static constexpr int kStackBytes = 1024;
    static constexpr int kFrameBytes = 1024;
    static constexpr int kMaxReturnDepth = 4096;
    static constexpr int kMaxBlocks = (1 << 20) - 1;
    static constexpr std::uint32_t kMaxStringLength = 1u << 20;
    // Room a freed block keeps for the text of the next string made in it.
    static constexpr std::size_t kKeptTextRoom = 256;
    static constexpr std::uint8_t kExitKind = 255;
    static constexpr std::int32_t kAnswerFrames = 2000;
    static constexpr std::int64_t kMaxLockedBranches = std::int64_t{1} << 22;
    static constexpr std::int64_t kMaxRunCalls = std::int64_t{1} << 22;
    // Tags of the variable addresses of instructions 48 and 49.
    static constexpr std::uint32_t kStaticAddress = 0x40000000u;
    static constexpr std::uint32_t kFrameAddress = 0x80000000u;

    explicit SCRIPT_VM(std::string name);
    SCRIPT_VM(const SCRIPT_VM&) = delete;
    SCRIPT_VM& operator=(const SCRIPT_VM&) = delete;

    const std::string& Name() const { return name_; }

    // Takes the image's code, static data, exports and blocks and runs the
    // top-level code to its end (LoadImage) or leaves it for the run calls
    // (LoadImageStepwise). The image is emptied.
    void LoadImage(SCRIPT_IMAGE& image);
    void LoadImageStepwise(SCRIPT_IMAGE& image);

    // One run call: true while the script runs, false once it has finished.
    bool Run();
    // Run calls until the script finishes; waits and answer waits are
    // cancelled after each. A run limit above 0 stops a script that is still
    // running after that many calls (a fault); 0 restores kMaxRunCalls.
    void RunToEnd();
    void SetRunLimit(std::int64_t calls) { runLimit_ = calls; }

    // Export calls: the values go to the frame words below fp (the first at
    // fp - 4); the call runs to the end and answers operand-stack word 0.
    // An unknown kind or name answers 0 and runs nothing.
    std::int32_t CallExportByKind(int kind, std::int32_t value);
    std::int32_t CallExport2(const char* name, std::int32_t first, std::int32_t second);
    std::int32_t CallExport3(const char* name, std::int32_t first, std::int32_t second, std::int32_t third);
    bool HasExport(const char* name) const;

    // Overwrites the top of the operand stack.
    void SetTop(std::int32_t value);

    // ---- values for host functions ----
    // A new string of count 1, its handle (0 when no block is left: a fault).
    std::uint32_t MakeString(const std::string& text);
    std::uint32_t MakeArray(int count);
    // The text of a string handle; null and stale handles read as empty.
    std::string Text(std::uint32_t handle) const;
    bool IsLive(std::uint32_t handle) const;
    std::int32_t ReferenceCount(std::uint32_t handle) const;
    int ArrayCount(std::uint32_t handle) const;
    // Adds or drops one reference (null and count-0 blocks are left alone).
    void AddReference(std::uint32_t handle);
    void Release(std::uint32_t handle);
    int LiveBlocks() const;
    // Stores through an address pushed by instruction 48 or 49; false (and
    // nothing written) when it lies outside its area.
    bool WriteVariable(std::uint32_t address, std::int32_t value);
    bool ReadVariable(std::uint32_t address, std::int32_t& value) const;

    // ---- state the service and the host functions use ----
    bool Finished() const { return code_.empty() || ip_ > CodeSize(); }
    bool Faulted() const { return !fault_.empty(); }
    const std::string& Fault() const { return fault_; }
    int id = -1;
    std::int32_t waitCounter = 0;
    std::int32_t answerKey = -1;
    std::int32_t answerTimeout = 0;
    std::uint32_t answerDestination = 0;
    // Starts waiting for the server's answer under key; the answer goes
    // through the variable address.
    void BeginAnswerWait(std::int32_t key, std::uint32_t destination);
    // Stops waiting; the request call's result (TOS) becomes result.
    void EndAnswerWait(std::int32_t result);

    // ---- inspection (tests and tools) ----
    std::uint32_t Ip() const { return ip_; }
    std::int32_t Sp() const { return sp_; }
    std::int32_t Fp() const { return fp_; }
    std::uint32_t CodeSize() const { return static_cast<std::uint32_t>(code_.size()); }
    std::int32_t StackWord(int index) const;
    std::int32_t FrameWord(int byteOffset) const;
    std::int32_t StaticWord(int byteOffset) const;
    int ReturnDepth() const { return static_cast<int>(returns_.size()); }

private:
    struct BLOCK {
        std::uint16_t generation = 1;
        bool live = false;
        bool array = false;
        std::int32_t count = 0;
        // The text holds no NUL (so a join of two such needs no search).
        bool plain = false;
        std::string text;
        std::vector<std::int32_t> elements;
    };
    enum class STEP { kNext, kEnd, kLock, kUnlock };
    // One entry of the decoded form (script_vm_decoded_run.cpp).
    struct DECODED {
        std::uint16_t handler = 0;
        // Code bytes it covers.
        std::uint8_t length = 0;
        std::uint8_t size = 0;
        // Run calls (one per instruction) and lock block bound (jumps, calls
        // and the instructions the step would run) of this entry and of the
        // entries it runs on into up to the next jump, call or return.
        std::uint16_t calls = 0;
        std::uint16_t bound = 0;
        std::uint16_t target = 0;
        // Frame variables as distances below fp, or a static offset.
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::int16_t z = 0;
        std::int32_t k = 0;
    };

    void Load(SCRIPT_IMAGE& image);
    STEP Execute();
    // Inside a lock block: runs the common instructions until one needs the
    // step (any other instruction, or one whose checks would fail).
    void RunLocked();
    // The decoded form: built by Load; run inside a lock block (from the
    // block's bound) and between the run calls of RunToEnd (for at most
    // allowed instructions, answering how many it ran).
    void Decode();
    void RunDecodedLocked();
    std::int64_t RunDecodedCalls(std::int64_t allowed);
    template <bool LOCKED>
    void RunDecoded(std::int64_t& budget);
    void Stop(const std::string& message);
    void StopF(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Fault reports, kept out of the interpreter's hot path.
    [[gnu::cold, gnu::noinline]] void OperandFault();
    [[gnu::cold, gnu::noinline]] void UnderrunFault();
    [[gnu::cold, gnu::noinline]] void OverrunFault();
    [[gnu::cold, gnu::noinline]] void FrameFault(std::int16_t offset, std::uint16_t size);
    [[gnu::cold, gnu::noinline]] void StaticFault(std::int16_t offset, std::uint16_t size);
    bool Operand8(std::uint8_t& value);
    bool Operand16(std::uint16_t& value);
    bool Operand32(std::uint32_t& value);
    bool Push(std::int32_t value);
    bool Pop(std::int32_t& value);
    bool Top(int depth, std::int32_t& value);
    bool PutTop(int depth, std::int32_t value);
    bool FrameRange(std::int16_t offset, std::uint16_t size, int& start);
    bool StaticRange(std::int16_t offset, std::uint16_t size, int& start);

    std::uint32_t NewBlock(BLOCK&& block);
    // MakeString for a text the machine made itself: taken over, not copied.
    std::uint32_t AdoptString(std::string text);
    // The concatenation (instruction 27) of a and b once its checks pass:
    // drops both, answers the new string (0 when no block is left: a fault).
    std::uint32_t Concatenate(std::uint32_t a, std::uint32_t b);
    // The same when every check passes and a block is left (true), else
    // nothing (false).
    bool TryConcatenate(std::uint32_t a, std::uint32_t b, std::uint32_t& made);
    std::uint32_t Join(std::uint32_t a, BLOCK* left, std::uint32_t b, BLOCK* right);
    BLOCK* Find(std::uint32_t handle);
    const BLOCK* Find(std::uint32_t handle) const;
    // Drops one reference the way the array and string instructions do.
    void Drop(std::uint32_t handle);
    void DropBlock(BLOCK* block, std::uint32_t handle);
    bool ArrayAccess(std::uint32_t handle, std::int32_t index, bool store, BLOCK*& array);
    const SCRIPT_EXPORT* FindExport(const char* name) const;
    std::int32_t CallExport(const SCRIPT_EXPORT& entry, const std::int32_t* values, int count);

    std::string name_;
    std::vector<std::uint8_t> code_;
    // One entry per code offset and one for the end.
    std::vector<DECODED> decoded_;
    // The reciprocals of the constant divisors the decoded form divides by.
    std::vector<std::uint64_t> reciprocals_;
    std::vector<std::uint8_t> static_;
    std::vector<SCRIPT_EXPORT> exports_;
    std::uint8_t stack_[kStackBytes] = {};
    std::uint8_t frame_[kFrameBytes] = {};
    std::int32_t sp_ = 0;
    std::uint32_t ip_ = 0;
    std::int32_t fp_ = 0;
    std::vector<std::uint32_t> returns_;
    std::vector<BLOCK> blocks_;
    std::vector<std::uint32_t> freeBlocks_;
    // Where concatenations join their texts.
    std::string joined_;
    std::int64_t runLimit_ = 0;
    // What is left of the current lock block's jumps, calls and slow steps.
    std::int64_t lockedBudget_ = 0;
    std::string fault_;
};

}  // namespace SCRIPT
