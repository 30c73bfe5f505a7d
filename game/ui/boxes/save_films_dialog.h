#pragma once

// The save-films dialog after a mission: one row per film just recorded
// (its name, its start as hh:mm after the mission's start, and whether it
// is kept, "Save", or goes, "Delete"). Save and Delete mark the selected
// row, "Save All" and "Delete All" every row, a double click turns the
// selected row's mark over; every film starts kept. OK and Escape delete
// the films marked to go, each only when its file lies in the film folder
// it was opened with; a film that cannot be deleted is marked kept again
// and a box with text 1530 says so over the dialog, which stays open. The
// steps closing every dialog delete what is still marked without a box
// (one cannot open on a dialog going away): a failure goes to the debug
// log. The trace and the screen probe name it "SAVE_FILMS_DIALOG".

#include <string>
#include <vector>

#include "dialogs/controls/list_box.h"
#include "dialogs/dialog.h"
#include "ui/boxes/just_recorded_film.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

// "hh:mm" of minutes (taken modulo a day).
std::string FilmStartText(int minutes);
// Whether path names a ".Vex" file right inside folder (no sub-folder, no
// "..", no other folder).
bool FilmInFolder(const std::string& path, const std::string& folder);

class SAVE_FILMS_DIALOG : public BORDERED_DIALOG {
public:
    // The mark column's texts and the other captions of the game text table.
    static constexpr int kSaveText = 2090;
    static constexpr int kDeleteText = 2092;
    static constexpr int kAllText = 1883;
    static constexpr int kOkText = 1500;
    static constexpr int kDeleteFailedText = 1530;
    static constexpr int kColumnMark = 2;

    SAVE_FILMS_DIALOG(std::vector<JUST_RECORDED_FILM> films, std::string folder);
    ~SAVE_FILMS_DIALOG() override;

    // Marks row (-1: every row) to go or to stay.
    void Mark(int row, bool remove);
    bool MarkedToDelete(int row) const;
    // Deletes the films marked to go; those that cannot be deleted are
    // marked kept again. The number that could not be deleted.
    int DeleteMarkedFilms();
    // OK and Escape: deletes the marked films; true when the dialog may
    // close, false when a failure's box was opened over it.
    bool ApplyMarks();
    int OnEscape() override { return ApplyMarks() ? 1 : 0; }

    class FILMS_LIST : public LIST_BOX {
    public:
        explicit FILMS_LIST(SAVE_FILMS_DIALOG& owner);
        int OnElemDoubleClick(int row) override;

    private:
        SAVE_FILMS_DIALOG& owner_;
    };
    class MARK_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        MARK_BUTTON(SAVE_FILMS_DIALOG& owner, const char* controlName, bool all, bool remove);
        int OnClick() override;

    private:
        SAVE_FILMS_DIALOG& owner_;
        bool all_;
        bool remove_;
    };
    class OK_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        explicit OK_BUTTON(SAVE_FILMS_DIALOG& owner) : BUTTON_SPEC_100x31(1), owner_(owner) {}
        int OnClick() override { return owner_.ApplyMarks() ? 0 : 1; }

    private:
        SAVE_FILMS_DIALOG& owner_;
    };

    FILMS_LIST list{*this};
    MARK_BUTTON saveButton{*this, "SAVE_FILM_BUTTON", false, false};
    MARK_BUTTON deleteButton{*this, "DELETE_FILM_BUTTON", false, true};
    MARK_BUTTON saveAllButton{*this, "SAVE_ALL_FILMS_BUTTON", true, false};
    MARK_BUTTON deleteAllButton{*this, "DELETE_ALL_FILMS_BUTTON", true, true};
    OK_BUTTON okButton{*this};

private:
    std::vector<JUST_RECORDED_FILM> films_;
    std::vector<bool> delete_;
    std::string folder_;
};

}  // namespace UI
