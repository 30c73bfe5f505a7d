#pragma once

// The turret view's camera in a mission: at the gunner's eye on the turret's
// model parts (the plane's draw controller finds them by the gun), looking
// along the gun's aim with the plane's up; a destroyed or disabled gun gives
// the view back to its fallback mode. A film being recorded gets the aim.
// A played film's plane is placed alike from its type's turret
// descriptions and the recorded aim.

class INTERFACE_OBJECT;
class OBJECT;

namespace COCKPIT {

// Film record 177's two values of a gun's aim, its barrel being (sinYaw,
// cosYaw) across and along: bit 15 of the first when cosYaw is negative,
// bit 14 when sinPitch is, bits 0..13 |sinPitch| x 16383 rounded (held to
// 16383); the second sinYaw x 32767 / pi truncated, signed 16 bits.
void PackTurretAim(float sinYaw, float cosYaw, float sinPitch, int& first, int& second);

// 1 placed; 0 when the gun is gone (the view has left the turret mode) or
// the plane has no model; -1 when the target is no plane of the mission.
int PlaceTurretCamera(OBJECT& camera, INTERFACE_OBJECT* target);
// The same for a played film's plane (the view host's film turret): 0 when
// the plane has no such turret (the view has gone to the pilot's eye); -1
// when the target is no film plane.
int PlaceFilmTurretCamera(OBJECT& camera, INTERFACE_OBJECT* target);

}  // namespace COCKPIT
