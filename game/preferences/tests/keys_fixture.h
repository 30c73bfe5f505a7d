#pragma once

// The keys tests' fixture: the keys page over a layout store in a scratch
// folder with a small film context.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "files/write_file_system.h"
#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {

namespace KL = GAME::KEYBOARD_LAYOUT;
namespace fs = std::filesystem;

constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62;

// A small film context: 1 (three chords) and 8 (one) of category 1 and 5
// (none) of category 2 are listed; 2 has group 13, 3 no text, 4 lacks bit
// 0x20, 6 no group, 7 no command definition.
inline GAME::KEY_DEF gFilmDefs[] = {{1, 600, 1},  {2, 601, 13}, {3, -1, 1},  {4, 602, 1}, {5, 603, 2},
                                    {6, 604, -1}, {7, 605, 1},  {8, 606, 1}, {-1, -1, -1}};
inline const GAME::KEY_COMMAND kFilmCommands[] = {{1, 0x6A, nullptr, nullptr}, {2, 0x20, nullptr, nullptr},
                                                  {3, 0x20, nullptr, nullptr}, {4, 0x02, nullptr, nullptr},
                                                  {5, 0x20, nullptr, nullptr}, {6, 0x20, nullptr, nullptr},
                                                  {8, 0x20, nullptr, nullptr}, {-1, 0, nullptr, nullptr}};
inline const KL::KEY_RECORD kFilmDefaults[] = {
    {{kF1, 0, 0, 0}, 1}, {{kF2, 0, 0, 0}, 1}, {{kF3, 0, 0, 0}, 1}, {{kF4, 0, 0, 0}, 8}, {{0, 0, 0, 0}, -1}};

inline std::string Chord(std::uint8_t key) {
    return GAME::KeyComboToText(key).c_str();
}

// The keys page over a store in the scratch folder with the small film
// context, the preferences written into its "Configs.cnf".
class KEYS_PREFS : public PREFS {
protected:
    void SetUp() override {
        PREFS::SetUp();
        previous_ = fs::current_path();
        fs::current_path(Folder());
        ASSERT_EQ(GAME::WFILE_SYSTEM::Open("Configs.cnf"), 1);
        KL::ResetStore();
        KL::SetContextTables(KL::kFilmContext, kFilmDefaults, gFilmDefs);
        KL::SetContextCommands(KL::kFilmContext, kFilmCommands);
        KL::Init(Folder() + "/");
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        KL::ResetStore();
        GAME::WFILE_SYSTEM::Close();
        fs::current_path(previous_);
        PREFS::TearDown();
    }
    // The page on the film context with a category.
    PREFS_DIALOG& OpenFilm(int category) {
        GameConfig().keyLayoutContext = KL::kFilmContext;
        GameConfig().KeyCategory(KL::kFilmContext) = category;
        return Open();
    }
    static std::vector<std::string> Cells(const UI::LIST_BOX& list, int column) {
        std::vector<std::string> cells;
        for (int i = 0; i < list.Count(); ++i) {
            const UI::LIST_BOX_ELEM& e = list.elements[i];
            cells.push_back(column < e.texts.Count() ? e.texts[column].c_str() : "");
        }
        return cells;
    }
    fs::path previous_;
};

}  // namespace PREFS_TESTS
