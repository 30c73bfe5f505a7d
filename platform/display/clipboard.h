#pragma once

// The system clipboard's text (SDL2, UTF-8) in the program's ANSI code page.
// Characters the code page cannot hold are dropped on the way in. Without a
// running video subsystem there is no clipboard: reads find nothing and
// writes fail.

#include <optional>
#include <string>

namespace platform {

bool ClipboardHasText();
// The text in the ANSI code page; nothing when there is none.
std::optional<std::string> GetClipboardText();
// Stores code-page text; false when the clipboard cannot take it.
bool SetClipboardText(const std::string& text);

// The conversions the clipboard uses, UTF-8 on the outside.
std::string CodePageFromUtf8(const std::string& utf8);
std::string Utf8FromCodePage(const std::string& text);

}  // namespace platform
