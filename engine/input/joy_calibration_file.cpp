/*
 * Moves calibrated axis ranges between a text file and the devices of a table. Loading reads the
 * file into the item list and copies the ranges of matching names into the devices. Saving reads
 * the old file first, so entries of controllers not in the table survive, then merges the current
 * ranges and rewrites the file as a whole. Both directions start and end with an empty list, so
 * the items are working storage for one call. The flag readWhole_ links reading to saving: an
 * existing file that was not read to its end is renamed to a backup before anything is written.
 */
#include "input/joy_calibration_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/device_table.h"
#include "input/peripherals.h"
#include "platform/storage/whole_files.h"

namespace PERIPHERALS {

namespace {

constexpr int kLineBuffer = 2048;  // a line is read up to 2047 characters
constexpr const char* kAxisFormat = "x:%d,%d; y:%d,%d; r:%d,%d; z:%d,%d; u:%d,%d; v:%d,%d";
constexpr int kVersion = 1;

// The lines of a file read whole, each up to 2047 characters (a longer
// line goes on as the next one).
struct LINE_SOURCE {
    std::string text;
    std::size_t position = 0;

    bool Next(char (&line)[kLineBuffer]) {
        if (position >= text.size())
            return false;
        std::size_t length = 0;
        // One byte stays free for the terminator: a line of 5000 characters with its newline comes
        // back as pieces of 2047, 2047 and 906.
        while (length < kLineBuffer - 1 && position < text.size()) {
            const char ch = text[position++];
            line[length++] = ch;
            if (ch == '\n')
                break;
        }
        line[length] = '\0';
        return true;
    }
};

CORE::STRING& CalibrationFolder() {
    static CORE::STRING folder;
    return folder;
}

// Reads one line cut at its newline (and a carriage return before it);
// false at the end of the file.
bool ReadLine(LINE_SOURCE& file, char (&line)[kLineBuffer]) {
    if (!file.Next(line))
        return false;
    // Without a newline strcspn returns the string's length, so this only rewrites the terminator
    // and a last line lacking its newline stays intact.
    line[std::strcspn(line, "\n")] = '\0';
    const std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\r')
        line[length - 1] = '\0';
    return true;
}

void WriteLine(std::string& file, const char* text) {
    file.append(text).append("\r\n");
}

bool Exists(const char* path) {
    return platform::PathExists(path);
}

// One end of a calibrated range: "%d" as the axis line writes it, refused
// when an axis cannot report it (raw values are 0..kJoystickAxisMaximum).
bool ReadAxisEnd(const char*& text, int& value) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older error would otherwise refuse
    // a good number.
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || errno != 0 || number < 0 || number > platform::kJoystickAxisMaximum)
        return false;
    // Value and cursor change only on success. A text such as "-1" or "65536" parses as a number
    // but is refused by the range check above.
    value = static_cast<int>(number);
    text = end;
    return true;
}

bool Expect(const char*& text, char ch) {
    if (*text != ch)
        return false;
    ++text;
    return true;
}

// "x:%d,%d; y:%d,%d; r:...; z:...; u:...; v:%d,%d" (spaces after ';' may
// vary); text after the last number is ignored.
bool ReadAxisLine(const char* text, JOY_CALIBRATION_FILE::ITEM& item) {
    // R comes before Z here, in kAxisFormat and in ITEM::ranges. The three orders must change
    // together, or files already saved no longer load.
    static const char kAxisLetters[kAxisCount] = {'x', 'y', 'r', 'z', 'u', 'v'};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (axis > 0) {
            if (!Expect(text, ';'))
                return false;
            while (std::isspace(static_cast<unsigned char>(*text))) ++text;
        }
        // The ranges are filled while parsing, so a failed line leaves the item half set; Read
        // drops that item instead of adding it.
        if (!Expect(text, kAxisLetters[axis]) || !Expect(text, ':') ||
            !ReadAxisEnd(text, item.ranges[axis][0]) || !Expect(text, ',') ||
            !ReadAxisEnd(text, item.ranges[axis][1]))
            return false;
    }
    return true;
}

// A name beside path for keeping an unreadable file: "<path>.bak", or
// "<path>.bak<n>" when earlier backups exist; empty when all are taken.
CORE::STRING FreeBackupName(const char* path) {
    constexpr int kMaxBackups = 100;
    CORE::STRING name = CORE::STRING(path) + ".bak";
    // The current name is tested before n forms the next one, so ".bak" and ".bak1" to ".bak99"
    // are tried. n reaches 100 only when all of these exist.
    for (int n = 1; Exists(name.c_str()); ++n) {
        if (n == kMaxBackups)
            return CORE::STRING();
        name.Format("%s.bak%d", path, n);
    }
    return name;
}

void CopyRangesToItem(const DEVICE& device, JOY_CALIBRATION_FILE::ITEM& item) {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        item.ranges[axis][0] = device.axes[axis].minimum;
        item.ranges[axis][1] = device.axes[axis].maximum;
    }
}

}  // namespace

JOY_CALIBRATION_FILE::ITEM* JOY_CALIBRATION_FILE::Find(const CORE::STRING& name) {
    for (ITEM& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

int JOY_CALIBRATION_FILE::Read(const char* path, int clearFirst) {
    // Cleared first, so a missing file, a wrong header or a bad version all leave it false.
    readWhole_ = false;
    if (clearFirst)
        items.Clear();
    LINE_SOURCE file;
    if (!platform::ReadWholeFile(path, file.text))
        return 0;
    char line[kLineBuffer];
    int version = 0;
    if (!ReadLine(file, line) || header != line)
        return 0;
    // Any version above 0 is accepted and read with the same record layout.
    if (!ReadLine(file, line) || std::sscanf(line, "ver.%d", &version) != 1 || version <= 0)
        return 0;
    for (;;) {
        ITEM item;
        // The end of the file counts as clean only where a name is due. A name without an axis
        // line, or a malformed axis line, leaves the loop with readWhole_ false, yet Read still
        // returns 1 for the records before it.
        if (!ReadLine(file, line)) {
            readWhole_ = true;
            break;
        }
        item.name = line;
        if (!ReadLine(file, line))
            break;
        if (!ReadAxisLine(line, item))
            break;
        items.Add(item);
    }
    return 1;
}

int JOY_CALIBRATION_FILE::Write(const char* path) {
    std::string file = header.c_str();
    if (header.Find('\n') < 0)
        file.append("\r\n");
    CORE::STRING text;
    WriteLine(file, text.Format("ver.%d", kVersion).c_str());
    for (const ITEM& item : items) {
        // The ranges are read as twelve consecutive numbers in pairs: r[4] and r[5] are
        // ranges[2][0] and ranges[2][1], printed after "r:".
        const int* r = &item.ranges[0][0];
        WriteLine(file, item.name.c_str());
        WriteLine(file, text.Format(kAxisFormat, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9],
                                    r[10], r[11])
                            .c_str());
    }
    // Written aside, synced, then put in place: a crash keeps one whole file.
    return platform::ReplaceWholeFile(path, file.data(), file.size(), ".tmp") ? 1 : 0;
}

int JOY_CALIBRATION_FILE::ApplyToDevices(DEVICE_TABLE& table, const char* path, int addMissing) {
    // A failed read does not stop the loop: the list is then usually empty, the devices found in
    // it are still served, and the result stays 0.
    int result = Read(path, 1);
    for (int i = 0; i < table.Count(); ++i) {
        DEVICE& device = *table.At(i);
        if (const ITEM* item = Find(device.name)) {
            for (int axis = 0; axis < kAxisCount; ++axis) {
                device.axes[axis].minimum = item->ranges[axis][0];
                device.axes[axis].maximum = item->ranges[axis][1];
            }
            // The scales follow from the range ends, so they are recomputed once all axes have
            // their new ends.
            device.ComputeScales();
        } else if (addMissing) {
            ITEM& added = items.Add(ITEM{device.name});
            CopyRangesToItem(device, added);
        } else {
            result = 0;
        }
    }
    items.Clear();
    return result;
}

int JOY_CALIBRATION_FILE::CollectFromDevices(const char* path, DEVICE_TABLE& table, int addMissing) {
    int result = Read(path, 1);
    // Tells a missing file, which is fine on the first save, from one that exists but has a bad
    // header, which keeps the result at 0 even if the write succeeds.
    const bool exists = Exists(path);
    if (!result && !exists)
        result = 1;  // nothing saved yet
    if (exists && !ReadWhole()) {
        // Keep what could not be read rather than write over it.
        const CORE::STRING backup = FreeBackupName(path);
        if (backup.IsEmpty() || platform::RenameOver(path, backup.c_str()) != 0) {
            items.Clear();
            return 0;
        }
    }
    for (int i = 0; i < table.Count(); ++i) {
        const DEVICE& device = *table.At(i);
        // Entries are keyed by name alone, so of two devices with the same name the later one in
        // the table sets the stored ranges.
        ITEM* item = Find(device.name);
        if (!item && addMissing)
            item = &items.Add(ITEM{device.name});
        if (item)
            CopyRangesToItem(device, *item);
        else
            result = 0;
    }
    // The file is written even when the result is already 0, so the devices that could be stored
    // are kept.
    if (!Write(path))
        result = 0;
    items.Clear();
    return result;
}

int LoadCalibrationFile(const char* path) {
    JOY_CALIBRATION_FILE file;
    return file.ApplyToDevices(GetDeviceTable(), path, 1);
}

int SaveCalibrationFile(const char* path) {
    JOY_CALIBRATION_FILE file;
    return file.CollectFromDevices(path, GetDeviceTable(), 1);
}

int LoadCalibration() {
    return LoadCalibrationFile(GetCalibrationPath().c_str());
}

int SaveCalibration() {
    return SaveCalibrationFile(GetCalibrationPath().c_str());
}

void SetCalibrationFolder(const char* folder) {
    CalibrationFolder() = folder;
}

CORE::STRING GetCalibrationPath() {
    const CORE::STRING& folder = CalibrationFolder();
    // Must come before the test of the last character, which an empty string does not have. "cfg"
    // and "cfg/" both give "cfg/JoyCalib.txt".
    if (folder.IsEmpty())
        return "JoyCalib.txt";
    if (folder[folder.Length() - 1] == '/')
        return folder + "JoyCalib.txt";
    return folder + "/JoyCalib.txt";
}

}  // namespace PERIPHERALS
