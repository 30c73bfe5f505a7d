// Help pages: any bytes as a page's text (UTF-8, broken sequences too) laid
// out by the help viewer in a window whose size comes from the first two
// bytes, scrolled through every key and painted in a 32-bit and a 16-bit
// section; and as a topic name checked for being a plain page name.

#include <string>

#include "files/html_help_pages.h"
#include "fuzz_engine.h"
#include "screen2d/help/help_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int width = 20 + data[0] * 2, height = 20 + data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    GAME::HELP::IsPlainHelpName(text.c_str());
    GAME::HELP_VIEWER viewer(text.substr(0, 40), text, {0, 0, width, height});
    for (ITF format : {ITF_X8R8G8B8, ITF_R5G6B5}) {
        BITMAP_SECTION section(format, {width, height});
        viewer.Paint(section);
        for (int key : {GAME::HELP_VIEWER::kEnd, GAME::HELP_VIEWER::kPageUp, GAME::HELP_VIEWER::kDown}) {
            viewer.OnKey(key, true);
            viewer.Paint(section);
        }
        viewer.OnMouseWheel(1);
    }
    return 0;
}
