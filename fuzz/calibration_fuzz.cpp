// The joystick calibration file "JoyCalib.txt": read, written again and the
// written file read back the same.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_engine.h"
#include "input/joy_calibration_file.h"

namespace {

bool SameItems(const PERIPHERALS::JOY_CALIBRATION_FILE& a, const PERIPHERALS::JOY_CALIBRATION_FILE& b) {
    if (a.items.Count() != b.items.Count())
        return false;
    for (int i = 0; i < a.items.Count(); ++i) {
        if (!(a.items[i].name == b.items[i].name) ||
            std::memcmp(a.items[i].ranges, b.items[i].ranges, sizeof a.items[i].ranges) != 0)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FUZZ::RunFolder() + "/JoyCalib.txt";
    const std::string again = FUZZ::RunFolder() + "/again.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PERIPHERALS::JOY_CALIBRATION_FILE file;
    if (!file.Read(path.c_str(), 1))
        return 0;
    if (!file.Write(again.c_str()))
        return 0;
    PERIPHERALS::JOY_CALIBRATION_FILE reread;
    if (!reread.Read(again.c_str(), 1) || !SameItems(file, reread))
        std::abort();  // what the writer wrote must read back as it was
    return 0;
}
