// The pilot file "pilots.cnf": the input read as the scrambled file; what
// was read is written again and must read back whole as the same records.

#include "fuzz_engine.h"
#include "mission/records/pilot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<PILOT_FILE> records;
    if (ReadPilotFileBytes(data, size, records) == PILOT_FILE_READ::Unmarked)
        return 0;
    // The list reads back reversed: write it reversed to get the same order.
    const std::vector<PILOT_FILE> reversed(records.rbegin(), records.rend());
    const std::vector<unsigned char> bytes = WritePilotFileBytes(reversed);
    std::vector<PILOT_FILE> again;
    const PILOT_FILE_READ read = ReadPilotFileBytes(bytes.data(), bytes.size(), again);
    if (records.empty() ? !bytes.empty() : read != PILOT_FILE_READ::Whole)
        __builtin_trap();
    // Floats compare as bytes (a NaN read is kept as it was).
    const std::vector<PILOT_FILE> againReversed(again.rbegin(), again.rend());
    if (again.size() != records.size() || WritePilotFileBytes(againReversed) != bytes)
        __builtin_trap();
    return 0;
}
