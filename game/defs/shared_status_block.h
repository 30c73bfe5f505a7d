#pragma once

// SHARED_STATUS_BLOCK: a running game without a player at the screen
// publishes a small status record in a block of shared memory that every
// instance of the user opens by the same name, for an outside monitor. The
// block ("MemoryFile" + suffix + "." + user id, 3840 bytes) holds 32 slots of
// 120 bytes; a slot whose first byte is 0 is free. It is guarded by the
// mutex "Mutex" + suffix + "." + user id, held for one copy at a time.

#include <cstdint>
#include <string>

#include "platform/system/shared_block.h"

class SHARED_STATUS_BLOCK {
public:
    static constexpr int kSlots = 32;
    static constexpr int kSlotSize = 120;
    static constexpr int kBlockSize = kSlots * kSlotSize;
    static constexpr int kNameSize = 64;  // the name with its zero
    static constexpr int kStatusOffset = 64;
    static constexpr int kOpenWait = 1000, kCloseWait = 2000, kPublishWait = 50;

    // Opens the block and, with a name, claims the first free slot (a name
    // longer than 63 characters is cut). Registered() tells whether it did.
    SHARED_STATUS_BLOCK(const char* suffix, const char* name);
    ~SHARED_STATUS_BLOCK();
    SHARED_STATUS_BLOCK(const SHARED_STATUS_BLOCK&) = delete;
    SHARED_STATUS_BLOCK& operator=(const SHARED_STATUS_BLOCK&) = delete;

    // Copies the status words (slot offsets 64 to 119) into the slot; 1 when
    // written, 0 when not registered or the mutex was busy for 50 ms.
    int Publish();
    bool Registered() const { return registered_; }
    int SlotIndex() const { return slot_; }
    // The status words the other parts update.
    std::int32_t planeStarts = 0;
    std::int32_t planesInWorld = 0;
    std::int32_t sentPerSecond = 0;
    std::int32_t receivedPerSecond = 0;

    // The names the block and its mutex take for a suffix.
    static std::string BlockName(const char* suffix);
    static std::string MutexName(const char* suffix);

private:
    void FillLocal(unsigned char* slot) const;

    platform::SHARED_BLOCK block_;
    platform::SHARED_MUTEX mutex_;
    bool registered_ = false;
    bool publishing_ = false;
    int slot_ = -1;
    char name_[kNameSize] = {};
};
