#pragma once

// The world's other render cameras: the objects camera repeats the view
// camera's pose of the frame; the map camera looks straight down from the
// map height while a map's terrain picture is drawn (mode 17, between
// EnterMapRender and LeaveMapRender).

class OBJECT;

namespace COCKPIT {

void UpdateObjectsCamera(OBJECT& camera);
void EnterMapRender();
void LeaveMapRender();
void UpdateMapCamera(OBJECT& camera);

}  // namespace COCKPIT
