/*
 * Pairs a count and a started flag for each id with polled_, the list of started ids. An id stands
 * in polled_ exactly once while its flag is set, and Start, Stop and StopAll change both together.
 * Poll walks that list, and SetParameter writes into the named values the conditions were built
 * with.
 */
#include "mission/mission_condition_table.h"

#include <algorithm>

#include "world/defs/named_values.h"

namespace {
constexpr int kNamedValueBuckets = 32;
}

// variables_ is declared before conditions_ and so is built first, which the reference handed to
// conditions_ relies on.
MISSION_CONDITION_TABLE::MISSION_CONDITION_TABLE(CONDITION_WORLD& world)
    : variables_(std::make_unique<W3::NAMED_VALUES>(kNamedValueBuckets)), conditions_(world, *variables_) {}

// The conditions take their names off the table before it goes; nothing
// is stopped on the way out.
MISSION_CONDITION_TABLE::~MISSION_CONDITION_TABLE() = default;

// Each method taking an id asks this before indexing the arrays, so an id such as 300 is ignored
// or reads as 0 or false.
bool MISSION_CONDITION_TABLE::Filled(int id) {
    return id >= MISSION_CONDITIONS::kFirstId && id <= MISSION_CONDITIONS::kLastId;
}

void MISSION_CONDITION_TABLE::Start(int id, std::int32_t argument) {
    if (!Filled(id))
        return;
    const auto slot = static_cast<std::size_t>(id);
    count_[slot] = 0;
    // For a condition already running only the count restarts; the new argument is not used.
    if (started_[slot])
        return;
    started_[slot] = true;
    conditions_.Start(id, argument);
    polled_.push_back(id);
}

void MISSION_CONDITION_TABLE::Stop(int id) {
    if (!Filled(id))
        return;
    const auto slot = static_cast<std::size_t>(id);
    count_[slot] = 0;
    if (!started_[slot])
        return;
    started_[slot] = false;
    // The set flag guarantees that find succeeds; erasing at end() would be undefined.
    polled_.erase(std::find(polled_.begin(), polled_.end(), id));
}

void MISSION_CONDITION_TABLE::StopAll() {
    // Walking the started ids is enough, since Stop has already zeroed the others' counts.
    for (const int id : polled_) {
        count_[static_cast<std::size_t>(id)] = 0;
        started_[static_cast<std::size_t>(id)] = false;
    }
    polled_.clear();
}

int MISSION_CONDITION_TABLE::Count(int id) const {
    return Filled(id) ? count_[static_cast<std::size_t>(id)] : 0;
}

bool MISSION_CONDITION_TABLE::Started(int id) const {
    return Filled(id) && started_[static_cast<std::size_t>(id)];
}

void MISSION_CONDITION_TABLE::Poll() {
    // A Check must not start or stop conditions in this table, as that would change polled_ during
    // the loop.
    for (const int id : polled_)
        if (conditions_.Check(id))
            ++count_[static_cast<std::size_t>(id)];
}

bool MISSION_CONDITION_TABLE::SetParameter(const char* name, std::int32_t value) {
    if (name == nullptr)
        return false;
    W3::VALUE_NAME_HASH* entry = variables_->Find(name);
    if (entry == nullptr)
        return false;
    std::int32_t* field = entry->As<int>();
    // A name that exists but does not hold an int also gives false, and its value is left alone.
    if (field == nullptr)
        return false;
    *field = value;
    return true;
}
