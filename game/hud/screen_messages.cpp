/*
 * Keeps a bounded list of timed text messages, oldest first, and draws them as lines on the
 * screen. AddMessage and AddWrapped fill in a pattern and store the result through Append, which
 * makes room by dropping the oldest; in mode 0 both ignore new text. Draw first calls Update,
 * which drops expired messages and sets the fading colours, then places the lines by Placement().
 * An x of -1 marks a free line, any other x a line of a wrapped block, and wrappedLines_ counts
 * the latter, so adding and removing must keep it in step.
 */
#include "hud/screen_messages.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "dialogs/dialog_toolkit.h"
#include "mission/core/mission_runtime.h"
#include "prefs/start_options.h"
#include "render/drawing/draw2d.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

constexpr int kGreyFirst = 16;
constexpr int kGreyLast = 31;
constexpr std::uint32_t kBackgroundColour = 0xC81E1E1E;

// Longest prefix of text (from start) narrower than maxWidth; at least one
// byte. A longer prefix is never narrower, so the length is searched.
std::size_t FittingLength(const std::string& text, std::size_t start, int maxWidth,
                          const std::function<int(const std::string&)>& width) {
    // Doubling finds a length that no longer fits (or the end), then halves.
    const std::size_t rest = text.size() - start;
    // low is the longest length accepted so far, and 1 is accepted unmeasured so that the caller
    // always moves on. With a limit reached after 5 bytes of a long text, 2 and 4 fit and 8 fails;
    // the search then tries 6, which fails, and 5, which fits.
    std::size_t low = 1, high = 2;
    while (high < rest && width(text.substr(start, high)) < maxWidth) {
        low = high;
        high *= 2;
    }
    high = std::min(high, rest);
    while (low < high) {
        // The middle is rounded up. Rounded down, it would equal low when high is low + 1, and low
        // = middle would loop forever.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (width(text.substr(start, middle)) < maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

}  // namespace

// Splits text at spaces into lines narrower than maxWidth and cuts a word that is too long for a
// line by itself. With room for 7 bytes, "hello world" becomes "hello" and "world". Empty text or
// text of spaces alone gives no lines.
std::vector<std::string> WrapWords(const std::string& text, int maxWidth,
                                   const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && text[start] == ' ') ++start;
        if (start >= text.size())
            break;
        const std::size_t fit = FittingLength(text, start, maxWidth, width);
        // Stays at the full fit when the rest of the text fits or when no space is found to break
        // at.
        std::size_t take = fit;
        if (start + fit < text.size()) {
            // The last space of the line (or right after it), never before the line.
            std::size_t space = start + fit;
            while (space > start && text[space] != ' ') --space;
            if (space > start)
                take = space - start;
        }
        // Where several spaces stand at the break, the line can end in some of them; they are
        // removed so that they do not count in its width.
        std::string line = text.substr(start, take);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        // At least one byte is taken each time, so the loop ends. The space at the break is
        // skipped at the start of the next round.
        start += take;
    }
    return lines;
}

// A capacity below 1 is raised to 1. The three times are ages counted from a message's start, not
// lengths of phases: hold is the age at which fading out begins.
SCREEN_MESSAGE_MANAGER::SCREEN_MESSAGE_MANAGER(int capacity, int fadeIn, int hold, int lifetime)
    : capacity_(std::max(capacity, 1)), fadeIn_(fadeIn), hold_(hold), lifetime_(lifetime) {}

// Messages already on the screen follow the new times too, since Update reads them afresh on each
// call.
void SCREEN_MESSAGE_MANAGER::SetTimes(int fadeIn, int fadeOutStart, int lifetime) {
    fadeIn_ = fadeIn;
    hold_ = fadeOutStart;
    lifetime_ = lifetime;
}

void SCREEN_MESSAGE_MANAGER::Append(std::string text, std::uint32_t startTime, int colour, int x) {
    // One removal is enough, because messages are added one at a time and the list never exceeds
    // the capacity by this path.
    if (static_cast<int>(messages_.size()) >= capacity_)
        RemoveOldest();
    SCREEN_MESSAGE message;
    message.text = std::move(text);
    message.startTime = startTime;
    message.colour = colour;
    // Colour 0 asks for the grey fade that Update computes; any other colour stays for the whole
    // life of the message.
    message.fixedColour = colour != 0;
    message.x = x;
    if (x != -1)
        ++wrappedLines_;
    messages_.push_back(std::move(message));
}

// Returns the colour it was given, whether or not the message was stored.
int SCREEN_MESSAGE_MANAGER::AddMessage(std::uint32_t startTime, int colour, const char* pattern,
                                       std::initializer_list<GAME::TEXT_ARG> args) {
    if (mode_ == 0)
        return colour;
    Append(GAME::FillTextBounded(kMessageBuffer, pattern, args).c_str(), startTime, colour, -1);
    return colour;
}

void SCREEN_MESSAGE_MANAGER::AddWrapped(std::uint32_t startTime, const char* pattern,
                                        std::initializer_list<GAME::TEXT_ARG> args) {
    if (mode_ == 0)
        return;
    const std::string text = GAME::FillTextBounded(kWrappedBuffer, pattern, args).c_str();
    SCREEN_MANAGER* screen = Screen();
    const int screenWidth = ScreenLayout().width;
    // Wrapped text uses 80 percent of the width: on a screen 640 wide the limit is 512 and the
    // lines start at x 64.
    const int limit = screenWidth * 80 / 100;
    const int font = ScreenLayout().fontA;
    auto width = [&](const std::string& s) {
        return screen != nullptr ? screen->GetTextWidth(font, s.c_str()) : 0;
    };
    // Without a screen to measure on there is no width to wrap to.
    if (screen == nullptr || limit <= 0 || width(text) < limit) {
        Append(text, startTime, defaultColour, -1);
        return;
    }
    // The lines share one x and one start time, so they stand as a left-aligned block and expire
    // together. Each takes a place in the list, so a long text can push out older messages.
    for (std::string& line : WrapWords(text, limit, width))
        Append(std::move(line), startTime, defaultColour, (screenWidth - limit) / 2);
}

// The index must be valid. The count is corrected before the erase, while the entry can still be
// read.
void SCREEN_MESSAGE_MANAGER::RemoveAt(std::size_t i) {
    if (messages_[i].x != -1)
        --wrappedLines_;
    messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(i));
}

void SCREEN_MESSAGE_MANAGER::RemoveOldest() {
    if (!messages_.empty())
        RemoveAt(0);
}

void SCREEN_MESSAGE_MANAGER::RemoveNewest() {
    if (!messages_.empty())
        RemoveAt(messages_.size() - 1);
}

void SCREEN_MESSAGE_MANAGER::Clear() {
    messages_.clear();
    wrappedLines_ = 0;
}

// Setting the mode already in force leaves the messages alone. Otherwise the mode is stored first,
// as AddMessage checks it, and the list is cleared before the new text goes in.
void SCREEN_MESSAGE_MANAGER::SetMode(int mode, const char* text) {
    if (mode == mode_)
        return;
    mode_ = mode;
    Clear();
    if (mode > 0 && text != nullptr)
        AddMessage(GAME::GAME_TIME::GetFrameTime(), 0, "%s", {text});
}

void SCREEN_MESSAGE_MANAGER::Update() {
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    std::size_t i = 0;
    while (i < messages_.size()) {
        SCREEN_MESSAGE& m = messages_[i];
        // A start time of 0 means that the life begins at the first update after adding.
        if (m.startTime == 0)
            m.startTime = now;
        // The unsigned difference read as signed stays right when the clock wraps: start
        // 0xFFFFFFF0 and now 0x10 give an age of 32. A start in the future gives a negative age.
        const std::int64_t age = static_cast<std::int32_t>(now - m.startTime);
        if (age < 0 || age >= lifetime_) {
            // Removal is from the front and the scan starts again, so an expired message further
            // back takes the older ones before it along. The reference m is no longer valid after
            // this.
            RemoveOldest();
            i = 0;
            continue;
        }
        if (!m.fixedColour) {
            // With times 500, 3000 and 4000, age 250 gives 16 + 7 = 23, ages from 500 to 3000 give
            // 31, and age 3500 gives 31 - 7 = 24. The max calls prevent a division by zero when a
            // phase has no length.
            const int range = kGreyLast - kGreyFirst;
            if (age <= fadeIn_)
                m.colour = kGreyFirst + static_cast<int>(range * age / std::max(fadeIn_, 1));
            else if (age <= hold_)
                m.colour = kGreyLast;
            else
                m.colour =
                    kGreyLast - static_cast<int>((age - hold_) * range / std::max(lifetime_ - hold_, 1));
        }
        ++i;
    }
}

// A screen set on the manager comes before the shared one. The answer can be null, which
// AddWrapped and Draw both check.
SCREEN_MANAGER* SCREEN_MESSAGE_MANAGER::Screen() const {
    if (screen_ != nullptr)
        return screen_;
    VEX_SCREEN_MANAGER* vex = GetVexScreenManager();
    return vex != nullptr ? vex->Processor() : nullptr;
}

void SCREEN_MESSAGE_MANAGER::DrawBackground(SCREEN_MANAGER& screen, int width, int height, int lineHeight,
                                            int margin) {
    const int font = ScreenLayout().fontA;
    int largest = 0;
    int lastX = -1;
    for (const SCREEN_MESSAGE& m : messages_) {
        largest = std::max(largest, screen.GetTextWidth(font, m.text.c_str()));
        if (m.x != -1)
            lastX = m.x;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int m = std::min(largest + 6, width);
    // Screen positions run from -1 to 1, so a pixel length is doubled and divided by the screen
    // size: 320 of 640 pixels is 1.0, and centred the box starts at -0.5.
    const float boxWidth = 2.0f * static_cast<float>(m) / w;
    float left;
    if (lastX != -1)
        left = 2.0f * static_cast<float>(lastX) / w - 1.0f;
    else if (Placement() == 3)
        left = 1.0f - boxWidth - 0.003f;
    else if (Placement() == 4)
        left = -0.997f;
    else
        left = -boxWidth / 2.0f;
    // The extra 0.02 is padding. At the bottom placement the top rises with the line count, so the
    // lower edge stays at -0.97 - 0.02 = -0.99.
    const float boxHeight = 2.0f * static_cast<float>(lineHeight * Count()) / h + 0.02f;
    // The quad runs from its top (y up) downwards.
    const float top = Placement() == 2 ? 2.0f * static_cast<float>(lineHeight * Count()) / h - 0.97f
                                       : 1.0f - 2.0f * static_cast<float>(margin) / h + 0.006f;
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(left, top, left + boxWidth, top - boxHeight, nullptr, kBackgroundColour, uv[0], uv[1],
                       uv[2], uv[3], 1, 0.0f, 0, 0, 5, 6, 5);
}

void SCREEN_MESSAGE_MANAGER::Draw() {
    // Runs before the early returns, so messages go on ageing and expiring while there is no
    // screen to draw on.
    Update();
    SCREEN_MANAGER* screen = Screen();
    if (messages_.empty() || screen == nullptr)
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int width = layout.width, height = layout.height;
    if (width <= 0 || height <= 0)
        return;
    const int text = layout.fontA, small = layout.fontD;
    const bool inMission = GAME::Use<MISSION_RUNTIME>().Exists();
    // Worked out again on every draw that gets this far, from the current fonts. With heights 16
    // and 10 it is 16 + 50 + 6 = 72 in a mission and 33 outside one.
    topMargin = inMission ? screen->GetFontHeight(text) + 5 * screen->GetFontHeight(small) + 6
                          : 3 * screen->GetFontHeight(small) + 3;
    const int lineHeight = screen->GetFontHeight(text) + 1;
    // The box is drawn before the text so that it lies behind it. Bottom placement has it even
    // when background is 0.
    if (Placement() == 2 || background != 0)
        DrawBackground(*screen, width, height, lineHeight, topMargin);
    int largest = 0;
    for (const SCREEN_MESSAGE& m : messages_)
        largest = std::max(largest, screen->GetTextWidth(text, m.text.c_str()));
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const SCREEN_MESSAGE& m = messages_[static_cast<std::size_t>(i)];
        std::string line = m.text;
        int w = screen->GetTextWidth(text, line.c_str());
        if (StartOptions().japanese != 0) {
            const int fits = GAME::Use<DIALOG_TOOLKIT>().JapaneseCut(line.c_str(), width - 6, text);
            // The cut is clamped to the line's length, so resize can neither get a negative size
            // nor lengthen the line.
            line.resize(static_cast<std::size_t>(std::clamp(fits, 0, static_cast<int>(line.size()))));
            w = screen->GetTextWidth(text, line.c_str());
        }
        // Shortens a line that is still too wide from its end. The test for an empty line stops
        // the loop on a very narrow screen.
        while (!line.empty() && w >= width - 5) {
            line.pop_back();
            w = screen->GetTextWidth(text, line.c_str());
        }
        int x = m.x == -1 ? (width - w) / 2 : m.x;
        // Lines run down from the margin, oldest on top. At the bottom placement they are counted
        // up from the lower edge: three lines of 17 on a screen 480 high stand at 424, 441 and
        // 458.
        int y = topMargin + i * lineHeight;
        if (Placement() == 2)
            y = height - (count - i) * lineHeight - 5;
        else if (Placement() == 3)
            x = m.x == -1 ? width - w - 4 : width - (largest + 6) - 5;
        else if (Placement() == 4)
            x = 4;
        screen->DrawText(text, m.colour, x, y, line.c_str());
    }
}
