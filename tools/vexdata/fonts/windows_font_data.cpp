/*
 * Turns the typed text of a logical font into the two stored files of its font folder.
 * DescribeWindowsFont parses the text into an OLOGFONT through the type model, then prints it and
 * a short description that names it. While parsing, a temporary handler turns a fatal error into a
 * false return with its message. The types have to be awake, so a TYPE_MODEL must be alive around
 * the call.
 */
#include "windows_font_data.h"

#include <climits>

#include "base/types/logical_font.h"
#include "base/types/type_info.h"
#include "core/base/fatal_error.h"
#include "core/runtime/wakeup.h"

namespace VEXDATA {

namespace {

// The type model's start-up levels end below this one.
constexpr int kTypesAwake = -998;

struct REFUSED {
    std::string message;
};

[[noreturn]] void Refuse(const char* text) {
    // The throw unwinds out of the parser to the catch in DescribeWindowsFont, which puts the
    // former handler back.
    throw REFUSED{text ? text : ""};
}

std::string Printed(std::uint32_t typeId, const void* value) {
    CORE::STRING text;
    OTI::FindType(typeId)->ToText(text, value, "");
    return text.c_str();
}

}  // namespace

TYPE_MODEL::TYPE_MODEL() {
    WAKEUP_BASE::WakeUpAll(kTypesAwake);
}

TYPE_MODEL::~TYPE_MODEL() {
    WAKEUP_BASE::CalmDownAll(INT_MAX);
}

bool DescribeWindowsFont(const std::string& relative, const std::string& bytes,
                         std::vector<std::pair<std::string, std::string>>* files, std::string* message) {
    const OTI::TYPEINFO* type = OTI::FindType(kOlogfontTypeId);
    if (!type) {
        *message = "the logical-font type is not registered";
        return false;
    }
    OLOGFONT font;
    const CORE::FATAL_HANDLER saved = CORE::SetFatalHandler(Refuse);
    try {
        type->ParseObjectText(&font, CORE::STRING(bytes.c_str()));
    } catch (const REFUSED& refused) {
        CORE::SetFatalHandler(saved);
        *message = refused.message;
        return false;
    }
    CORE::SetFatalHandler(saved);
    // The source name must end in ".o6.lf.txt": "a\Big.o6.lf.txt" gives the folder "a\Big.o6", the
    // name "Big.o6" and, with its last three characters cut, "Big.lf".
    const std::string folder = relative.substr(0, relative.size() - std::string(".lf.txt").size());
    const std::size_t slash = folder.find_last_of('\\');
    const std::string name = folder.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string logicalName = name.substr(0, name.size() - 3) + ".lf";
    WINDOWS_FONT1 description;
    description.OLogFont = logicalName.c_str();
    files->clear();
    files->emplace_back(folder + "\\font2", Printed(kWindowsFont1TypeId, &description));
    files->emplace_back(folder + "\\" + logicalName, Printed(kOlogfontTypeId, &font));
    return true;
}

}  // namespace VEXDATA
