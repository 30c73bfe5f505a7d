// The edit lines' clipboard on the system's: text in the program's code page.

#include <optional>
#include <string>

#include "base/types/win_edit_line.h"
#include "platform/display/clipboard.h"

namespace OTI {

namespace {

class SYSTEM_CLIPBOARD : public CLIPBOARD {
public:
    bool HasText() override { return platform::ClipboardHasText(); }
    bool GetText(CORE::STRING& out) override {
        const std::optional<std::string> text = platform::GetClipboardText();
        if (!text)
            return false;
        out = text->c_str();
        return true;
    }
    bool SetText(const CORE::STRING& text) override { return platform::SetClipboardText(text.c_str()); }
};

}  // namespace

CLIPBOARD& SystemClipboard() {
    static SYSTEM_CLIPBOARD clipboard;
    return clipboard;
}

}  // namespace OTI
