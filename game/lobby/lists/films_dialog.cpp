/*
 * Lists the films of the film folder and lets the player play or delete the selected one. The
 * films are read once into a vector, and each row carries its film's index there, so sorting or
 * removing rows does not break the link. Double click, buttons and deletion all find their film
 * through SelectedFilm. Deleting takes two steps: a question box is opened, and its answer is read
 * when this dialog is uncovered again.
 */
#include "lobby/lists/films_dialog.h"

#include "defs/game_def.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "film/stream/film_folder.h"
#include "lobby/state/lobby_state.h"
#include "platform/storage/file_search.h"
#include "platform/storage/whole_files.h"
#include "ui/screen_session.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {
namespace {

constexpr int kOkText = 1500;
// The lobby's Yes and No captions.
constexpr int kYesText = 1501;
constexpr int kNoText = 1502;
constexpr int kDeleteFailedText = 1530;
constexpr int kDeleteQuestionText = 1557;
constexpr int kUnreadableText = 1693;
constexpr int kNotPlayableText = 1694;
// Columns 1 and 2; column 0 starts at 0.
constexpr int kColumnStarts[] = {300, 600};

}  // namespace

FILMS_DIALOG::FILMS_LIST_BOX::FILMS_LIST_BOX(FILMS_DIALOG& owner)
    : VEX_LIST_BOX("FILMS_LIST_BOX"), owner_(owner) {}

// The index is the film's place in the vector and becomes the row's user value; the row number
// would be wrong after the alphabetical sort.
void FILMS_DIALOG::FILMS_LIST_BOX::AddFilm(const FILM_INFO& film, int index) {
    const int row = Count();
    AddElem(row, film.fileName.c_str(), backColour, selectedBackColour, textColour, selectedTextColour, index,
            1, alignment, 0);
    if (film.status == FILM_INFO::kPlayable) {
        SetCellText(row, film.comment.c_str(), 1);
        SetCellText(row, FilmLengthText(film.length).c_str(), 2);
    } else {
        // The reason takes the comment's column, and the length column gets no text.
        SetCellText(
            row, GAME::GameText(film.status == FILM_INFO::kUnreadable ? kUnreadableText : kNotPlayableText),
            1);
    }
}

void FILMS_DIALOG::FILMS_LIST_BOX::FillFromFilms(const std::vector<FILM_INFO>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) AddFilm(list[i], static_cast<int>(i));
    SortAlphabetically();
}

int FILMS_DIALOG::FILMS_LIST_BOX::OnSelChange(int) {
    owner_.UpdateButtons();
    return 1;
}

// Returns 0 after starting the film, as Play does, and 1 when there is nothing playable to start.
int FILMS_DIALOG::FILMS_LIST_BOX::OnElemDoubleClick(int) {
    const FILM_INFO* film = owner_.SelectedFilm();
    if (film == nullptr || film->status != FILM_INFO::kPlayable)
        return 1;
    owner_.PlayFilm();
    return 0;
}

FILMS_DIALOG::FILMS_DIALOG() : ZAK2_DIALOG(LOBBY_TAB::Films) {
    name = LobbyTabName(LOBBY_TAB::Films);
    LoadFromFile("Film_dlg.txt");
    filmsList.CreateScroller();
    filmsList.useElementColours = 1;
    filmsList.SetColumns(3, kColumnStarts);
    const std::string folder = FilmFolder();
    for (const std::string& file : platform::FindFiles(folder, std::string("*") + kFilmExtension))
        films.emplace_back(folder, file);
    filmsList.FillFromFilms(films);
    UpdateButtons();
}

// Null without a valid selection or index. The pointer leads into the films vector, so it must not
// be kept across a change to that vector.
const FILM_INFO* FILMS_DIALOG::SelectedFilm() const {
    if (filmsList.selected < 0 || filmsList.selected >= filmsList.Count())
        return nullptr;
    const std::intptr_t index = filmsList.elements[filmsList.selected].userValue;
    if (index < 0 || index >= static_cast<std::intptr_t>(films.size()))
        return nullptr;
    return &films[static_cast<std::size_t>(index)];
}

std::string FILMS_DIALOG::GetSelectedFileName() const {
    const FILM_INFO* film = SelectedFilm();
    return film != nullptr ? film->fileName : std::string();
}

// An unreadable or unplayable film can still be deleted; only playing needs the playable state.
void FILMS_DIALOG::UpdateButtons() {
    const FILM_INFO* film = SelectedFilm();
    playButton.Enable(film != nullptr && film->status == FILM_INFO::kPlayable ? 1 : 0);
    deleteButton.Enable(film != nullptr ? 1 : 0);
}

// Does not test the film itself, so callers must first make sure that a playable one is selected.
// The name is copied into the session, where it outlasts this dialog.
void FILMS_DIALOG::PlayFilm() {
    SCREEN_SESSION& session = ScreenSession();
    session.filmToPlay = GetSelectedFileName();
    session.screenExitCode = 3;
    session.arenaListRequestPending = 1;
    DestroyLobbyInitPars();
    SetCurrentGameDef(nullptr);
}

int FILMS_DIALOG::Play() {
    const FILM_INFO* film = SelectedFilm();
    if (film == nullptr || film->status != FILM_INFO::kPlayable)
        return 1;
    PlayFilm();
    return 0;
}

// Returns before the player has answered; confirmPending tells OnUncovered that the next answer
// belongs to this question.
int FILMS_DIALOG::AskToDelete() {
    confirmPending = 1;
    // The toolkit's stack owns the box; its first button deletes.
    new LOBBY_VARIABLE_DIALOG(GAME::GameText(kDeleteQuestionText), GAME::GameText(kYesText),
                              GAME::GameText(kNoText));
    return 1;
}

int FILMS_DIALOG::OnUncovered() {
    if (ZAK2_DIALOG::OnUncovered() == 0)
        return 0;
    if (confirmPending != 0) {
        // Cleared before the deletion, because a failed one opens another box, and uncovering the
        // dialog after that box must not delete again.
        confirmPending = 0;
        if (MessageDialogAnswer() == 1)
            DeleteSelectedFilm();
    }
    return 1;
}

void FILMS_DIALOG::DeleteSelectedFilm() {
    const std::string file = GetSelectedFileName();
    if (file.empty())
        return;
    // The row goes only after the file is gone, so a film that could not be deleted stays listed
    // and selected.
    if (!platform::RemoveFile(FilmFolder() + file)) {
        new LOBBY_VARIABLE_DIALOG(GAME::GameText(kDeleteFailedText), GAME::GameText(kOkText), "");
        return;
    }
    // Only the row is removed, not the entry in films: after deleting film 1 of three, the other
    // rows still hold 0 and 2, and both remain right.
    filmsList.RemoveElem(filmsList.selected);
    // The selected position would now mean the row that moved up, so the selection is dropped
    // before the buttons are updated.
    filmsList.UnselectAll();
    UpdateButtons();
}

}  // namespace UI
