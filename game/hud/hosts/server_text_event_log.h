#pragma once

// The server's texts go to the screens' event log (SERVER_TEXT_LOG). The
// shell installs it.

#include "net/hooks/server_text_log.h"

namespace HUD {

class EVENT_LOG_SERVER_TEXTS : public SERVER_TEXT_LOG {
public:
    void AddServerText(const char* text, int) override;
};

}  // namespace HUD
