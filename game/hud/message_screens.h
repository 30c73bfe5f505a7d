#pragma once

// The four full-screen message screens of the flight, each drawn once a
// frame over the darkened world: the pilot's score sheet, the sides'
// statistics, the connection status box and the pilot list. Positions are
// the screen's, x from the left and y from the top; the small font serves
// screens at most 640 wide. Colour 15 is the normal text, 14 the highlight.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SCREEN_MANAGER;

namespace NET {
struct CONNECTION_VALUES;
}

namespace HUD {

struct MESSAGE_SCREEN {
    SCREEN_MANAGER& screen;
    int width = 0;
    int height = 0;
    int font = 0;       // the rows' font
    int titleFont = 0;  // the large font of the title
    // The game text of a number.
    std::function<std::string(int)> text;
};

// The rows' font for a screen width.
inline int MessageScreenFont(int width, int normalFont, int smallFont) {
    return width <= 640 ? smallFont : normalFont;
}

// Nothing when the text would reach the screen's right or bottom edge.
void DrawScreenText(const MESSAGE_SCREEN& screen, int colour, int x, int y, const std::string& text);
// The title centred in the large font and a line 3 under it; answers the
// first row's y.
int DrawScreenTitle(const MESSAGE_SCREEN& screen, const std::string& title);

// A value the row does not have.
inline constexpr std::int32_t kNoValue = 0x7FFFFFFF;

// Label at 5; a at 230 and b at 350 unless b has no value; c at 470 when
// the career column is shown.
void DrawScoreRow(const MESSAGE_SCREEN& screen, int y, int textId, std::int32_t a, std::int32_t b,
                  std::int32_t c, bool career);

// The player's statistics words as the game client keeps them: 1-20 the
// current values, 21-40 the snapshot of the flight's start, 41-60 that of
// the session's start.
// Below the counters, the four report lines of the last flights: the last
// kill, the last hit on the player, the player's killer and the last part
// hit (empty: only the label shows).
struct SCORE_SHEET {
    static constexpr int kReports = 4;
    std::string title;
    const std::int32_t* statistics = nullptr;
    bool career = true;
    std::string reports[kReports];
};
void DrawScoreSheet(const MESSAGE_SCREEN& screen, const SCORE_SHEET& sheet);

// One side's 40-word record (words 37 and 38 its two validity flags).
struct SIDE_STATISTICS {
    std::string names[5];
    int colours[5] = {};
    const std::int32_t (*records)[40] = nullptr;
    bool network = false;
};
void DrawSideStatistics(const MESSAGE_SCREEN& screen, const SIDE_STATISTICS& sides);

void DrawConnectionStatus(const MESSAGE_SCREEN& screen, const NET::CONNECTION_VALUES& values);

struct PILOT_LINE {
    std::string text;
    int colour = 15;
    int side = -1;
};
// By side, then by colour, then by name without regard to case.
bool ComparePilotLines(const PILOT_LINE& a, const PILOT_LINE& b);

struct PILOT {
    std::string name;
    int side = -1;  // -1 none
    int colour = 15;
    int state = 0;  // 2 in flight
};

class PILOT_LIST {
public:
    // The list's display lines from the arena's pilots: those in flight
    // under their head, then all of them, each side's under a head with its
    // name and count.
    void Rebuild(const std::vector<PILOT>& pilots, const std::string (&sideNames)[5],
                 const std::string& inFlight);
    // From the first shown line down the screen in one or two columns.
    void Draw(const MESSAGE_SCREEN& screen, const std::string& title);
    const std::vector<PILOT_LINE>& Lines() const { return lines_; }
    int Listed() const { return listed_; }
    int UnderSides() const { return underSides_; }
    int LinesPerPage() const { return linesPerPage_; }
    int FirstLine() const { return first_; }
    void SetFirstLine(int first) { first_ = first < 0 ? 0 : first; }

private:
    std::vector<PILOT_LINE> lines_;
    int listed_ = 0;
    int underSides_ = 0;
    int first_ = 0;
    int linesPerPage_ = 0;
};

}  // namespace HUD
