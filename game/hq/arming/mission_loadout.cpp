/*
 * Matches the word against a small preset table, lets the plane load the preset, then reads the
 * plane's resulting state back into an entry, so the file receives what the plane holds and not
 * the word.
 */
#include "hq/arming/mission_loadout.h"

#include "core/text/strings.h"
#include "hq/arming/loadout_rules.h"
#include "mission/records/pilot_file.h"
#include "planes/core/plane.h"

namespace HQ {
namespace {

constexpr int kHeavyWeightOption = 2;

}  // namespace

int LoadoutPresetKind(const CORE::STRING& loadout) {
    constexpr struct {
        const char* word;
        int kind;
    } kPresets[] = {{"rockets", 1}, {"bombs", 4}, {"torpedo", 5}};
    for (const auto& preset : kPresets)
        if (loadout.CompareNoCase(preset.word) == 0)
            return preset.kind;
    return 0;
}

bool ApplyMissionLoadout(const CORE::STRING& loadout, PLANES::PLANE& plane, int type,
                         const PLANES::PLANE_TYPE_LOADOUT& fields, PILOT_FILE* pilot) {
    if (loadout.IsEmpty())
        return false;
    if (const int kind = LoadoutPresetKind(loadout); kind != 0)
        plane.ApplyLoadoutPreset(kind);
    // The plane may already carry the preset here, so false says only that no entry was stored.
    if (pilot == nullptr)
        return false;
    PILOT_FILE_ENTRY entry;
    entry.ReadFromPlane(plane, type);
    // Set after ReadFromPlane, so the read cannot replace it.
    if (IsHeavy(fields, plane.planeClass))
        entry.value = kHeavyWeightOption;
    pilot->StoreEntry(entry);
    return true;
}

}  // namespace HQ
