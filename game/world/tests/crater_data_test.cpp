#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "vfs/vfs.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_registry.h"

namespace {

// The game data names a model for every crater kind, each its own, and
// every one loads from the program's folder the build drew them into.
TEST(CraterData, EveryKindNamesAModelThatLoads) {
    // The models' meshes read their shaders through a renderer.
    struct RENDERER {
        RENDER_TESTING::FAKE_RENDERER_FACTORY factory{{RENDER_TESTING::FAKE_RENDERER_CONFIG()}};
        RENDERER() {
            RENDER::EnumerateInterfaces();
            RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
        }
        ~RENDERER() { RENDER::Shutdown(); }
    } renderer;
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
    } inRunFolder;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    const char* const expected[] = {"OBJECTS\\CRATERS\\Crater1.o6", "OBJECTS\\CRATERS\\Crater2.o6",
                                    "OBJECTS\\CRATERS\\Crater3.o6", "OBJECTS\\CRATERS\\Crater4.o6"};
    for (int kind = 0; kind < 4; ++kind) {
        const std::string model = CRATER3D::ModelName(PackCraterPosition(10.0f, 20.0f, kind));
        EXPECT_EQ(model, expected[kind]) << kind;
        const OBJECT_HOLDER loaded(
            LoadCorpus(model.c_str(), OBJECT::RootName(), OBJECT::RootIntentionName()));
        EXPECT_NE(loaded.get(), nullptr) << model;
    }
    GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
