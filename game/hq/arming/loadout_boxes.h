#pragma once

// The four loadout boxes of the plane-arming screen as lists: the weight
// option, bombs with torpedoes and cargo, rockets, and drop tanks. Each list
// offers only what fits the type's mounts, the stores the other boxes hold,
// the game's rules, the ordnance dates and the take-off mass. A choice is
// written into the plane's chosen words and the working entry, checked by
// the plane's own loadout validation, and the other boxes are rebuilt so
// that they keep offering only what still fits. A combo box fills its rows
// from List() and hands a chosen row's value to Select().

#include <array>
#include <cstdint>
#include <functional>

#include "hq/arming/loadout_list.h"
#include "hq/arming/loadout_rules.h"
#include "mission/records/pilot_file.h"

namespace HQ {

class LOADOUT_PLANE;
struct LOADOUT_CHOICE;

// In the screen's order of its state controls.
enum class LOADOUT_BOX { kWeight = 0, kBombs, kRockets, kTanks };
constexpr int kLoadoutBoxes = 4;

class LOADOUT_BOXES {
public:
    // The working entry is the screen's, edited in place; all three outlive
    // the boxes.
    LOADOUT_BOXES(const PLANES::PLANE_TYPE_LOADOUT& type, LOADOUT_PLANE& plane, PILOT_FILE_ENTRY& working,
                  const LOADOUT_RULES& rules);

    void SetRules(const LOADOUT_RULES& rules) { rules_ = rules; }
    // Rebuilds a box from the type and the stored entry, or without one from
    // the plane's present load and the working values; the element matching
    // them is chosen again. Nothing while the box is rebuilding its sisters.
    void Update(LOADOUT_BOX box, const PILOT_FILE_ENTRY* entry);
    // The four in the screen's order.
    void UpdateAll(const PILOT_FILE_ENTRY* entry);
    // The box's choice of an element's value.
    void Select(LOADOUT_BOX box, std::uint32_t value);
    // The box's part of the working values into the entry.
    void Store(LOADOUT_BOX box, PILOT_FILE_ENTRY& entry);
    const LOADOUT_LIST& List(LOADOUT_BOX box) const { return lists_[Index(box)]; }

    // After a choice that changed the plane's mass (the load indicator).
    std::function<void()> loadChanged;
    // After a box's list or selection changed.
    std::function<void(LOADOUT_BOX)> listChanged;

private:
    static std::size_t Index(LOADOUT_BOX box) { return static_cast<std::size_t>(box); }
    LOADOUT_LIST& MutableList(LOADOUT_BOX box) { return lists_[Index(box)]; }
    void Changed(LOADOUT_BOX box);
    // The matching element chosen with notification, as a click would.
    void Reselect(LOADOUT_BOX box);
    // Rebuilds the two sisters with this box's busy flag raised.
    void RebuildSisters(LOADOUT_BOX box, LOADOUT_BOX first, LOADOUT_BOX second);
    // The first application steps: the racks cleared and the plane's words
    // set from the working ones but for the fields (the box's own), which
    // both lose.
    void BeginChoice(const std::array<std::uint32_t, 6>& fields);
    void SetWorkingFields(const LOADOUT_CHOICE& from, const std::array<std::uint32_t, 6>& fields);

    void UpdateWeight(const PILOT_FILE_ENTRY* entry);
    void SelectWeight(std::uint32_t value);
    void UpdateRockets(const PILOT_FILE_ENTRY* entry);
    void SelectRockets(std::uint32_t value);
    void UpdateTanks(const PILOT_FILE_ENTRY* entry);
    void SelectTanks(std::uint32_t value);
    void UpdateOrdnance(const PILOT_FILE_ENTRY* entry);
    void SelectOrdnance(std::uint32_t value);
    void StoreOrdnance(PILOT_FILE_ENTRY& entry);

    const PLANES::PLANE_TYPE_LOADOUT& type_;
    LOADOUT_PLANE& plane_;
    PILOT_FILE_ENTRY& working_;
    LOADOUT_RULES rules_;
    std::array<LOADOUT_LIST, kLoadoutBoxes> lists_;
    std::array<bool, kLoadoutBoxes> busy_ = {};
};

// The weight option in 0..2 (an entry's value may be anything).
int WeightOption(std::int32_t value);

}  // namespace HQ
