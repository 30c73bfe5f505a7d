// The sun and moon as sky objects (directions, the horizon, reflections)
// and the star field's fading, sizes and rebuilding.

#include "sky/sky_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render_d8/textures/d8_cube_maps.h"
#include "sky/sky_colours.h"
#include "sky/stars/star_field.h"

namespace {

struct RECORDING_VIEW : SKY::SKY_VIEW {
    std::vector<std::string> maps;
    int rotations = 0;
    void LoadReflectionMap(const CORE::STRING& name) override { maps.emplace_back(name.c_str()); }
    void SetReflectionRotation(const MATRIX4&) override { ++rotations; }
};

ASTROLOGY::OBJECT Body(double azimuth, double altitude, double phase = 0.0) {
    ASTROLOGY::OBJECT body;
    body.azimuth = azimuth;
    body.altitude = altitude;
    body.phaseAngle = phase;
    body.diameter = 1800.0;
    return body;
}

class SkyObjects : public ::testing::Test {
protected:
    void SetUp() override {
        SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
        view.shaderReflections = true;
        view.cameraHeight = 0.0f;
    }
    // The refreshes set the program's light state: it goes back as it started.
    void TearDown() override {
        SKY::SkyGlobals() = SKY::SKY_GLOBALS{};
        SKY::SkyLight() = SKY::SKY_LIGHT_STATE{};
        SKY::SunSpecularFactor() = 1.0f;
    }
    RECORDING_VIEW view;
};

TEST_F(SkyObjects, DirectionsComeFromAzimuthAndAltitude) {
    const VECTOR3 east = SKY::SkyDirection(90.0, 0.0);
    EXPECT_NEAR(east.x, 1.0f, 1e-6f);
    EXPECT_NEAR(east.y, 0.0f, 1e-6f);
    EXPECT_NEAR(east.z, 0.0f, 1e-6f);
    const VECTOR3 south = SKY::SkyDirection(180.0, 30.0);
    EXPECT_NEAR(south.x, 0.0f, 1e-6f);
    EXPECT_NEAR(south.y, -0.866f, 1e-3f);
    EXPECT_NEAR(south.z, 0.5f, 1e-6f);
}

// On the ground the horizon is level: a sun at it reflects fully, 0.02
// below it half, and it counts as seen down to just above -0.04.
TEST_F(SkyObjects, TheSunReflectsByItsPlaceInTheHorizonBand) {
    SKY::VEX_SUN sun;
    sun.Refresh(Body(90.0, 0.0), view);
    EXPECT_EQ(SKY::SkyGlobals().horizonZ, 0.0f);
    EXPECT_EQ(sun.visible, 1);
    EXPECT_NEAR(SKY::SunSpecularFactor(), 1.0f, 1e-5f);
    sun.Refresh(Body(90.0, -1.14576), view);  // z = -0.02
    EXPECT_EQ(sun.visible, 1);
    EXPECT_NEAR(SKY::SunSpecularFactor(), 0.5f, 1e-3f);
    sun.Refresh(Body(90.0, -2.4), view);  // z below -0.04
    EXPECT_EQ(sun.visible, 0);
    EXPECT_FALSE(SKY::SkyGlobals().sunAboveHorizon);
    view.cameraHeight = 3000.0f;
    view.farDistance = 4000.0f;
    sun.Refresh(Body(90.0, 10.0), view);
    EXPECT_NEAR(SKY::SkyGlobals().horizonZ, -0.6f, 1e-5f);
}

TEST_F(SkyObjects, TheNoonMapLoadsOnlyOnTheWayAboveAndBack) {
    SKY::VEX_SUN sun;
    for (double altitude : {30.0, 60.0, 70.0, 60.0, 40.0, 30.0}) sun.Refresh(Body(180.0, altitude), view);
    EXPECT_EQ(view.maps, (std::vector<std::string>{SKY::kNoonReflectionMap, SKY::kAutoReflectionMap}));
    EXPECT_FALSE(SKY::SkyGlobals().noonReflectionLoaded);
}

TEST_F(SkyObjects, TheMoonReflectsByItsPhaseAtNightAndNothingUnderADeck) {
    SKY::VEX_SUN sun;
    SKY::VEX_MOON moon;
    sun.Refresh(Body(0.0, -30.0), view);
    const struct {
        double phase;
        float factor;
    } cases[] = {{90.0, 0.8f}, {270.0, 0.8f}, {45.0, 0.4f}, {0.0, 0.0f}, {135.0, 0.8f}};
    for (const auto& c : cases) {
        moon.Refresh(Body(180.0, 40.0, c.phase), view);
        EXPECT_EQ(moon.visible, 1);
        EXPECT_NEAR(SKY::SunSpecularFactor(), c.factor, 1e-5f) << c.phase;
    }
    view.cloudsType = 2;
    sun.Refresh(Body(0.0, 40.0), view);
    EXPECT_EQ(SKY::SunSpecularFactor(), 0.0f);
    moon.Refresh(Body(180.0, 40.0, 90.0), view);
    EXPECT_EQ(SKY::SunSpecularFactor(), 0.0f);
}

// The disc's placement pushes a point 1000 along the sun's direction.
TEST_F(SkyObjects, TheSunsDiscLiesAThousandAlongItsDirection) {
    SKY::VEX_SUN sun;
    for (double azimuth : {0.0, 120.0, 250.0}) {
        sun.Refresh(Body(azimuth, 25.0), view);
        const MATRIX4& m = sun.placement;
        EXPECT_NEAR(m.m[3][0], 1000.0f * sun.direction.x, 0.05f) << azimuth;
        EXPECT_NEAR(m.m[3][1], 1000.0f * sun.direction.y, 0.05f) << azimuth;
        EXPECT_NEAR(m.m[3][2], 1000.0f * sun.direction.z, 0.05f) << azimuth;
    }
    const MATRIX4 down = SKY::OrientationTowards(VECTOR3{0, 0, -1});
    EXPECT_NEAR(down.m[2][2], -1.0f, 1e-5f);
}

TEST(StarField, TheFadeBandFollowsTheSunAndTheEclipse) {
    const SKY::STAR_FADE night = SKY::StarFadeThresholds(-0.5f, 0.0f);
    EXPECT_NEAR(night.low, 0.999f, 1e-6f);
    EXPECT_EQ(night.high, 1.0f);
    const SKY::STAR_FADE day = SKY::StarFadeThresholds(0.6f, 0.0f);
    EXPECT_NEAR(day.low, -0.999f, 1e-6f);
    EXPECT_EQ(day.high, -1.0f);
    const SKY::STAR_FADE eclipse = SKY::StarFadeThresholds(0.6f, 1.0f);
    EXPECT_EQ(SKY::StarFade(eclipse, 0.39f), 1.0f);
    EXPECT_EQ(SKY::StarFade(eclipse, 0.76f), 0.0f);
    EXPECT_NEAR(SKY::StarHalfSize(-1.4, 1.0f), 4.5f, 1e-5f);
    EXPECT_NEAR(SKY::StarHalfSize(6.6, 1.0f), 0.0f, 1e-6f);
}

TEST(StarField, ByDayEveryStarShrinksToNothingAndAtNightTheyShine) {
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars;
    stars.Add(ASTROLOGY::STAR_DEF{10.0, 20.0, 1.0});
    stars.Add(ASTROLOGY::STAR_DEF{200.0, -40.0, 3.0});
    RENDER::MESH_SOURCE source;
    SKY::BuildStarGeometry(stars, VECTOR3{0.0f, 0.6f, 0.8f}, MATRIX4::Identity, 0.0f, source);
    ASSERT_EQ(source.positions.Count(), 8);
    ASSERT_EQ(source.faces.Count(), 4);
    EXPECT_EQ(source.coordinates.Count(), 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(source.positions[i].x, source.positions[0].x);
        EXPECT_EQ(source.positions[i].z, source.positions[0].z);
    }
    SKY::BuildStarGeometry(stars, VECTOR3{0.0f, 0.6f, -0.8f}, MATRIX4::Identity, 0.0f, source);
    const VECTOR3& a = source.positions[0];
    const VECTOR3& c = source.positions[2];
    const float diagonal =
        std::sqrt((a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y) + (a.z - c.z) * (a.z - c.z));
    EXPECT_NEAR(diagonal, 2.0f * std::sqrt(2.0f) * SKY::StarHalfSize(1.0, 1.0f), 1e-3f);
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    EXPECT_NEAR(length, 1000.0f, 0.1f);
    EXPECT_NEAR(source.normals[0].x, -a.x / length, 1e-5f);
    EXPECT_EQ(source.faces[2].positions[1], 6);
    EXPECT_EQ(source.faces[3].positions[1], 7);
    EXPECT_EQ(source.faces[3].coordinates[1], 3);
}

TEST(StarField, TheSameSkyTimeTwiceDoesNotRebuild) {
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars;
    stars.Add(ASTROLOGY::STAR_DEF{10.0, 20.0, 1.0});
    SKY::STAR_MODIFIER modifier(stars);
    RENDER::MESH_SOURCE source;
    const VECTOR3 sun{0.0f, 0.6f, -0.8f};
    EXPECT_TRUE(modifier.Process(sun, MATRIX4::Identity, 0.0f, source));
    EXPECT_FALSE(modifier.Process(sun, MATRIX4::Identity, 0.0f, source));
    MATRIX4 turned;
    turned.SetRotationZ(0.01f);
    EXPECT_TRUE(modifier.Process(sun, turned, 0.0f, source));
    EXPECT_EQ(modifier.Builds(), 2);
}

// The environment maps the data tool drew pass the renderer's cube checks:
// uncompressed 32-texel cubes of one level, the sky above bluer than the
// ground below (the +Y face's first texel against the -Y face's: the water
// looks the cube up with the height along its y).
TEST(ReflectionMaps, TheDrawnMapsAreUncompressedCubesTheRendererTakes) {
    for (const char* name : {"K_MAPS/NoonReflect.dds", "K_MAPS/AutoReflect.dds"}) {
        std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        const RENDER::DDS_CUBE_INFO info = RENDER::CheckDdsCube(file.data(), file.size(), name, 2048);
        EXPECT_EQ(info.edge, 32) << name;
        EXPECT_EQ(info.levels, 1) << name;
        EXPECT_FALSE(info.dxt1) << name;
        EXPECT_EQ(info.dataSize, file.size() - 128) << name;
        const std::size_t face = 32 * 32 * 4;
        const std::uint8_t* up = &file[128 + 2 * face];
        const std::uint8_t* down = &file[128 + 3 * face];
        EXPECT_GT(up[0] - up[2], down[0] - down[2]) << name;  // blue over red, in B, G, R order
    }
}

// The sea's pictures the renderer's sea material names are in the program's
// folder: the deep water a JPEG, the ripple normals' list naming frames that
// are there (BMP files whose texels lean little from straight up: blue, the
// normal's z, well above the mid grey of x and y's zero).
TEST(SeaPictures, TheSeaMaterialsPicturesAreInTheProgramsFolder) {
    const auto read = [](const std::string& name) {
        std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/K_MAPS/" + name, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    };
    const std::vector<std::uint8_t> deep = read("DeepSea.jpg");
    ASSERT_GE(deep.size(), 2u);
    EXPECT_EQ(deep[0], 0xFF);
    EXPECT_EQ(deep[1], 0xD8);  // JPEG start of image
    for (const char* list : {"SeaBamp_Normals.ifl", "SeaFineTexture.ifl"}) {
        SCOPED_TRACE(list);
        const std::vector<std::uint8_t> text = read(list);
        ASSERT_FALSE(text.empty());
        std::string line;
        int frames = 0;
        for (std::uint8_t c : std::string(text.begin(), text.end()) + "\n") {
            if (c != '\r' && c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            if (line.empty())
                continue;
            const std::vector<std::uint8_t> frame = read(line);
            ASSERT_GT(frame.size(), 54u) << line;
            EXPECT_EQ(frame[0], 'B') << line;
            EXPECT_EQ(frame[1], 'M') << line;
            if (std::string(list) == "SeaBamp_Normals.ifl") {
                const auto first =
                    static_cast<std::size_t>(frame[10] | frame[11] << 8);  // the first texel, B, G, R
                ASSERT_LT(first + 2, frame.size());
                EXPECT_GT(frame[first], 230) << line;
                EXPECT_NEAR(frame[first + 1], 128, 40) << line;
                EXPECT_NEAR(frame[first + 2], 128, 40) << line;
            }
            ++frames;
            line.clear();
        }
        EXPECT_EQ(frames, std::string(list) == "SeaBamp_Normals.ifl" ? 8 : 1);
    }
}

}  // namespace
