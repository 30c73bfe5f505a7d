#pragma once

// The instrument controls both flight-data pages share: the five places'
// labels and combo boxes (the five gauge kinds and "none"), the size label
// and box, and the on-screen-instruments box that enables the twelve at
// once. Built as a member of the page, after its frame.

#include <cstdint>

#include "inflight/menu/flight_controls.h"

namespace UI {

class INSTRUMENT_PLACES {
public:
    static constexpr int kPlaces = 5;
    static constexpr int kNoneRow = 5;

    class FULL_SCREEN_ANALOG_CHECK_BOX : public FLIGHT_CHECK_BOX {
    public:
        explicit FULL_SCREEN_ANALOG_CHECK_BOX(INSTRUMENT_PLACES& owner)
            : FLIGHT_CHECK_BOX("FULL_SCREEN_ANALOG_CHECK_BOX"), owner_(owner) {}
        int OnCheckChanged(int state) override;

    private:
        INSTRUMENT_PLACES& owner_;
    };
    class INSTRUMENTS_COMBO_BOX : public FLIGHT_COMBO_BOX {
    public:
        explicit INSTRUMENTS_COMBO_BOX(const char* controlName);
    };

    INSTRUMENT_PLACES();

    // The switches and the live places' kinds into the controls.
    void Load();
    // The controls back: shown, size, each place's gauge; the pilot
    // record's copies when there is one.
    void Apply();
    void EnableControls(int flag);
    std::int32_t Shown() const { return fullScreenAnalog.checked != 0 ? 1 : 0; }

    FLIGHT_STATIC_TEXT labels[kPlaces] = {
        FLIGHT_STATIC_TEXT("INSTRUMENT_1_STATIC_TEXT"), FLIGHT_STATIC_TEXT("INSTRUMENT_2_STATIC_TEXT"),
        FLIGHT_STATIC_TEXT("INSTRUMENT_3_STATIC_TEXT"), FLIGHT_STATIC_TEXT("INSTRUMENT_4_STATIC_TEXT"),
        FLIGHT_STATIC_TEXT("INSTRUMENT_5_STATIC_TEXT")};
    FLIGHT_STATIC_TEXT sizeLabel{"LARGE_PRIBORS_SIZE_STATIC_TEXT"};
    FULL_SCREEN_ANALOG_CHECK_BOX fullScreenAnalog{*this};
    FLIGHT_CHECK_BOX largeSize{"LARGE_PRIBORS_SIZE_CHECK_BOX"};
    INSTRUMENTS_COMBO_BOX places[kPlaces] = {
        INSTRUMENTS_COMBO_BOX("INSTRUMENT_1_COMBO_BOX"), INSTRUMENTS_COMBO_BOX("INSTRUMENT_2_COMBO_BOX"),
        INSTRUMENTS_COMBO_BOX("INSTRUMENT_3_COMBO_BOX"), INSTRUMENTS_COMBO_BOX("INSTRUMENT_4_COMBO_BOX"),
        INSTRUMENTS_COMBO_BOX("INSTRUMENT_5_COMBO_BOX")};
};

// A combo box's selected row, -1 without a list or a selection.
int SelectedRow(const COMBO_BOX& box);
// Appends a row in the list's own colours.
void AddRow(COMBO_BOX& box, const char* text);

}  // namespace UI
