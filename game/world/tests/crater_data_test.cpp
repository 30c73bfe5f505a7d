#include <gtest/gtest.h>
#include <string>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_registry.h"

#include "built_data_support.h"

namespace {

// The game data names a model for every crater kind, each its own, and
// every one loads from the program's folder the build drew them into.
TEST(CraterData, EveryKindNamesAModelThatLoads) {
    const WORLD_DATA_TEST::FAKE_RENDERER renderer;
    const WORLD_DATA_TEST::IN_RUN_FOLDER inRunFolder;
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
