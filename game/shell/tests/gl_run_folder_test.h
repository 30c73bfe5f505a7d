#pragma once

// The fixture of the program tests that run headless on OpenGL in a folder
// of their own holding the built run files: skipped where no OpenGL 3.3
// context can be made; the sound on the null back-end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "testing/scratch_folder.h"

namespace APP_TEST {

class GL_RUN_FOLDER_TEST : public ::testing::Test {
protected:
    explicit GL_RUN_FOLDER_TEST(const char* folderName) : folder(folderName) {}

    void SetUp() override {
        std::string why;
        if (!D8::CreateGlDirect3D(&why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        setenv("ALSOFT_DRIVERS", "null", 0);
        CopyBuiltRunFiles(folder.Path());
    }

    TESTING::SCRATCH_FOLDER folder;
};

}  // namespace APP_TEST
