#pragma once

// The arena map's camp choice "SELECT_CAMP_COMBO_BOX": one line "second
// name (name)" per camp the game uses, carrying the camp. Camps stay
// locked for the game's camp-change delay after the player left one: the
// lock times (calendar seconds, compared modulo 2^32) come from the
// server's last-camp answer or the HQ's BACK, and a camp whose lock ran
// out becomes choosable again on the next drawing. Also the alliances text.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/widgets/hq_controls.h"

namespace HQ {

// The definition's groups of allied camps: "(A+B) T1540 C", T1539 when no
// group holds two camps or more.
std::string BuildAlliancesText();

// Whether a lock set at lock still holds at now under the delay (minutes).
bool CampLockHolds(std::uint32_t lock, int delayMinutes, std::uint32_t now);

class SELECT_CAMP_COMBO_BOX : public UI::MN_COMBO_BOX {
public:
    // onApply: the screen's ApplySelectedCamp; a line chosen also raises
    // UI::EVENT_LOBBY_CHANGE_CAMP with its camp.
    explicit SELECT_CAMP_COMBO_BOX(std::function<void()> onApply);

    void Fill();
    // The chosen line's camp, -1 for none.
    int SelectedCamp() const;
    void SetCampEnabled(int camp, int enabled);
    // Every camp choosable unless its lock holds (run-out locks cleared),
    // then a choosable line chosen (without notification) when the choice
    // is gone, and the choice applied.
    void RefreshCampChoices(std::uint32_t now, int delayMinutes);
    // Locks that ran out by now are cleared and their camps made choosable.
    void ExpireLocks(std::uint32_t now, int delayMinutes);
    int OnSelChange(int index) override;

private:
    std::function<void()> onApply_;
};

}  // namespace HQ
