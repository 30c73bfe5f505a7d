// The text form of typed values: one member per line, an identifier (a
// member path), an optional delimiter ("=", ":" or "==") and the value text
// to the end of the line. Blank lines and lines starting with ";" or "//"
// are skipped; line numbers count line feeds.

#include "base/types/type_info.h"
#include "core/base/fatal_error.h"

namespace OTI {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\f';
}

bool IsLineEnd(char ch) {
    return ch == '\r' || ch == '\n';
}

class TEXT_CURSOR {
public:
    explicit TEXT_CURSOR(const CORE::STRING& text) : text_(text), end_(text.Length()) {}

    bool AtEnd() const { return at_ >= end_; }
    char Current() const { return text_[at_]; }
    bool StartsComment() const {
        return Current() == ';' || (Current() == '/' && at_ + 1 < end_ && text_[at_ + 1] == '/');
    }
    int Line() const { return line_; }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Current())) ++at_;
    }
    // The characters up to the first one that stop accepts (or the end).
    template <class STOP>
    CORE::STRING TakeUntil(STOP stop) {
        const int start = at_;
        while (!AtEnd() && !stop(Current())) ++at_;
        return text_.Mid(start, at_ - start);
    }
    // Past every carriage return and line feed, counting the feeds.
    void SkipLineEnds() {
        for (; !AtEnd() && IsLineEnd(Current()); ++at_) {
            if (Current() == '\n')
                ++line_;
        }
    }
    void SkipLine() {
        TakeUntil(IsLineEnd);
        SkipLineEnds();
    }

private:
    const CORE::STRING& text_;
    int at_ = 0;
    int end_;
    int line_ = 1;
};

bool EndsIdentifier(char ch) {
    return IsBlank(ch) || IsLineEnd(ch) || ch == '=' || ch == ':';
}

bool EndsToken(char ch) {
    return IsBlank(ch) || IsLineEnd(ch);
}

bool IsDelimiter(const CORE::STRING& token) {
    return token.Compare("=") == 0 || token.Compare(":") == 0 || token.Compare("==") == 0;
}

}  // namespace

void TYPEINFO::ParseObjectText(void* value, const CORE::STRING& text) const {
    TEXT_CURSOR cursor(text);
    while (true) {
        cursor.SkipBlanks();
        if (cursor.AtEnd())
            return;
        if (cursor.StartsComment() || IsLineEnd(cursor.Current())) {
            cursor.SkipLine();
            continue;
        }
        const CORE::STRING identifier = cursor.TakeUntil(EndsIdentifier);
        cursor.SkipBlanks();
        if (cursor.AtEnd())
            CORE::FatalError("line %d: unexpected eof after identifier\n", cursor.Line());
        if (cursor.Current() == '=' || cursor.Current() == ':') {
            const CORE::STRING token = cursor.TakeUntil(EndsToken);
            if (!IsDelimiter(token))
                CORE::FatalError("line %d: '=' or ':' or '==' delimiter was expected after identifier [%s]\n",
                                 cursor.Line(), identifier.c_str());
            cursor.SkipBlanks();
            if (cursor.AtEnd())
                CORE::FatalError("line %d: unexpected eof after [%s%s]\n", cursor.Line(), identifier.c_str(),
                                 token.c_str());
        }
        const CORE::STRING valueText = cursor.TakeUntil(IsLineEnd);
        cursor.SkipLineEnds();
        FromText(value, identifier, valueText);
    }
}

}  // namespace OTI
