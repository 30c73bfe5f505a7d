// The film's comment page: adding, the type rows, the edited mark and DELETE
// following the film player's comment at the play position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "film/testing/fake_film_player.h"
#include "inflight/comments/flight_film_comment_dialog.h"
#include "inflight/tests/inflight_fixture.h"

namespace {

// Holds one addComment call. The defaulted comparison covers all three members, so a single
// EXPECT_EQ checks a whole call.
struct ADDED {
    int colour, type;
    std::string text;
    bool operator==(const ADDED&) const = default;
};

class CommentPage : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        // The edited mark is shared state that outlives a test, so it is cleared before and after
        // each one.
        FilmEditedFlag() = false;
        player.addComment = [this](int colour, int type, const std::string& text) {
            added.push_back({colour, type, text});
        };
        player.deleteComment = [this] { ++deleted; };
    }
    void TearDown() override {
        FilmEditedFlag() = false;
        INFLIGHT_FIXTURE::TearDown();
    }
    UI::FLIGHT_FILM_COMMENT_DIALOG& Open() {
        UI::FilmMenuTab() = 0;
        UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
        EXPECT_EQ(TopName(), "FLIGHT_FILM_COMMENT_DIALOG");
        return *static_cast<UI::FLIGHT_FILM_COMMENT_DIALOG*>(UI::TopDialog());
    }

    // The scope holds on to the player and so must be declared after it; members are destroyed in
    // reverse, which lets the scope go first.
    GAME_TESTING::FAKE_FILM_PLAYER player;
    GAME_TESTING::SCOPED_INTERFACE<FILM_PLAYER> scope{player};
    std::vector<ADDED> added;
    int deleted = 0;
};

TEST_F(CommentPage, AddingSendsTheTextColourAndTypeEmptiesTheBoxAndMarksTheFilm) {
    auto& page = Open();
    EXPECT_EQ(page.commentColor.list->selected, 0) << "colour 15 is row 0";
    EXPECT_EQ(page.commentColor.GetColor(0), 15);
    // Row -1 clears the selection and still expects type 1, so having no row selected is a valid
    // state that sends the same type as row 1.
    const struct {
        int typeRow;  // -1: no selection
        int type;
    } cases[] = {{0, 0}, {1, 1}, {-1, 1}};
    for (const auto& c : cases) {
        if (c.typeRow < 0)
            page.commentType.ClearSelection();
        else
            page.commentType.Select(c.typeRow, 0);
        page.commentEdit.SetText("hi");
        // Cleared on every pass; otherwise the mark left by the previous case would satisfy the
        // check below.
        FilmEditedFlag() = false;
        Click(page.addButton);
        EXPECT_EQ(added.back(), (ADDED{15, c.type, "hi"})) << c.typeRow;
        EXPECT_STREQ(page.commentEdit.text.c_str(), "");
        EXPECT_TRUE(FilmEditedFlag());
    }
    // An empty box adds nothing and leaves the mark alone.
    FilmEditedFlag() = false;
    Click(page.addButton);
    // Still three, one for each case above.
    EXPECT_EQ(added.size(), 3u);
    EXPECT_FALSE(FilmEditedFlag());
    // Another colour row gives its number.
    page.commentColor.Select(1, 0);
    page.commentEdit.SetText("grey");
    Click(page.addButton);
    EXPECT_EQ(added.back().colour, 8);
}

TEST_F(CommentPage, DeleteFollowsTheCommentAtThePlayPositionAndMarksTheFilm) {
    auto& page = Open();
    // The button's state is read after a dialog pass here and below, because changing the player's
    // flag alone does not touch the button.
    UI::ProcessDialogs();
    EXPECT_EQ(page.deleteButton.enabled, 0);
    player.commentAtPlayPosition = true;
    UI::ProcessDialogs();
    ASSERT_EQ(page.deleteButton.enabled, 1);
    Click(page.deleteButton);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(FilmEditedFlag());
    player.commentAtPlayPosition = false;
    UI::ProcessDialogs();
    EXPECT_EQ(page.deleteButton.enabled, 0);
}

}  // namespace
