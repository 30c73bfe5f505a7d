// The joystick calibration file against hand-made device tables.

#include <sys/stat.h>

#include "input/device.h"
#include "input/device_table.h"
#include "input_test_support.h"

namespace {

const char* const kHeader = "Saved joystick calibration data\r\n";

// Axis n in the written order runs from base + n to base + 1000 + n, so each number tells which
// axis it belongs to. With base 100 the line starts "x:100,1100; y:101,1101; r:102,1102"; note
// that r comes before z.
std::string Record(const std::string& name, int base) {
    std::string line = name + "\r\n";
    const char* axes[] = {"x", "y", "r", "z", "u", "v"};
    for (int axis = 0; axis < 6; ++axis) {
        line += std::string(axis ? "; " : "") + axes[axis] + ":" + std::to_string(base + axis) + "," +
                std::to_string(base + 1000 + axis);
    }
    return line + "\r\n";
}

class JoyCalibrationFile : public ::testing::Test {
protected:
    // The ranges are set before ComputeScales, which works from them. The device is then moved
    // into the table, so the returned reference is good only as long as the fixture's table keeps
    // it.
    PERIPHERALS::DEVICE& AddDevice(const char* name, int maximum = 65535) {
        auto device = std::make_unique<PERIPHERALS::DEVICE>();
        device->name = name;
        for (PERIPHERALS::AXIS& axis : device->axes) {
            axis.maximum = maximum;
            axis.usable = 1;
        }
        device->ComputeScales();
        return table.Add(std::move(device));
    }
    std::string Path() const { return scratch.Path() + "/JoyCalib.txt"; }
    void WriteFile(const std::string& content) const { scratch.Put("JoyCalib.txt", content); }
    std::string ReadFile(const char* name = "JoyCalib.txt") const { return scratch.Get(name); }

    TESTING::SCRATCH_FOLDER scratch;
    PERIPHERALS::DEVICE_TABLE table;
    PERIPHERALS::JOY_CALIBRATION_FILE file;
};

TEST_F(JoyCalibrationFile, VersionZeroIsIgnoredWhole) {
    PERIPHERALS::DEVICE& stick = AddDevice("Stick");
    // The record is well formed and names a device in the table, so the version is the only reason
    // for the load to return 0 and leave the range at 0 to 65535.
    WriteFile(std::string(kHeader) + "ver.0\r\n" + Record("Stick", 100));
    EXPECT_EQ(file.ApplyToDevices(table, Path().c_str(), 1), 0);
    EXPECT_EQ(stick.axes[0].minimum, 0);
    EXPECT_EQ(stick.axes[0].maximum, 65535);

    // Three ways to fail before any record: a changed first line, no version line at all, and a
    // version line that does not start with "ver.".
    for (const std::string& broken : {std::string("Saved joystick calibration data!\nver.1\n"),
                                      std::string(kHeader), std::string(kHeader) + "version 1\n"}) {
        WriteFile(broken);
        EXPECT_EQ(file.Read(Path().c_str(), 1), 0) << broken;
    }
    EXPECT_EQ(file.Read((scratch.Path() + "/missing.txt").c_str(), 1), 0);
}

TEST_F(JoyCalibrationFile, MalformedRecordKeepsTheEarlierOnes) {
    PERIPHERALS::DEVICE& first = AddDevice("First");
    PERIPHERALS::DEVICE& third = AddDevice("Third");
    // Line endings of either kind are read.
    WriteFile("Saved joystick calibration data\nver.3\n" + Record("First", 100) + Record("Second", 200) +
              "Third\r\nx:1,2; y:3,4; r:5\r\n" + Record("Fourth", 400));
    // The third record breaks off at r, which has one number instead of two. Read still returns 1
    // and keeps the two records before it; the well-formed Fourth after it is not picked up.
    ASSERT_EQ(file.Read(Path().c_str(), 1), 1);
    ASSERT_EQ(file.items.Count(), 2);
    EXPECT_STREQ(file.items[1].name.c_str(), "Second");
    // Index 5 is v, the last axis, and [1] its upper end: 200 + 1000 + 5.
    EXPECT_EQ(file.items[1].ranges[5][1], 1205);
    // Read's result does not show that the file was cut short; ReadWhole does.
    EXPECT_FALSE(file.ReadWhole());

    // Loading: found devices take the ranges (scales follow), others stay.
    EXPECT_EQ(file.ApplyToDevices(table, Path().c_str(), 0), 0);
    // r is the third axis of the record, hence 100 + 2 and 1100 + 2. The span of 1000 gives the
    // scale 1 / 1000.
    EXPECT_EQ(first.axes[PERIPHERALS::AXIS_R].minimum, 102);
    EXPECT_EQ(first.axes[PERIPHERALS::AXIS_R].maximum, 1102);
    EXPECT_FLOAT_EQ(first.axes[PERIPHERALS::AXIS_R].scale, 1.0f / 1000);
    EXPECT_EQ(third.axes[0].maximum, 65535);
    EXPECT_EQ(file.ApplyToDevices(table, Path().c_str(), 1), 1);  // the missing one is added
}

TEST_F(JoyCalibrationFile, SavingKeepsEntriesOfAbsentControllers) {
    WriteFile(std::string(kHeader) + "ver.1\r\n" + Record("Absent", 100) + Record("Twin", 200));
    AddDevice("Twin", 1111);
    AddDevice("New", 3333);
    AddDevice("Twin", 2222);  // same product name: one entry, the last one saved

    EXPECT_EQ(file.CollectFromDevices(Path().c_str(), table, 1), 1);
    // Twin stays in its old place in the file, with 2222 from the later device in place of 1111,
    // while New goes to the end. Absent has no device and keeps its old ranges.
    const std::string twin = "Twin\r\nx:0,2222; y:0,2222; r:0,2222; z:0,2222; u:0,2222; v:0,2222\r\n";
    const std::string added = "New\r\nx:0,3333; y:0,3333; r:0,3333; z:0,3333; u:0,3333; v:0,3333\r\n";
    EXPECT_EQ(ReadFile(), std::string(kHeader) + "ver.1\r\n" + Record("Absent", 100) + twin + added);
    // The entries are dropped once saved, so a later call does not start from old ones.
    EXPECT_EQ(file.items.Count(), 0);

    // Both devices of one name load from the shared entry.
    for (int i = 0; i < 3; ++i) table.At(i)->axes[0].maximum = 7;
    // The maxima were just overwritten with 7, so the 2222 below can only come from the file.
    EXPECT_EQ(file.ApplyToDevices(table, Path().c_str(), 1), 1);
    EXPECT_EQ(table.At(0)->axes[0].maximum, 2222);
    EXPECT_EQ(table.At(2)->axes[0].maximum, 2222);
}

TEST_F(JoyCalibrationFile, UnreadableOldFileIsKeptAside) {
    AddDevice("Stick", 500);
    // No file yet: the save succeeds.
    EXPECT_EQ(file.CollectFromDevices(Path().c_str(), table, 1), 1);

    // Broken has a single number, so reading ends after Other and the Lost record is reached by no
    // load.
    const std::string damaged =
        std::string(kHeader) + "ver.1\r\n" + Record("Other", 100) + "Broken\r\nx:1\r\n" + Record("Lost", 300);
    WriteFile(damaged);
    // A partly read file still counts as a successful save: the damaged text is kept whole in the
    // .bak file and Other, read before the damage, is carried into the new one.
    EXPECT_EQ(file.CollectFromDevices(Path().c_str(), table, 1), 1);
    EXPECT_EQ(ReadFile("JoyCalib.txt.bak"), damaged);
    EXPECT_NE(ReadFile().find("Other\r\n"), std::string::npos);

    WriteFile("not a calibration file\r\n");
    // With a bad first line nothing can be carried over and the result is 0, yet a new file
    // holding only the present device is written. The .bak file now holds this latest text, not
    // the damaged one from before.
    EXPECT_EQ(file.CollectFromDevices(Path().c_str(), table, 1), 0);
    EXPECT_EQ(ReadFile("JoyCalib.txt.bak"), "not a calibration file\r\n");
    EXPECT_EQ(ReadFile(), std::string(kHeader) + "ver.1\r\n" +
                              "Stick\r\nx:0,500; y:0,500; r:0,500; z:0,500; u:0,500; v:0,500\r\n");
}

TEST_F(JoyCalibrationFile, SaveIntoMissingFolderFails) {
    PERIPHERALS::DEVICE& stick = AddDevice("Stick", 500);
    const std::string path = scratch.Path() + "/no/such/JoyCalib.txt";
    // The save does not create folders: it returns 0, leaves no file behind and does not touch the
    // device's range.
    EXPECT_EQ(file.CollectFromDevices(path.c_str(), table, 1), 0);
    EXPECT_EQ(stick.axes[0].maximum, 500);
    struct stat info;
    EXPECT_NE(::stat(path.c_str(), &info), 0);
}

}  // namespace
