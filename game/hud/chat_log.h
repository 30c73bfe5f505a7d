#pragma once

// The chat and event log page of a flight or a film: one column of game
// events and one or two of chat, each a ring of the newest 256 lines with its
// own scroll bar. Messages are split to the column's width when added; a new
// log made from an old one (screen or column change) carries the old lines.
// Chat and names from the network are data: drawn and written as text. The
// session's game time, the arena's name and the cut of double-byte text come
// from the network client, the game definitions and the dialog toolkit.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/small_utilities.h"

// The 16 bytes kept before each line's text.
struct CHAT_LOG_LINE_HEADER {
    std::int32_t colour = 15;
    std::int32_t stamp = -1;  // minute of the day; -1 on continuation lines
    std::int32_t kind = 0;    // 0 event, 1 chat, 2 second chat column
    std::int32_t gameTime = 0;
};
static_assert(sizeof(CHAT_LOG_LINE_HEADER) == 16);

class CHAT_LOG {
public:
    static constexpr int kRingLog2 = 8;
    static constexpr int kWorkingCopy = 8192;
    static constexpr int kLineSlots = 50;
    static constexpr int kLineSlotSize = 512;

    // mode 2: events and one chat column; 3: events and two chat columns.
    CHAT_LOG(int lineSpacing, int mode, const CHAT_LOG* previous = nullptr);
    ~CHAT_LOG();
    CHAT_LOG(const CHAT_LOG&) = delete;
    CHAT_LOG& operator=(const CHAT_LOG&) = delete;

    void AddMessage(int stamp, int kind, int colour, const char* text);
    void Draw();
    void NextColumn();
    void PrevColumn();
    void OnMouse(int x, int y, int buttonDown, int buttonEvent);
    // Adds the lines to out. filter: 1 chat, 2 events, 3 both; -1: the
    // preferences' log setting.
    void Dump(std::string& out, int filter = -1) const;

    // The lines a message becomes at the log's text width.
    std::vector<std::string> SplitMessage(const char* text) const;

    int Mode() const { return mode_; }
    int CurrentRing() const { return current_; }
    int RingCount() const { return mode_; }
    GAME::LINE_RING& Ring(int i) { return *rings_[i]; }
    const GAME::LINE_RING& Ring(int i) const { return *rings_[i]; }
    CHAT_LOG_LINE_HEADER Header(int ring, int age) const;
    int TextWidth() const { return textWidth_; }
    int StampWidth() const { return stampWidth_; }
    int ColumnTop(int ring) const { return columnTop_[ring]; }
    int ColumnLeft(int ring) const { return columnLeft_[ring]; }
    int AreaHeight(int ring) const { return areaHeight_[ring]; }
    struct RECT {
        int left = 0, top = 0, width = 0, height = 0;
    };
    const RECT& Thumb(int ring) const { return thumbs_[ring]; }

private:
    void Layout();
    void MeasureStamp();
    void CarryOver(const CHAT_LOG& previous);
    void AddLine(int ring, const char* text, const CHAT_LOG_LINE_HEADER& header);
    void DrawColumn(int ring);
    void DrawScrollBar(int ring);
    void ClampScroll(int ring);
    int LineHeight() const;
    int ColumnLimit(int ring) const;

    int top_ = 35;
    int spacing_;
    int stampWidth_ = 0;
    int textWidth_ = 0;
    int dragOffset_ = -1;
    int mode_;
    int current_ = 0;
    int areaHeight_[3] = {};
    int columnTop_[3] = {};
    int columnLeft_[3] = {};
    RECT thumbs_[3];
    std::unique_ptr<GAME::LINE_RING> rings_[3];
};

// The log's column mode from the preferences (2 when the one-chat-column
// setting is on, else 3).
int ChatLogModeFromPreferences();
// The log of a mission or a film (line spacing 1) with a column mode, made
// afresh or again from the one it replaces, whose lines it carries over.
std::unique_ptr<CHAT_LOG> MakeOwnersChatLog(int mode, const CHAT_LOG* previous = nullptr);
