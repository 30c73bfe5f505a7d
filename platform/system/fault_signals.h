#pragma once

// Fault signals in place of structured exceptions: SIGSEGV, SIGBUS, SIGILL
// and SIGFPE are caught on an alternate stack (so a stack overflow is caught
// too), described by their si_code and handed to the program's writer, which
// may only make async-signal-safe calls. The signal is then raised again
// with its default action: the process never resumes after a fault.

#include <cstdint>

namespace platform {

enum class FAULT_CODE {
    Unknown,
    AccessViolation,
    DatatypeMisalignment,
    InPageError,
    IllegalInstruction,
    PrivilegedInstruction,
    StackOverflow,
    IntegerDivideByZero,
    IntegerOverflow,
    FloatDivideByZero,
    FloatOverflow,
    FloatUnderflow,
    FloatInexactResult,
    FloatInvalidOperation,
    ArrayBoundsExceeded,
};

struct FAULT_INFO {
    FAULT_CODE code = FAULT_CODE::Unknown;
    std::uintptr_t instruction = 0;    // address of the faulting instruction (0 when unknown)
    int accessType = 0;                // access violations: 0 read, 1 write
    std::uintptr_t accessAddress = 0;  // access violations: the address touched
};

// Called inside the signal handler.
using FAULT_WRITER = void (*)(const FAULT_INFO& fault);

// The code of a signal and its si_code; a SIGSEGV whose address lies within
// stackSlack bytes of the stack pointer is a stack overflow.
FAULT_CODE ClassifyFault(int signal, int siCode, std::uintptr_t accessAddress, std::uintptr_t stackPointer);

// Installs the handlers of the four signals with the writer (replacing an
// earlier writer). False when a handler could not be installed.
bool InstallFaultSignals(FAULT_WRITER writer);
// Restores the default actions.
void RemoveFaultSignals();

}  // namespace platform
