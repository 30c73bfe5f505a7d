/*
 * Drives the physics error report through its free functions: a test sets a code and a place, then
 * compares the formatted text or reads the code back. The error outlives a single test, so the
 * fixture resets it before and after each one and no code leaks into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "flight/data/physics_errors.h"

namespace {

using namespace FLIGHT;

class PhysicsErrors : public ::testing::Test {
protected:
    void SetUp() override { ResetPhysicsError(); }
    void TearDown() override { ResetPhysicsError(); }
};

TEST_F(PhysicsErrors, ReportsByCodeAndPlace) {
    struct CASE {
        int code;
        int place;
        const char* file;
        std::string text;
    };
    const std::string longName(400, 'n');
    const CASE cases[] = {
        {1, 0, "", "No errors found, OK."},
        {-6, -2015, "gear.txt", "Invalid pointer "},
        {-4, 0, "", "Not enough memory "},
        {-5, 0, "", "Invalid argument of function "},
        {-7, 0, "", "Unknown error "},
        {-1, 0, "", "Invalid source data  for plane physics : , line 0"},
        {-2, -2015, "gear.txt", "File not found  for plane gear : gear.txt"},
        {-3, -2015, "gear.txt", "Error reading file  for plane gear : gear.txt, line 15"},
        {-1, -3007, "a", "Invalid source data  for plane elements : a, line 7"},
        {-1, -1999, "e", "Invalid source data  for plane engine : e, line 999"},
        {-3, -999, "p", "Error reading file  for plane physics : p, line 999"},
        {0, 0, "", "Undefined error code "},
        {-8, 0, "", "Undefined error code "},
        // The report holds a file name of any length.
        {-2, -1000, longName.c_str(), "File not found  for plane engine : " + longName},
    };
    for (const CASE& c : cases) {
        SetPhysicsError(c.code);
        SetPhysicsErrorPlace(c.place, c.file);
        EXPECT_EQ(FormatPhysicsError(), c.text) << c.code << " " << c.place;
    }
}

TEST_F(PhysicsErrors, ResetMeansNoError) {
    SetPhysicsError(kInvalidPointer);
    EXPECT_EQ(PhysicsErrorCode(), -6);
    EXPECT_STREQ(PhysicsErrorMessage(), "Invalid pointer ");
    ResetPhysicsError();
    EXPECT_EQ(PhysicsErrorCode(), 1);
    EXPECT_EQ(FormatPhysicsError(), "No errors found, OK.");
}

}  // namespace
