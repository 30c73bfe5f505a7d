/*
 * Rotates through the tip files of one folder, with list and position held in a single static
 * record shared by every tips box. LoadTipList must come first: it fills the list and finds the
 * saved name in it. ShowNextTip then shows the tip at the index, moves on and saves the name of
 * the following one.
 */
#include "lobby/news/tip.h"

#include <algorithm>
#include <cstring>

#include "core/text/strings.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

constexpr int kNoTipsText = 2195;
constexpr int kTipRowHeight = 20;

bool SameName(const std::string& a, const std::string& b) {
    return CORE::STRING(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

}  // namespace

TIP::TIP(int registerIt) : TEXT_BOX(1, kTipRowHeight, registerIt) {
    colour = 0xFFFFFFC8u;
    backColour = 0xFFFFFFC8u;
    selectedBackColour = 0xFFFFFFFFu;
    borderColour = 0xFF464646u;
    SetBorderThickness(1, 1);
    textColour = 8;
    selectedTextColour = 8;
    SetPositionParameters(0, 0, 200, 1, 30);
}

TIP::SHARED& TIP::Shared() {
    static SHARED shared;
    return shared;
}

void TIP::ForgetTipList() {
    // The folder is empty afterwards, which makes the next LoadTipList walk again.
    Shared() = SHARED{};
}

void TIP::LoadTipList(const char* folder, const char* pattern) {
    SHARED& shared = Shared();
    if (shared.folder == folder && shared.pattern == pattern && !shared.folder.empty())
        return;
    shared.folder = folder;
    shared.pattern = pattern;
    shared.tips.clear();
    shared.index = 0;
    // Must precede the walk, which compares each file with this name. The call is virtual, so the
    // derived box decides where the name comes from.
    LoadCurrentName();
    const std::string own = StateName().empty() ? std::string() : shared.folder + "\\" + StateName();
    GAME::RFILE_FIND find;
    for (const auto* file = find.Begin(folder, pattern); file != nullptr; file = find.Next()) {
        const std::string name = file->path.c_str();
        if (!own.empty() && SameName(name, own))
            continue;
        if (SameName(name, shared.currentName))
            shared.index = static_cast<int>(shared.tips.size());
        shared.tips.push_back(name);
    }
}

void TIP::ShowNextTip() {
    Clear();
    SHARED& shared = Shared();
    if (shared.tips.empty()) {
        AddDocumentText(GAME::GameText(kNoTipsText), -1, textColour);
        return;
    }
    AddTextFromFile(shared.tips[static_cast<std::size_t>(shared.index)].c_str(), textColour);
    // With three tips and index 2, the third has just been shown, the index wraps to 0 and the
    // first tip's name is saved.
    shared.index = (shared.index + 1) % static_cast<int>(shared.tips.size());
    shared.currentName = shared.tips[static_cast<std::size_t>(shared.index)];
    SaveCurrentName();
}

VEX_TIPS::VEX_TIPS(int registerIt) : TIP(registerIt) {}

void VEX_TIPS::LoadCurrentName() {
    Shared().currentName = GameConfig().lobbyTips;
}

// A name longer than the field is cut; the next run then starts at the first tip.
void VEX_TIPS::SaveCurrentName() {
    // A reference to the array keeps its size for sizeof; a pointer would give only the pointer's
    // own size. Zeroing first and copying at most one byte less than the field leaves the name
    // terminated.
    char(&field)[sizeof GameConfig().lobbyTips] = GameConfig().lobbyTips;
    const std::string& name = Shared().currentName;
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field - 1));
}

}  // namespace UI
