#pragma once

// The game's fading on-screen messages: event and chat lines shown over the
// 3D view for a few seconds each, in one of four placements. The mission and
// the film player own one manager each.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/text_format.h"

class SCREEN_MANAGER;

struct SCREEN_MESSAGE {
    std::string text;
    std::uint32_t startTime = 0;  // game milliseconds; 0 = the next frame's time
    int colour = 0;
    int fixedColour = 0;  // 0: fading through the grey ramp
    int x = -1;           // pixels; -1 = placed by the mode
};

class SCREEN_MESSAGE_MANAGER {
public:
    // The texts of AddMessage are cut to this many bytes less one.
    static constexpr int kMessageBuffer = 512;
    static constexpr int kWrappedBuffer = 65500;

    SCREEN_MESSAGE_MANAGER(int capacity, int fadeIn, int hold, int lifetime);
    virtual ~SCREEN_MESSAGE_MANAGER() = default;

    virtual void SetMode(int mode, const char* text);
    virtual void Update();

    int AddMessage(std::uint32_t startTime, int colour, const char* pattern,
                   std::initializer_list<GAME::TEXT_ARG> args = {});
    void AddWrapped(std::uint32_t startTime, const char* pattern,
                    std::initializer_list<GAME::TEXT_ARG> args = {});
    void RemoveOldest();
    void RemoveNewest();
    void Clear();
    // Update, then the messages on the screen manager (the game's one when
    // none is set).
    void Draw();

    // The screen manager used to measure and draw (null: the game's).
    void SetScreen(SCREEN_MANAGER* screen) { screen_ = screen; }

    int Mode() const { return mode_; }
    int Count() const { return static_cast<int>(messages_.size()); }
    const SCREEN_MESSAGE& Message(int i) const { return messages_[static_cast<std::size_t>(i)]; }
    int WrappedLines() const { return wrappedLines_; }
    // The fade-in time, the start of the fade-out and the lifetime (ms).
    void SetTimes(int fadeIn, int fadeOutStart, int lifetime);
    int topMargin = 0;
    int defaultColour = 15;
    // Non-zero: the lines are laid out as in mode 2, whatever the mode.
    int layout = 0;
    int background = 0;

protected:
    // The colour a message is drawn in (a manager that times its own fading).
    void SetMessageColour(int i, int colour) { messages_[static_cast<std::size_t>(i)].colour = colour; }

private:
    void Append(std::string text, std::uint32_t startTime, int colour, int x);
    void RemoveAt(std::size_t i);
    SCREEN_MANAGER* Screen() const;
    int Placement() const { return layout != 0 ? 2 : mode_; }
    void DrawBackground(SCREEN_MANAGER& screen, int width, int height, int lineHeight, int margin);

    int capacity_;
    int fadeIn_, hold_, lifetime_;
    int mode_ = 1;
    int wrappedLines_ = 0;
    std::vector<SCREEN_MESSAGE> messages_;
    SCREEN_MANAGER* screen_ = nullptr;
};

// Splits a text into lines narrower than maxWidth: each line breaks at the
// last space that fits; a word that alone is too wide is cut character by
// character. Empty lines are dropped.
std::vector<std::string> WrapWords(const std::string& text, int maxWidth,
                                   const std::function<int(const std::string&)>& width);
