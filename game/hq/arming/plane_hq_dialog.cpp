/*
 * Lets the player pick a plane type and arm a display-only plane of it. A choice in the plane box
 * goes to the 3D view, which calls back to have the plane dropped, prepared for and built;
 * ShowPlaneType then creates the plane, its view and the loadout rules, and UpdateControls fills
 * the controls from the pilot's entry. Control handlers write into the plane and the working
 * entry, and the load indicator is recomputed from the plane and its view. StoreWorking carries
 * the working entry and the box choices to the pilot file.
 */
#include "hq/arming/plane_hq_dialog.h"

#include <cmath>

#include "base/interfaces.h"
#include "core/runtime/exception.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "hq/arming/arming_values.h"
#include "hq/arming/loadout_list.h"
#include "hq/arming/mission_loadout.h"
#include "hq/arming/plane_entry_text.h"
#include "hq/arming/plane_loadout_view.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/plane_rules.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_type_list.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

constexpr int kGreyTextColour = 20;
constexpr int kNormalTextColour = 0;
constexpr int kMetricText = 1511;
constexpr int kImperialText = 1512;
constexpr int kFixedGunsText = 1673;
constexpr int kNoGunsText = 1674;
constexpr int kPlaneRows = 8;
constexpr int kPlaneRowHeight = 20;
// The convergence range of both focus sliders; its values fit the 16-bit fields they are cast to
// in OnConvergenceChanged.
constexpr int kFocusMinimum = 100, kFocusMaximum = 600;
constexpr int kMostSalvo = 48;
constexpr double kMostInterval = 5.0, kMostDelay = 30.0;
constexpr int kRealistic = 2;

PILOT_FILE* PilotFile() {
    PILOT_RECORDS* records = GAME::Installed<PILOT_RECORDS>();
    return records != nullptr ? records->CurrentPilotFile() : nullptr;
}

// The pilot record's bomb release settings: salvo size, interval and delay.
std::int32_t& SalvoOf(PILOT_FILE& pilot) {
    return pilot.salvoSize;
}
float DelayOf(const PILOT_FILE& pilot) {
    return pilot.releaseDelay;
}

// Gathers what the plane carries besides fuel and racks, as input to both the fuel limit and the
// load indicator. Without a game definition ammunition counts as limited.
HQ::ARMING_LOAD LoadOf(const PLANES::PLANE& plane, const GAME_DEF* definition) {
    HQ::ARMING_LOAD load;
    load.fullAmmoMass = plane.guns.fullAmmoMass;
    load.limitedAmmo = definition == nullptr || definition->limitedAmmo != 0;
    load.cargoKind = plane.cargoKind;
    load.paratroopers = plane.paratrooperCount;
    load.cargoMass = plane.cargoMass[0] + plane.cargoMass[1] + plane.cargoMass[2];
    return load;
}

// Expects the value already converted to the unit, as in 250 with "kg" giving "250 kg".
CORE::STRING UnitNumber(int value, const char* unit) {
    return GAME::FillText("%i %s", {value, unit});
}

}  // namespace

PILOT_FILE_ENTRY PLANE_HQ_DIALOG::UnkeyedEntry() {
    PILOT_FILE_ENTRY entry;
    entry.key = -1;
    entry.value = 1;
    return entry;
}

// A plain flag, not a count: the page's constructor sets 1 and its destructor 0, so it describes
// one page at a time.
int& PlaneArmingScreenOpen() {
    static int open = 0;
    return open;
}

PLANE_HQ_DIALOG::PLANE_HQ_DIALOG(int entering)
    : ART_HQ_DIALOG(entering),
      planeCombo(*this),
      bombsCombo("BOMBS_TORPEDOS_COMBO_BOX", *this, HQ::LOADOUT_BOX::kBombs),
      rocketsCombo("ROCKETS_COMBO_BOX", *this, HQ::LOADOUT_BOX::kRockets),
      tanksCombo("DROP_TANKS_COMBO_BOX", *this, HQ::LOADOUT_BOX::kTanks),
      fuelSlider(*this),
      primFocus("PRIM_FOCUS_SLIDER", *this, 0),
      secnFocus("SECN_FOCUS_SLIDER", *this, 1),
      salvo("VALUE_STATIC_TEXT_BOMB_SALVO", "BUTTON_UP_BOMB_SALVO", "BUTTON_DOWN_BOMB_SALVO", "%.0f"),
      interval("VALUE_STATIC_TEXT_BOMB_INTERVAL", "BUTTON_UP_BOMB_INTERVAL", "BUTTON_DOWN_BOMB_INTERVAL",
               "%.1f"),
      metricCheck(*this),
      secnFocusText("SECN_FOCUS_STATIC_TEXT"),
      primFocusText("PRIM_FOCUS_STATIC_TEXT"),
      gunFocusText("GUN_FOCUS_STATIC_TEXT"),
      focusDistanceText("FOCUS_DISTANCE_STATIC_TEXT"),
      secnFocusCur("SECN_FOCUS_CUR_STATIC_TEXT"),
      primFocusCur("PRIM_FOCUS_CUR_STATIC_TEXT"),
      maxFuelText("MAX_FUEL_STATIC_TEXT"),
      curFuelText("CUR_FUEL_STATIC_TEXT"),
      minFuelText("MIN_FUEL_STATIC_TEXT"),
      salvoText("BOMB_SALVO_STATIC_TEXT"),
      intervalText("BOMB_INTERVAL_STATIC_TEXT"),
      delayText("BOMB_DELAY_STATIC_TEXT"),
      metricText("METRIC_SYSTEM_STATIC_TEXT"),
      weightLoadText("WEIGHT_LOAD_STATIC_TEXT"),
      weightValue("VALUE_STATIC_TEXT_WEIGHT"),
      weightCombo("WEIGHT_LOAD_COMBO_BOX", *this, HQ::LOADOUT_BOX::kWeight),
      delay("VALUE_STATIC_TEXT_BOMB_DELAY", "BUTTON_UP_BOMB_DELAY", "BUTTON_DOWN_BOMB_DELAY", "%.0f"),
      loadBar("WEIGHT_PROGRESS_BAR"),
      model(*this) {
    name = "PLANE_HQ_DIALOG";
    PlaneArmingScreenOpen() = 1;
    PLANES::ArmingScreenShown() = 1;
    camp_ = PlayerCamp();
    LoadFromFile("Pln_dlg.txt");
    LoadFromFile("Pln2_dlg.txt");
    LoadFromFile("Pln4_dlg.txt");
    ShowOwnTab(changePlanesButton);
    planeCombo.SetList(planeCombo.list, kPlaneRows, kPlaneRowHeight);
    ShowPlaneControls(0);
    // Filling may select the chosen type, but that only hands the type to the 3D view. The plane
    // is built in a later idle call, when the values set below are already in place.
    planeCombo.Fill();
    salvo.minimum = 0;
    salvo.maximum = kMostSalvo;
    salvo.step = 1;
    interval.minimum = 0;
    interval.maximum = kMostInterval;
    interval.step = 0.1;
    delay.minimum = 0;
    delay.maximum = kMostDelay;
    delay.step = 5;
    if (PILOT_FILE* pilot = PilotFile()) {
        salvo.SetValue(std::clamp(SalvoOf(*pilot), 0, kMostSalvo));
        // Snaps the stored interval to tenths between 0 and 5: 0.24 becomes 2 tenths and so 0.2,
        // while 7.0 becomes 70, is cut to 50 and gives 5.0.
        interval.SetValue(std::clamp(static_cast<int>(std::lround(pilot->salvoInterval * 10.0f)), 0, 50) *
                          0.1);
        // Clamped but not rounded to the step of 5 here: a stored 37 becomes 30, a stored 7 is
        // passed on as 7.
        delay.SetValue(std::clamp(static_cast<double>(DelayOf(*pilot)), 0.0, kMostDelay));
    } else {
        salvo.SetValue(1);
        interval.SetValue(0.2);
        delay.SetValue(0);
    }
    ShowDistanceUnit();
    metricCheck.SetChecked(GameConfig().metric != 0 ? 1 : 0, 0);
}

PLANE_HQ_DIALOG::~PLANE_HQ_DIALOG() {
    if (plane_ != nullptr && camp_ != -1) {
        // StoreWorking asks the boxes for their choices, so it has to run before they are released
        // below. The release settings are saved under the same condition: a plane shown and a
        // known camp.
        StoreWorking();
        if (PILOT_FILE* pilot = PilotFile()) {
            SalvoOf(*pilot) = static_cast<std::int32_t>(std::lround(salvo.value));
            pilot->salvoInterval = static_cast<float>(interval.value);
            pilot->releaseDelay = static_cast<float>(delay.value);
        }
    }
    PlaneArmingScreenOpen() = 0;
    // Users go before what they use: the boxes work on the view, the view was made from the plane,
    // and the 3D view has to let go of the model before the plane is freed.
    boxes_.reset();
    view_.reset();
    model.ForgetPlane();
    plane_.reset();
    PLANES::ArmingScreenShown() = 0;
}

void PLANE_HQ_DIALOG::StoreWorking() {
    PILOT_FILE* pilot = PilotFile();
    if (pilot == nullptr || plane_ == nullptr)
        return;
    // The boxes write their choices into a copy, so the page's own working entry stays as it was.
    // The null check on the plane above also keeps an entry keyed by no type out of the pilot
    // file.
    PILOT_FILE_ENTRY entry = working_;
    if (boxes_ != nullptr)
        for (int box = 0; box < HQ::kLoadoutBoxes; ++box)
            boxes_->Store(static_cast<HQ::LOADOUT_BOX>(box), entry);
    pilot->StoreEntry(entry);
}

void PLANE_HQ_DIALOG::RefreshPlaneChoice() {
    ART_HQ_DIALOG::RefreshPlaneChoice();
    // Rewrites the existing rows in place. OnPlaneIdLimit instead refills the box, which drops the
    // shown plane and starts the choice anew.
    planeCombo.RefreshEntries();
}

void PLANE_HQ_DIALOG::OnPlaneIdLimit(const NET::EVENT_PLANE_ID_LIMIT& event) {
    ART_HQ_DIALOG::OnPlaneIdLimit(event);
    planeCombo.Fill();
}

PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX& PLANE_HQ_DIALOG::Combo(HQ::LOADOUT_BOX box) {
    switch (box) {
        case HQ::LOADOUT_BOX::kWeight:
            return weightCombo;
        case HQ::LOADOUT_BOX::kBombs:
            return bombsCombo;
        case HQ::LOADOUT_BOX::kRockets:
            return rocketsCombo;
        // The tanks box shares the final return, which also gives the method a result for a value
        // outside the listed cases.
        case HQ::LOADOUT_BOX::kTanks:
            break;
    }
    return tanksCombo;
}

void PLANE_HQ_DIALOG::ClearPlaneChoice() {
    if (planeCombo.list != nullptr)
        planeCombo.list->Clear();
    planeCombo.ClearSelection();
    info.Clear();
    // The same release order as in the destructor: the boxes, the view they work on, then the
    // plane.
    boxes_.reset();
    view_.reset();
    plane_.reset();
    shownType_ = -1;
    ShowPlaneControls(0);
}

// The values on these controls belong to the shown plane, so they are hidden while there is none
// or while the next one is being built.
void PLANE_HQ_DIALOG::ShowPlaneControls(int visible) {
    for (int box = 0; box < HQ::kLoadoutBoxes; ++box)
        Combo(static_cast<HQ::LOADOUT_BOX>(box)).SetVisible(visible);
    fuelSlider.SetVisible(visible);
    primFocus.SetVisible(visible);
    secnFocus.SetVisible(visible);
    for (SPINNER_BOX* box : {&salvo, &interval, &delay}) box->SetVisible(visible);
    // Every plane-dependent text goes too; the unit check box and its label stay.
    for (STATIC_TEXT* text : {&secnFocusText, &primFocusText, &gunFocusText, &focusDistanceText,
                              &secnFocusCur, &primFocusCur, &maxFuelText, &curFuelText, &minFuelText,
                              &salvoText, &intervalText, &delayText, &weightLoadText, &weightValue})
        text->SetVisible(visible);
    loadBar.SetVisible(visible);
}

void PLANE_HQ_DIALOG::ShowDistanceUnit() {
    focusDistanceText.SetText(GAME::GameText(GameConfig().metric != 0 ? kMetricText : kImperialText));
}

// Everything of the previous type is cleared first, so each early return leaves no plane, type -1
// and hidden controls. BuildPlane recognises a failure by the null plane.
void PLANE_HQ_DIALOG::ShowPlaneType(int type) {
    boxes_.reset();
    view_.reset();
    plane_.reset();
    shownType_ = -1;
    ShowPlaneControls(0);
    PLANES::PLANE_TYPE_TABLE* table = PLANES::PLANE_TYPE_TABLE::Current();
    // This local hides the page's description box of the same name for the rest of the method.
    const PLANES::PLN_INFO* info = table != nullptr ? table->ByIndex(type) : nullptr;
    if (info == nullptr)
        return;
    // The display-only plane: its chosen words, racks and masses are what
    // the boxes and sliders show (the 3D view will draw it).
    try {
        // If the constructor throws, the assignment does not happen and plane_ stays null from the
        // reset above.
        plane_ = std::make_unique<PLANES::PLANE>(*table, info->record.typeId, false, false, -1);
    } catch (const CORE::Exception&) {
        return;
    }
    shownType_ = type;
    // Read before the boxes are made, because they are given type_, and UpdateControls takes its
    // fuel and convergence defaults from it.
    type_ = PLANES::ReadPlaneTypeLoadout(*info);
    view_ = std::make_unique<HQ::PLANE_LOADOUT_VIEW>(*plane_);
    boxes_ = std::make_unique<HQ::LOADOUT_BOXES>(type_, *view_, working_,
                                                 HQ::LOADOUT_RULES{CurrentGameDef(), GetCalendarTime()});
    // Both callbacks are set before UpdateControls runs the first update, so that the first rows
    // reach the combos. They capture the page, which owns the boxes and therefore outlives them.
    boxes_->listChanged = [this](HQ::LOADOUT_BOX box) { HQ::FillLoadoutRows(boxes_->List(box), Combo(box)); };
    boxes_->loadChanged = [this] { RefreshLoadIndicator(); };
    PILOT_FILE* pilot = PilotFile();
    // Runs before the lookups below, so that whatever it changes in the pilot's entry for this
    // type is what the controls show.
    HQ::ApplyMissionLoadout(MissionExtraParams().Loadout, *plane_, type, type_, pilot);
    // Gives a type seen for the first time an entry of its own, so the lookup for UpdateControls
    // finds one. With no pilot file the controls are filled from a null entry instead.
    if (pilot != nullptr && pilot->FindEntry(type) == nullptr) {
        PILOT_FILE_ENTRY fresh;
        fresh.key = type;
        pilot->StoreEntry(fresh);
    }
    UpdateControls(pilot != nullptr ? pilot->FindEntry(type) : nullptr);
    ShowPlaneControls(1);
}

void PLANE_HQ_DIALOG::DropPlane() {
    boxes_.reset();
    view_.reset();
    plane_.reset();
    shownType_ = -1;
    ShowPlaneControls(0);
}

void PLANE_HQ_DIALOG::PreparePlane() {
    // Keeps input away from the page between the two idle calls. PlaneReady enables it again after
    // a successful build; after a failed one BuildPlane does so itself.
    Enable(0);
    ShowPlaneControls(0);
}

PLANES::PLANE* PLANE_HQ_DIALOG::BuildPlane(int type) {
    // The result is read from plane_, since ShowPlaneType reports nothing. The page keeps
    // ownership of the plane it returns; the caller gets a borrowed pointer.
    ShowPlaneType(type);
    if (plane_ == nullptr) {
        // A type that cannot be built is not offered again, and the screen
        // stays usable.
        if (planeCombo.list != nullptr) {
            for (int i = 0; i < planeCombo.list->Count(); ++i) {
                auto& elem = planeCombo.list->elements[i];
                // Rows are matched by the type in their user value, not by index, because Fill
                // leaves out types that are not listed.
                if (static_cast<int>(elem.userValue) == type) {
                    elem.selectable = 0;
                    elem.textColour = HQ::kUnselectableColour;
                }
            }
        }
        Enable(1);
    }
    return plane_.get();
}

void PLANE_HQ_DIALOG::PlaneReady() {
    ShowPlaneControls(1);
    Enable(1);
}

bool PLANE_HQ_DIALOG::PlaneChoiceFocused() {
    return focused == &planeCombo;
}

void PLANE_HQ_DIALOG::UpdateControls(const PILOT_FILE_ENTRY* stored) {
    if (plane_ == nullptr)
        return;
    // An entry is taken over only if its key is the shown type; otherwise the working entry starts
    // from defaults under that key. The argument may be the working entry itself, as
    // OnUnitsChanged passes it when there is no pilot file.
    if (stored != nullptr && stored->key == shownType_) {
        working_ = *stored;
    } else {
        working_ = PILOT_FILE_ENTRY();
        working_.key = shownType_;
    }
    // The controls read the entry as loaded while they edit the working one.
    const PILOT_FILE_ENTRY copy = working_;
    // An entry of another type still yields a non-null pointer here, to the defaults. Only a
    // missing entry makes UpdateFuel and UpdateConvergence use their own fallbacks.
    const PILOT_FILE_ENTRY* entry = stored != nullptr ? &copy : nullptr;
    // Relies on the boxes existing whenever a plane is held, which ShowPlaneType ensures before it
    // calls this method.
    boxes_->UpdateAll(entry);
    UpdateFuel(entry);
    UpdateConvergence(0, entry);
    UpdateConvergence(1, entry);
    RefreshLoadIndicator();
}

// Fuel is kept in kilograms throughout the page and converted only here, for display.
void PLANE_HQ_DIALOG::ShowFuelValue(STATIC_TEXT& text, int kilograms) {
    text.SetText(UnitNumber(ConvertWeight(kilograms, 1), WeightUnitText()).c_str());
}

// A given entry supplies the fuel when fuel is limited or there is no game definition. With a
// definition and either unlimited fuel or no entry, the amount follows from the definition's
// default flight duration. With neither definition nor entry the type's default is used.
void PLANE_HQ_DIALOG::UpdateFuel(const PILOT_FILE_ENTRY* entry) {
    const HQ::FUEL_RANGE range = HQ::FuelRange(type_);
    fuelSlider.SetRange(range.minimum, range.maximum, 0);
    ShowFuelValue(minFuelText, range.minimum);
    ShowFuelValue(maxFuelText, range.maximum);
    const GAME_DEF* definition = CurrentGameDef();
    float fuel = 0.0f;
    if (definition == nullptr || definition->limitedFuel != 0) {
        if (entry != nullptr)
            fuel = entry->fuel;
        else if (definition == nullptr)
            fuel = type_.defaultFuel;
    }
    if (definition != nullptr && (definition->limitedFuel == 0 || entry == nullptr)) {
        const float need = plane_->GetFuelForMinutes(static_cast<float>(definition->defaultFuelDuration));
        // With a maximum of 400, a need of 180 gives 180 and a need of 520 gives 400; a need of
        // zero or less also gives the full 400.
        fuel = need > 0.0f ? std::min(need, type_.maxFuel) : type_.maxFuel;
    }
    // An entry holding zero fuel counts as unset and takes the type's default.
    if (fuel <= 0.0f)
        fuel = type_.defaultFuel;
    working_.fuel = fuel;
    // The range has to be set by now. The text of the current fuel is written in OnFuelChanged
    // alone, so it depends on the slider reporting this move.
    fuelSlider.SetPosition(static_cast<int>(std::lround(fuel)), 1, 0);
    fuelSlider.Enable(definition == nullptr || definition->limitedFuel != 0 ? 1 : 0);
}

void PLANE_HQ_DIALOG::OnFuelChanged(int value) {
    // fuelBusy_ is set while the boxes are updated below; a fuel change arriving from that update
    // returns here instead of starting another round.
    if (plane_ == nullptr || view_ == nullptr || fuelBusy_)
        return;
    const GAME_DEF* definition = CurrentGameDef();
    const HQ::ARMING_LOAD load = LoadOf(*plane_, definition);
    // The limit depends on the racks' masses as they are now, so the same slider position can be
    // accepted with one loadout and corrected with another.
    const int v = HQ::SnapFuel(value, HQ::FuelLimit(type_, view_->Masses(), load));
    // Only the slider's picture is corrected; the rest of the method goes on with the corrected
    // value itself.
    if (v != value)
        fuelSlider.SetPosition(v, 0, 0);
    const bool limited = definition == nullptr || definition->limitedFuel != 0;
    const bool realism2 = definition != nullptr && definition->physicsLevel == kRealistic;
    // What the plane carries may differ from the slider under the fuel and realism settings. The
    // working entry and the text below keep the slider's value, the plane gets the carried one.
    plane_->fuelLoad = HQ::CarriedFuel(type_, v, limited, realism2);
    plane_->SetFuel(plane_->fuelLoad);
    // Comes after the plane's fuel is set, because the indicator reads fuelLoad from the plane.
    RefreshLoadIndicator();
    working_.fuel = static_cast<float>(v);
    ShowFuelValue(curFuelText, v);
    if (boxes_ != nullptr) {
        // Fuel and stores share the weight the plane can lift, so the three store boxes are
        // updated after the plane has its new fuel. The weight box is not touched.
        fuelBusy_ = true;
        boxes_->Update(HQ::LOADOUT_BOX::kBombs, nullptr);
        boxes_->Update(HQ::LOADOUT_BOX::kRockets, nullptr);
        boxes_->Update(HQ::LOADOUT_BOX::kTanks, nullptr);
        fuelBusy_ = false;
    }
}

// Group 0 is the primary guns, group 1 the secondary ones. A convergence of 0 means the group has
// nothing to set: its slider is disabled and its texts turn grey.
void PLANE_HQ_DIALOG::UpdateConvergence(int group, const PILOT_FILE_ENTRY* entry) {
    FOCUS_SLIDER& slider = group == 0 ? primFocus : secnFocus;
    STATIC_TEXT& label = group == 0 ? primFocusText : secnFocusText;
    STATIC_TEXT& current = group == 0 ? primFocusCur : secnFocusCur;
    slider.SetRange(kFocusMinimum, kFocusMaximum, 0);
    const std::size_t g = static_cast<std::size_t>(group);
    // Without an entry the plane's own convergence for the group is the starting value.
    const std::int16_t held = entry != nullptr
                                  ? entry->convergence[g]
                                  : (group == 0 ? plane_->group1Convergence : plane_->group2Convergence);
    const std::int16_t c = HQ::ArmingConvergence(held, type_.defaultConvergence[g]);
    working_.convergence[g] = c;
    if (c != 0) {
        slider.Enable(1);
        slider.SetPosition(c, 1, 0);
        // The two shared texts turn normal as soon as one group can be set, even if the other
        // group greyed them before.
        for (STATIC_TEXT* text : {&label, &current, &gunFocusText, &focusDistanceText})
            text->textColour = kNormalTextColour;
        return;
    }
    // The working entry has to keep its 0 here; a run of OnConvergenceChanged would replace it
    // with 100.
    slider.SetPosition(kFocusMinimum, 0, 0);
    slider.Enable(0);
    label.textColour = kGreyTextColour;
    current.textColour = kGreyTextColour;
    // The type has no convergence setting for the group: its guns are
    // fixed where it has a primary group, else it has none.
    current.SetText(
        GAME::GameText(group == 1 && type_.defaultConvergence[0] != 0 ? kNoGunsText : kFixedGunsText));
    // 1 - g is the other group. The shared texts turn grey only if that one is 0 as well: with 300
    // for the primary group and 0 for the secondary they stay normal.
    if (working_.convergence[1 - g] == 0) {
        gunFocusText.textColour = kGreyTextColour;
        focusDistanceText.textColour = kGreyTextColour;
    }
}

void PLANE_HQ_DIALOG::OnConvergenceChanged(int group, int value) {
    if (plane_ == nullptr)
        return;
    // The entry holds the slider's own value, whatever unit is displayed; only the text below is
    // converted.
    working_.convergence[static_cast<std::size_t>(group)] = static_cast<std::int16_t>(value);
    (group == 0 ? primFocusCur : secnFocusCur)
        .SetText(UnitNumber(ConvertAltitude(static_cast<float>(value)), DistanceUnitText()).c_str());
}

void PLANE_HQ_DIALOG::OnUnitsChanged(int metric) {
    // Has to precede UpdateControls, which reloads the entry from the pilot file: without this
    // store the changes made since the last one would be lost.
    if (plane_ != nullptr)
        StoreWorking();
    // Set before the texts are rebuilt, since ShowDistanceUnit reads it from the configuration.
    GameConfig().metric = metric;
    ShowDistanceUnit();
    if (plane_ != nullptr) {
        PILOT_FILE* pilot = PilotFile();
        // Without a pilot file nothing was stored, so the controls are rebuilt from the working
        // entry.
        UpdateControls(pilot != nullptr ? pilot->FindEntry(shownType_) : &working_);
    }
}

void PLANE_HQ_DIALOG::OnLoadoutChosen(HQ::LOADOUT_BOX box, std::uint32_t value) {
    if (boxes_ != nullptr)
        boxes_->Select(box, value);
}

// Reads the racks' masses through the view and the carried fuel from the plane, so both must be up
// to date when it is called. The rules call it through loadChanged, the fuel slider and
// UpdateControls directly.
void PLANE_HQ_DIALOG::RefreshLoadIndicator() {
    if (plane_ == nullptr || view_ == nullptr)
        return;
    const GAME_DEF* definition = CurrentGameDef();
    const HQ::ARMING_LOAD load = LoadOf(*plane_, definition);
    HQ::LOAD_SWITCHES switches;
    switches.fuelConsumption = definition == nullptr || definition->limitedFuel != 0;
    const HQ::LOAD_INDICATOR shown =
        HQ::ComputeLoadIndicator(type_, view_->Masses(), load, plane_->fuelLoad, switches);
    loadBar.SetPosition(shown.position);
    weightValue.SetText(UnitNumber(ConvertWeightFloat(shown.load), WeightUnitText()).c_str());
}

// ---- the plane box ----

PLANE_HQ_DIALOG::PLANE_COMBO_BOX::PLANE_COMBO_BOX(PLANE_HQ_DIALOG& page)
    : HQ_COMBO_BOX("PLANE_COMBO_BOX"), page_(page) {}

void PLANE_HQ_DIALOG::PLANE_COMBO_BOX::Fill() {
    // Drops the shown plane and the description too, so the page holds nothing of the old list
    // while the new one is built.
    page_.ClearPlaneChoice();
    if (list == nullptr)
        return;
    const int chosen = ChosenPlaneType(page_.camp_);
    int select = -1;
    const CORE::ARRAY<PLANE_ID_LIMIT>& planes = AvailablePlanes();
    for (int i = 0; i < planes.Count(); ++i) {
        // The limit field is handed on as the number in use; the number allowed is looked up
        // inside MakePlaneEntryText.
        const HQ::PLANE_ENTRY_TEXT entry = HQ::MakePlaneEntryText(planes[i].planeType, planes[i].limit);
        if (!entry.shown)
            continue;
        list->AddElem(list->Count(), entry.text.c_str(), list->backColour, list->selectedBackColour,
                      entry.selectable ? list->textColour : HQ::kUnselectableColour, list->selectedTextColour,
                      planes[i].planeType, entry.selectable ? 1 : 0, kAlignLeft, 0);
        // The row is the last one added, not i: if the second of three types is not listed, the
        // third one sits in row 1. A chosen type that is greyed leaves the box without a
        // selection.
        if (entry.selectable && planes[i].planeType == chosen)
            select = list->Count() - 1;
    }
    // Makes the list use the colour given to each row, which the grey of unselectable types needs.
    list->useElementColours = 1;
    if (select >= 0)
        Select(select, 1);
    page_.UpdateFlyButton();
}

// Rows are neither added nor removed here: a type that MakePlaneEntryText would no longer list
// stays as a greyed row until the next Fill.
void PLANE_HQ_DIALOG::PLANE_COMBO_BOX::RefreshEntries() {
    if (list == nullptr)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        LIST_BOX_ELEM& elem = list->elements[i];
        const int type = static_cast<int>(elem.userValue);
        // A type no longer among the available ones is treated as having none in use.
        int inUse = 0;
        for (const PLANE_ID_LIMIT& held : AvailablePlanes())
            if (held.planeType == type)
                inUse = held.limit;
        const HQ::PLANE_ENTRY_TEXT entry = HQ::MakePlaneEntryText(type, inUse);
        SetElemText(i, entry.text.c_str());
        elem.selectable = entry.selectable ? 1 : 0;
        elem.textColour = entry.selectable ? list->textColour : HQ::kUnselectableColour;
    }
    // Done after the loop, so that the first selectable row is found from the refreshed flags. An
    // existing selection is left alone.
    if (list->selected < 0) {
        const int first = GetFirstSelectableIndex();
        if (first >= 0)
            Select(first, 1);
        page_.UpdateFlyButton();
    }
}

int PLANE_HQ_DIALOG::PLANE_COMBO_BOX::OnSelChange(int index) {
    if (list == nullptr || index < 0 || index >= list->Count())
        return 1;
    const int type = static_cast<int>(list->elements[index].userValue);
    page_.info.ShowPlane(type);
    // The choice is recorded for the camp before the fly button is updated. The plane itself is
    // not built here, only requested from the 3D view.
    SetChosenPlaneType(page_.camp_, type);
    page_.model.SetPlane(type);
    page_.UpdateFlyButton();
    return 1;
}

// ---- the description ----

PLANE_HQ_DIALOG::INFO_PLANE_LIST_BOX::INFO_PLANE_LIST_BOX() : HQ_LIST_BOX_FORMATTED("INFO_PLANE_LIST_BOX") {
    CreateScroller();
}

void PLANE_HQ_DIALOG::INFO_PLANE_LIST_BOX::ShowPlane(int type) {
    Clear();
    // Drops the previous type's reader, so an unknown type or an empty description leaves both the
    // list and CurrentLine empty.
    reader_.reset();
    PLANES::PLANE_TYPE_TABLE* table = PLANES::PLANE_TYPE_TABLE::Current();
    const PLANES::PLN_INFO* plane = table != nullptr ? table->ByIndex(type) : nullptr;
    if (plane == nullptr || plane->description.empty())
        return;
    reader_ = std::make_unique<HQ::DESCRIPTION_READER>(plane->description);
    for (; CurrentLine() != nullptr; reader_->Advance()) {
        const CORE::STRING line = HQ::DescriptionLine(CurrentLine());
        // Column lines are added unwrapped with the user value 1, by which DrawRowText recognises
        // them; wrapping could tear the columns apart.
        if (HQ::IsColumnLine(line.c_str()))
            AddElem(Count(), line.c_str(), backColour, selectedBackColour, textColour, selectedTextColour, 1,
                    0, kAlignLeft, 0);
        else
            AddWrappedText(line.c_str(), backColour, selectedBackColour, textColour, selectedTextColour, 0,
                           -1);
    }
}

void PLANE_HQ_DIALOG::INFO_PLANE_LIST_BOX::DrawRowText(int row, const CORE::ARRAY<CORE::STRING>& texts,
                                                       int alignment) {
    // The row counts from the top of the visible part, so the scroll position is added to find the
    // element.
    const LIST_BOX_ELEM& elem = elements[topIndex + row];
    if (elem.userValue != 1 || texts.Count() == 0) {
        HQ_LIST_BOX_FORMATTED::DrawRowText(row, texts, alignment);
        return;
    }
    const RECT r = GetRowRect(row);
    const int width = GetTextAreaWidth();
    const int mWidth = GetTextWidth(fontNumber, "M");
    // With an M 12 wide the columns start at 0, 48 and 96, plus a margin of 2. Each one is bounded
    // by the right edge of the row, not by the start of the next column.
    for (const HQ::DESCRIPTION_COLUMN& column : HQ::DescriptionColumns(texts[0].c_str(), mWidth, width))
        DrawTextInRect(fontNumber, elem.textColour, ClientToScreenX(r.left + 2 + column.left),
                       ClientToScreenY(r.top - 1), column.text.c_str(), ClientToScreenX(r.right - 2),
                       ClientToScreenY(r.bottom + 1), kAlignLeft);
}

// ---- the state controls ----

PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX::PLANE_STATE_COMBO_BOX(const char* controlName, PLANE_HQ_DIALOG& page,
                                                              HQ::LOADOUT_BOX box)
    : HQ_COMBO_BOX(controlName), page_(page), box_(box) {}

int PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX::OnSelChange(int index) {
    // The value went into the row as a wider or signed integer in Add; the cast gives back the
    // same 32 bits.
    if (list != nullptr && index >= 0 && index < list->Count())
        page_.OnLoadoutChosen(box_, static_cast<std::uint32_t>(list->elements[index].userValue));
    return 1;
}

void PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX::Clear() {
    if (list != nullptr)
        list->Clear();
    ClearSelection();
}

void PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX::Add(const char* text, std::uint32_t value) {
    if (list == nullptr)
        return;
    // Needed for the colour that SetUnselectable gives a single row.
    list->useElementColours = 1;
    list->AddElem(list->Count(), text, list->backColour, list->selectedBackColour, list->textColour,
                  list->selectedTextColour, static_cast<std::intptr_t>(value), 1, kAlignLeft, 0);
}

void PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX::SetUnselectable(int index, int colour) {
    if (list == nullptr || index < 0 || index >= list->Count())
        return;
    // The selection is cleared first, so that a row that cannot be chosen does not remain the
    // box's choice.
    if (list->selected == index)
        ClearSelection();
    list->elements[index].selectable = 0;
    list->elements[index].textColour = colour;
}

// The index comes from the loadout rules, so the choice need not go back to them through
// OnLoadoutChosen. A negative index means no choice.
void PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX::SelectQuietly(int index) {
    if (index < 0)
        ClearSelection();
    else
        Select(index, 0);
}

int PLANE_HQ_DIALOG::FUEL_LOAD_SLIDER::OnPositionChanged() {
    page_.OnFuelChanged(position);
    return 1;
}

int PLANE_HQ_DIALOG::FOCUS_SLIDER::OnPositionChanged() {
    // The group fixed at construction tells the page which of the two sliders moved.
    page_.OnConvergenceChanged(group_, position);
    return 1;
}

int PLANE_HQ_DIALOG::METRIC_SYSTEM_CHECK_BOX::OnCheckChanged(int state) {
    // The page stores its entry, switches the unit and rebuilds the controls within this call.
    page_.OnUnitsChanged(state);
    return 1;
}

}  // namespace UI
