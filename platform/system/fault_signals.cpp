/*
 * Turns fatal processor signals into a FAULT_INFO, hands it to one registered writer and then lets
 * the process die from the same signal. The kernel enters OnFault, which takes the registers from
 * the signal context, has ClassifyFault name the cause and calls the writer. The handlers run on
 * an alternate stack where the thread has one, because after a stack overflow the normal one has
 * no room left.
 */
#include "platform/system/fault_signals.h"

#include <signal.h>
#include <ucontext.h>

#include <cstdlib>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// A stack overflow faults on the guard page just below the stack pointer.
constexpr std::uintptr_t kStackSlack = 64 * 1024;

FAULT_WRITER g_writer = nullptr;

void RestoreDefaultAction(int signal) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
}

// Off x86-64 all three results stay 0; a zero stack pointer then turns off the stack overflow test
// in ClassifyFault.
void ReadContext(void* context, std::uintptr_t& instruction, std::uintptr_t& stack, int& write) {
    instruction = 0;
    stack = 0;
    write = 0;
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    instruction = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    stack = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    // Page-fault error code: bit 1 set for a write.
    write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0 ? 1 : 0;
#else
    (void)context;
#endif
}

void OnFault(int signal, siginfo_t* info, void* context) {
    FAULT_INFO fault;
    std::uintptr_t stack = 0;
    ReadContext(context, fault.instruction, stack, fault.accessType);
    fault.accessAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
    fault.code = ClassifyFault(signal, info->si_code, fault.accessAddress, stack);
    if (fault.code != FAULT_CODE::AccessViolation) {
        fault.accessType = 0;
        if (fault.instruction == 0)
            fault.instruction = fault.accessAddress;
    }
    if (g_writer != nullptr)
        g_writer(fault);
    // Back to the default action: the faulting instruction runs again on
    // return and ends the process with this signal.
    RestoreDefaultAction(signal);
    // The signal is blocked while its handler runs, so the raised one is delivered on return, when
    // the default action is already in place.
    if (info->si_code <= 0)
        raise(signal);  // sent, not caused by an instruction
}

bool InstallAlternateStack() {
    static bool installed = false;
    if (installed)
        return true;
    // Static and never freed: the kernel keeps using the block after this returns, and a retry
    // after a failed sigaltstack takes the same one.
    static char* memory = static_cast<char*>(std::malloc(kStackSlack * 2));
    if (memory == nullptr)
        return false;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kStackSlack * 2;
    installed = sigaltstack(&stack, nullptr) == 0;
    return installed;
}

}  // namespace

FAULT_CODE ClassifyFault(int signal, int siCode, std::uintptr_t accessAddress, std::uintptr_t stackPointer) {
    switch (signal) {
        case SIGSEGV:
            // An address within 64 KB of the stack pointer, on either side, counts as overflow.
            // With the pointer at 0x70000000, a fault at 0x6FFFF000 is 0x1000 away and is one; a
            // fault at address 0 is an access violation.
            if (stackPointer != 0 && accessAddress + kStackSlack >= stackPointer &&
                accessAddress <= stackPointer + kStackSlack)
                return FAULT_CODE::StackOverflow;
            return FAULT_CODE::AccessViolation;
        case SIGBUS:
            return siCode == BUS_ADRALN ? FAULT_CODE::DatatypeMisalignment : FAULT_CODE::InPageError;
        case SIGILL:
            return siCode == ILL_PRVOPC || siCode == ILL_PRVREG ? FAULT_CODE::PrivilegedInstruction
                                                                : FAULT_CODE::IllegalInstruction;
        case SIGFPE:
            switch (siCode) {
                case FPE_INTDIV:
                    return FAULT_CODE::IntegerDivideByZero;
                case FPE_INTOVF:
                    return FAULT_CODE::IntegerOverflow;
                case FPE_FLTDIV:
                    return FAULT_CODE::FloatDivideByZero;
                case FPE_FLTOVF:
                    return FAULT_CODE::FloatOverflow;
                case FPE_FLTUND:
                    return FAULT_CODE::FloatUnderflow;
                case FPE_FLTRES:
                    return FAULT_CODE::FloatInexactResult;
                case FPE_FLTSUB:
                    return FAULT_CODE::ArrayBoundsExceeded;
                default:
                    return FAULT_CODE::FloatInvalidOperation;
            }
        default:
            return FAULT_CODE::Unknown;
    }
}

bool InstallFaultSignals(FAULT_WRITER writer) {
    // Set before any handler is installed, so the first fault already finds it; RemoveFaultSignals
    // goes the other way round.
    g_writer = writer;
    if (!InstallAlternateStack())
        return false;
    bool ok = true;
    for (int signal : kSignals) {
        struct sigaction action {};
        action.sa_sigaction = OnFault;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        // The sigaction call stands before ok, so the remaining signals are still installed after
        // one has failed.
        ok = sigaction(signal, &action, nullptr) == 0 && ok;
    }
    return ok;
}

void RemoveFaultSignals() {
    for (int signal : kSignals) RestoreDefaultAction(signal);
    g_writer = nullptr;
}

}  // namespace platform
