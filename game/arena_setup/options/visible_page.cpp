/*
 * Builds the visibility page from labels and three kinds of control, each tied by reference to one
 * value of the options model. A control shows its value as it is constructed and stores an edit in
 * its change handler, so there is no separate step for accepting the page. The model therefore has
 * to outlive the page. Positions come from the column constants and the two row helpers below.
 */
#include "arena_setup/options/arena_options.h"
#include "files/game_texts.h"

namespace UI {
namespace {

constexpr int kVisibleLabelHeight = 27;
// Left column: rows 29 apart from y 112; the ranges 27 apart from 255.
constexpr int kVisibleLeftX = 63, kVisibleRangeLabelX = 118, kVisibleLeftChoiceX = 279;
// Seven rows use this spacing, from y 255 for row 0 to 255 + 6 * 27 = 417 for row 6.
constexpr int kVisibleRangeY = 255, kVisibleRangeStep = 27;
// Right column: rows 34 apart from y 112; the tag items 27 apart from 275.
constexpr int kVisibleRightX = 442, kVisibleTagLabelX = 497, kVisibleRightBoxX = 707;
// Seven rows again, from y 275 to 275 + 6 * 27 = 437.
constexpr int kVisibleTagY = 275, kVisibleTagStep = 27;

int VisibleRangeRow(int n) {
    return kVisibleRangeY + n * kVisibleRangeStep;
}
int VisibleTagRow(int n) {
    return kVisibleTagY + n * kVisibleTagStep;
}

}  // namespace

ARENA_OPTIONS::VISIBLE::LABEL::LABEL(int textId, int x, int y, int width) {
    SetCaption(GAME::GameText(textId));
    MoveTo(x, y);
    SetSize(width, kVisibleLabelHeight);
}

// The reference is bound before the body runs, so LoadValue can already read it. A virtual call
// made in a constructor reaches this class's own version, not one of a class derived from it.
ARENA_OPTIONS::VISIBLE::MAP_CHOICE::MAP_CHOICE(std::int32_t& v, int x, int y) : value(v) {
    MoveTo(x, y);
    SetSize(122, kVisibleLabelHeight);
    LoadValue();
}

void ARENA_OPTIONS::VISIBLE::MAP_CHOICE::LoadValue() {
    // The item order is the stored value: 2 stands for the third item, text 1882. Reordering the
    // texts would change the meaning of stored options.
    FillChoice(*this, {kMapTypeTexts, kMapTypeTexts + 1, kMapTypeTexts + 2, kMapTypeTexts + 3}, value);
}

int ARENA_OPTIONS::VISIBLE::MAP_CHOICE::OnSelChange(int index) {
    value = index;
    return 1;
}

ARENA_OPTIONS::VISIBLE::FLAG::FLAG(std::int32_t& v, int x, int y) : value(v) {
    MoveTo(x, y);
    LoadValue();
}

void ARENA_OPTIONS::VISIBLE::FLAG::LoadValue() {
    // A nonzero value other than 1 shows as checked and stays as it is until the box is toggled;
    // only then is it rewritten as 1 or 0.
    SetChecked(value != 0 ? 1 : 0, 0);
}

int ARENA_OPTIONS::VISIBLE::FLAG::OnCheckChanged(int state) {
    value = state != 0 ? 1 : 0;
    return 1;
}

ARENA_OPTIONS::VISIBLE::RANGE::RANGE(float& v, int y) : value(v) {
    MoveTo(kVisibleLeftChoiceX, y);
    SetSize(101, 24);
    LoadValue();
}

void ARENA_OPTIONS::VISIBLE::RANGE::LoadValue() {
    SetValue(static_cast<double>(value));
}

int ARENA_OPTIONS::VISIBLE::RANGE::OnChanged() {
    // The base class has to read the text first, because the lines below rely on the noNumber and
    // metres of this edit.
    METERS_EDIT::OnChanged();
    if (noNumber == 0) {
        // A negative entry is replaced through SetValue before metres is read for storing.
        if (metres < 0.0)
            SetValue(0.0);
        value = static_cast<float>(metres);
    } else {
        // No number typed: the range stays as it was.
        SetValue(static_cast<double>(value));
    }
    return 1;
}

// Members are constructed in the order the header declares them, whatever the order here. Some
// controls and model values differ in name: TagsOnMap edits SceneDetail, NearestOnMap edits
// EnemyMapPointer, Team edits TagCountry and Player edits TagName. Label widths are chosen to end
// where the control begins: 118 + 161 and 63 + 216 both give 279, and 442 + 265 and 497 + 210 both
// give 707.
ARENA_OPTIONS::VISIBLE::VISIBLE(OPTIONS_MODEL& model)
    : PAGE("opt_visual_aids.doc", "The Visual Aids Screen.htm"),
      OnMapPrompt(1857, kVisibleLeftX, 112, 216),
      OnMap(model.Map, kVisibleLeftChoiceX, 112),
      TagsOnMapPrompt(1858, kVisibleLeftX, 141, 216),
      TagsOnMap(model.SceneDetail, kVisibleLeftChoiceX, 141),
      NearestOnMapPrompt(1859, kVisibleLeftX, 170, 287),
      NearestOnMap(model.EnemyMapPointer, 380, 170),
      OnRadarPrompt(1860, kVisibleLeftX, 199, 216),
      OnRadar(model.Radar, kVisibleLeftChoiceX, 199),
      RangesPrompt(1872, kVisibleLeftX, 228, 337),
      FighterPlanePrompt(1873, kVisibleRangeLabelX, VisibleRangeRow(0), 161),
      FighterPlane(model.RangeFighterPlane, VisibleRangeRow(0)),
      BomberPlanePrompt(1874, kVisibleRangeLabelX, VisibleRangeRow(1), 161),
      BomberPlane(model.RangeBomberPlane, VisibleRangeRow(1)),
      TankPrompt(1875, kVisibleRangeLabelX, VisibleRangeRow(2), 161),
      Tank(model.RangeTank, VisibleRangeRow(2)),
      PlaneTagPrompt(1876, kVisibleRangeLabelX, VisibleRangeRow(3), 161),
      PlaneTag(model.RangePlaneTag, VisibleRangeRow(3)),
      OtherTagPrompt(1877, kVisibleRangeLabelX, VisibleRangeRow(4), 161),
      OtherTag(model.RangeOtherTag, VisibleRangeRow(4)),
      PadlockPrompt(1878, kVisibleRangeLabelX, VisibleRangeRow(5), 161),
      Padlock(model.RangePadlock, VisibleRangeRow(5)),
      ChatPrompt(1879, kVisibleLeftX, VisibleRangeRow(6), 216),
      Chat(model.RangeChat, VisibleRangeRow(6)),
      HighlightAirfieldsPrompt(1869, kVisibleRightX, 112, 265),
      HighlightAirfields(model.HighlightAirfields, kVisibleRightBoxX, 112),
      CockpitOnlyPrompt(1870, kVisibleRightX, 146, 265),
      CockpitOnly(model.OnlyCockpitView, kVisibleRightBoxX, 146),
      TargetBracketsPrompt(1871, kVisibleRightX, 180, 265),
      TargetBrackets(model.TargetBrackets, kVisibleRightBoxX, 180),
      ViewTagsPrompt(1861, kVisibleRightX, 248, 208),
      TeamPrompt(1862, kVisibleTagLabelX, VisibleTagRow(0), 210),
      Team(model.TagCountry, kVisibleRightBoxX, VisibleTagRow(0)),
      PlaneTypePrompt(1863, kVisibleTagLabelX, VisibleTagRow(1), 210),
      PlaneType(model.TagPlaneType, kVisibleRightBoxX, VisibleTagRow(1)),
      RankPrompt(1864, kVisibleTagLabelX, VisibleTagRow(2), 210),
      Rank(model.TagRank, kVisibleRightBoxX, VisibleTagRow(2)),
      SquadronPrompt(1865, kVisibleTagLabelX, VisibleTagRow(3), 210),
      Squadron(model.TagSquadron, kVisibleRightBoxX, VisibleTagRow(3)),
      PlayerPrompt(1866, kVisibleTagLabelX, VisibleTagRow(4), 210),
      Player(model.TagName, kVisibleRightBoxX, VisibleTagRow(4)),
      AcesPrompt(1867, kVisibleTagLabelX, VisibleTagRow(5), 210),
      Aces(model.TagAces, kVisibleRightBoxX, VisibleTagRow(5)),
      DistancePrompt(1868, kVisibleTagLabelX, VisibleTagRow(6), 210),
      Distance(model.TagDistance, kVisibleRightBoxX, VisibleTagRow(6)) {}

}  // namespace UI
