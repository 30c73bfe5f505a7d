#pragma once

// The joystick calibration file "JoyCalib.txt": the calibrated range of every
// axis of every controller, keyed by the controller's product name, so one
// file serves several controllers and keeps the entries of those that are
// not attached.
//
//     Saved joystick calibration data
//     ver.1
//     <device name>
//     x:<min>,<max>; y:<min>,<max>; r:...; z:...; u:...; v:<min>,<max>
//     ... (one name line and one axis line per device)
//
// Lines end with CR LF when written; LF alone is read as well. A range end
// outside 0..65535 (what an axis reports) makes its record malformed. The
// file is written to "<path>.tmp", synced to the disk and renamed over the
// old one.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "input/device.h"

namespace PERIPHERALS {

class DEVICE_TABLE;

class JOY_CALIBRATION_FILE {
public:
    struct ITEM {
        CORE::STRING name;
        int ranges[kAxisCount][2] = {};  // minimum and maximum of X, Y, R, Z, U, V
    };

    CORE::ARRAY<ITEM> items;
    CORE::STRING header = "Saved joystick calibration data";

    // Reads the file (emptying the items first when asked); 1 when the header
    // and a version above 0 were read. Items before a malformed record stay.
    int Read(const char* path, int clearFirst);
    // Writes the header, "ver.1" and the items; 1 when every line was written
    // and the file replaced the old one.
    int Write(const char* path);
    // Loads the ranges of every device found by name (recomputing its scales;
    // usable flags stay); with addMissing the others are added to the items.
    // 1 when the file was read and every device was found or added.
    int ApplyToDevices(DEVICE_TABLE& table, const char* path, int addMissing);
    // Stores every device's ranges into the file's entries (in place, or
    // appended) and writes the file. 1 when the old file was read (or did not
    // exist), every device was stored and the write succeeded. An old file
    // that exists but cannot be read whole is kept first as "<path>.bak", or
    // "<path>.bak1", "<path>.bak2"... when earlier backups exist (none is
    // overwritten; with no free name nothing is written and the result is 0).
    int CollectFromDevices(const char* path, DEVICE_TABLE& table, int addMissing);

    // True after Read when the file was read to its end without a bad record.
    bool ReadWhole() const { return readWhole_; }

private:
    ITEM* Find(const CORE::STRING& name);

    bool readWhole_ = false;
};

// The file in the calibration folder (the current folder unless set).
int LoadCalibration();
int SaveCalibration();
int LoadCalibrationFile(const char* path);
int SaveCalibrationFile(const char* path);

// The folder of "JoyCalib.txt" ("" for the current folder) and the path.
void SetCalibrationFolder(const char* folder);
CORE::STRING GetCalibrationPath();

}  // namespace PERIPHERALS
