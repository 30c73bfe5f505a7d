/*
 * Reads the processor's identity through CPUID into one shared record and answers questions from
 * it. The feature queries run DetectCpu themselves while the record is unfilled, whereas the
 * vendor and brand getters only return what an earlier detection stored.
 */
#include "core/base/cpu_features.h"

#include <cstdint>
#include <cstring>

#include "core/base/command_line.h"
#include "platform/system/system_info.h"

namespace CORE {

namespace {

struct CPU_RECORD {
    int filled = 0;
    // Twelve characters from three registers plus a closing zero, which the cleared record
    // supplies.
    char vendor[13] = {};
    std::uint32_t signature = 0;
    std::uint32_t features = 0;
    char brand[49] = {};
    std::uint32_t extendedFeatures = 0;
};

CPU_RECORD cpu;

// The switches are looked for among the arguments themselves, so that the
// question can be asked before the settings exist.
bool DetectionSwitchedOff() {
    return HasCommandLineSwitch("-nocpuid") || HasCommandLineSwitch("-xcpuid");
}

void CopyRegister(char* to, std::uint32_t value) {
    std::memcpy(to, &value, 4);
}

void ReadBrand(char* brand) {
    // Each leaf yields 16 characters, so i = 2 fills bytes 32 to 47 and leaves byte 48 for the
    // terminator.
    for (std::uint32_t i = 0; i < 3; ++i) {
        platform::CPUID_REGS regs;
        platform::CpuId(0x80000002u + i, regs);
        CopyRegister(brand + 16 * i, regs.eax);
        CopyRegister(brand + 16 * i + 4, regs.ebx);
        CopyRegister(brand + 16 * i + 8, regs.ecx);
        CopyRegister(brand + 16 * i + 12, regs.edx);
    }
    brand[48] = '\0';
}

// Takes the field by reference because DetectCpu may fill it during this call; a value passed by
// copy would still be the zero from before detection.
unsigned DetectedOrZero(const std::uint32_t& bits) {
    if (!cpu.filled && !DetectCpu())
        return 0;
    return bits;
}

}  // namespace

int DetectCpu() {
    if (DetectionSwitchedOff())
        return 0;
    cpu = CPU_RECORD{};
    // Set before the CPUID test, so a processor without CPUID is not probed again by the feature
    // queries; they then read zeros. With a disabling switch the record stays unfilled and the
    // switches are checked on each query.
    cpu.filled = 1;

    platform::CPUID_REGS regs;
    if (!platform::CpuId(0, regs))
        return 0;  // no CPUID: empty texts, no features
    const std::uint32_t highestLeaf = regs.eax;
    // The vendor text is EBX, EDX, ECX in that order.
    CopyRegister(cpu.vendor, regs.ebx);
    CopyRegister(cpu.vendor + 4, regs.edx);
    CopyRegister(cpu.vendor + 8, regs.ecx);
    if (highestLeaf >= 1) {
        platform::CpuId(1, regs);
        cpu.signature = regs.eax;
        cpu.features = regs.edx;
    }
    platform::CpuId(0x80000000u, regs);
    const std::uint32_t highestExtended = regs.eax;
    if (highestExtended > 0x80000000u) {
        platform::CpuId(0x80000001u, regs);
        cpu.extendedFeatures = regs.edx;
    }
    // The brand spans leaves 0x80000002 to 0x80000004, so it is read only if the last of them
    // exists.
    if (highestExtended >= 0x80000004u)
        ReadBrand(cpu.brand);
    return 1;
}

unsigned GetCpuFeatures() {
    return DetectedOrZero(cpu.features);
}
unsigned GetCpuExtendedFeatures() {
    return DetectedOrZero(cpu.extendedFeatures);
}

int HasMMX() {
    return (GetCpuFeatures() >> 23) & 1;
}
int HasSSE() {
    return (GetCpuFeatures() >> 25) & 1;
}
int HasSSE2() {
    return (GetCpuFeatures() >> 26) & 1;
}
int HasTimeStampCounter() {
    return (GetCpuFeatures() >> 4) & 1;
}
int Has3DNow() {
    return (GetCpuExtendedFeatures() >> 31) & 1;
}

const char* GetCpuVendor() {
    return cpu.vendor;
}
const char* GetCpuBrand() {
    return cpu.brand;
}

}  // namespace CORE
