#pragma once

// The pages whose screens come later: the frame alone under the page's
// class name, its own tab pressed and disabled.

#include "inflight/menu/flight_dialog.h"

namespace UI {

class FLIGHT_STAND_IN_PAGE : public FLIGHT_DIALOG {
public:
    explicit FLIGHT_STAND_IN_PAGE(int tab);
    // The page class of a flight tab (any other index: the flight-data page's).
    static const char* PageName(int tab);
};

class FLIGHT_FILM_STAND_IN_PAGE : public FLIGHT_FILM_DIALOG {
public:
    explicit FLIGHT_FILM_STAND_IN_PAGE(int tab);
    static const char* PageName(int tab);
};

}  // namespace UI
