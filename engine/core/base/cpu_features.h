#pragma once

namespace CORE {

// Identifies the processor with CPUID. Answers 0 when the switch "-nocpuid"
// or "-xcpuid" is given (the record is then left alone) or when the
// processor has no CPUID; else 1.
int DetectCpu();

// Feature bits of leaf 1 (EDX) and of leaf 0x80000001 (EDX); 0 when
// detection is disabled or unsupported. Both detect on first use.
unsigned GetCpuFeatures();
unsigned GetCpuExtendedFeatures();

int HasMMX();               // leaf 1 bit 23
int HasSSE();               // leaf 1 bit 25
int HasSSE2();              // leaf 1 bit 26
int HasTimeStampCounter();  // leaf 1 bit 4
int Has3DNow();             // extended bit 31

// Vendor (12 characters) and brand (up to 48 characters) texts; empty until
// detected or when the processor does not report them.
const char* GetCpuVendor();
const char* GetCpuBrand();

}  // namespace CORE
