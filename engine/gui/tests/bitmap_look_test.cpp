// Bitmap looks: keyword tables, the quad's vertices and opacity, the
// animation controller made by "src" with the timing given before it.

#include "gui/widgets/bitmap_look.h"

#include <gtest/gtest.h>

#include "controls_test.h"
#include "render/textures/texture_animation.h"

namespace {

using GUI::UIBitmapHolder;

class BitmapLookTest : public GUI_TEST::CONTROLS_TEST {
protected:
    // Answers what SetParameter answers: 1 when the look took the parameter, 0 when it did not.
    static int Set(UIBitmapHolder& look, const char* name, const char* text) {
        return look.SetParameter(name, GUI::any2(CORE::STRING(text)), "", "0");
    }
};

// Parameter names and blend keywords are matched without regard to case, but "Once" and "once"
// give 2 and 1. SCRCOLOR is the keyword for 3, while SRCCOLOR gives 1, so changing the table's
// spelling would change how existing texts look.
TEST_F(BitmapLookTest, KeywordsGiveTheirTableValues) {
    struct CASE {
        const char* name;
        const char* text;
        int UIBitmapHolder::*field;
        int expected;
    } cases[] = {
        {"srcblend0", "srcalpha", &UIBitmapHolder::srcBlend, 5},
        {"SRCBLEND0", "SCRCOLOR", &UIBitmapHolder::srcBlend, 3},
        {"srcblend0", "SRCCOLOR", &UIBitmapHolder::srcBlend, 1},
        {"dstblend0", "", &UIBitmapHolder::dstBlend, 1},
        {"dstblend0", "INVDESTCOLOR", &UIBitmapHolder::dstBlend, 10},
        {"texfilter0", "nearest", &UIBitmapHolder::texFilter, 0},
        {"texfilter0", "LINEAR_MIPMAP", &UIBitmapHolder::texFilter, 5},
        {"texfilter0", "", &UIBitmapHolder::texFilter, 5},
        {"orttype0", "Once", &UIBitmapHolder::ortType, 2},
        {"orttype0", "Cycle", &UIBitmapHolder::ortType, 0},
        {"orttype0", "Hold", &UIBitmapHolder::ortType, 0},
        {"orttype0", "once", &UIBitmapHolder::ortType, 1},
        {"orttype0", "", &UIBitmapHolder::ortType, 1},
        {"ZTest0", "1", &UIBitmapHolder::zTest, 1},
        {"texwrap0", "0", &UIBitmapHolder::texWrap, 0},
    };
    for (const CASE& c : cases) {
        UIBitmapHolder look;
        // A value no keyword gives, so that a default cannot pass for a result: srcBlend starts at
        // 5, which is also what "srcalpha" expects.
        look.srcBlend = look.dstBlend = look.texFilter = look.ortType = -7;
        EXPECT_EQ(Set(look, c.name, c.text), 1) << c.name;
        EXPECT_EQ(look.*c.field, c.expected) << c.name << " " << c.text;
    }
    UIBitmapHolder look;
    EXPECT_EQ(Set(look, "srcblend", "ONE"), 0);                           // without the suffix
    EXPECT_EQ(look.SetParameter("srcblend0", GUI::any2(5), "", "0"), 0);  // not a text
    // Both refused calls left the default as it was.
    EXPECT_EQ(look.srcBlend, 5);
}

TEST_F(BitmapLookTest, MalformedTextsKeepTheirValues) {
    UIBitmapHolder look;
    Set(look, "color0", "(255,0,128)");
    Set(look, "texlt0", "(0.25,0.5)");
    // A word in place of a colour and a pair with one number missing must leave the earlier values
    // whole, not half overwritten.
    Set(look, "color0", "red");
    Set(look, "texlt0", "(0.75)");
    // Colours are written from 0 to 255 and kept as fractions, so 128 becomes 128 / 255.
    EXPECT_EQ((std::vector<float>{look.color[0], look.color[1], look.color[2]}),
              (std::vector<float>{1, 0, 128 / 255.0f}));
    EXPECT_EQ((std::vector<float>{look.texLT[0], look.texLT[1]}), (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(BitmapLookTest, TheQuadRunsTLBLBRTLTRBRWithTheTextureCornersAndOpacity) {
    UIBitmapHolder look;
    Set(look, "texlt0", "(0,0)");
    Set(look, "texrb0", "(0.5,1)");
    Set(look, "color0", "(255,0,0)");
    MATRIX4 m = MATRIX4::Identity;
    // The matrix scales the corners at -1 and 1 by 0.5 and 0.25 and then moves x by 0.1. The x
    // values become -0.4 and 0.6, the y values -0.25 and 0.25.
    m.m[0][0] = 0.5f;
    m.m[1][1] = 0.25f;
    m.m[3][0] = 0.1f;
    look.Draw(m, 0.5f);
    look.Draw(m, 2.0f);
    ASSERT_EQ(Renderer().draws.size(), 2u);
    const auto& v = Renderer().draws[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    // Two triangles, each row holding x, y, u and v. The top left corner takes texlt and the
    // bottom right one texrb.
    const float expected[6][4] = {{-0.4f, 0.25f, 0, 0}, {-0.4f, -0.25f, 0, 1},  {0.6f, -0.25f, 0.5f, 1},
                                  {-0.4f, 0.25f, 0, 0}, {0.6f, 0.25f, 0.5f, 0}, {0.6f, -0.25f, 0.5f, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
    }
    // An opacity of 0.5 is 127.5 of 255 and rounds up to 128; the opacity of 2 in the second draw
    // is held at 255.
    EXPECT_EQ(v[0].color >> 24, 128u);
    EXPECT_EQ(Renderer().draws[1].vertices[0].color >> 24, 255u);
    EXPECT_FALSE(Renderer().draws[0].textured);  // no "src": untextured
    EXPECT_EQ(Renderer().draws[0].sourceBlend, 5);
    EXPECT_EQ(Renderer().draws[0].destinationBlend, 6);
}

TEST_F(BitmapLookTest, TimingGivenBeforeSrcShapesTheNewControllerAndLaterChangesIt) {
    // The picture has to exist before "src0" is set, as that call loads it.
    SCENE_TESTING::WriteSolidPicture(Folder() + "a.tga", 2, 2, 0xFF808080u);
    UIBitmapHolder look;
    Set(look, "fps0", "24");
    Set(look, "orttype0", "Once");
    ASSERT_EQ(Set(look, "src0", "a.tga"), 1);
    ASSERT_TRUE(look.texture);
    // The pointer is borrowed from the texture and is read only while look keeps that texture.
    auto* controller = dynamic_cast<TA_STDCONTROLLER*>(look.texture->controllers.First()->value);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->frameRate, 24.0f);
    EXPECT_EQ(controller->before, 0);
    // "Once" reaches the controller as 2 in after, while before stays 0.
    EXPECT_EQ(controller->after, 2);

    // No new "src0" is given: the same controller must show the new rate, and "Hold" puts after
    // back to 0.
    Set(look, "fps0", "6");
    Set(look, "orttype0", "Hold");
    EXPECT_EQ(controller->frameRate, 6.0f);
    EXPECT_EQ(controller->before, 0);
    EXPECT_EQ(controller->after, 0);

    UIBitmapHolder copy(look);
    ASSERT_TRUE(copy.texture);
    // A copied look gets a texture object of its own and does not share the first one's.
    EXPECT_NE(copy.texture.get(), look.texture.get());
    look.Draw(MATRIX4::Identity, 1.0f);
    EXPECT_TRUE(Renderer().draws.back().textured);

    // A picture that cannot be loaded raises, and the texture in use stays until Reset drops it.
    EXPECT_ANY_THROW(Set(look, "src0", "missing.tga"));
    EXPECT_EQ(look.texture->desc.colorName, "a.tga");
    look.Reset();
    EXPECT_FALSE(look.texture);
}

}  // namespace
