// Help texts: any bytes as an unscrambled help file (lines without their
// final zero, ".Header" lines cut anywhere) read into the viewer's header
// and paragraphs.

#include "files/text_buffer.h"
#include "fuzz_engine.h"
#include "inflight/help/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GAME::TEXT_READER reader;
    reader.SetPlain(data, static_cast<int>(size));
    UI::HELP_TEXT text;
    UI::ReadHelpText(reader, text);
    return 0;
}
