/*
 * Shares status records between instances through a named memory block and a named mutex. The
 * constructor opens both and claims a slot, Publish refreshes that slot's numbers, and the
 * destructor zeroes it so that another instance can claim it. Each write to the block is made with
 * the mutex held.
 */
#include "defs/shared_status_block.h"

#include <cstring>

#include "core/base/byte_order.h"
#include "core/base/debug_log.h"

namespace {

std::string UserSuffix(const char* suffix) {
    return std::string(suffix != nullptr ? suffix : "") + "." + std::to_string(platform::CurrentUserId());
}

}  // namespace

std::string SHARED_STATUS_BLOCK::BlockName(const char* suffix) {
    return "MemoryFile" + UserSuffix(suffix);
}

std::string SHARED_STATUS_BLOCK::MutexName(const char* suffix) {
    return "Mutex" + UserSuffix(suffix);
}

SHARED_STATUS_BLOCK::SHARED_STATUS_BLOCK(const char* suffix, const char* name) {
    bool existed = false;
    if (!block_.Open(BlockName(suffix), kBlockSize, &existed)) {
        DebugLogPrintf(nullptr, "Can't create memory file %s", BlockName(suffix).c_str());
        return;
    }
    if (!mutex_.Open(MutexName(suffix))) {
        DebugLogPrintf(nullptr, "Can't create mutex %s", MutexName(suffix).c_str());
        return;
    }
    // Only a newly created block is zeroed; in an existing one that would wipe the slots of other
    // instances.
    if (!existed) {
        if (!mutex_.Lock(kOpenWait))
            return;
        std::memset(block_.Data(), 0, kBlockSize);
        mutex_.Unlock();
    }
    if (name == nullptr) {
        // Reads the block, owns no slot.
        registered_ = true;
        return;
    }
    publishing_ = true;
    std::strncpy(name_, name, kNameSize - 1);
    name_[kNameSize - 1] = 0;
    if (name_[0] == 0)
        name_[0] = ' ';  // an empty name would read as a free slot
    // The lock covers both search and claim, so two instances cannot take the same free slot. With
    // all 32 slots in use the object stays unregistered.
    if (!mutex_.Lock(kOpenWait))
        return;
    for (int i = 0; i < kSlots; ++i) {
        unsigned char* slot = block_.Data() + i * kSlotSize;
        if (slot[0] != 0)
            continue;
        std::memset(slot, 0, kSlotSize);
        std::memcpy(slot, name_, kNameSize);
        FillLocal(slot);
        slot_ = i;
        registered_ = true;
        break;
    }
    mutex_.Unlock();
}

SHARED_STATUS_BLOCK::~SHARED_STATUS_BLOCK() {
    if (publishing_ && registered_ && slot_ >= 0 && mutex_.Lock(kCloseWait)) {
        std::memset(block_.Data() + slot_ * kSlotSize, 0, kSlotSize);
        mutex_.Unlock();
    }
}

// The caller holds the mutex. The name in bytes 0 to 63 is left alone, bytes 72 to 111 are zeroed,
// and the four numbers are stored little-endian.
void SHARED_STATUS_BLOCK::FillLocal(unsigned char* slot) const {
    CORE::StoreLEInt32(slot + 64, planeStarts);
    CORE::StoreLEInt32(slot + 68, planesInWorld);
    std::memset(slot + 72, 0, 40);
    CORE::StoreLEInt32(slot + 112, sentPerSecond);
    CORE::StoreLEInt32(slot + 116, receivedPerSecond);
}

int SHARED_STATUS_BLOCK::Publish() {
    if (!registered_ || slot_ < 0 || !mutex_.Lock(kPublishWait))
        return 0;
    FillLocal(block_.Data() + slot_ * kSlotSize);
    mutex_.Unlock();
    return 1;
}
