/*
 * Hands out the one shared record, created on first call.
 */
#include "prefs/flight_preferences.h"

FLIGHT_PREFERENCES& FlightPreferences() {
    static FLIGHT_PREFERENCES preferences;
    return preferences;
}
