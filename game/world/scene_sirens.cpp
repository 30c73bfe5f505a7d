/*
 * Defines the destructor out of line, with the default member-wise clean-up.
 */
#include "world/scene_sirens.h"

SCENE_SIRENS::~SCENE_SIRENS() = default;
