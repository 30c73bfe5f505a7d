#pragma once

// The lobby's Films tab: the films of the film folder ("*.Vex") by name
// folding case, each with its comment and length, or why it cannot be
// played (T1693 unreadable, T1694 not a film or its terrain missing). PLAY
// (or a double click on a playable film) stores the film's name and closes
// the lobby with exit code 3 for the steps' film player; DELETE removes the
// file after asking.

#include <string>
#include <vector>

#include "lobby/chooser/owner_button.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/lists/film_info.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {

class FILMS_DIALOG : public ZAK2_DIALOG {
public:
    FILMS_DIALOG();

    // The selected row's file name, empty when none is selected.
    std::string GetSelectedFileName() const;
    // The selected row's film, or null.
    const FILM_INFO* SelectedFilm() const;
    void UpdateButtons();
    // Stores the film and closes the lobby (exit code 3); the caller answers 0.
    void PlayFilm();
    void DeleteSelectedFilm();
    int Play();
    int AskToDelete();
    int OnUncovered() override;

    class FILMS_LIST_BOX : public VEX_LIST_BOX {
    public:
        explicit FILMS_LIST_BOX(FILMS_DIALOG& owner);
        void AddFilm(const FILM_INFO& film, int index);
        void FillFromFilms(const std::vector<FILM_INFO>& films);
        int OnSelChange(int row) override;
        int OnElemDoubleClick(int row) override;

    private:
        FILMS_DIALOG& owner_;
    };

    int confirmPending = 0;
    std::vector<FILM_INFO> films;
    FILMS_LIST_BOX filmsList{*this};
    LOBBY::OWNER_BUTTON<FILMS_DIALOG, BUTTON_SPEC_200x31> playButton{"PLAY_FILM_BUTTON", *this,
                                                                     &FILMS_DIALOG::Play};
    LOBBY::OWNER_BUTTON<FILMS_DIALOG, BUTTON_SPEC_200x31> deleteButton{"DELETE_FILM_BUTTON", *this,
                                                                       &FILMS_DIALOG::AskToDelete};
};

}  // namespace UI
