/*
 * Moves five gauge places, a size switch and a shown switch between the page's controls and two
 * stores: the live on-screen instruments and the current pilot's record. Load takes the shown
 * state and the places from the live instruments when there are some, and from the record
 * otherwise; Apply writes to whichever of the two exist. Rows stand for gauge kinds in kind order
 * with the "none" row last, so the order in which the combo box is filled is part of the mapping.
 */
#include "inflight/pages/instrument_places.h"

#include "cockpit/displays/on_screen_instruments.h"
#include "inflight/pages/page_settings.h"
#include "mission/records/pilot_file.h"

namespace UI {

int SelectedRow(const COMBO_BOX& box) {
    return box.list != nullptr ? box.list->selected : -1;
}

// The new row's index is the present count, so rows keep the order of the calls; a box without a
// list is left alone.
void AddRow(COMBO_BOX& box, const char* text) {
    if (box.list == nullptr)
        return;
    box.AddElem(box.list->Count(), text, box.list->backColour, box.list->selectedBackColour,
                box.list->textColour, box.list->selectedTextColour, 0);
}

int INSTRUMENT_PLACES::FULL_SCREEN_ANALOG_CHECK_BOX::OnCheckChanged(int state) {
    owner_.EnableControls(state);
    return 1;
}

INSTRUMENT_PLACES::INSTRUMENTS_COMBO_BOX::INSTRUMENTS_COMBO_BOX(const char* controlName)
    : FLIGHT_COMBO_BOX(controlName) {
    // Six rows fit the five kinds and "none" without scrolling.
    SetListRows(6);
    for (int kind = 0; kind < COCKPIT::kInstrumentKinds; ++kind)
        AddRow(*this, COCKPIT::GetInstrumentKindName(kind));
    AddRow(*this, COCKPIT::GetInstrumentKindName(-1));
}

INSTRUMENT_PLACES::INSTRUMENT_PLACES() = default;

void INSTRUMENT_PLACES::EnableControls(int flag) {
    for (FLIGHT_STATIC_TEXT& label : labels) label.Enable(flag);
    for (INSTRUMENTS_COMBO_BOX& place : places) place.Enable(flag);
    sizeLabel.Enable(flag);
    largeSize.Enable(flag);
}

void INSTRUMENT_PLACES::Load() {
    const COCKPIT::ON_SCREEN_INSTRUMENTS* instruments = PageInstruments();
    const PILOT_FILE* record = CurrentPilotRecord();
    const bool shown =
        instruments != nullptr ? instruments->Shown() : record == nullptr || record->instrumentsShown != 0;
    fullScreenAnalog.SetChecked(shown ? 1 : 0, 1);
    // The size comes from the record even while instruments are live, and is large without a
    // record.
    const bool large = record == nullptr || record->largeInstruments != 0;
    largeSize.SetChecked(large ? 1 : 0, 1);
    for (int n = 0; n < kPlaces; ++n) {
        // With neither store the kind stays -1, which ends on the "none" row.
        int kind = -1;
        if (instruments != nullptr)
            kind = instruments->GetInstrumentSlotKind(n);
        else if (record != nullptr)
            kind = record->instrumentPlaces[static_cast<std::size_t>(n)] - 1;
        // A record word of 3 gives kind 2 and row 2; 0 gives -1, and both that and a kind past the
        // last show "none".
        places[n].Select(kind >= 0 && kind < COCKPIT::kInstrumentKinds ? kind : kNoneRow, 1);
    }
}

void INSTRUMENT_PLACES::Apply() {
    COCKPIT::ON_SCREEN_INSTRUMENTS* instruments = PageInstruments();
    PILOT_FILE* record = CurrentPilotRecord();
    const bool large = largeSize.checked != 0;
    if (instruments != nullptr) {
        instruments->SetShown(Shown() != 0);
        instruments->SetLargeInstruments(large);
    }
    for (int n = 0; n < kPlaces; ++n) {
        const int row = SelectedRow(places[n]);
        const bool none = row < 0 || row >= COCKPIT::kInstrumentKinds;
        if (instruments != nullptr) {
            if (none)
                instruments->RemoveInstrument(n, true);
            else
                instruments->PlaceInstrument(row, n);
        }
        // The record keeps the kind plus one, so row 2 is stored as 3 and Load takes the one off
        // again.
        if (record != nullptr)
            record->instrumentPlaces[static_cast<std::size_t>(n)] = none ? 0 : row + 1;
    }
    if (record != nullptr) {
        record->instrumentsShown = Shown();
        record->largeInstruments = large ? 1 : 0;
    }
}

}  // namespace UI
