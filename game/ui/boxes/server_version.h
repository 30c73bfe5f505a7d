#pragma once

// The server's version record: its product and the ranges of protocol and
// build it accepts.

namespace UI {

struct SERVER_VERSION {
    int product = 0;
    int lowestProtocol = 0, highestProtocol = 0;
    int lowestBuild = 0, highestBuild = 0;
};

}  // namespace UI
