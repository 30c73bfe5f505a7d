/*
 * Turns one plane type into its row for the plane box and splits description lines into columns
 * for drawing. The entry starts unlisted and unselectable, gains its text step by step, and
 * becomes selectable only once both the plane limit and the schedule have let it through, so each
 * early return leaves it greyed or unlisted. The column helpers share one separator and keep no
 * state.
 */
#include "hq/arming/plane_entry_text.h"

#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hq/frames/hq_world.h"
#include "hq/frames/plane_rules.h"

namespace HQ {
namespace {

constexpr int kNoCarrierText = 1506;
constexpr int kLimitText = 1507;
constexpr int kLaterText = 1508;
constexpr int kMinutesText = 1509;
constexpr int kHoursText = 1510;
constexpr int kHour = 3600;
constexpr char kColumnSeparator = '`';

}  // namespace

PLANE_ENTRY_TEXT MakePlaneEntryText(int type, int inUse) {
    PLANE_ENTRY_TEXT entry;
    const UI::HQ_PLANE_TYPE* found = UI::FindHqPlaneType(type);
    if (found == nullptr)
        return entry;
    const UI::HQ_PLANE_TYPE& loaded = *found;
    entry.text = loaded.name;
    const GAME_DEF* definition = CurrentGameDef();
    const bool real = definition != nullptr && definition->carrierLandingReal != 0;
    // Without a game definition the easy carrier flag decides.
    if ((real ? loaded.carrierReal : loaded.carrierEasy) == 0)
        entry.text += GAME::GameText(kNoCarrierText);
    entry.shown = true;
    const int allowed = UI::AllowedPlaneCount(type);
    if (allowed != 0 && allowed <= UI::kUnlimitedPlanes) {
        entry.text += GAME::FillGameText(kLimitText, {allowed, inUse}).c_str();
        // Returning here keeps a full type listed but greyed and skips the schedule check.
        if (inUse >= allowed)
            return entry;
    }
    int seconds = 0;
    if (UI::CheckPlaneSchedule(type, &seconds, 0) == 0) {
        if (seconds == 0) {
            entry.shown = false;
            return entry;
        }
        entry.text += GAME::GameText(kLaterText);
        entry.text += ' ';
        // 5400 seconds give 90 minutes, shown as 1 and 30; 3599 seconds stay below the hour and
        // show 59.
        const int minutes = seconds / 60;
        entry.text += seconds >= kHour ? GAME::FillGameText(kHoursText, {minutes / 60, minutes % 60}).c_str()
                                       : GAME::FillGameText(kMinutesText, {minutes}).c_str();
        return entry;
    }
    entry.selectable = true;
    return entry;
}

bool IsColumnLine(const char* line) {
    for (const char* c = line; *c != 0; ++c)
        if (*c == kColumnSeparator)
            return true;
    return false;
}

std::vector<DESCRIPTION_COLUMN> DescriptionColumns(const std::string& line, int mWidth, int width) {
    std::vector<DESCRIPTION_COLUMN> columns;
    std::size_t from = 0;
    for (int i = 0;; ++i) {
        const std::size_t to = line.find(kColumnSeparator, from);
        const int left = 4 * i * mWidth;
        // With an M of 10 and a width of 70 the columns start at 0 and 40; a third would start at
        // 80 and is dropped.
        if (left < width)
            columns.push_back(
                {line.substr(from, to == std::string::npos ? std::string::npos : to - from), left});
        if (to == std::string::npos)
            break;
        from = to + 1;
    }
    return columns;
}

}  // namespace HQ
