/*
 * Keeps a list of time stamps beside the base manager's messages and uses film time to decide
 * which go and how bright the rest are. The two lists run in step, oldest first, so an index means
 * the same message in both. Update works with the film clock set last, so the clock must be set
 * before it runs.
 */
#include "film/player/film_screen_messages.h"

#include <algorithm>

namespace FILM {

void FILM_SCREEN_MESSAGE_MANAGER::Added(int colour, std::int32_t stamp) {
    entries_.push_back({stamp, 16, colour != 0});
    // A full manager dropped its oldest message to take this one.
    while (static_cast<int>(entries_.size()) > Count()) entries_.erase(entries_.begin());
}

void FILM_SCREEN_MESSAGE_MANAGER::RemoveEntry(bool oldest) {
    if (oldest)
        RemoveOldest();
    else
        RemoveNewest();
    if (!entries_.empty())
        entries_.erase(oldest ? entries_.begin() : entries_.end() - 1);
}

void FILM_SCREEN_MESSAGE_MANAGER::Show(int colour, const std::string& text) {
    if (Mode() == 0)
        return;
    AddMessage(0, colour, "%s", {text.c_str()});
    Added(colour, -1);
}

void FILM_SCREEN_MESSAGE_MANAGER::SetMode(int count, const char* text) {
    if (count == lines_)
        return;
    lines_ = count;
    SCREEN_MESSAGE_MANAGER::SetMode(count, nullptr);
    Clear();
    entries_.clear();
    if (count > 0 && text != nullptr) {
        AddMessage(0, 0, "%s", {text});
        // Backwards the line must start old, since a stamp at or past the film time is dropped: at
        // 10000 it gets 6000 and stays until the film is back there.
        Added(0, forward_ ? filmTime_ : std::max(0, filmTime_ - kLifetime));
    }
}

void FILM_SCREEN_MESSAGE_MANAGER::Update() {
    // Messages the base took in some other way join unstamped.
    while (static_cast<int>(entries_.size()) < Count()) entries_.push_back({});
    while (static_cast<int>(entries_.size()) > Count()) entries_.erase(entries_.begin());
    if (forward_) {
        for (std::size_t i = 0; i < entries_.size();) {
            if (entries_[i].stamp < 0)
                entries_[i].stamp = filmTime_;
            const std::int32_t age = filmTime_ - entries_[i].stamp;
            if (age < 0 || age >= kLifetime) {
                RemoveEntry(true);
                // The removal shifts the indexes, so the scan starts again.
                i = 0;
                continue;
            }
            ++i;
        }
    } else {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            // Running backwards, a message not yet stamped goes at once.
            if (entries_[i].stamp < 0 || entries_[i].stamp >= filmTime_) {
                RemoveEntry(false);
                i = entries_.size();
            }
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        ENTRY& entry = entries_[i];
        if (entry.fixed)
            continue;
        const std::int32_t age = filmTime_ - entry.stamp;
        int level = 31;
        // In whole numbers: age 500 gives 16 + 7 = 23, 1000 to 3000 gives 31, and 3500 gives 31 -
        // 7 = 24.
        if (age <= kFadeIn)
            level = 16 + (31 - 16) * age / kFadeIn;
        else if (age > kHold)
            level = 31 - (age - kHold) * (31 - 16) / (kLifetime - kHold);
        entry.brightness = std::clamp(level, 16, 31);
        // The grey ramp's colour the message is drawn in.
        SetMessageColour(static_cast<int>(i), entry.brightness);
    }
}

}  // namespace FILM
