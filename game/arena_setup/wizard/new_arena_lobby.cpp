#include "arena_setup/wizard/new_arena_lobby.h"

NEW_ARENA_LOBBY::~NEW_ARENA_LOBBY() = default;
