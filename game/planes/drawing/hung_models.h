#pragma once

// Copies of kept models hung under a model's nodes (muzzle fire, stores):
// the uniform scale that undoes a model root's scale so that a hung copy
// keeps its own size, the copy itself, and the two ways its controllers are
// set: its keyed animations started (in a world) or its level-of-detail
// controller set to full detail and dropped (the arming preview, no world).

class OBJECT;
struct MATRIX4;

namespace PLANES {

// The inverse of the scale of the model's "Scene Root Scale" node, else of
// its "Scene Root" node, as a uniform scale; identity without either.
MATRIX4 RootScale(OBJECT& model);
// A copy of the source added as the node's last child, its local matrix
// multiplied by the scale, marked as hung (the mark goes with copies of the
// model); answers the copy.
OBJECT* HangCopy(OBJECT& node, const OBJECT& source, const MATRIX4& scale);
// The node was hung by HangCopy.
bool IsHungCopy(const OBJECT& node);
// The first hung copy under the node, null for none.
OBJECT* FirstHungCopy(OBJECT& node);
// Deletes the hung copies under the node (its own children stay).
void DeleteHungCopies(OBJECT& node);
// Every keyed animation of the copy and its descendants set to the time and
// played forward.
void StartAnimations(OBJECT& copy, double time);
// The copy's level-of-detail controller (deep: the last one of the copy or
// its descendants) shows the full detail and leaves its list; false when
// there is none.
bool DropLevelOfDetail(OBJECT& copy, bool deep);

// The muzzle fire of the plane model's guns (plane_gun_fire.cpp): the kept
// fire model's size for a calibre (metres), a count clamped to 0..most, and
// the fire under one muzzle: the one a copied model carries along, else a
// new copy of the kept model, its animations started at the time when
// animate is set; otherwise a fixed gun's copy keeps no controllers and a
// turret's no level-of-detail controller. Null without either.
int FireSize(float calibre);
int Clamped(int count, int most);
OBJECT* FireUnder(OBJECT& muzzle, const OBJECT* model, const MATRIX4& scale, bool animate, double time,
                  bool turret);

}  // namespace PLANES
