#pragma once

// The Arenas tab's 16 x 16 row icons, drawn in code and stored as BMP
// files through the engine's codec, each with its alpha picture: the
// padlock of a locked arena ("GUI_\Lock.bmp", "GUI_\LockA.bmp"), the coin
// of a pay arena ("GUI_\Valuta.bmp", "GUI_\Valuta_A.bmp") and the red bar
// of a disabled one ("GUI_\DisableArena.bmp", "GUI_\DisableArena_A.bmp").

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (archive path, BMP bytes) of the six pictures.
std::vector<std::pair<std::string, std::string>> MakeArenaIcons();

// Whether pixel (x, y) (y down) is on the padlock, the coin or the bar.
bool IsOnLock(int x, int y);
bool IsOnCoin(int x, int y);
bool IsOnBar(int x, int y);

}  // namespace VEXDATA
