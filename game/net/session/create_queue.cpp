/*
 * Keeps announced creation records in order of distance from the local player and hands the
 * nearest to the session when the interval is due. Add reads a record's number and position and
 * inserts it in order; Tick measures again, re-sorts and creates the head. Remove and Clear drop
 * records before they become objects.
 */
#include "net/session/create_queue.h"

#include <utility>

#include "base/packed_positions.h"
#include "net/session/proto_session.h"

namespace NET {

// The distance stays squared: it orders records as the true one would, without a root.
float CREATE_QUEUE::DistanceOf(const float position[3]) const {
    const float* local = session_.LocalPosition();
    const float dx = position[0] - local[0];
    const float dy = position[1] - local[1];
    const float dz = position[2] - local[2];
    return dx * dx + dy * dy + dz * dz;
}

void CREATE_QUEUE::Insert(QUEUED_RECORD record) {
    // Searching from the back with a strict comparison puts a record behind those of equal
    // distance.
    auto at = records_.end();
    while (at != records_.begin() && (at - 1)->distance > record.distance) --at;
    records_.insert(at, std::move(record));
}

void CREATE_QUEUE::Add(const std::uint8_t* record, int fullLength) {
    QUEUED_RECORD queued;
    // The caller must have checked that fullLength + 13 bytes are there.
    queued.record.assign(record, record + fullLength + 13);
    queued.fullLength = fullLength;
    const std::uint8_t* numbers = queued.Numbers();
    queued.number = static_cast<std::uint16_t>(numbers[2] | numbers[3] << 8);
    GAME::UnpackPositionFine(numbers + 4, queued.position);
    queued.distance = DistanceOf(queued.position);
    Insert(std::move(queued));
}

void CREATE_QUEUE::Tick(std::uint32_t frameTime) {
    if (!hasDue_) {
        due_ = frameTime;
        hasDue_ = true;
    }
    // The signed difference survives the clock's wrap: due_ 5 and frameTime 0xFFFFFFFE give -7,
    // not yet due.
    if (static_cast<std::int32_t>(frameTime - due_) < 0)
        return;
    // Counted from now, so a long frame is not followed by a burst of creations.
    due_ = frameTime + kInterval;
    Resort();
    CreateNext();
}

void CREATE_QUEUE::Resort() {
    for (QUEUED_RECORD& record : records_) record.distance = DistanceOf(record.position);
    // Records move little between two sorts: an insertion sort is near linear.
    for (std::size_t i = 1; i < records_.size(); ++i) {
        if (!(records_[i - 1].distance > records_[i].distance))
            continue;
        QUEUED_RECORD moving = std::move(records_[i]);
        std::size_t j = i;
        while (j > 0 && records_[j - 1].distance > moving.distance) {
            records_[j] = std::move(records_[j - 1]);
            --j;
        }
        records_[j] = std::move(moving);
    }
}

bool CREATE_QUEUE::CreateNext() {
    if (records_.empty())
        return false;
    // Taken out before the call, so the record stays valid if the session's creator changes the
    // queue.
    QUEUED_RECORD head = std::move(records_.front());
    records_.erase(records_.begin());
    session_.CreateQueuedObject(head);
    return true;
}

bool CREATE_QUEUE::Holds(std::uint16_t number) const {
    for (const QUEUED_RECORD& record : records_)
        if (record.number == number)
            return true;
    return false;
}

bool CREATE_QUEUE::Remove(std::uint16_t number) {
    for (auto at = records_.begin(); at != records_.end(); ++at)
        if (at->number == number) {
            records_.erase(at);
            return true;
        }
    return false;
}

void CREATE_QUEUE::Clear() {
    records_.clear();
    hasDue_ = false;
}

}  // namespace NET
