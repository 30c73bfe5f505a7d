#pragma once

// A fixture for the texture, material and 2D tests: a MATERIAL_RENDERER set
// up as the current renderer, the test's memory folder as the current
// picture search folder, and no prototype, renderer or search folder left
// behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/strings.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "render/testing/material_renderer.h"
#include "render/tests/exception_message.h"
#include "render/textures/texture_animation.h"
#include "vfs/search_folders.h"
#include "vfs/vfs.h"

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int runs = 0;
        run_ = ++runs;
        TEXTURE_ANIMATION::ClearPrototypes();
        VFS::PushSearchPath(Folder().c_str());
    }

    void TearDown() override {
        VFS::PopSearchPath();
        TEXTURE_ANIMATION::ClearPrototypes();
        RENDER::Shutdown();
        factory_.reset();
        // Other suites count the live resources.
        EXPECT_TRUE(RENDER::SHADER_STANDARD::MATERIAL::MAPPING::ReleaseShared());
        VFS::FlushFolderCaches();
    }

    // Sets up a renderer with the configuration.
    SCENE_TESTING::MATERIAL_RENDERER& StartRenderer(
        const SCENE_TESTING::MATERIAL_RENDERER_CONFIG& config = SCENE_TESTING::MATERIAL_RENDERER_CONFIG()) {
        factory_ = std::make_unique<SCENE_TESTING::MATERIAL_RENDERER_FACTORY>(config);
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        return SCENE_TESTING::MATERIAL_RENDERER::Current();
    }

    // Files "!MEM\\render\\<run>.<suite>.<test>\\<name>" in memory, one folder
    // per test run (the prototype caches keep what a run loaded).
    CORE::STRING PathOf(const std::string& name) const {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return (std::string("!MEM\\render\\") + std::to_string(run_) + "." + info->test_suite_name() + "." +
                info->name() + "\\" + name)
            .c_str();
    }

    // The test's memory folder with its trailing separator (the search folder).
    std::string Folder() const {
        std::string path = PathOf("x").c_str();
        return path.substr(0, path.size() - 1);
    }

    std::string In(const std::string& name) const { return Folder() + name; }

private:
    std::unique_ptr<SCENE_TESTING::MATERIAL_RENDERER_FACTORY> factory_;
    int run_ = 0;  // a fresh folder for each run of a test
};
