#pragma once

// The loading bar over the loading picture. While one exists, every
// PROGRESS_BAR_IDLE event advances and redraws it; the newest receiver is
// called first.

#include <cstdint>
#include <memory>
#include <string>

#include "base/receivers.h"
#include "shell/game_steps.h"

class PROGRESS_BAR : public GAME::RECEIVER<PROGRESS_BAR_IDLE> {
public:
    // Links itself and draws once.
    PROGRESS_BAR(int title, std::int32_t total);
    ~PROGRESS_BAR() override;

    void Receive(PROGRESS_BAR_IDLE& event) override { OnIdle(event.value); }
    void OnIdle(std::int32_t step);

    std::int32_t Total() const { return total_; }
    std::int32_t Current() const { return current_; }

private:
    void Draw();

    int title_;
    std::int32_t total_;
    std::int32_t current_ = 0;
};

// The one progress bar of the program (null when none).
PROGRESS_BAR* CurrentProgressBar();
// Makes the program's progress bar (replacing any) and destroys it.
void MakeProgressBar(int title, std::int32_t total);
void DestroyProgressBar();
// The optional extra line drawn at the middle of the screen.
std::string& ProgressExtraLine();
// Draws the text centred on the loading line (the middle of the screen) with
// the screen manager's loading font; nothing without a screen manager.
void DrawLoadingText(const char* text);
// The picture background drawn by the bar (the default loading picture when empty).
std::unique_ptr<TEXTURE_ANIMATION>& PictureBackground();
