/*
 * Reads controller settings from keyword text and turns faults in the file into errors that name
 * it. Read notes the file name, then the inherited loader passes tokens to Keyword, which offers
 * them to the subclass's Take.
 */
#include "worldfx/keyword_controller_factory.h"

#include <cstring>

#include "core/base/fatal_error.h"
#include "core/text/text.h"

namespace REGISTRY {

OBJECT_CONTROLLER* KEYWORD_CONTROLLER_FACTORY::Read(const GCPTR<VFS::ISTREAM>& stream) {
    // Kept for RaiseMissingKey, which has no line to take the name from.
    file_ = stream->GetName();
    // These files are text whatever their length: one too short to hold the
    // binary signature is read as text (an empty one gives the defaults).
    if (stream->GetSize() - stream->Tell() < 4)
        return ReadKeywordText(stream);
    return FARSH_FACTORY<OBJECT_CONTROLLER>::Read(stream);
}

int KEYWORD_CONTROLLER_FACTORY::Keyword(const char* token, FARSH_LOAD::LINE& line) {
    // Unrecognized does not return, so reaching the return below means that a key took the token.
    if (!Take(token, line))
        Unrecognized(token, line);
    return 1;
}

void KEYWORD_CONTROLLER_FACTORY::Unrecognized(const char*, const FARSH_LOAD::LINE& line) {
    CORE::FatalError("Unrecognized key word, file: %s, string %d", line.File().c_str(), line.Number());
}

int KEYWORD_CONTROLLER_FACTORY::ReadText(const char* keyword, const char* token, FARSH_LOAD::LINE& line,
                                         CORE::STRING& out) {
    if (CORE::StrICmp(keyword, token) != 0)
        return 0;
    const char* rest = line.Next("");
    if (!rest) {
        OXLIN_THROW(FARSH_LOAD::FL_EXCEPTION(CORE::STRING().Format(
            "There is not %s, file: %s string #%d", keyword, line.File().c_str(), line.Number())));
    }
    const char* open = std::strpbrk(rest + 1, FARSH_LOAD::QUOTES);
    // The closing quote must be the same character as the opening one, so the other kind may stand
    // inside the text.
    const char* close = open ? std::strchr(open + 1, *open) : nullptr;
    if (!close)
        return 1;
    out = CORE::STRING::FromBytes(static_cast<int>(close - open - 1), open + 1);
    // Next("") has used up the original line, so the remainder gets a LINE of its own. It keeps
    // the number and file for error messages.
    FARSH_LOAD::LINE tail(close + 1, static_cast<int>(std::strlen(close + 1)), line.Number(), line.File());
    while (const char* next = tail.Next()) Keyword(next, tail);
    return 1;
}

void KEYWORD_CONTROLLER_FACTORY::RaiseMissingKey(const char* keyword) const {
    OXLIN_THROW(
        FARSH_LOAD::FL_EXCEPTION(CORE::STRING().Format("There is not %s, file: %s", keyword, file_.c_str())));
}

}  // namespace REGISTRY
