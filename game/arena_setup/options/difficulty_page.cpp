/*
 * Lays out the difficulty page on a grid of rows and ties its controls to fields of the realism
 * sets. Pointers to members name a field rather than an object, so the same controls serve
 * whichever set is being edited. When the set or level changes, values and enabling are refreshed
 * by two separate methods; neither calls the other, so a level change needs both.
 */
#include "arena_setup/options/arena_options.h"
#include "files/game_texts.h"

namespace UI {
namespace {

constexpr int kDifficultyLeftX = 52, kDifficultyBoxX = 383, kDifficultyLabelWidth = 331;
constexpr int kDifficultyRightX = 430, kDifficultySliderLabelX = 463, kDifficultySliderX = 653;
constexpr int kDifficultyTop = 185, kDifficultyStep = 31;

// Rows count from 0: row 0 is at y 185, row 3 at 185 + 3 * 31 = 278, and row 9 at 464.
int DifficultyRow(int n) {
    return kDifficultyTop + n * kDifficultyStep;
}

template <class T>
T& DifficultyPlaced(T& control, int x, int y, int w, int h) {
    control.MoveTo(x, y);
    control.SetSize(w, h);
    return control;
}

}  // namespace

// A prompt and its control take the same row number, which keeps them level. Prompts end where
// their controls begin: 52 + 331 = 383 for the boxes, 430 + 81 = 511 for the trimmers. The sliders
// get no position here and are placed in the body.
ARENA_OPTIONS::DIFFICULTY::DIFFICULTY(FLIGHT_MODEL& flightModel)
    : PHYSICS_PAGE(flightModel, "opt_difficulty.doc", "The Difficulty Screen.htm"),
      WindPrompt(1899, kDifficultyLeftX, DifficultyRow(0), kDifficultyLabelWidth),
      Wind(&PLN_PHYS_OPTIONS::wind, kDifficultyBoxX, DifficultyRow(0)),
      HitMomentsPrompt(1900, kDifficultyLeftX, DifficultyRow(1), kDifficultyLabelWidth),
      HitMoments(&PLN_PHYS_OPTIONS::hitMoments, kDifficultyBoxX, DifficultyRow(1)),
      GunMomentsPrompt(1901, kDifficultyLeftX, DifficultyRow(2), kDifficultyLabelWidth),
      GunMoments(&PLN_PHYS_OPTIONS::firingMoments, kDifficultyBoxX, DifficultyRow(2)),
      ExternalWeightPrompt(1902, kDifficultyLeftX, DifficultyRow(3), kDifficultyLabelWidth),
      ExternalWeight(&PLN_PHYS_OPTIONS::payloadWeight, kDifficultyBoxX, DifficultyRow(3)),
      ExternalDragPrompt(1903, kDifficultyLeftX, DifficultyRow(4), kDifficultyLabelWidth),
      ExternalDrag(&PLN_PHYS_OPTIONS::payloadDrag, kDifficultyBoxX, DifficultyRow(4)),
      ExternalMomentsPrompt(1904, kDifficultyLeftX, DifficultyRow(5), kDifficultyLabelWidth),
      ExternalMoments(&PLN_PHYS_OPTIONS::payloadMoments, kDifficultyBoxX, DifficultyRow(5)),
      NegGEngStallPrompt(1905, kDifficultyLeftX, DifficultyRow(6), kDifficultyLabelWidth),
      NegGEngStall(&PLN_PHYS_OPTIONS::negativeGEngineStall, kDifficultyBoxX, DifficultyRow(6)),
      TorqueMomentsPrompt(1906, kDifficultyLeftX, DifficultyRow(7), kDifficultyLabelWidth),
      TorqueMoments(&PLN_PHYS_OPTIONS::torque, kDifficultyBoxX, DifficultyRow(7)),
      CompressibilityPrompt(1907, kDifficultyLeftX, DifficultyRow(8), kDifficultyLabelWidth),
      Compressibility(&PLN_PHYS_OPTIONS::compressibility, kDifficultyBoxX, DifficultyRow(8)),
      StallSpinPrompt(1908, kDifficultyLeftX, DifficultyRow(9), kDifficultyLabelWidth),
      StallSpin(&PLN_PHYS_OPTIONS::stall, kDifficultyBoxX, DifficultyRow(9)),
      TrimmersPrompt(1909, kDifficultyRightX, DifficultyRow(0), 81),
      // The last item is refused at the realistic level.
      Trimmers(&PLN_PHYS_OPTIONS::trimmers, {{1935, 1937, 1938, 1939}, 3, -1}, 511, DifficultyRow(0), 234),
      SlidersPrompt(1910, kDifficultyRightX, DifficultyRow(2), 400),
      SetDragOnAOAPartPrompt(1912, kDifficultySliderLabelX, DifficultyRow(3), 190),
      SetDragOnAOAPart(&PLN_PHYS_OPTIONS::dragOnAOA, &PLN_PHYS_OPTIONS::SetDragOnAOA, {0.1, 1.0}),
      SetCriticalAOAIncPrompt(1913, kDifficultySliderLabelX, DifficultyRow(4), 190),
      SetCriticalAOAInc(&PLN_PHYS_OPTIONS::criticalAOA, &PLN_PHYS_OPTIONS::SetCriticalAOA, {1.5, 1.0}),
      FuselMomPartPrompt(1914, kDifficultySliderLabelX, DifficultyRow(5), 190),
      FuselMomPart(&PLN_PHYS_OPTIONS::fuselMomPart, &PLN_PHYS_OPTIONS::SetFuselMomPart, {0.3, 1.0}),
      TailMomPartPrompt(1915, kDifficultySliderLabelX, DifficultyRow(6), 190),
      TailMomPart(&PLN_PHYS_OPTIONS::tailMomPart, &PLN_PHYS_OPTIONS::SetTailMomPart, {0.1, 1.0}),
      TailEffPrompt(1916, kDifficultySliderLabelX, DifficultyRow(7), 190),
      TailEff(&PLN_PHYS_OPTIONS::tailEffIncr, &PLN_PHYS_OPTIONS::SetTailEffIncr, {0.5, 1.5}, 1.0) {
    // The flight model must already be constructed for this slot to be filled, which is why BODY
    // declares it before this page.
    flightModel.physicsPages[0] = this;
    // The heading is joined from two texts, while the prompt's constructor takes a single text
    // number, so the caption is replaced here.
    SlidersPrompt.SetCaption((CORE::STRING(GAME::GameText(1910)) + GAME::GameText(1911)).c_str());
    SLIDER* sliders[] = {&SetDragOnAOAPart, &SetCriticalAOAInc, &FuselMomPart, &TailMomPart, &TailEff};
    // The array order must follow the slider prompts' rows: i = 0 gives row 3 (y 278) and i = 4
    // gives row 7 (y 402). The x of 653 is the prompts' 463 + 190.
    for (int i = 0; i < 5; ++i)
        DifficultyPlaced(*sliders[i], kDifficultySliderX, DifficultyRow(3 + i), 59,
                         PHYS_CONTROLS::kLabelHeight);
    // Comes last because it touches controls that must all exist; called from a constructor, it
    // runs this class's version.
    UpdateEnabling();
}

void ARENA_OPTIONS::DIFFICULTY::ReloadValues() {
    // Lists the ten boxes, the trimmers choice and the five sliders; prompts carry no value. A
    // control added to the page but not here would keep showing the previous set's value after a
    // reload.
    SUBDIALOGS_RECORDER* order[] = {
        &Wind,      &HitMoments,       &ExternalWeight,    &ExternalDrag, &ExternalMoments,
        &Trimmers,  &NegGEngStall,     &TorqueMoments,     &GunMoments,   &Compressibility,
        &StallSpin, &SetDragOnAOAPart, &SetCriticalAOAInc, &FuselMomPart, &TailMomPart,
        &TailEff};
    for (SUBDIALOGS_RECORDER* control : order) control->LoadValue();
}

void ARENA_OPTIONS::DIFFICULTY::UpdateEnabling() {
    // Without this return, a read-only page at level 2 would have the six controls below enabled
    // again.
    if (enabledFlag == 0)
        return;
    const int on = ArenaOptionsState().editedRealism == 2 ? 1 : 0;
    // Prompts are switched together with their boxes. Levels 0 and 1 give 0 and disable all six;
    // level 2 gives 1 and enables them.
    BASE_CNTR* realisticOnly[] = {&TorqueMomentsPrompt, &CompressibilityPrompt, &StallSpinPrompt,
                                  &TorqueMoments,       &Compressibility,       &StallSpin};
    for (BASE_CNTR* control : realisticOnly) control->Enable(on);
}

}  // namespace UI
