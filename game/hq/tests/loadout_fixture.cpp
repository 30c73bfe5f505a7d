/*
 * Builds the data the loadout rules run on and opens the boxes over it. SetUp swaps the game's
 * texts for numbered ones, fills the store tables and turns metric units on; a test then calls
 * Open with a plane type and reads the lists back through Values, Text and Selected. Open hands
 * the boxes the fixture's own plane and working entry, so a choice made in a box can be checked in
 * both. TearDown releases the boxes, then the shared tables and texts.
 */
#include "loadout_fixture.h"

#include <algorithm>

#include "files/game_texts.h"
#include "files/text_buffer.h"
#include "prefs/game_config.h"

namespace HQ_TESTING {

using HQ::LOADOUT_CHOICE;

namespace {

// The texts the rules show with their placeholders.
const std::vector<std::pair<int, const char*>>& Texts() {
    // The numbers must rise: the first and last entries give the table's range, and gaps are
    // counted from one entry to the next. The placeholders must match the values the rules pass in
    // type and order.
    static const std::vector<std::pair<int, const char*>> texts = {{1407, "kg"},
                                                                   {1408, "lb"},
                                                                   {1513, ""},
                                                                   {1656, ""},
                                                                   {1657, ""},
                                                                   {1658, ""},
                                                                   {1659, ""},
                                                                   {1660, "%i|%i|%s|%s|%s|%s"},
                                                                   {1661, "%i|%i|%s|%s|%i|%i|%s|%s"},
                                                                   {1662, "%i|%i|%s|%s|%s|%s"},
                                                                   {1663, "%i|%i|%s|%s|%i|%i|%s|%s"},
                                                                   {1664, ""},
                                                                   {1665, ""},
                                                                   {1666, "%i|%i|%s|%s|%s"},
                                                                   {1668, "%i|%s"},
                                                                   {1669, "%i|%s"},
                                                                   {1670, "%i|%s"},
                                                                   {1671, "%i|%s|%i|%s"},
                                                                   {1672, "%i|%s|%i|%s"},
                                                                   {1710, "%i"},
                                                                   {1711, "%i|%s"},
                                                                   {1712, "%i|%s"},
                                                                   {1713, "%i|%s"},
                                                                   {1714, "%i|%s"},
                                                                   {1715, "%i|%s"},
                                                                   {1716, "%i|%s"},
                                                                   {1717, "%i|%s"},
                                                                   {1718, "%i|%s"},
                                                                   {1719, ""},
                                                                   {1720, ""},
                                                                   {1721, ""}};
    return texts;
}

// Lowest byte first: 1407 is 0x57F and becomes 7F 05 00 00.
void PutInt(std::string& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFFu);
}

void UseTestTexts() {
    GAME::LoadGameTexts();
    // The table's own form: first and last number, then the texts, a gap
    // of numbers as a zero and the count skipped less one.
    const auto& texts = Texts();
    std::string bytes;
    PutInt(bytes, texts.front().first);
    PutInt(bytes, texts.back().first);
    int next = texts.front().first;
    for (const auto& [n, placeholders] : texts) {
        // 1409 to 1512 are absent, so that gap of 104 is written as 0 and 103. The count has one
        // byte, so a gap above 256 takes several such pairs.
        for (int gap = n - next; gap > 0; gap -= 256) {
            bytes += '\0';
            bytes += static_cast<char>(std::min(gap, 256) - 1);
        }
        const std::string p = placeholders;
        // The two units stay bare so that a mass reads "50|kg". Elsewhere the "T<n>" also keeps a
        // text without placeholders from being empty, which would leave a lone zero, the mark of a
        // gap.
        bytes += n == 1407 || n == 1408 ? p : "T" + std::to_string(n) + (p.empty() ? "" : "|" + p);
        bytes += '\0';
        next = n + 1;
    }
    GAME::STRING_TABLE* table = GAME::GameTextTable();
    table->Clear();
    table->LoadPlain(bytes.data(), static_cast<int>(bytes.size()));
}

// Roomy enough that the stores limit sets the budget: 1.01 x 10000 - 3000 - 500 of fuel leaves
// 6600, above the 4000 allowed.
PLANES::PLANE_TYPE_LOADOUT BaseType(int planeClass) {
    PLANES::PLANE_TYPE_LOADOUT t;
    t.planeClass = planeClass;
    t.emptyMass = 3000;
    t.maxTakeoffMass = 10000;
    t.maxStoresMass = 4000;
    t.maxFuel = 1000;
    t.defaultFuel = 500;
    t.wingLoadLimit = 1500;
    t.centreLoadLimit = 3000;
    t.wingBombArm = 2.0f;
    t.wingRocketArm = 4.0f;
    return t;
}

}  // namespace

LOADOUT_CHOICE Words(std::uint32_t wingRack, std::uint32_t wingBombs, std::uint32_t centreRack,
                     std::uint32_t centreBombs) {
    // Mount m has its rack word at 2m and its bomb word at 2m + 1, with the centre as mount 1, so
    // the wing pair is written at both ends.
    return LOADOUT_CHOICE{{wingRack, wingBombs, centreRack, centreBombs, wingRack, wingBombs}};
}

// The word holds this one field, so words of different kinds can be joined with |. Two counts of
// the same kind cannot: 1 | 2 gives 3 by luck, 1 | 1 stays 1.
std::uint32_t Rockets(int kind, unsigned count) {
    return LOADOUT_CHOICE::WithRocketCount(0, kind, count);
}

std::uint32_t Bombs(int kind, unsigned count) {
    return LOADOUT_CHOICE::WithBombCount(0, kind, count);
}

PLANES::PLANE_TYPE_LOADOUT Fighter() {
    PLANES::PLANE_TYPE_LOADOUT t = BaseType(0);
    t.emptyMass = 2500;
    t.maxTakeoffMass = 4000;
    t.maxStoresMass = 1000;
    t.maxFuel = 600;
    t.defaultFuel = 400;
    t.wingLoadLimit = 500;
    t.centreLoadLimit = 600;
    t.wingBombArm = 2.0f;
    t.wingRocketArm = 2.1f;
    // The tank's mass goes in as a plain number because it fills the low 12 bits, below the rocket
    // fields; it must stay under 4096.
    t.maxima = Words(Rockets(1, 4) | Rockets(2, 2) | 300u, Bombs(2, 1), Rockets(3, 6) | 400u, 0).words;
    return t;
}

PLANES::PLANE_TYPE_LOADOUT HeavyBomber() {
    PLANES::PLANE_TYPE_LOADOUT t = BaseType(3);
    // Empty rack words leave no rockets or tanks. Six centre bombs halve to 3, while the single
    // bombs of kind 5 are not offered at half load.
    t.maxima =
        Words(0, Bombs(5, 1) | Bombs(1, 1), 0, Bombs(1, 6) | Bombs(5, 1) | LOADOUT_CHOICE::TorpedoBit(1))
            .words;
    return t;
}

PLANES::PLANE_TYPE_LOADOUT Transport() {
    PLANES::PLANE_TYPE_LOADOUT t = BaseType(5);
    t.centreLoadLimit = 500;
    // Stored doubled: 20 is shown as 10 paratroopers.
    t.twiceParatroopers = 20;
    return t;
}

void LoadoutTest::SetUp() {
    UseTestTexts();
    ASSERT_TRUE(FillLoadoutStoreTables());
    savedMetric = GameConfig().metric;
    GameConfig().metric = 1;
}

void LoadoutTest::TearDown() {
    // The boxes go first, while the store tables and texts they were built with still exist.
    boxes.reset();
    GameConfig().metric = savedMetric;
    FreeLoadoutStoreTables();
    GAME::FreeGameTexts();
}

void LoadoutTest::Open(const PLANES::PLANE_TYPE_LOADOUT& t, const GAME_DEF_RULES* rules,
                       const PILOT_FILE_ENTRY* stored) {
    // Callers pass temporaries such as Fighter(), so the plane and the boxes are given the member
    // copy, which lasts as long as the fixture.
    type = t;
    plane = std::make_unique<FAKE_LOADOUT_PLANE>(type, rules);
    plane->masses.fuel = t.defaultFuel;
    working = stored != nullptr ? *stored : PILOT_FILE_ENTRY{};
    // No time has passed since the definition was created, so an ordnance window that opens at
    // hour 2 is still closed. A test moves the clock on with SetRules.
    const std::uint32_t now = rules != nullptr ? rules->creationCalendarTime : 0;
    boxes = std::make_unique<HQ::LOADOUT_BOXES>(type, *plane, working, HQ::LOADOUT_RULES{rules, now});
    boxes->UpdateAll(stored);
}

std::vector<std::uint32_t> LoadoutTest::Values(HQ::LOADOUT_BOX box) const {
    std::vector<std::uint32_t> values;
    // Elements that cannot be chosen are included, and the list's order is kept.
    for (const HQ::LOADOUT_ELEMENT& e : List(box).elements) values.push_back(e.value);
    return values;
}

std::string LoadoutTest::Text(HQ::LOADOUT_BOX box, std::uint32_t value) const {
    const int index = List(box).Find(value);
    return index < 0 ? std::string()
                     : std::string(List(box).elements[static_cast<std::size_t>(index)].text.c_str());
}

std::uint32_t LoadoutTest::Selected(HQ::LOADOUT_BOX box) const {
    const HQ::LOADOUT_LIST& list = List(box);
    // 0 is the value of the "none" element, a real selection, so an empty selection needs a value
    // of its own.
    return list.selected < 0 ? 0xffffffffu : list.elements[static_cast<std::size_t>(list.selected)].value;
}

}  // namespace HQ_TESTING
