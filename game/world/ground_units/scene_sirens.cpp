/*
 * Defines the interface's virtual destructor out of line, in this one place.
 */
#include "world/ground_units/scene_sirens.h"

SCENE_SIRENS::~SCENE_SIRENS() = default;
