#pragma once

// The option control kinds of the arena options dialog: those of the
// preferences dialogs (label, choice, check box, key-plate button, slider)
// and the text entry, the metres entry with its unit beside it and the two
// speed texts. The dialog derives from ARENA_OPTION_CONTROLS, so they are
// named as its nested classes; each page wraps them in SUBDIALOGS<T>.

#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/controls/edit_boxes.h"
#include "ui/options/option_controls.h"

namespace UI {

struct ARENA_OPTION_CONTROLS : PREF_OPTION_CONTROLS {
    class TEXT;
    class EDIT_BOX;
    class METERS_EDIT;
    class METERS_PER_SECOND;
    class KM_PER_HOUR;
    // The weather page's spin and unit edits (weather_controls.h).
    class SPIN;
    class KM_PER_HOUR_EDIT;
    class DEGREES_EDIT;
    class PERCENT_EDIT;

    // The lowest a choice's list may reach (dialog units).
    static constexpr int kListBottom = 589;
    // A choice's items from the game texts, each taking the box's enabled
    // look; the list cut to end above kListBottom (with its scroller then);
    // the item of value selected, item 0 for a value out of range.
    static void FillChoice(COMBO_BOX_& box, std::initializer_list<int> textIds, int value);
    // The same with the items' texts.
    static void FillChoiceTexts(COMBO_BOX_& box, const std::vector<std::string>& texts, int value);
    // The items and the list's rows of FillChoice; nothing selected.
    static void FillItems(COMBO_BOX_& box, const std::vector<std::string>& texts);
};

// A label without a plate or border, vertically centred.
class ARENA_OPTION_CONTROLS::TEXT : public PREF_OPTION_CONTROLS::TEXT {
public:
    TEXT();
};

// A one-line entry on a light plate, no border.
class ARENA_OPTION_CONTROLS::EDIT_BOX : public UI::EDIT_BOX {
public:
    EDIT_BOX();
    void Draw() override;
};

// A length in metres shown as a whole number of metres or feet, the unit
// beside the box. Each end of an edit reads the typed number: without one
// the value stays and noNumber is set, so the option keeps its value.
class ARENA_OPTION_CONTROLS::METERS_EDIT : public EDIT_BOX {
public:
    void Draw() override;
    int OnChanged() override;
    void SetValue(double metres);
    double GetValue() const { return metres; }

    double metres = -123456.0;
    int noNumber = 0;
};

// A speed in metres per second shown in metres per second or feet per minute.
class ARENA_OPTION_CONTROLS::METERS_PER_SECOND : public TEXT {
public:
    void SetValue(double metresPerSecond);
    int OnChanged() override;

    double speed = -12345678.0;
};

// A speed in metres per second shown in kilometres or miles per hour.
class ARENA_OPTION_CONTROLS::KM_PER_HOUR : public TEXT {
public:
    void SetValue(double metresPerSecond);
    int OnChanged() override;

    double speed = -12345678.0;
};

}  // namespace UI
