// The world's weather from its definition: the view factor, the deck's
// heights, the fatal second creation, the unknown cloud type, a camera's
// immersion in a layered deck, and particle clouds' shape, alpha and
// inside test.

#include "sky/clouds/weather.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/base/fatal_error.h"
#include "files/fatal_report.h"
#include "sky/clouds/particle_clouds.h"

namespace {

using SKY::WEATHER_DEFINITION;
using SKY::WORLD_WEATHER_STATE;

// Turns the fatal error into an exception carrying its text.
class CATCH_FATAL {
public:
    // The report hook only stores the text and the fatal handler throws it, so the hook has to run
    // first for the exception to carry this error's message. Throwing also takes control out of
    // the failing call, back to the test's catch. The former hook and handler are kept for the
    // destructor.
    CATCH_FATAL() {
        hook_ = GAME::SetReportHook([](const char*, const char* text, const char*) { Message() = text; });
        handler_ = CORE::SetFatalHandler([](const char*) { throw std::runtime_error(Message()); });
    }
    ~CATCH_FATAL() {
        CORE::SetFatalHandler(handler_);
        GAME::SetReportHook(hook_);
    }
    // A copy would put the former hook and handler back a second time, perhaps over ones set
    // since.
    CATCH_FATAL(const CATCH_FATAL&) = delete;
    CATCH_FATAL& operator=(const CATCH_FATAL&) = delete;
    // The lambdas capture nothing, so the text passes from one to the other through this static
    // string, shared by every object of the class.
    static std::string& Message() {
        static std::string message;
        return message;
    }

private:
    GAME::REPORT_HOOK hook_;
    CORE::FATAL_HANDLER handler_;
};

WEATHER_DEFINITION Definition(int type, int lower, int upper, int rain = 0) {
    WEATHER_DEFINITION d;
    d.cloudsType = type;
    d.cloudsMinHeight = lower;
    d.cloudsMaxHeight = upper;
    d.cloudsDensity = 40;
    d.rain = rain;
    return d;
}

// A layered deck (type 2) is lifted to at least 1000, so 500 to 800 becomes 1000 to 1000. Its view
// factor is 4.5 dry and 3 in rain, while particle clouds (type 1) keep 6 even in rain.
TEST(Weather, TheViewFactorAndTheDeckFollowTheDefinition) {
    const struct {
        WEATHER_DEFINITION definition;
        float factor, lower, upper;
    } cases[] = {
        {Definition(2, 500, 800), 4.5f, 1000.0f, 1000.0f},
        {Definition(2, 1200, 2000, 1), 3.0f, 1200.0f, 2000.0f},
        {Definition(1, 1500, 2500, 1), 6.0f, 1500.0f, 2500.0f},
        {Definition(0, 1500, 2500), 6.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        WORLD_WEATHER_STATE weather;
        weather.Create(c.definition);
        EXPECT_TRUE(weather.Built());
        EXPECT_EQ(weather.ViewDistanceFactor(), c.factor) << c.definition.cloudsType;
        // Without clouds the deck's heights are not checked; the zeros in that row only serve as
        // the point asked about below.
        if (c.definition.cloudsType != 0) {
            EXPECT_EQ(weather.LowerHeight(), c.lower);
            EXPECT_EQ(weather.UpperHeight(), c.upper);
        }
        EXPECT_EQ(weather.IsPointInCloud(VECTOR3{0, 0, c.lower}), 0);
    }
}

// Once the end of the program, now no clouds.
TEST(Weather, AnUnknownCloudTypeMeansNoClouds) {
    WORLD_WEATHER_STATE weather;
    weather.Create(Definition(5, 1500, 2500));
    EXPECT_EQ(weather.CloudsType(), 0);
    EXPECT_EQ(weather.ViewDistanceFactor(), 6.0f);
}

TEST(Weather, ASecondCreationOfCloudsIsFatalAndADestructionAllowsIt) {
    // Both kinds of clouds must refuse a second creation, each tried on a fresh state.
    for (int type : {1, 2}) {
        WORLD_WEATHER_STATE weather;
        weather.Create(Definition(type, 1500, 2500));
        // Set up after the first creation, which is meant to succeed, and kept to the end of the
        // loop's turn, so a fatal error in the last creation would also surface as an exception.
        CATCH_FATAL fatal;
        try {
            weather.Create(Definition(type, 1500, 2500));
            ADD_FAILURE() << "no fatal error for type " << type;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("attempt to create multiple"), std::string::npos)
                << error.what();
        }
        // The refused creation left by an exception, yet the first clouds still stand. Destroying
        // them has to work from that state and clear the way for the next creation.
        weather.Destroy();
        weather.Create(Definition(type, 1500, 2500));
        EXPECT_TRUE(weather.Built());
    }
}

// The deck runs from 2000 to 3000, and each fade lies outside it, ending 10 metres from its edge.
// Going up, immersion grows from 1890 to 1990, so 1940 gives 50 / 100 = 0.5. It falls again from
// 3010 to 3110, where the above factor rises in step: 3060 gives 0.5 for both.
TEST(Weather, TheCameraSinksIntoALayeredDeckOverAHundredMetres) {
    const struct {
        float z, immersion;
        int above;
        float factor;
    } cases[] = {
        {1890, 0.0f, 0, 0.0f}, {1940, 0.5f, 0, 0.0f}, {1990, 1.0f, 0, 0.0f}, {2500, 1.0f, 0, 0.0f},
        {3010, 1.0f, 0, 0.0f}, {3060, 0.5f, 1, 0.5f}, {3110, 0.0f, 1, 1.0f}, {9000, 0.0f, 1, 1.0f},
    };
    WORLD_WEATHER_STATE weather;
    weather.Create(Definition(2, 2000, 3000));
    for (const auto& c : cases) {
        weather.FollowCamera(c.z);
        EXPECT_NEAR(weather.Immersion().immersion, c.immersion, 1e-4f) << c.z;
        EXPECT_EQ(weather.Immersion().above, c.above) << c.z;
        EXPECT_NEAR(weather.Immersion().aboveFactor, c.factor, 1e-4f) << c.z;
    }
}

// Alpha peaks near 127.5 in mid-life, not at 255, and is half that at ages 0.15 and 0.85. The
// pairs of bounds accept the fraction being cut off or rounded up.
TEST(ParticleClouds, TheAgeFadesTheCloudInAndOut) {
    const struct {
        float age;
        int low, high;
    } cases[] = {{0.0f, 0, 0}, {1.0f, 0, 0}, {0.15f, 63, 64}, {0.5f, 127, 128}, {0.85f, 63, 64}};
    for (const auto& c : cases) {
        EXPECT_GE(SKY::CloudAlpha(c.age), c.low) << c.age;
        EXPECT_LE(SKY::CloudAlpha(c.age), c.high) << c.age;
    }
}

TEST(ParticleClouds, TheShapeSeedGivesTheSameParticlesInThreeLayers) {
    SKY::CLOUD_DESCRIPTION d;
    d.particles = 5;
    const SKY::CLOUD_LAYERS a = SKY::GenerateCloudParticles(d, 4711);
    const SKY::CLOUD_LAYERS b = SKY::GenerateCloudParticles(d, 4711);
    EXPECT_EQ(a.big.Count(), 5);
    EXPECT_EQ(a.medium.Count(), 5);
    // The small layer gets fewer particles than the others, so the loop below, which runs to 5,
    // must not index it.
    EXPECT_EQ(a.small.Count(), 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.big[i].x, b.big[i].x);
        EXPECT_EQ(a.medium[i].size, b.medium[i].size);
        // Scales the centre by 0.4 of the cloud's width and length, so a sum of squares below 1
        // means it lies inside that ellipse.
        const float ex = a.big[i].x / (0.4f * d.width), ey = a.big[i].y / (0.4f * d.length);
        EXPECT_LT(ex * ex + ey * ey, 1.0f);
        EXPECT_GE(a.big[i].size, 0.75f * d.height);
        EXPECT_LE(a.big[i].size, 1.0f * d.height);
    }
    const SKY::CLOUD_LAYERS other = SKY::GenerateCloudParticles(d, 4712);
    // The neighbouring seed must give another shape, or the equal values above would prove nothing
    // about the seed.
    EXPECT_NE(a.big[0].x, other.big[0].x);
}

// Each refusal differs from the accepted case in one thing only: 400 off to the side, 70 too high,
// too old at 0.9, or no longer alive. That is why the age goes back to 0.5 before the last check.
TEST(ParticleClouds, APointIsInsideACloudOnlyInTheMiddleOfItsLife) {
    SKY::CLOUD_RECORD cloud;
    cloud.position[0] = 100.0f;
    cloud.position[1] = 200.0f;
    cloud.position[2] = 1500.0f;
    const VECTOR3 centre{100.0f, 200.0f, 1500.0f};
    cloud.age = 0.5f;
    EXPECT_TRUE(SKY::CloudHoldsPoint(cloud, centre));
    EXPECT_FALSE(SKY::CloudHoldsPoint(cloud, VECTOR3{100.0f + 400.0f, 200.0f, 1500.0f}));
    EXPECT_FALSE(SKY::CloudHoldsPoint(cloud, VECTOR3{100.0f, 200.0f, 1500.0f + 70.0f}));
    cloud.age = 0.9f;
    EXPECT_FALSE(SKY::CloudHoldsPoint(cloud, centre));
    cloud.age = 0.5f;
    cloud.alive = 0;
    EXPECT_FALSE(SKY::CloudHoldsPoint(cloud, centre));
}

}  // namespace
