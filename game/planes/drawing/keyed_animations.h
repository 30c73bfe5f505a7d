#pragma once

// The keyed animations a draw controller drives instead of the clock: the
// OBJECT_ANIMATION controllers of a model's nodes, collected per node id,
// held alive and stopped, then posed at a fraction of their span (0 their
// start, 1 their end) and run forward or backward from there.

#include "core/containers/array.h"

class OBJECT;
class OBJECT_ANIMATION;

namespace PLANES {

using KEYED_ANIMATIONS = CORE::ARRAY<OBJECT_ANIMATION*>;

// Appends the node's own keyed animations, and with deep those of all its
// descendants.
void CollectKeyedAnimations(OBJECT& node, bool deep, KEYED_ANIMATIONS& out);
// Marks the animations as driven from outside: kept while they stand still
// and stopped where they are.
void TakeControl(const KEYED_ANIMATIONS& animations);
// Every animation at start + (end - start) x fraction, standing still.
void PoseAnimations(const KEYED_ANIMATIONS& animations, float fraction);
// Every animation running at the rate (+1 forward, -1 backward) from where
// it stands; 0 stops it there.
void RunAnimations(const KEYED_ANIMATIONS& animations, float rate);
// Drops from the list every animation of the node and its descendants
// (before the node is deleted).
void ForgetAnimationsOf(OBJECT& node, KEYED_ANIMATIONS& animations);

}  // namespace PLANES
