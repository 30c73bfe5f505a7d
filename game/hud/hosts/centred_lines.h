#pragma once

// Lines centred across the flying frame, drawn into its 2D drawing (the
// frame flushes it): the status line of the flight's timers above the
// middle, the exit line in it, the result display's prompts below it, and the result text near
// the bottom in the large font, split at a blank after its middle when it
// is wider than the screen. A line wider than the screen is cut at a blank.

#include <string>

class SCREEN_MANAGER;

namespace HUD {

// The head of the text that fits the width, cut after its last whole word
// (a first word wider than the width is cut where the width ends).
std::string FitToWidth(SCREEN_MANAGER& screen, int font, const std::string& text, int width);
// The text's two halves: split at the first blank at or after its middle
// (second empty when no blank follows it).
void SplitAtMiddle(const std::string& text, std::string& first, std::string& second);

void DrawStatusLine(const std::string& text, int colour);
// The prompts of the result display (colour 14).
void DrawPromptLine(const std::string& text);
// The exit line of the frame that leaves the mission, in the middle (colour 14).
void DrawExitLine(const std::string& text);
void DrawResultText(const std::string& text);

}  // namespace HUD
