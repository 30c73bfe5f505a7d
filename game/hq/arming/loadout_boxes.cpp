/*
 * Keeps four lists, the plane's chosen words and the working entry in step as the player picks
 * loads. Update fills a list from a stored entry or from the working values, Select applies a
 * row's value, and Store copies one box's bits out to an entry. Because a rack word holds both
 * rockets and tank fuel, changes go through bit masks that leave the other box's share alone. A
 * choice clears the racks, sets the words and has the plane rebuild from them, and busy flags stop
 * the boxes from rebuilding each other in circles.
 */
#include "hq/arming/loadout_boxes.h"

#include <algorithm>

#include "files/game_texts.h"
#include "hq/arming/loadout_plane.h"

namespace HQ {

namespace {

constexpr int kWeightTexts = 1719;  // options 0, 1 and 2: 1719 to 1721

}  // namespace

int WeightOption(std::int32_t value) {
    return std::clamp(value, 0, 2);
}

LOADOUT_BOXES::LOADOUT_BOXES(const PLANES::PLANE_TYPE_LOADOUT& type, LOADOUT_PLANE& plane,
                             PILOT_FILE_ENTRY& working, const LOADOUT_RULES& rules)
    : type_(type), plane_(plane), working_(working), rules_(rules) {}

void LOADOUT_BOXES::Update(LOADOUT_BOX box, const PILOT_FILE_ENTRY* entry) {
    // RebuildSisters raises this flag. Without the return, a sister's update that led back here
    // would rebuild the very box whose choice is still being carried out.
    if (busy_[Index(box)])
        return;
    switch (box) {
        case LOADOUT_BOX::kWeight:
            UpdateWeight(entry);
            break;
        case LOADOUT_BOX::kBombs:
            UpdateOrdnance(entry);
            break;
        case LOADOUT_BOX::kRockets:
            UpdateRockets(entry);
            break;
        case LOADOUT_BOX::kTanks:
            UpdateTanks(entry);
            break;
    }
}

void LOADOUT_BOXES::UpdateAll(const PILOT_FILE_ENTRY* entry) {
    for (LOADOUT_BOX box :
         {LOADOUT_BOX::kWeight, LOADOUT_BOX::kBombs, LOADOUT_BOX::kRockets, LOADOUT_BOX::kTanks})
        Update(box, entry);
}

void LOADOUT_BOXES::Select(LOADOUT_BOX box, std::uint32_t value) {
    LOADOUT_LIST& list = MutableList(box);
    const int index = list.Find(value);
    // Only a listed but greyed row is refused. A value that no row has sets the selection to -1,
    // and the choice is still carried out.
    if (index >= 0 && !list.elements[static_cast<std::size_t>(index)].selectable)
        return;
    list.selected = index;
    switch (box) {
        case LOADOUT_BOX::kWeight:
            SelectWeight(value);
            break;
        case LOADOUT_BOX::kBombs:
            SelectOrdnance(value);
            break;
        case LOADOUT_BOX::kRockets:
            SelectRockets(value);
            break;
        case LOADOUT_BOX::kTanks:
            SelectTanks(value);
            break;
    }
    Changed(box);
}

// Overwrites only the bits that belong to the box, so storing the boxes one after another into the
// same entry adds up to the whole loadout.
void LOADOUT_BOXES::Store(LOADOUT_BOX box, PILOT_FILE_ENTRY& entry) {
    switch (box) {
        case LOADOUT_BOX::kWeight:
            entry.value = working_.value;
            break;
        case LOADOUT_BOX::kBombs:
            StoreOrdnance(entry);
            break;
        case LOADOUT_BOX::kRockets: {
            // With fuse type 0 or 1 the working fuse bit is stored too. With any other type bit 27
            // is cleared in the entry, since the mask removes it and only the counts are put back.
            const int fuseType = rules_.RocketFuseType();
            const std::uint32_t kept =
                fuseType == 0 || fuseType == 1 ? LOADOUT_BITS::kRocketFields : LOADOUT_BITS::kRockets;
            // Mounts 0, 1 and 2 have their rack words at indices 0, 2 and 4; the odd indices are
            // bomb words.
            for (int mount = 0; mount < 3; ++mount) {
                std::uint32_t& rack = entry.loadout[static_cast<std::size_t>(2 * mount)];
                rack = (rack & ~LOADOUT_BITS::kRocketFields) |
                       (working_.loadout[static_cast<std::size_t>(2 * mount)] & kept);
            }
            break;
        }
        case LOADOUT_BOX::kTanks:
            for (int mount = 0; mount < 3; ++mount) {
                std::uint32_t& rack = entry.loadout[static_cast<std::size_t>(2 * mount)];
                rack = (rack & ~LOADOUT_BITS::kTank) |
                       (working_.loadout[static_cast<std::size_t>(2 * mount)] & LOADOUT_BITS::kTank);
            }
            break;
    }
}

void LOADOUT_BOXES::Changed(LOADOUT_BOX box) {
    if (listChanged)
        listChanged(box);
}

void LOADOUT_BOXES::Reselect(LOADOUT_BOX box) {
    const LOADOUT_LIST& list = List(box);
    // Leaves out both -1 (no selection) and row 0, so choosing again happens only for a row after
    // the first.
    if (list.selected > 0)
        Select(box, list.elements[static_cast<std::size_t>(list.selected)].value);
}

// The flag must stay up across both updates, and the load callback comes last so that it sees both
// sisters rebuilt.
void LOADOUT_BOXES::RebuildSisters(LOADOUT_BOX box, LOADOUT_BOX first, LOADOUT_BOX second) {
    busy_[Index(box)] = true;
    Update(first, nullptr);
    Update(second, nullptr);
    busy_[Index(box)] = false;
    if (loadChanged)
        loadChanged();
}

// Only prepares the words: the caller still has to run ApplyLoadout to build the racks. The
// clearing comes first because Chosen is then left with just the plane's own top bits, which are
// merged with the working words. With the ordnance fields given for a bomb word, for instance, its
// bit 28 survives while its bomb counts and torpedo bits go.
void LOADOUT_BOXES::BeginChoice(const std::array<std::uint32_t, 6>& fields) {
    plane_.ClearLoadout();
    LOADOUT_CHOICE words = plane_.Chosen();
    for (std::size_t i = 0; i < words.words.size(); ++i) {
        // The other boxes' stores stay chosen: the racks are rebuilt whole.
        const std::uint32_t other = working_.loadout[i] & ~LOADOUT_BITS::kTop & ~fields[i];
        words.words[i] = (words.words[i] & LOADOUT_BITS::kTop) | other;
        working_.loadout[i] &= ~fields[i];
    }
    plane_.SetChosen(words);
}

// Bits outside the masks keep their working value, so a zero mask leaves that word untouched.
void LOADOUT_BOXES::SetWorkingFields(const LOADOUT_CHOICE& from, const std::array<std::uint32_t, 6>& fields) {
    for (std::size_t i = 0; i < from.words.size(); ++i)
        working_.loadout[i] = (working_.loadout[i] & ~fields[i]) | (from.words[i] & fields[i]);
}

void LOADOUT_BOXES::UpdateWeight(const PILOT_FILE_ENTRY* entry) {
    LOADOUT_LIST& list = MutableList(LOADOUT_BOX::kWeight);
    list.elements.clear();
    for (int option = 0; option < 3; ++option)
        list.Add(static_cast<std::uint32_t>(option), kWeightTexts + option,
                 GAME::GameText(kWeightTexts + option), true);
    // Only a heavy plane takes its option from the entry or the working value; for others the
    // entry is not read and the box is disabled.
    if (IsHeavy(type_, plane_.PlaneClass())) {
        if (entry != nullptr)
            working_.value = WeightOption(entry->value);
        list.selected = WeightOption(working_.value);
        list.enabled = true;
    } else {
        working_.value = 2;
        list.selected = 1;
        list.enabled = false;
    }
    Changed(LOADOUT_BOX::kWeight);
}

void LOADOUT_BOXES::SelectWeight(std::uint32_t value) {
    if (!IsHeavy(type_, plane_.PlaneClass())) {
        working_.value = 2;
        return;
    }
    // The cap comes before the signed cast: 0xffffffff becomes 2, whereas cast directly it would
    // be -1 and clamp to 0.
    const int option = WeightOption(static_cast<std::int32_t>(std::min<std::uint32_t>(value, 2)));
    // Picking the present option again skips the unloading here, though the bombs box is still
    // reset below.
    if (option != working_.value) {
        working_.value = option;
        std::array<std::uint32_t, 6> fields = {};
        // Indices 1, 3 and 5 are the bomb words, so rockets and drop tanks stay chosen when the
        // option changes.
        for (int mount = 0; mount < 3; ++mount)
            fields[static_cast<std::size_t>(2 * mount + 1)] = LOADOUT_BITS::kOrdnanceFields;
        BeginChoice(fields);
        plane_.ApplyLoadout();
    }
    // Every weight choice starts the bombs afresh.
    Update(LOADOUT_BOX::kBombs, nullptr);
    Select(LOADOUT_BOX::kBombs, 0);
    if (loadChanged)
        loadChanged();
}

}  // namespace HQ
