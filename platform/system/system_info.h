#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Host name of the machine; empty when it cannot be read.
std::string ComputerName();

// Login name of the user running the program; empty when unknown.
std::string UserName();

// The running kernel as uname reports it, with the leading numbers of the
// release ("6.8.12-generic" -> 6, 8, 12, rest "-generic").
struct OS_VERSION {
    std::string system;   // "Linux"
    std::string release;  // full release text
    std::string version;  // kernel build text
    std::string machine;  // "x86_64", "aarch64"...
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string releaseRest;  // release text after the three numbers
};

// False when uname fails.
bool QueryOsVersion(OS_VERSION& out);

// Parses the numbers at the start of a kernel release text.
void ParseKernelRelease(const std::string& release, OS_VERSION& out);

// The processor's identification instruction. Fills eax, ebx, ecx, edx of
// the leaf and answers true; answers false (registers 0) where the processor
// has no such instruction (anything but x86).
struct CPUID_REGS {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};
bool CpuId(std::uint32_t leaf, CPUID_REGS& out);

}  // namespace platform
