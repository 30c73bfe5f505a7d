/*
 * Lets the player mark each film just recorded to be kept or deleted, and deletes the marked ones.
 * The marks stand in delete_, one for each entry of films_, and each list row carries its film's
 * index as its user value. Buttons and double clicks change them through Mark, which keeps the
 * row's text in step. Files are removed in DeleteMarkedFilms, called by ApplyMarks, which reports
 * a failure on screen, and by the destructor, which only logs it.
 */
#include "ui/boxes/save_films_dialog.h"

#include <cstdio>
#include <utility>

#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "platform/storage/whole_files.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

constexpr char kSavedFilmExtension[] = ".Vex";
// Sizes in units of the 800 x 600 space.
constexpr int kFilmsWidth = 600;
constexpr int kFilmsHeight = 272;
constexpr int kFilmsMargin = 16;
constexpr int kFilmsRows = 8;
constexpr int kFilmsRowHeight = 24;
constexpr int kFilmsButtonWidth = 100;
constexpr int kFilmsButtonHeight = 31;
// Columns 1 (the start) and 2 (the mark); column 0 starts at 0.
constexpr int kFilmsColumnStarts[] = {400, 470};

// A second text of 0 means none; otherwise the two are joined by a space.
std::string Caption(int text, int second = 0) {
    std::string caption = GAME::GameText(text);
    if (second != 0)
        caption += std::string(" ") + GAME::GameText(second);
    return caption;
}

}  // namespace

std::string FilmStartText(int minutes) {
    // The double remainder brings negative minutes into the day as well: 1500 gives 60, shown as
    // 01:00, and -30 gives 1410, shown as 23:30.
    const int day = ((minutes % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02i:%02i", day / 60, day % 60);
    return text;
}

// True only for a film lying directly in the folder, judged by the text of the path alone. With
// the folder "films", "films/a.Vex" passes; "films/old/a.Vex" fails for its inner slash and
// "films/.Vex" for having no name before the extension. The extension's case must match.
bool FilmInFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
        return false;
    std::string name = path.substr(folder.size());
    if (folder.back() != '/') {
        // Without this "films2/a.Vex" would count as lying in "films", since the prefix matches.
        if (name.front() != '/')
            return false;
        name.erase(0, 1);
    }
    // sizeof counts the closing zero, hence the 1 taken off.
    const std::size_t extension = sizeof kSavedFilmExtension - 1;
    return name.size() > extension && name.find_first_of("/\\") == std::string::npos &&
           name.compare(name.size() - extension, extension, kSavedFilmExtension) == 0;
}

SAVE_FILMS_DIALOG::FILMS_LIST::FILMS_LIST(SAVE_FILMS_DIALOG& owner)
    : LIST_BOX(kFilmsRows, kFilmsRowHeight, 1), owner_(owner) {
    name = "SAVE_FILMS_LIST";
}

int SAVE_FILMS_DIALOG::FILMS_LIST::OnElemDoubleClick(int row) {
    owner_.Mark(row, !owner_.MarkedToDelete(row));
    return 1;
}

SAVE_FILMS_DIALOG::MARK_BUTTON::MARK_BUTTON(SAVE_FILMS_DIALOG& owner, const char* controlName, bool all,
                                            bool remove)
    : BUTTON_SPEC_100x31(1), owner_(owner), all_(all), remove_(remove) {
    name = controlName;
}

int SAVE_FILMS_DIALOG::MARK_BUTTON::OnClick() {
    // Row -1 stands for all rows. With nothing selected the single buttons do nothing, as passing
    // a negative selection on would mark the whole list.
    if (all_)
        owner_.Mark(-1, remove_);
    else if (owner_.list.selected >= 0)
        owner_.Mark(owner_.list.selected, remove_);
    return 1;
}

// delete_ takes its size from the member films_, because the parameter has been moved from.
// Members are initialised in the order of their declaration, so films_ must be declared before
// delete_.
SAVE_FILMS_DIALOG::SAVE_FILMS_DIALOG(std::vector<JUST_RECORDED_FILM> films, std::string folder)
    : BORDERED_DIALOG("SAVE_FILMS_DIALOG"),
      films_(std::move(films)),
      delete_(films_.size(), false),
      folder_(std::move(folder)) {
    background = TEXTURE_DESC("GUI_\\Vn_Podl.JPG", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    thickness = 1;
    thicknessInPixels = 1;
    borderColour = 0xFF000000u;
    SetSize(kFilmsWidth, kFilmsHeight);
    MoveTo((800 - kFilmsWidth) / 2, (600 - kFilmsHeight) / 2);

    list.SetPositionParameters(kFilmsMargin, kFilmsMargin, kFilmsWidth - kFilmsMargin, kFilmsRows,
                               kFilmsRowHeight);
    FitGameScroller(list);
    list.colour = 0x50000000u;
    list.backColour = 0;
    list.textColour = 15;
    list.selectedBackColour = 0xFF30506Cu;
    list.selectedTextColour = 15;
    list.SetColumns(3, kFilmsColumnStarts);
    // The film's index goes in as the user value, which Mark and DeleteMarkedFilms use to get from
    // a row to its film. Every row starts as kept, matching the false values in delete_.
    for (std::size_t i = 0; i < films_.size(); ++i) {
        const int row = list.Count();
        list.AddItem(films_[i].name.c_str(), list.backColour, list.selectedBackColour, list.textColour,
                     list.selectedTextColour, static_cast<std::intptr_t>(i), 1, kAlignLeft, 0);
        list.SetCellText(row, FilmStartText(films_[i].start).c_str(), 1);
        list.SetCellText(row, GAME::GameText(kSaveText), kColumnMark);
    }
    if (list.Count() > 0)
        list.Select(0, 0);

    MARK_BUTTON* marks[] = {&saveButton, &deleteButton, &saveAllButton, &deleteAllButton};
    saveButton.SetText(Caption(kSaveText).c_str());
    deleteButton.SetText(Caption(kDeleteText).c_str());
    saveAllButton.SetText(Caption(kSaveText, kAllText).c_str());
    deleteAllButton.SetText(Caption(kDeleteText, kAllText).c_str());
    okButton.name = "SAVE_FILMS_OK_BUTTON";
    okButton.SetText(GAME::GameText(kOkText));
    const int buttonsTop = kFilmsHeight - kFilmsMargin - kFilmsButtonHeight;
    // The gap is (600 - 32 - 500) / 4 = 17, so the mark buttons start at 16, 133, 250 and 367, and
    // the OK button at 484 continues the same spacing.
    const int gap = (kFilmsWidth - 2 * kFilmsMargin - 5 * kFilmsButtonWidth) / 4;
    for (int i = 0; i < 4; ++i) {
        marks[i]->SetSize(kFilmsButtonWidth, kFilmsButtonHeight);
        marks[i]->MoveTo(kFilmsMargin + i * (kFilmsButtonWidth + gap), buttonsTop);
    }
    okButton.SetSize(kFilmsButtonWidth, kFilmsButtonHeight);
    okButton.MoveTo(kFilmsWidth - kFilmsMargin - kFilmsButtonWidth, buttonsTop);
    SetFocus(&okButton);
}

SAVE_FILMS_DIALOG::~SAVE_FILMS_DIALOG() {
    // Marks still set are carried out however the dialog is closed. After ApplyMarks none are
    // left, so nothing is tried twice.
    if (const int failed = DeleteMarkedFilms(); failed > 0)
        DebugLogPrintf(nullptr, "Save films: %d film(s) could not be deleted\n", failed);
}

// A negative row marks every row; a row past the end matches none and changes nothing.
void SAVE_FILMS_DIALOG::Mark(int row, bool remove) {
    for (int i = 0; i < list.Count(); ++i) {
        if (row >= 0 && i != row)
            continue;
        const std::intptr_t film = list.elements[i].userValue;
        if (film < 0 || film >= static_cast<std::intptr_t>(delete_.size()))
            continue;
        delete_[static_cast<std::size_t>(film)] = remove;
        list.SetCellText(i, GAME::GameText(remove ? kDeleteText : kSaveText), kColumnMark);
    }
}

bool SAVE_FILMS_DIALOG::MarkedToDelete(int row) const {
    if (row < 0 || row >= list.Count())
        return false;
    const std::intptr_t film = list.elements[row].userValue;
    return film >= 0 && film < static_cast<std::intptr_t>(delete_.size()) &&
           delete_[static_cast<std::size_t>(film)];
}

int SAVE_FILMS_DIALOG::DeleteMarkedFilms() {
    int failed = 0;
    for (std::size_t i = 0; i < films_.size(); ++i) {
        if (!delete_[i])
            continue;
        // Cleared before the attempt, so a film that can't be deleted goes back to being kept and
        // isn't tried again on closing.
        delete_[i] = false;
        // The folder is tested first, so a path outside it is never handed to RemoveFile; it
        // counts as failed.
        if (FilmInFolder(films_[i].path, folder_) && platform::RemoveFile(films_[i].path))
            continue;
        ++failed;
        // The film stays: its row says so.
        for (int row = 0; row < list.Count(); ++row)
            if (list.elements[row].userValue == static_cast<std::intptr_t>(i))
                list.SetCellText(row, GAME::GameText(kSaveText), kColumnMark);
    }
    return failed;
}

// A failure shows a message and gives false. The failed marks are gone by then, so calling again
// without new marks gives true.
bool SAVE_FILMS_DIALOG::ApplyMarks() {
    if (DeleteMarkedFilms() == 0)
        return true;
    new LOBBY_VARIABLE_DIALOG(GAME::GameText(kDeleteFailedText), GAME::GameText(kOkText), "");
    return false;
}

}  // namespace UI
