/*
 * Keeps the arena's shared state in one instance. Camp words are range-checked on both write and
 * read, so a bad index is ignored or reads as 0. The plane types and the scene blob are replaced
 * whole, whereas camp words can be written in parts.
 */
#include "world/arena/arena_tables.h"

#include <algorithm>
#include <bit>

// Words 0 to 36 of each camp survive, as do the friendly objects and object places; the words from
// the presence mark on are zeroed.
void ARENA_TABLES::ClearArena() {
    for (auto& camp : camps_)
        for (int word = 37; word < kCampWords; ++word) camp[static_cast<std::size_t>(word)] = 0;
    groups_.clear();
    sceneStates_.clear();
}

void ARENA_TABLES::SetCampWords(int camp, int first, const std::int32_t* words, int count) {
    if (camp < 0 || camp >= kCamps || words == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        const int word = first + i;
        if (word >= 0 && word < kCampWords)
            camps_[static_cast<std::size_t>(camp)][static_cast<std::size_t>(word)] = words[i];
    }
}

std::int32_t ARENA_TABLES::CampWord(int camp, int word) const {
    if (camp < 0 || camp >= kCamps || word < 0 || word >= kCampWords)
        return 0;
    return camps_[static_cast<std::size_t>(camp)][static_cast<std::size_t>(word)];
}

// Offset 40 joins words 10 and 11, the second as the upper 32 bits; the bits are reinterpreted,
// not converted.
double ARENA_TABLES::CampDouble(int camp, int byteOffset) const {
    const auto low = static_cast<std::uint32_t>(CampWord(camp, byteOffset / 4));
    const auto high = static_cast<std::uint32_t>(CampWord(camp, byteOffset / 4 + 1));
    return std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
}

void ARENA_TABLES::SetPlaneTypes(const std::uint16_t* entries, int count) {
    planeTypes_.fill(0);
    count = std::clamp(count, 0, kPlaneTypes);
    if (entries != nullptr)
        std::copy(entries, entries + count, planeTypes_.begin());
    // Counts the non-zero entries, so with gaps in the table it is not the highest used index plus
    // one.
    planeTypeCount_ = static_cast<int>(std::count_if(planeTypes_.begin(), planeTypes_.end(),
                                                     [](std::uint16_t entry) { return entry != 0; }));
}

void ARENA_TABLES::SetSceneStates(const std::uint8_t* blob, int length) {
    if (blob == nullptr || length <= 0)
        sceneStates_.clear();
    else
        sceneStates_.assign(blob, blob + length);
}

void ARENA_TABLES::SetMapMarker(int kind, const float position[3]) {
    markerKind_ = kind;
    std::copy(position, position + 3, marker_);
}

ARENA_TABLES& ArenaTables() {
    static ARENA_TABLES tables;
    return tables;
}
