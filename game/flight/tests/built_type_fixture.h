#pragma once

// A test over one plane type of the built data, named by the parameter: the
// run folder's archives mounted and the type's physics data loaded for the
// test, both let go after it.

#include <gtest/gtest.h>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"

class BUILT_TYPE_TEST : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load(GetParam());
        ASSERT_NE(file_.Data(), nullptr);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }

    PLN_PHYS_DATA_FILE file_;
};
