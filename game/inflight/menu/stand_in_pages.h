#pragma once

// The film comment page until its screen comes: the film frame alone under
// the page's class name, its own tab pressed and disabled.

#include "inflight/menu/flight_dialog.h"

namespace UI {

class FLIGHT_FILM_STAND_IN_PAGE : public FLIGHT_FILM_DIALOG {
public:
    explicit FLIGHT_FILM_STAND_IN_PAGE(int tab);
    static const char* PageName(int tab);
};

}  // namespace UI
