#pragma once

// The key help pages: a full-screen list of the key commands and the keys
// bound to them, over a grey panel under a title. The paged list (screen
// mode 4) is cut into at most 20 pages when the keys are attached or the
// screen size changes, turned by the page keys, with the previous page's key
// and an up arrow at the top right and the next page's key and a down arrow
// at the bottom right; the overview (screen mode 3) puts every listed
// command in two columns of one screen, its line spacing narrowed until
// they fit. Group titles in colour 14, everything else in 15.

#include <cstdint>
#include <functional>

#include "controls/key_def.h"
#include "core/text/strings.h"

class SCREEN_MANAGER;
class TEXTURE_ANIMATION;

namespace GAME {

inline constexpr int kKeyHelpPages = 20;

struct KEY_HELP_PAGE_TABLE {
    // Index of each page's first entry; -1: no such page.
    std::int32_t starts[kKeyHelpPages];
    std::int32_t listLine;  // the paged list's font height and its half
    std::int32_t listHalf;
    std::int32_t overviewLine;  // the overview's font height and its half
    std::int32_t overviewHalf;
};
const KEY_HELP_PAGE_TABLE& KeyHelpPageTable();

// Where the pages draw: the screen manager (null: the game's), the game
// texts and key names (empty: the game's own) and the quads of the panel
// and the arrows (empty: the front-end's 2D quads; a missing arrow texture
// is not drawn).
struct KEY_HELP_DRAWING {
    SCREEN_MANAGER* screen = nullptr;
    std::function<CORE::STRING(int number)> text;
    std::function<CORE::STRING(std::uint32_t keys)> keyText;
    std::function<void(float x0, float y0, float x1, float y1, TEXTURE_ANIMATION* texture,
                       std::uint32_t colour)>
        drawQuad;
};
KEY_HELP_DRAWING& KeyHelpDrawing();

// Lays the paged list out (arrows made when missing, line heights kept).
void LayOutKeyHelpPages(const KEY_DEF* table, KEY_GROUP_LIST groups);
// No pages; the arrows destroyed.
void ReleaseKeyHelp();
bool KeyHelpPageExists(int page);
// One page with its page-key hints; nothing for a page that does not exist.
void DrawKeyHelpPage(const KEY_DEF* table, KEY_GROUP_LIST groups, int title, int page,
                     std::uint32_t previousKeys, std::uint32_t nextKeys);
// The two-column overview.
void DrawKeyHelpColumns(const KEY_DEF* table, KEY_GROUP_LIST groups, int title);

// The arrow textures (null until laid out, or when their pictures are missing).
TEXTURE_ANIMATION* KeyHelpUpArrow();
TEXTURE_ANIMATION* KeyHelpDownArrow();

}  // namespace GAME
