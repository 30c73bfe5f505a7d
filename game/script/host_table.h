#pragma once

// The table of host functions through which scripts reach the game, shared
// by every virtual machine. A slot holds a function and its signature code,
// which tells the machine how many operand-stack words the call takes and
// whether it leaves a result:
//   0 none; 1, 2 one word; 3, 14 two words; 4 four words; 5 a result only;
//   6, 11 one word and a result; 7, 12, 13 two words and a result;
//   8 three and a result; 9 four and a result; 10 five and a result;
//   above 14 the function is not called.

#include <cstdint>

namespace SCRIPT {

class SCRIPT_VM;

// arguments[0] is the top of the operand stack (the first argument), [1] the
// word below it, and so on; the result is used when the signature has one.
using HOST_FUNCTION = std::int32_t (*)(SCRIPT_VM& vm, const std::int32_t* arguments);

struct HOST_ENTRY {
    HOST_FUNCTION function = nullptr;
    int signature = 0;
};

inline constexpr int kHostSlots = 72;

void RegisterHostFunction(int index, int signature, HOST_FUNCTION function);
void UnregisterHostFunction(int index);
// Empties every slot.
void ClearHostFunctions();
// The slot's entry, or null for an empty slot or an index outside the table.
const HOST_ENTRY* FindHostFunction(int index);

// Words a signature takes and whether it leaves a result.
int HostArgumentCount(int signature);
bool HostHasResult(int signature);

}  // namespace SCRIPT
