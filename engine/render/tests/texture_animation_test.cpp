// Texture animations: description keys, colour and alpha pairing, the
// prototype cache, refused names, the frame controller.

#include <gtest/gtest.h>

#include <limits>

#include "core/base/engine_clock.h"
#include "core/text/path.h"
#include "material_test_support.h"
#include "vfs/exceptions.h"
#include "vfs/vfs.h"

using SCENE_TESTING::PIXEL_TEXTURE;
using SCENE_TESTING::WriteImageList;
using SCENE_TESTING::WriteSolidPicture;

namespace {

// Gives each test a running renderer, since frames become device textures, and puts the global
// engine clock back afterwards because tests here set it by hand.
class TextureAnimationTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        StartRenderer();
        savedTime_ = g_EngineClock.time;
    }
    // The test framework runs this after a failed assertion as well, so a changed clock does not
    // leak into the next test.
    void TearDown() override {
        g_EngineClock.time = savedTime_;
        MaterialTest::TearDown();
    }

    static TEXTURE_ANIMATION_DESC Desc(const char* color, const char* alpha, int alphaScaling = 0) {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = color;
        desc.alphaName = alpha;
        desc.alphaScaling = alphaScaling;
        return desc;
    }
    // The cast holds only while the renderer started in SetUp creates PIXEL_TEXTURE objects. The
    // frame must exist in the container, as there is no range check here.
    static std::uint32_t FirstPixel(const TEXTURE_ANIMATION& animation, int frame) {
        return static_cast<PIXEL_TEXTURE*>(animation.container->textures[frame].Get())->Words()[0];
    }

private:
    double savedTime_ = 0.0;
};

// Counts its calls; answers 1.
class COUNTING_CONTROLLER : public TEXTURE_ANIMATION_CONTROLLER {
public:
    // The counter is a pointer because AddController attaches a clone, not the object passed in.
    // Clones copy the pointer, so their calls still reach the test's variable, which must outlive
    // them.
    explicit COUNTING_CONTROLLER(int* calls) : calls_(calls) {}
    // The answer 1 keeps the controller attached; GetTexture removes one that answers 0.
    int Process(TEXTURE_ANIMATION&) override { return ++*calls_, 1; }
    TEXTURE_ANIMATION_CONTROLLER* Clone() const override { return new COUNTING_CONTROLLER(*this); }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING name("COUNTING");
        return name;
    }
    int GetTypeId() const override { return -1; }

private:
    int* calls_;
};

// The key is what the prototype cache looks up, so the kind has to be part of it: the same picture
// as a normal map and as a plain texture must not share an entry. The marks come in a fixed order,
// normal map before cube map.
TEST(TextureAnimationDescTest, KeysNameBothPicturesAndTheKind) {
    TEXTURE_ANIMATION_DESC alphaOnly;
    alphaOnly.alphaName = "a.tga";
    EXPECT_STREQ(alphaOnly.GetKey().c_str(), "(0xFFFFFFFF) a.tga");
    TEXTURE_ANIMATION_DESC normal;
    normal.colorName = "c.tga";
    normal.normalMap = 1;
    EXPECT_STREQ(normal.GetKey().c_str(), "c.tga (NORMAL_MAP)");
    normal.cubeMap = 1;
    normal.alphaName = "a.tga";
    EXPECT_STREQ(normal.GetKey().c_str(), "c.tga a.tga (NORMAL_MAP) (CUBE_MAP)");
}

// Two alpha frames spread over four colour frames serve two neighbours each, so colour frames 0
// and 1 take a0 while 2 and 3 take a1.
TEST_F(TextureAnimationTest, FourColourFramesWithTwoAlphaFramesPairAlphaFrames0011) {
    std::vector<std::string> colors, alphas;
    for (int i = 0; i < 4; ++i) {
        // The colours run from 0x10 to 0x40 with a zero alpha byte, so the alpha expected below
        // can come only from the alpha pictures.
        WriteSolidPicture(In("c" + std::to_string(i) + ".tga"), 2, 2, 0xFF000010u * 0 + 0x10u * (i + 1));
        colors.push_back("c" + std::to_string(i) + ".tga");
    }
    // Luminance counts green twice: (0x20 + 2 * 0x40 + 0x60) / 4 = 0x40.
    WriteSolidPicture(In("a0.tga"), 2, 2, 0xFF204060u);  // luminance 0x40
    WriteSolidPicture(In("a1.tga"), 2, 2, 0xFF808080u);  // luminance 0x80
    WriteImageList(In("c.ifl"), colors);
    WriteImageList(In("a.ifl"), {"a0.tga", "a1.tga"});

    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(Desc("c.ifl", "a.ifl")));
    ASSERT_EQ(animation->frameCount, 4);
    const std::uint32_t expected[] = {0x40000010u, 0x40000020u, 0x80000030u, 0x80000040u};
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(FirstPixel(*animation, frame), expected[frame]) << frame;
    EXPECT_TRUE(animation->container->textures[0]->hasAlpha);
}

TEST_F(TextureAnimationTest, AlphaOnlyGivesWhiteWithTheLuminanceAsAlpha) {
    WriteSolidPicture(In("a.tga"), 2, 2, 0xFF103050u);  // (0x10 + 0x60 + 0x50) / 4 = 0x30
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(Desc("", "a.tga")));
    ASSERT_EQ(animation->frameCount, 1);
    EXPECT_EQ(FirstPixel(*animation, 0), 0x30FFFFFFu);
    EXPECT_EQ(animation->container->textures[0]->hasColor, 0);
}

// The grey 0x80 gives (0x80 + 0x100 + 0x80) / 4 = 0x80, which replaces the picture's own alpha of
// 0xFF.
TEST_F(TextureAnimationTest, SameNameTakesItsOwnLuminanceAsAlpha) {
    WriteSolidPicture(In("s.tga"), 1, 1, 0xFF808080u);
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(Desc("s.tga", "s.tga")));
    EXPECT_EQ(FirstPixel(*animation, 0), 0x80808080u);
}

// Both names pass the name check and have no separator, so each search folder is tried before the
// error is raised. The count of 0 shows that a failed load leaves no cache entry.
TEST_F(TextureAnimationTest, AMissingPairRaisesCantOpenFile) {
    EXPECT_EQ(RENDER_TEST::MessageOf<VFS::FileNotFoundException>(
                  [&] { TEXTURE_ANIMATION::FindPrototype(Desc("c", "a")); }),
              "c or a: cant open file");
    EXPECT_EQ(TEXTURE_ANIMATION::GetPrototypeCount(), 0);
}

TEST_F(TextureAnimationTest, NamesLeavingTheSearchFoldersAreRefused) {
    // The picture exists, so the errors below come from the form of the name and not from an
    // absent file.
    WriteSolidPicture(In("c.tga"), 1, 1, 0xFFFFFFFFu);
    // The forward slash is refused because normalising turns it into a leading backslash. The
    // other names cover the parent part, the drive letter and the device prefix.
    const char* names[] = {"..\\c.tga", "x\\..\\..\\c.tga", "\\c.tga", "/c.tga", "c:\\c.tga", "!MEM\\c.tga"};
    for (const char* name : names) {
        EXPECT_EQ(RENDER_TEST::MessageOf<VFS::FileNotFoundException>(
                      [&] { TEXTURE_ANIMATION::FindPrototype(Desc(name, "")); }),
                  std::string(CORE::NormalizePathLower(name).c_str()) + " or : cant open file")
            << name;
    }
    // Two empty names pass the name check and still end as a missing file.
    EXPECT_THROW(TEXTURE_ANIMATION::FindPrototype(Desc("", "")), VFS::FileNotFoundException);
    // The explicit path of the test folder through the root is refused too,
    // while the bare name is found in the search folder.
    EXPECT_THROW(TEXTURE_ANIMATION::FindPrototype(Desc(In("c.tga").c_str(), "")), VFS::FileNotFoundException);
    EXPECT_NO_THROW(TEXTURE_ANIMATION::FindPrototype(Desc("c.tga", "")));
}

TEST_F(TextureAnimationTest, ASecondRequestCopiesThePrototypeWithoutOpeningFiles) {
    WriteSolidPicture(In("c.tga"), 1, 1, 0xFF123456u);
    // The upper-case request and the later lower-case one meet in one cache entry because names
    // are normalised before the key is built.
    std::unique_ptr<TEXTURE_ANIMATION> first(TEXTURE_ANIMATION::Create(Desc("C.TGA", "")));
    EXPECT_EQ(TEXTURE_ANIMATION::GetPrototypeCount(), 1);
    // The folder caches are flushed and the file rewritten so that a second load would give itself
    // away by returning 0x654321.
    VFS::FlushFolderCaches();
    WriteSolidPicture(In("c.tga"), 1, 1, 0xFF654321u);  // not read again
    std::unique_ptr<TEXTURE_ANIMATION> second(TEXTURE_ANIMATION::Create(Desc("c.tga", "")));
    EXPECT_EQ(TEXTURE_ANIMATION::GetPrototypeCount(), 1);
    // Instances share the prototype's container, so equal pointers prove that nothing was loaded
    // again.
    EXPECT_EQ(second->container.Get(), first->container.Get());
    EXPECT_EQ(FirstPixel(*second, 0) & 0xFFFFFF, 0x123456u);
}

// Alpha column x * 2 / 4 serves colour column x, and the single alpha row serves all four rows.
TEST_F(TextureAnimationTest, AlphaScalingResamplesAlphaOfAnotherSize) {
    WriteSolidPicture(In("c.tga"), 4, 4, 0xFF000001u);
    SCENE_TESTING::WritePicture(In("a.tga"), 2, 1, {0xFF000000u, 0xFFFFFFFFu});
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(Desc("c.tga", "a.tga", 1)));
    const std::vector<std::uint32_t> out =
        static_cast<PIXEL_TEXTURE*>(animation->container->textures[0].Get())->Words();
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[1], 0x00000001u);   // column 1 samples alpha column 0
    // Index 14 is row 3, column 2 of the 4-wide picture: 3 * 4 + 2.
    EXPECT_EQ(out[14], 0xFF000001u);  // column 2 samples alpha column 1
}

using TextureAnimationDeathTest = TextureAnimationTest;

TEST_F(TextureAnimationDeathTest, AlphaOfAnotherSizeIsFatalWithoutScaling) {
    WriteSolidPicture(In("c.tga"), 4, 4, 0xFF000001u);
    WriteSolidPicture(In("a.tga"), 2, 2, 0xFFFFFFFFu);
    // The mismatch ends the process instead of throwing, so it has to be run as an exit test. The
    // pattern leaves room for a folder in front of the second name.
    EXPECT_EXIT(TEXTURE_ANIMATION::FindPrototype(Desc("c.tga", "a.tga", 0)), ::testing::ExitedWithCode(3),
                "c.tga/0 and .*a.tga/0 bitmaps are not of equal dimensions");
}

// Five frames at ten a second last 0.5 seconds. At 0.45 the position is 4.5, so frame 4 shows;
// 0.55 wraps to 0.05 and shows frame 0, and 1.05 does so after two rounds.
TEST_F(TextureAnimationTest, FrameControllerPlaysTenFramesASecondOverFiveFrames) {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        WriteSolidPicture(In("f" + std::to_string(i) + ".tga"), 1, 1, 0xFF000000u + i);
        names.push_back("f" + std::to_string(i) + ".tga");
    }
    WriteImageList(In("f.ifl"), names);
    // The clock must be set before AddController, which clones the controller and restarts its
    // clock at the current time. A start other than zero shows that playing counts from there.
    g_EngineClock.time = 100.0;
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(Desc("f.ifl", "")));
    TA_STDCONTROLLER controller(10.0f);
    controller.after = ANIMATION_REPEAT;
    animation->AddController(controller, false);  // its clock starts now
    const std::pair<double, int> expected[] = {{0.0, 0},  {0.15, 1}, {0.25, 2}, {0.45, 4},
                                               {0.55, 0}, {0.65, 1}, {1.05, 0}};
    for (const auto& [elapsed, frame] : expected) {
        g_EngineClock.time = 100.0 + elapsed;
        // The force argument is needed: the loop moves the time but not updateCount, so without it
        // the controllers would be skipped as already run for this update.
        RENDER::TEXTURE* texture = animation->GetTexture(1);
        EXPECT_EQ(animation->frameIndex, frame) << elapsed;
        EXPECT_EQ(texture, animation->container->textures[frame].Get());
    }
}

// Rates that make the length of the range NaN, infinite, negative or huge must still leave an
// index within 0 to 2.
TEST_F(TextureAnimationTest, FrameRatesReadAsNonsenseStillChooseAFrame) {
    TEXTURE_ANIMATION animation;
    for (int i = 0; i < 3; ++i) animation.AddFrameTexture(RENDER::GetInterface()->CreateTexture());
    ASSERT_EQ(animation.frameCount, 3);
    const std::pair<float, int> cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0}, {0.0f, 0}, {-4.0f, 2}, {1e-30f, 0}};
    for (const auto& [rate, frame] : cases) {
        TA_STDCONTROLLER controller(rate);
        // Frame 1 is not among the expected answers, so a Process that left the index alone would
        // fail.
        animation.frameIndex = 1;
        controller.Process(animation);
        EXPECT_EQ(animation.frameIndex, frame) << rate;
    }
}

// GetTexture returns the only frame before it reaches the controller list, even when forced.
TEST_F(TextureAnimationTest, AOneFrameAnimationNeverRunsItsControllers) {
    WriteSolidPicture(In("c.tga"), 1, 1, 0xFF000000u);
    std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(Desc("c.tga", "")));
    int calls = 0;
    animation->AddController(COUNTING_CONTROLLER(&calls), false);
    for (int i = 0; i < 3; ++i) EXPECT_NE(animation->GetTexture(1), nullptr);
    EXPECT_EQ(calls, 0);
    std::unique_ptr<TEXTURE_ANIMATION> copy(TEXTURE_ANIMATION::Clone(animation.get()));
    // The copy constructor clones the controllers, so the one that never ran is still carried
    // over.
    EXPECT_EQ(copy->controllers.Count(), 1);
}

}  // namespace
