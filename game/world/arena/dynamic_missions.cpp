/*
 * Owns the live missions and matches them with identifiers that arrive later by message. Creating
 * a mission queues it for confirmation; a confirmation carries no reference to its request, so it
 * is paired with the oldest queued entry. Moving the target only marks the text stale and an
 * update due, and SendUpdate later rebuilds the text and sends it under the confirmed identifier.
 * Destruction blanks the mission's queue entry instead of removing it, which keeps later
 * confirmations in step.
 */
#include "world/arena/dynamic_missions.h"

#include <cstring>
#include <vector>

#include "core/containers/array.h"
#include "world/objects/game_object.h"

namespace {

std::string NoGridReference(const VECTOR3&) {
    return std::string();
}

// Never holds null, since SetGridReference swaps null for the default, so Text can call it
// unchecked.
DYNAMIC_MISSION::GRID_REFERENCE& GridReference() {
    static DYNAMIC_MISSION::GRID_REFERENCE reference = &NoGridReference;
    return reference;
}

// Every live mission, owned here.
CORE::ARRAY<std::unique_ptr<DYNAMIC_MISSION>>& Missions() {
    static CORE::ARRAY<std::unique_ptr<DYNAMIC_MISSION>> missions;
    return missions;
}

// The missions waiting for their identifier, oldest first; a mission deleted
// while waiting leaves a null entry that the next confirmation consumes.
CORE::ARRAY<DYNAMIC_MISSION*>& Waiting() {
    static CORE::ARRAY<DYNAMIC_MISSION*> waiting;
    return waiting;
}

bool CanSend() {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    return services != nullptr && !services->SendingSuspended();
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t most) {
    // The limit counts bytes before the terminator, so up to most + 1 bytes are appended.
    // Measuring through c_str stops at an embedded zero.
    const std::size_t length = std::min(std::strlen(text.c_str()), most);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    out.push_back(0);
}

// Compares addresses without dereferencing, so Exists can be asked about a mission already
// deleted.
int IndexOf(const DYNAMIC_MISSION* mission) {
    auto& missions = Missions();
    for (int i = 0; i < missions.Count(); ++i)
        if (missions[i].get() == mission)
            return i;
    return -1;
}

}  // namespace

// Texts already composed stay cached; the new function is used when a text is next rebuilt.
DYNAMIC_MISSION::GRID_REFERENCE DYNAMIC_MISSION::SetGridReference(GRID_REFERENCE reference) {
    const GRID_REFERENCE previous = GridReference();
    GridReference() = reference != nullptr ? reference : &NoGridReference;
    return previous;
}

// Substitutes only when the format has exactly one %s: "Attack %s now" with "B4" gives "Attack B4
// now", while none or two leave the format unchanged.
std::string DYNAMIC_MISSION::FillText(const std::string& format, const std::string& grid) {
    const std::size_t at = format.find("%s");
    if (at == std::string::npos || format.find("%s", at + 2) != std::string::npos)
        return format;
    return format.substr(0, at) + grid + format.substr(at + 2);
}

DYNAMIC_MISSION::DYNAMIC_MISSION(int flag, int value1, int value2, const char* format, const VECTOR3& target)
    : target_(target), format_(format != nullptr ? format : "") {
    std::vector<std::uint8_t> message{static_cast<std::uint8_t>(kRequestCode),
                                      static_cast<std::uint8_t>(flag != 0 ? 1 : 2),
                                      static_cast<std::uint8_t>(value1), static_cast<std::uint8_t>(value2)};
    PutText(message, Text(), kMostRequestText);
    if (CanSend())
        GAME_OBJECT_SERVICES::Current()->Send(message);
    Waiting().Add(this);
}

DYNAMIC_MISSION::~DYNAMIC_MISSION() {
    if (CanSend()) {
        std::vector<std::uint8_t> message{static_cast<std::uint8_t>(kDeleteCode)};
        PutInt32(message, id_);
        GAME_OBJECT_SERVICES::Current()->Send(message);
    }
    for (DYNAMIC_MISSION*& waiting : Waiting())
        if (waiting == this)
            waiting = nullptr;
}

DYNAMIC_MISSION* DYNAMIC_MISSION::Create(int flag, int value1, int value2, const char* format,
                                         const VECTOR3& target) {
    return Adopt(std::unique_ptr<DYNAMIC_MISSION>(new DYNAMIC_MISSION(flag, value1, value2, format, target)));
}

DYNAMIC_MISSION* DYNAMIC_MISSION::Adopt(std::unique_ptr<DYNAMIC_MISSION> mission) {
    Missions().Add(std::move(mission));
    return Missions().Last().get();
}

// A mission not in the list is left alone; a listed one is destroyed when owned goes out of scope,
// after the erase.
void DYNAMIC_MISSION::Delete(DYNAMIC_MISSION* mission) {
    const int index = IndexOf(mission);
    if (index < 0)
        return;
    // Out of the list first: the destructor may not find itself there.
    std::unique_ptr<DYNAMIC_MISSION> owned = std::move(Missions()[index]);
    Missions().Erase(index);
}

bool DYNAMIC_MISSION::Exists(const DYNAMIC_MISSION* mission) {
    return mission != nullptr && IndexOf(mission) >= 0;
}

int DYNAMIC_MISSION::LiveCount() {
    return Missions().Count();
}

int DYNAMIC_MISSION::WaitingCount() {
    return Waiting().Count();
}

void DYNAMIC_MISSION::DeleteAll() {
    while (!Missions().IsEmpty()) Delete(Missions().Last().get());
    // Deleting leaves null entries in the queue, and each would swallow a confirmation meant for a
    // later mission.
    Waiting().Clear();
}

void DYNAMIC_MISSION::Confirm(std::uint32_t identifier) {
    // Identifiers from 0xFFFFFFF0 up are dropped without taking an entry from the queue.
    if (identifier >= 0xFFFFFFF0u || Waiting().IsEmpty())
        return;
    DYNAMIC_MISSION* mission = Waiting()[0];
    Waiting().Erase(0);
    if (mission == nullptr)
        return;
    mission->id_ = static_cast<std::int32_t>(identifier);
    // An identifier of 0 ends the mission, so pointers to it held elsewhere become invalid during
    // this call.
    if (mission->id_ == 0)
        Delete(mission);
}

void DYNAMIC_MISSION::OnConfirmMessage(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 5)
        return;
    // Bytes 1 to 4 hold the identifier, lowest first: 01 02 00 00 gives 513.
    Confirm(static_cast<std::uint32_t>(data[1]) | static_cast<std::uint32_t>(data[2]) << 8 |
            static_cast<std::uint32_t>(data[3]) << 16 | static_cast<std::uint32_t>(data[4]) << 24);
}

const std::string& DYNAMIC_MISSION::Text() {
    if (stale_) {
        text_ = FillText(format_, GridReference()(target_));
        stale_ = false;
    }
    return text_;
}

void DYNAMIC_MISSION::MoveTarget(const VECTOR3& target) {
    target_ = target;
    stale_ = true;
    updateDue_ = true;
}

// Answers 0 when nothing is due or the update went out, the identifier itself while it is
// negative, and 1 when sending is not possible. In the last two cases the update stays due, so a
// later call tries again.
int DYNAMIC_MISSION::SendUpdate() {
    if (!updateDue_)
        return 0;
    if (id_ < 0)
        return id_;
    if (!CanSend())
        return 1;
    std::vector<std::uint8_t> message{static_cast<std::uint8_t>(kUpdateCode)};
    PutInt32(message, id_);
    PutText(message, Text(), kMostUpdateText);
    GAME_OBJECT_SERVICES::Current()->Send(message);
    updateDue_ = false;
    return 0;
}
