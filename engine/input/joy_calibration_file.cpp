#include "input/joy_calibration_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "input/device_table.h"
#include "input/peripherals.h"

namespace PERIPHERALS {

namespace {

constexpr int kLineBuffer = 2048;  // a line is read up to 2047 characters
constexpr const char* kAxisFormat = "x:%d,%d; y:%d,%d; r:%d,%d; z:%d,%d; u:%d,%d; v:%d,%d";
constexpr int kVersion = 1;

struct FILE_CLOSER {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FILE_PTR = std::unique_ptr<std::FILE, FILE_CLOSER>;

CORE::STRING& CalibrationFolder() {
    static CORE::STRING folder;
    return folder;
}

// Reads one line cut at its newline (and a carriage return before it);
// false at the end of the file.
bool ReadLine(std::FILE* file, char (&line)[kLineBuffer]) {
    if (!std::fgets(line, kLineBuffer, file))
        return false;
    line[std::strcspn(line, "\n")] = '\0';
    const std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\r')
        line[length - 1] = '\0';
    return true;
}

bool WriteLine(std::FILE* file, const char* text) {
    return std::fputs(text, file) >= 0 && std::fputs("\r\n", file) >= 0;
}

bool Exists(const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0;
}

// One end of a calibrated range: "%d" as the axis line writes it, refused
// when an axis cannot report it (raw values are 0..kJoystickAxisMaximum).
bool ReadAxisEnd(const char*& text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || errno != 0 || number < 0 || number > platform::kJoystickAxisMaximum)
        return false;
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
    static const char kAxisLetters[kAxisCount] = {'x', 'y', 'r', 'z', 'u', 'v'};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (axis > 0) {
            if (!Expect(text, ';'))
                return false;
            while (std::isspace(static_cast<unsigned char>(*text))) ++text;
        }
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
    for (int n = 1; Exists(name.c_str()); ++n) {
        if (n == kMaxBackups)
            return CORE::STRING();
        name.Format("%s.bak%d", path, n);
    }
    return name;
}

// Flushes the stream and syncs its file to the disk; true when both worked.
bool SyncFile(std::FILE* file) {
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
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
    readWhole_ = false;
    if (clearFirst)
        items.Clear();
    FILE_PTR file(std::fopen(path, "rb"));
    if (!file)
        return 0;
    char line[kLineBuffer];
    int version = 0;
    if (!ReadLine(file.get(), line) || header != line)
        return 0;
    if (!ReadLine(file.get(), line) || std::sscanf(line, "ver.%d", &version) != 1 || version <= 0)
        return 0;
    for (;;) {
        ITEM item;
        if (!ReadLine(file.get(), line)) {
            readWhole_ = true;
            break;
        }
        item.name = line;
        if (!ReadLine(file.get(), line))
            break;
        if (!ReadAxisLine(line, item))
            break;
        items.Add(item);
    }
    return 1;
}

int JOY_CALIBRATION_FILE::Write(const char* path) {
    const CORE::STRING temporary = CORE::STRING(path) + ".tmp";
    FILE_PTR file(std::fopen(temporary.c_str(), "wb"));
    if (!file)
        return 0;
    bool written = std::fputs(header.c_str(), file.get()) >= 0 &&
                   (header.Find('\n') >= 0 || std::fputs("\r\n", file.get()) >= 0);
    CORE::STRING text;
    written = written && WriteLine(file.get(), text.Format("ver.%d", kVersion).c_str());
    for (const ITEM& item : items) {
        if (!written)
            break;
        const int* r = &item.ranges[0][0];
        written = WriteLine(file.get(), item.name.c_str()) &&
                  WriteLine(file.get(), text.Format(kAxisFormat, r[0], r[1], r[2], r[3], r[4], r[5], r[6],
                                                    r[7], r[8], r[9], r[10], r[11])
                                            .c_str());
    }
    written = written && SyncFile(file.get());
    written = std::fclose(file.release()) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

int JOY_CALIBRATION_FILE::ApplyToDevices(DEVICE_TABLE& table, const char* path, int addMissing) {
    int result = Read(path, 1);
    for (int i = 0; i < table.Count(); ++i) {
        DEVICE& device = *table.At(i);
        if (const ITEM* item = Find(device.name)) {
            for (int axis = 0; axis < kAxisCount; ++axis) {
                device.axes[axis].minimum = item->ranges[axis][0];
                device.axes[axis].maximum = item->ranges[axis][1];
            }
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
    const bool exists = Exists(path);
    if (!result && !exists)
        result = 1;  // nothing saved yet
    if (exists && !ReadWhole()) {
        // Keep what could not be read rather than write over it.
        const CORE::STRING backup = FreeBackupName(path);
        if (backup.IsEmpty() || std::rename(path, backup.c_str()) != 0) {
            items.Clear();
            return 0;
        }
    }
    for (int i = 0; i < table.Count(); ++i) {
        const DEVICE& device = *table.At(i);
        ITEM* item = Find(device.name);
        if (!item && addMissing)
            item = &items.Add(ITEM{device.name});
        if (item)
            CopyRangesToItem(device, *item);
        else
            result = 0;
    }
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
    if (folder.IsEmpty())
        return "JoyCalib.txt";
    if (folder[folder.Length() - 1] == '/')
        return folder + "JoyCalib.txt";
    return folder + "/JoyCalib.txt";
}

}  // namespace PERIPHERALS
