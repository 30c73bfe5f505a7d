// The fighter's cockpit models as the build drew them into the run folder,
// loaded by the names its cockpit description gives: every node id the
// cockpit moves for the description's present gauges, its stick, lever,
// clock and gear lamps has its node, and the scale comes from the model's
// "Scene Root Scale".

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_elements.h"
#include "core/text/path.h"
#include "gamedata/cockpit_descr_writer.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace {

COCKPIT::COCKPIT_DESCR FighterCockpit() {
    std::ifstream in(OXLIN_DATA_SOURCE "/FIGHTER1_CP.cbn.txt", std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    std::string plain, error;
    EXPECT_TRUE(GAMEDATA::WriteCockpitDescrSource(source, &plain, &error)) << error;
    COCKPIT::COCKPIT_DESCR descr;
    EXPECT_TRUE(COCKPIT::ReadCockpitDescr(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(),
                                          descr, error))
        << error;
    return descr;
}

class BuiltCockpitModels : public ::testing::Test {
protected:
    void SetUp() override {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Cockpit models' renderer";
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    void TearDown() override {
        RENDER::Shutdown();
        factory_.reset();
    }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

TEST_F(BuiltCockpitModels, BothModelsCarryEveryIdTheCockpitMoves) {
    const COCKPIT::COCKPIT_DESCR descr = FighterCockpit();
    ASSERT_EQ(descr.detailedModel, "PLANES\\CBN\\FIGHTER1_CBN");
    ASSERT_EQ(descr.simpleModel, "PLANES\\CBN\\FIGHTER1_CBNS");
    // The five present gauges' needles and faces, the gear lamps, the stick
    // with its roll part (248 and 250 merged into 247 and 249), the throttle
    // lever and the clock's hands.
    const int ids[] = {200, 201, 202, 203, 204, 206, 207, 214, 240, 241,
                       242, 243, 244, 245, 247, 249, 251, 255, 256};
    for (const std::string* name : {&descr.detailedModel, &descr.simpleModel}) {
        const CORE::STRING path = VFS::FromWin32Path((std::string(OXLIN_RUN_FOLDER) + "/" + *name).c_str());
        OBJECT_HOLDER model(LoadCorpus(path, OBJECT::RootName(), OBJECT::RootIntentionName()));
        ASSERT_NE(model.get(), nullptr) << *name;
        const COCKPIT::CBN_ELEMENT_TABLE table = COCKPIT::BuildElementTable(*model, descr, false);
        for (int id : ids)
            EXPECT_FALSE(table.elements[static_cast<std::size_t>(id)].nodes.empty()) << *name << " id " << id;
        EXPECT_EQ(table.elements[247].nodes.size(), 2u) << *name << ": the stick and its boot";
        EXPECT_EQ(table.elements[249].nodes.size(), 2u) << *name << ": the roll part and its grip";
        OBJECT::OBJECTS roots;
        model->CollectRenderObjects("Scene Root Scale", roots);
        EXPECT_EQ(roots.Count(), 1) << *name;
        EXPECT_FLOAT_EQ(table.scale.m[0][0], 1.0f) << *name;
    }
}

}  // namespace
