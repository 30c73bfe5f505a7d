// Seeds of the settings store (written by the store itself), the command
// line, the calibration file (written by its writer) and the world's
// settings script.

#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_engine.h"
#include "input/joy_calibration_file.h"
#include "platform/storage/settings_store.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::string DiskBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteSettingsStoreSeeds() {
    const std::string common = "Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\Common";
    platform::WriteSettingsValue(common, "vfslog", "1");
    platform::WriteSettingsValue(common, " =name;", " spaced\tvalue\\ ");
    platform::WriteSettingsValue("Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\Mandatory", "name",
                                 "x");
    platform::CreateSettingsKey("a\\b");
    Save("settings_store", "store.ini", "# kept comment\n" + DiskBytes(platform::SettingsStorePath()));
}

void WriteCommandLineSeeds() {
    Save("command_line", "switches", "vexgame.exe -vfslog=1 -name5 -nostrictifl \"-n=a b\" rest");
    Save("command_line", "quotes", "\"C:\\Program Files\\game.exe\"  -n\"quoted\"value  \"\" -");
}

void WriteCalibrationSeeds() {
    PERIPHERALS::JOY_CALIBRATION_FILE file;
    const char* const names[] = {"Virtual Stick", "Pedals \"X\""};
    for (int device = 0; device < 2; ++device) {
        PERIPHERALS::JOY_CALIBRATION_FILE::ITEM item;
        item.name = names[device];
        for (int axis = 0; axis < PERIPHERALS::kAxisCount; ++axis) {
            item.ranges[axis][0] = -32768 + axis * 100 * (device + 1);
            item.ranges[axis][1] = 32767 - axis * 50;
        }
        file.items.Add(item);
    }
    const std::string path = FUZZ::RunFolder() + "/JoyCalib.txt";
    file.Write(path.c_str());
    Save("calibration", "JoyCalib.txt", DiskBytes(path));
}

}  // namespace

// The world's settings script: set lines in both forms, a remark and the
// lines it skips.
void WriteWorldSettingsSeeds() {
    Save("world_settings", "lines",
         "// remark\r\nfz_value 5\r\n  fz_value = 6\r\nfz_command 1\r\nexec x.cfg\r\nfz_value 7; quit\r\n");
}

void WriteSettingsSeeds() {
    WriteSettingsStoreSeeds();
    WriteWorldSettingsSeeds();
    WriteCommandLineSeeds();
    WriteCalibrationSeeds();
}

}  // namespace SEEDS
