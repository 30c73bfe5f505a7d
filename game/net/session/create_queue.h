#pragma once

// Objects announced by the server wait here and are created one at a time,
// nearest to the local player first: every interval the distances are taken
// again from the player's current position, the queue re-sorted and its head
// created through the game client's creator.

#include <cstdint>
#include <vector>

namespace NET {

class PROTO_SESSION;

struct QUEUED_RECORD {
    std::vector<std::uint8_t> record;  // full state, then the 13 bytes of numbers
    int fullLength = 0;
    std::uint16_t number = 0;
    float position[3] = {};
    float distance = 0;

    const std::uint8_t* Numbers() const { return record.data() + fullLength; }
};

class CREATE_QUEUE {
public:
    static constexpr std::uint32_t kInterval = 333;

    explicit CREATE_QUEUE(PROTO_SESSION& session) : session_(session) {}

    // A copy of the creation record (full state of fullLength bytes and 13 more).
    void Add(const std::uint8_t* record, int fullLength);
    // Every frame while the frame clock runs.
    void Tick(std::uint32_t frameTime);
    // Distances from the local position again, nearest first (stable).
    void Resort();
    // Creates the head; false when the queue is empty.
    bool CreateNext();
    // Drops the queued record of that object; false when none is queued.
    bool Remove(std::uint16_t number);
    bool Holds(std::uint16_t number) const;
    void Clear();
    std::size_t Count() const { return records_.size(); }
    const std::vector<QUEUED_RECORD>& Records() const { return records_; }

private:
    float DistanceOf(const float position[3]) const;
    void Insert(QUEUED_RECORD record);

    PROTO_SESSION& session_;
    std::vector<QUEUED_RECORD> records_;
    std::uint32_t due_ = 0;
    bool hasDue_ = false;
};

}  // namespace NET
