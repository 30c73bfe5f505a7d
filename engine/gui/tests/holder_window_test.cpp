// The holder hands the mouse to the child bound to the mask colour under the point.

#include "gui/widgets/holder_window.h"

#include <gtest/gtest.h>

#include "controls_test.h"
#include "vfs/exceptions.h"

namespace {

using GUI_TESTING::TEST_WINDOW;

// A 3 x 2 mask: the top-right pixel is bound twice, the bottom-left once.
constexpr std::uint32_t kTwice = 0xFF102030u;  // alpha 255, red 16, green 32, blue 48
// The alpha here is 0 and in kTwice 255, yet both match bindings written as three colour parts.
constexpr std::uint32_t kOnce = 0x00010203u;
constexpr std::uint32_t kFree = 0xFFFFFFFFu;

// Builds a holder over three visible children and asks which of them a point reaches. The mask
// file has one pixel for each colour binding and leaves the rest unbound.
class HolderTest : public GUI_TEST::CONTROLS_TEST {
protected:
    void SetUp() override {
        CONTROLS_TEST::SetUp();
        // Pixels are listed row by row from the top: kTwice ends the upper row and kOnce starts
        // the lower one.
        SCENE_TESTING::WritePicture(Folder() + "mask.tga", 3, 2, {kFree, kFree, kTwice, kOnce, kFree, kFree});
        SCENE_TESTING::WriteSolidPicture(Folder() + "other.tga", 3, 2, kOnce);
        for (const char* name : {"first", "second", "third"}) {
            GCPTR<TEST_WINDOW> child(new TEST_WINDOW(name, 1, 0));
            child->visible = 1;
            kids.push_back(child);
        }
    }
    GCPTR<GUI::UIHolder> MakeHolder(const GUI_TEST::PAIRS& pairs) {
        GCPTR<GUI::UIHolder> holder(new GUI::UIHolder(MATRIX4::Identity, "h", GUI_TEST::Params(pairs)));
        // The children are added before the parameters are applied, because each Child entry binds
        // to the child at its own position and binds nothing if there is none.
        for (const auto& kid : kids) holder->AddChild(GCPTR<GUI::UIWND>(kid.Get()));
        holder->visible = 1;
        holder->folder = Folder().c_str();
        holder->ApplyParametersInFolder();
        return holder;
    }
    static std::string Hit(GUI::UIHolder& holder, float x, float y) {
        GCPTR<GUI::UIWND> hit = holder.HitTest(VECTOR3{x, y, 0});
        // An empty string means no hit, which stays unambiguous because every child has a name.
        return hit ? hit->GetName().c_str() : "";
    }
    std::vector<GCPTR<TEST_WINDOW>> kids;
};

TEST_F(HolderTest, TheMaskColourUnderThePointChoosesTheChild) {
    // The three entries go to first, second and third in order; the lower-case key counts as well,
    // so the top-right colour belongs to both first and second.
    GCPTR<GUI::UIHolder> holder = MakeHolder(
        {{"MaskBitmap", "mask.tga"}, {"Child", "(16,32,48)"}, {"child", "(16,32,48)"}, {"Child", "(1,2,3)"}});
    ASSERT_EQ(holder->maskChildren.Count(), 3);
    struct CASE {
        float x, y;
        const char* expected;
    } cases[] = {
        {1, 1, "second"},   // column w - 1, row 0; the later binding first; alpha ignored
        {-1, -1, "third"},  // column 0, row h - 1
        {0, 1, ""},         // an unbound colour
        {1.5f, 0, ""},      // outside the square
        {0, -1.01f, ""},
    };
    for (const CASE& c : cases) EXPECT_EQ(Hit(*holder, c.x, c.y), c.expected) << c.x << "," << c.y;

    kids[1]->visible = 0;
    EXPECT_EQ(Hit(*holder, 1, 1), "first");  // the earlier binding when the later answers empty
    holder->visible = 0;
    EXPECT_EQ(Hit(*holder, 1, 1), "");
}

TEST_F(HolderTest, AChangedParameterReadsTheMaskAgainAndRemovingAChildDropsItsBinding) {
    GCPTR<GUI::UIHolder> holder = MakeHolder({{"MaskBitmap", "mask.tga"}, {"Child", "(1,2,3)"}});
    // The top-right pixel of mask.tga holds a colour that is not bound here. In other.tga every
    // pixel is (1,2,3), so the same point then reaches first.
    EXPECT_EQ(Hit(*holder, 1, 1), "");
    Set(*holder, "MaskBitmap", "other.tga");
    EXPECT_EQ(Hit(*holder, 1, 1), "first");

    // The binding goes with its child and does not pass to the one that moves into position 0.
    holder->RemoveChild(0);
    EXPECT_EQ(holder->maskChildren.Count(), 0);
    EXPECT_EQ(holder->children.Count(), 2);
    EXPECT_EQ(Hit(*holder, 1, 1), "");

    Set(*holder, "MaskBitmap", "");
    EXPECT_FALSE(holder->mask);
    // A missing picture is reported to whoever sets the parameter, as an exception.
    EXPECT_THROW(Set(*holder, "MaskBitmap", "nowhere.tga"), VFS::OpeningException);
}

TEST_F(HolderTest, ChildEntriesBeyondTheChildrenBindNothing) {
    GCPTR<GUI::UIHolder> holder = MakeHolder({{"MaskBitmap", "mask.tga"},
                                              {"Child", "(1,1,1)"},
                                              {"Child", "(2,2,2)"},
                                              {"Child", "(3,3,3)"},
                                              {"Child", "(1,2,3)"}});
    // The fourth entry has no fourth child, so the bottom-left pixel, which has its colour, hits
    // nothing.
    EXPECT_EQ(holder->maskChildren.Count(), 3);
    EXPECT_EQ(Hit(*holder, -1, -1), "");
}

TEST_F(HolderTest, TheBackgroundIsDrawnOnlyWithATexture) {
    SCENE_TESTING::WriteSolidPicture(Folder() + "back.tga", 2, 2, 0xFF00FF00u);
    // A colour without a texture is not enough to draw a background.
    GCPTR<GUI::UIHolder> holder = MakeHolder({{"color0", "(1,2,3)"}});
    holder->Draw(MATRIX4::Identity, 1);
    EXPECT_TRUE(Renderer().draws.empty());
    Set(*holder, "SRC0", "back.tga");
    holder->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(Renderer().draws.size(), 1u);
    EXPECT_EQ(holder->look.color[2], 3 / 255.0f);  // the whole look is read again
}

}  // namespace
