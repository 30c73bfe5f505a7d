/*
 * Runs the film menu's comment page: its buttons call back into the dialog, which hands the text,
 * colour and type to the film player. The player is looked up again on each use, so the page also
 * stands without one.
 */
#include "inflight/comments/flight_film_comment_dialog.h"

#include <string>

#include "base/interfaces.h"
#include "film/player/film_player.h"

namespace UI {
namespace {

// The film player, null while none is installed.
FILM_PLAYER* Player() {
    return GAME::Installed<FILM_PLAYER>();
}

}  // namespace

// Index 0 is absent; index 8, in row 1, shows the same black.
const int FLIGHT_FILM_COMMENT_DIALOG::kColourCodes[kColourRows] = {15, 8, 1,  2,  3,  4,  5, 6,
                                                                   7,  9, 10, 11, 12, 13, 14};

FLIGHT_FILM_COMMENT_DIALOG::FLIGHT_FILM_COMMENT_DIALOG() {
    name = "FLIGHT_FILM_COMMENT_DIALOG";
    ShowOwnTab(kOwnTab);
    LoadFromFile("Flight_Film_Comment.txt");
    // 15 is a palette index, not a row: it stands first in kColourCodes, so the page opens on row
    // 0.
    commentColor.SelectColor(15);
}

int FLIGHT_FILM_COMMENT_DIALOG::OnIdlePost(int x, int y) {
    if (FLIGHT_FILM_DIALOG::OnIdlePost(x, y) == 0)
        return 0;
    // Asked again on each idle call, so the button follows the play position.
    deleteButton.Enable(Player() != nullptr && Player()->IsCommentAtPlayPosition() ? 1 : 0);
    return 1;
}

void FLIGHT_FILM_COMMENT_DIALOG::AddComment() {
    const std::string text = commentEdit.text.c_str();
    if (text.empty())
        return;
    // The row is checked first because GetColor indexes its vector unchecked. Row 1 gives colour
    // 8; no list or no valid row gives 0.
    const int row = commentColor.list != nullptr ? commentColor.list->selected : -1;
    const int colour = row >= 0 && row < kColourRows ? commentColor.GetColor(row) : 0;
    const int type = commentType.list != nullptr && commentType.list->selected == 0 ? 0 : 1;
    if (FILM_PLAYER* player = Player())
        player->AddComment(colour, type, text);
    commentEdit.SetText("");
    FilmEditedFlag() = true;
}

void FLIGHT_FILM_COMMENT_DIALOG::DeleteComment() {
    if (FILM_PLAYER* player = Player())
        player->DeleteComment();
    FilmEditedFlag() = true;
}

int FLIGHT_FILM_COMMENT_DIALOG::ADD_BUTTON::OnClick() {
    owner_.AddComment();
    return 1;
}

int FLIGHT_FILM_COMMENT_DIALOG::DELETE_BUTTON::OnClick() {
    owner_.DeleteComment();
    return 1;
}

}  // namespace UI
