#pragma once

// What the tests of the build's game data share: a fake renderer set up
// (the models' meshes read their shaders through one) and the run folder
// as the working folder (the program's folder the models lie in).

#include <unistd.h>

#include <climits>

#include <gtest/gtest.h>

#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "vfs/vfs.h"

namespace WORLD_DATA_TEST {

struct FAKE_RENDERER {
    RENDER_TESTING::FAKE_RENDERER_FACTORY factory{{RENDER_TESTING::FAKE_RENDERER_CONFIG()}};
    FAKE_RENDERER() {
        RENDER::EnumerateInterfaces();
        RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    }
    ~FAKE_RENDERER() { RENDER::Shutdown(); }
};

struct IN_RUN_FOLDER {
    char previous[PATH_MAX] = {};
    IN_RUN_FOLDER() {
        EXPECT_NE(getcwd(previous, sizeof previous), nullptr);
        EXPECT_EQ(chdir(OXLIN_RUN_FOLDER), 0);
        VFS::FlushFolderCaches();
    }
    ~IN_RUN_FOLDER() {
        EXPECT_EQ(chdir(previous), 0);
        VFS::FlushFolderCaches();
    }
};

}  // namespace WORLD_DATA_TEST
