// The game's prepared text data: the input, scrambled as the data tool
// stores it, read back as a string table, a configuration file and a line
// file; and as a parameter list and a data text with placeholders.

#include <string>

#include "base/text_format.h"
#include "files/cfg_file.h"
#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "fuzz_engine.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile("x", GAMEDATA::Scrambled(input));
    FUZZ::FreshMemoryFolder();
    const std::string bytes = archive.Write(1);
    FUZZ::PutFile("texts.all", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (GAME::RFILE_SYSTEM::Mount("texts.all") != 0) {
        GAME::STRING_TABLE table("x");
        for (int n = 0; n < table.Count(); ++n)
            if (const char* text = table.GetString(n))
                GAME::FillText(text, {"a", 1});
        GAME::CFG_FILE cfg("x");
        cfg.SetSection("main", "*");
        while (cfg.FindNext() != 0) {
            const char* name = cfg.CurrentKey()->name;
            int a = 0, b = 0, c = 0;
            cfg.GetDate(name, "", &a, &b, &c);
            cfg.GetTime(name, "", &a, &b);
            cfg.GetDistance(name, 0);
            cfg.GetChoice(name, "lmh", 'm');
            cfg.GetBool(name, 1);
        }
        GAME::TEXT_READER lines;
        lines.Open("x");
        lines.CountLines();
        while (lines.NextLine() != nullptr) {
        }
    }
    GAME::RFILE_SYSTEM::UnmountAll();
    GAME::PARAM_LIST list(input.c_str());
    if (list.Open(nullptr) != 0) {
        list.GetValue("Speed", "");
        list.GetInt("Time", 0);
    }
    GAME::FillText(input.c_str(), {"text", 2, 3u});
    return 0;
}
