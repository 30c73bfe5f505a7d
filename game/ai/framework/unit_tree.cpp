/*
 * Gives units numbered slots and turns slot and generation into a handle that can be checked
 * later. Enter takes a freed slot before it adds a new one, and Leave empties the slot and moves
 * its generation on. Find and Leave both go through SlotOf, which rejects handles that no longer
 * match.
 */
#include "ai/framework/unit_tree.h"

#include <vector>

namespace AI::UNIT_TREE {
namespace {

constexpr std::uint32_t kSlotMask = 0xFFFFu;
constexpr int kGenerationShift = 16;
constexpr std::uint32_t kGenerationMask = 0xFFu;

struct SLOT {
    UNITI* unit = nullptr;
    std::uint32_t generation = 1;
};

struct TREE {
    std::vector<SLOT> slots;
    std::vector<std::uint32_t> free;  // slot indexes
    int count = 0;
};

// Kept to the program's very end: units owned by static objects may leave
// it while those are destroyed at exit.
TREE& Tree() {
    static TREE& tree = *new TREE;
    return tree;
}

std::uint32_t HandleOf(std::uint32_t index, const SLOT& slot) {
    // The first slot in generation 1 gives 0x00010001; after its unit leaves, the next one there
    // gets 0x00020001.
    return (slot.generation << kGenerationShift) | (index + 1);
}

SLOT* SlotOf(std::uint32_t handle) {
    const std::uint32_t number = handle & kSlotMask;
    TREE& tree = Tree();
    if (number == 0 || number > tree.slots.size())
        return nullptr;
    SLOT& slot = tree.slots[number - 1];
    // The shift keeps bits 24 to 31 too, so a number with any of them set matches no slot.
    if (slot.unit == nullptr || slot.generation != handle >> kGenerationShift)
        return nullptr;
    return &slot;
}

}  // namespace

std::uint32_t Enter(UNITI* unit) {
    TREE& tree = Tree();
    if (unit == nullptr)
        return 0;
    std::uint32_t index;
    if (!tree.free.empty()) {
        // The slot freed last is reused first; Leave has already changed its generation.
        index = tree.free.back();
        tree.free.pop_back();
    } else if (tree.slots.size() < static_cast<std::size_t>(kSlots)) {
        index = static_cast<std::uint32_t>(tree.slots.size());
        tree.slots.emplace_back();
    } else {
        return 0;
    }
    SLOT& slot = tree.slots[index];
    slot.unit = unit;
    ++tree.count;
    return HandleOf(index, slot);
}

void Leave(std::uint32_t handle) {
    SLOT* slot = SlotOf(handle);
    if (slot == nullptr)
        return;
    TREE& tree = Tree();
    slot->unit = nullptr;
    // 254 goes to 255 and 255 back to 1, which keeps handles below 0x01000000.
    slot->generation = slot->generation % kGenerationMask + 1;  // 1 to 255, never 0
    tree.free.push_back((handle & kSlotMask) - 1);
    --tree.count;
}

UNITI* Find(std::uint32_t handle) {
    const SLOT* slot = SlotOf(handle);
    return slot != nullptr ? slot->unit : nullptr;
}

int Count() {
    return Tree().count;
}

}  // namespace AI::UNIT_TREE
