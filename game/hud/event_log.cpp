/*
 * Anchors the event log interface by defining its virtual destructor out of line.
 */
#include "hud/event_log.h"

GAME_EVENT_LOG::~GAME_EVENT_LOG() = default;
