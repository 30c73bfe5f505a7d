#pragma once

// The frame of a blocking operation (connect, disconnect, requests): the
// progress notifications to the operation's callback while notifications are
// on, the network time-out (which ends a wait whether or not notifications
// are on), and the wait for the server's reply.

#include <cstdint>

#include "qlnknet/library/library_state.h"

namespace QLNK {

class OPERATION {
public:
    // Marks the operation in progress (unless `marks` is false) and sends cmd_begin.
    OPERATION(LIBRARY& lib, QLNK_CALLBACK callback, bool marks = true);
    ~OPERATION();
    OPERATION(const OPERATION&) = delete;
    OPERATION& operator=(const OPERATION&) = delete;

    // The wait hook: 0 to go on; -1 cancelled (FALSE to cmd_update); -10 a
    // failure escaped the callback; -140 the network time-out passed.
    int Hook();
    // Waits for the reply the slot expects: 0 with it, or the hook's result.
    int AwaitReply(QUEUED_MESSAGE* reply);
    // cmd_complete (once).
    void Complete();

private:
    int Notify(int code, void* data, int length, const char* name);

    LIBRARY& lib_;
    QLNK_CALLBACK callback_;
    std::uint32_t nextProgress_ = 0;
    std::uint32_t deadline_ = 0;
    bool completed_ = false;
};

// The result of a reply: 100 (or 102 where allowed) 0, 101 its code, other -102.
int ReplyResult(const QUEUED_MESSAGE& reply, bool acceptsOkToo = false);
// Sends a system (or driver) message over RELIABLE: 0 or the send error.
int SendSystemMessage(LIBRARY& lib, std::uint32_t kind, std::uint16_t command, const std::uint8_t* data,
                      int length);

}  // namespace QLNK
