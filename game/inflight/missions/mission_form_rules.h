#pragma once

// The new-mission form's rules, apart from its controls: the map grid's
// size and texts, the type, kind and camp tables and the texts that depend
// on them, the enemy test over the definition's Camps text, and the two
// messages a created mission travels in (109 at a scene, 110 at a
// position), written field by field, little-endian.

#include <cstdint>
#include <string>
#include <vector>

namespace UI::MISSION_FORM {

constexpr int kKinds = 14;
constexpr int kCamps = 5;
constexpr std::size_t kMaxPositionText = 1431;  // message 110
constexpr std::size_t kMaxSceneText = 1444;     // message 109

// The grid's squares per side: 2 ^ (worldSize2 - 11) for an assigned size
// (11..30), else 64.
int GridSize(int worldSize2);
// Without leading blanks: "7", "Z", "AA".
std::string GridRowText(int n);
std::string GridColumnLetters(int n);
// 1..size for a text naming a row (or column letters) of the grid, 0 none.
int FindRow(const std::string& text, int size);
int FindColumn(const std::string& text, int size);
// The box rule: a row, else a column, else 0 (any form counts in any box).
int FindEitherForm(const std::string& text, int size);
// The characters a coordinate box takes: the longest row number or column
// letters of the grid.
int CoordinateTextLimit(int size);

// Text numbers of the type rows, the kinds, the labels.
constexpr int kTypeTexts[3] = {2169, 2170, 2171};
int KindTextNumber(int kind);  // 0 for a kind outside 0..13
// The first type row's text number for the first-row kind.
int FirstTypeRowText(int objectKind);
// 1, 1 or 2 for the three type texts; 3 for any other.
int TypeCodeOfIndex(int typeIndex);

bool FirstRowOffered(int kind, int definitionType);
// Target class sent in message 110 for kinds 0..8 (0 else).
int TargetClass(int kind);

// The rules on type index t (0..2) and the first-row kind k; the answers
// are text numbers, 0 for an empty text.
int ToTextNumber(int t, int k);
int AtTextNumber(int t);
int DestinationAtTextNumber(int t, int k);
bool DestinationRowExists(int t, int k);
bool TrailingEmptyCampRow(int t, int k);

// Camp c an enemy of the player's camp under the definition's Camps text.
bool IsEnemyCamp(const std::string& camps, int c, int own);
// Allowed: not an enemy for type code 0 or 1, an enemy for 2, none else.
bool CampAllowed(int typeCode, const std::string& camps, int c, int own);

// Every '%' doubled: the server fills the online text as a format.
std::string DoublePercent(const std::string& text);
// The text cut to at most limit characters.
std::string CutText(const std::string& text, std::size_t limit);

struct POSITION_MISSION {
    int listType = 2;
    int pilotCamp = 0;
    int missionsTime = 5;
    float x = 0, y = 0, z = 0;
    int radius = 2048;
    int targetClass = 0;
    int camp = 0;
    std::string text;
};
std::vector<std::uint8_t> PositionMessage(const POSITION_MISSION& mission);

struct SCENE_MISSION {
    int listType = 2;
    int pilotCamp = 0;
    int missionsTime = 5;
    int scene = 0;
    std::string text;
};
std::vector<std::uint8_t> SceneMessage(const SCENE_MISSION& mission);

}  // namespace UI::MISSION_FORM
