// The fighter's cockpit models as the build drew them into the run folder,
// loaded by the names its cockpit description gives: every node id the
// cockpit moves for the description's present gauges, its stick, lever,
// clock and gear lamps has its node, and the scale comes from the model's
// "Scene Root Scale". On OpenGL (headless, skipped without a context) the
// view from the pilot's eye shows the panel at the bottom centre and the sky
// above it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/cockpit_elements.h"
#include "core/text/path.h"
#include "gamedata/cockpit_descr_writer.h"
#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "testing/scratch_folder.h"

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

// The fighter's gauges read what it flies: a value the needle is turned for
// reads back through its gauge record within the needle's width (the
// needle, 8 mm wide, 51 mm long, covers 0.16 rad), from standing to past its
// top speed (some 150 m/s), from the ground to 9000 m, climbing and
// diving at 15 m/s, with empty to full tanks.
TEST(BuiltCockpitGauges, EachNeedleReadsTheFlightModelsValueWithinItsWidth) {
    const COCKPIT::COCKPIT_DESCR descr = FighterCockpit();
    constexpr float kNeedleWidth = 0.16f;
    struct CASE {
        int record;
        float value;
    };
    const CASE cases[] = {
        {0, 0.0f},     {0, 396.0f},  {0, 540.0f},  // km/h: standing, 110 and 150 m/s
        {1, 0.0f},     {1, 245.0f},  {1, 336.0f},  // mph
        {2, 0.0f},     {2, 325.0f},  {2, 999.0f},  // the long hand, in the thousand
        {3, -2950.0f}, {3, -57.0f},  {3, 0.0f},   {3, 1500.0f}, {3, 2950.0f},  // m/s x 100, ft/min
        {11, 0.0f},    {11, 0.594f}, {11, 1.0f},                               // the tanks' share
    };
    for (const CASE& c : cases) {
        const COCKPIT::COCKPIT_GAUGE_DESCR& g = descr.gauges[c.record];
        SCOPED_TRACE(testing::Message() << "gauge " << c.record << " at " << c.value);
        ASSERT_NE(g.present, 0);
        const float angle = COCKPIT::CBN_DRAW_CNTRL::GaugeAngle(g, c.value);
        const float perRadian = (g.high - g.low) / (g.angleB - g.angleA);
        EXPECT_NEAR(COCKPIT::CBN_DRAW_CNTRL::GaugeReading(g, angle), c.value, kNeedleWidth * perRadian);
    }
    // The needles sweep their dials: the turn between two values.
    struct SWEEP {
        int record;
        float from, to, atLeast;
    };
    for (const SWEEP& w :
         {SWEEP{1, 200.0f, 245.0f, kNeedleWidth}, SWEEP{0, 0.0f, 400.0f, 2.5f}, SWEEP{2, 0.0f, 500.0f, 3.0f},
          SWEEP{3, 0.0f, 1000.0f, kNeedleWidth}, SWEEP{11, 0.0f, 1.0f, 2.5f}}) {
        const COCKPIT::COCKPIT_GAUGE_DESCR& g = descr.gauges[w.record];
        SCOPED_TRACE(testing::Message() << "gauge " << w.record << " from " << w.from << " to " << w.to);
        EXPECT_GT(
            COCKPIT::CBN_DRAW_CNTRL::GaugeAngle(g, w.to) - COCKPIT::CBN_DRAW_CNTRL::GaugeAngle(g, w.from),
            w.atLeast);
    }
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

// The camera at the description's eye looking straight ahead with the wide
// projection; the plane's up the screen's up.
OBJECT* CameraAtTheEye(const COCKPIT::COCKPIT_DESCR& descr) {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->scale = 1.5696856f;
    parameters->nearDistance = 0.05f;
    parameters->farDistance = 100.0f;
    parameters->ownSettings = 1;
    MATRIX4 place = MATRIX4::Identity;
    place.m[1][1] = 0, place.m[1][2] = 1;   // the camera's y: up
    place.m[2][2] = 0, place.m[2][1] = -1;  // it looks along -z: forwards
    for (int c = 0; c < 3; ++c) place.m[3][c] = descr.eye[c];
    auto* camera = new OBJECT(place);
    camera->SetRenderObject(new RCAMERA("camera", parameters));
    return camera;
}

bool Near(std::uint32_t pixel, const unsigned char rgb[3]) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>((pixel >> (16 - 8 * c)) & 0xFFu) - rgb[c]) > 4)
            return false;
    return true;
}

TEST(BuiltCockpitModelOnGl, FromThePilotsEyeThePanelFillsTheBottomAndTheSkyTheTop) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    const COCKPIT::COCKPIT_DESCR descr = FighterCockpit();
    RENDER::D8_INTERFACE* d8 = D8_TESTING::SetUpRenderer();
    ASSERT_NE(d8, nullptr);
    RENDER::EnableSunLight(0);
    RENDER::SetAmbientColor(0xFFFFFFFFu);
    {
        // From a copy of its own: the loader keeps the prototypes of a file,
        // with the shaders of the renderer that read them, for the rest of the run.
        const TESTING::SCRATCH_FOLDER copy("cockpit-gl");
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/PLANES/CBN/FIGHTER1_CBN",
                              copy.Path() + "/CBN", std::filesystem::copy_options::recursive);
        OBJECT_HOLDER model(LoadCorpus(VFS::FromWin32Path((copy.Path() + "/CBN").c_str()), OBJECT::RootName(),
                                       OBJECT::RootIntentionName()));
        ASSERT_NE(model.get(), nullptr);
        OBJECT_HOLDER camera(CameraAtTheEye(descr));
        SCENE scene;
        scene.AddObject(camera.get());
        scene.AddObject(model.get());
        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = 0xFF6890C8u;
        clear.depth = 1.0f;
        RENDER::Clear(&clear);
        scene.Render(0);
        RENDER::EndScene();
        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(width, height, pixels);
        ASSERT_EQ(pixels.Count(), width * height);
        ASSERT_GT(width, 0);
        // The panel's colour as the data tool paints it, under full ambient light.
        const unsigned char panel[3] = {34, 36, 38};
        const unsigned char sky[3] = {0x68, 0x90, 0xC8};
        // The frame buffer's rows from the top; the key pixels a little in
        // from the edges, left of, at and right of the centre.
        for (int dx : {-width / 20, 0, width / 20}) {
            const std::uint32_t bottom = pixels[(height - 4) * width + width / 2 + dx];
            const std::uint32_t top = pixels[3 * width + width / 2 + dx];
            EXPECT_TRUE(Near(bottom, panel)) << std::hex << bottom;
            EXPECT_TRUE(Near(top, sky)) << std::hex << top;
        }
        scene.RemoveObject(camera.get());
        scene.RemoveObject(model.get());
    }
    RENDER::Shutdown();
}

}  // namespace
