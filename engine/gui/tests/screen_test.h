#pragma once

// A fixture with a recording renderer set up in a window of the given size
// (so the pixel scale is 2 / width, 2 / height), a memory folder of the test
// pushed as the search folder, and nothing left behind: renderer, texture
// prototypes, search folder, font switches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/fonts/font2_data.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"
#include "render/textures/texture_animation.h"
#include "vfs/search_folders.h"
#include "vfs/vfs.h"

namespace GUI_TEST {

class SCREEN_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        static int runs = 0;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = "!MEM\\gui\\" + std::to_string(++runs) + "." + info->test_suite_name() + "." +
                  info->name() + "\\";
        TEXTURE_ANIMATION::ClearPrototypes();
        VFS::PushSearchPath(folder_.c_str());
        RENDER_TEXT::FontSwitches() = RENDER_TEXT::FONT2_SWITCHES{};
        RENDER_TEXT::NoOffsetSwitch() = 0;
    }
    void TearDown() override {
        VFS::PopSearchPath();
        TEXTURE_ANIMATION::ClearPrototypes();
        RENDER::Shutdown();
        factory_.reset();
        RENDER_TEXT::FontSwitches() = RENDER_TEXT::FONT2_SWITCHES{};
        RENDER_TEXT::NoOffsetSwitch() = 0;
        VFS::FlushFolderCaches();
    }

    // Sets up the renderer in a window of width x height pixels.
    SCENE_TESTING::MATERIAL_RENDERER& StartScreen(int width, int height) {
        SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
        factory_ = std::make_unique<SCENE_TESTING::MATERIAL_RENDERER_FACTORY>(config);
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        RENDER::Resize(RENDER::SCREEN_RECT{0, 0, width, height});
        return SCENE_TESTING::MATERIAL_RENDERER::Current();
    }

    // The test's memory folder with its trailing separator.
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::unique_ptr<SCENE_TESTING::MATERIAL_RENDERER_FACTORY> factory_;
};

}  // namespace GUI_TEST
