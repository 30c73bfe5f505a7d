/*
 * Turns characters into tokens in three layers: RawChar reads from the innermost macro expansion
 * or file, Step drops comments and inactive text, runs directives and expands macros, and LexToken
 * groups the characters that NextChar lets through. Text that Step has finished with, such as a
 * name that is not a macro or a whole literal, waits in pending_ and is not examined again.
 * Look-ahead goes back through Unget, which has to put it in front of whatever is read next.
 * Directives, macro bodies and macro arguments are read with RawChar, so no name in them expands
 * at that point.
 */
#include "script/script_lexer.h"

#include <algorithm>
#include <charconv>

#include "script/script_names.h"

namespace SCRIPT {
namespace {

bool IsLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Takes the codes of the inputs as well as those RawChar gives out. The end of input counts too,
// so a loop that runs to the line end also stops there.
bool IsLineEnd(int c) {
    return c == kLineEnd || c == kSourceEnd || c == SCRIPT_LEXER::kLineBreak || c == SCRIPT_LEXER::kInputEnd;
}

}  // namespace

SCRIPT_LEXER::SCRIPT_LEXER(const std::string& mainSource) {
    files_.push_back(std::make_unique<FILE_INPUT>(mainSource));
    // A directive on the first line follows a line end.
    files_.back()->UngetChar(kLineBreak);
}

SCRIPT_LEXER::~SCRIPT_LEXER() = default;

int SCRIPT_LEXER::Line() const {
    return files_.empty() ? -1 : files_.back()->Line();
}

int SCRIPT_LEXER::Column() const {
    return files_.empty() ? 0 : files_.back()->Column();
}

std::string SCRIPT_LEXER::FileName() const {
    return files_.empty() ? std::string() : files_.back()->Name();
}

SCRIPT_ERROR SCRIPT_LEXER::Error(const std::string& text) const {
    SCRIPT_ERROR error;
    error.kind = SCRIPT_ERROR::kSyntax;
    error.text = text;
    // Past the end of the last input the place is the end of the file.
    error.file = files_.empty() ? std::string("unexpected end of file") : FileName();
    error.line = Line();
    error.column = Column();
    return error;
}

// An expansion that is used up is dropped only by the read after its last character, and that same
// read goes on in the input around it. Looking one character past a name can therefore take its
// macro off expansions_.
int SCRIPT_LEXER::RawChar() {
    while (!expansions_.empty()) {
        const int c = expansions_.back()->GetChar();
        if (c != kSourceEnd)
            return c;
        expansions_.pop_back();
    }
    if (files_.empty())
        return kInputEnd;
    const int c = files_.back()->GetChar();
    if (c == kLineEnd)
        return kLineBreak;
    // The end of an included file reads as a line break, so its last line does not run into the
    // text of the including file even without a line end of its own.
    if (c == kSourceEnd) {
        files_.pop_back();
        return files_.empty() ? kInputEnd : kLineBreak;
    }
    return c;
}

// While the last character came from pending_, a pushed back one must go there, since the input
// already stands behind that text. For "!ab" the lexer reads '!' and then 'a', leaving pending_
// "ab" at position 1; pushing 'a' back makes it "aab", still at position 1, and the next reads
// give 'a' and 'b'. Codes from 256 up do not fit a char and go to the input.
void SCRIPT_LEXER::Unget(int character) {
    if (pendingPosition_ < pending_.size() || (pendingPosition_ > 0 && pendingPosition_ == pending_.size())) {
        if (character >= 0 && character < 256) {
            pending_.insert(pendingPosition_, 1, static_cast<char>(character));
            return;
        }
    }
    if (character == kInputEnd && files_.empty() && expansions_.empty())
        return;
    SOURCE_INPUT* input = !expansions_.empty() ? static_cast<SOURCE_INPUT*>(expansions_.back().get())
                                               : (files_.empty() ? nullptr : files_.back().get());
    if (input == nullptr)
        return;
    if (!input->UngetChar(character))
        throw Error("too many characters pushed back");
}

// The limit counts what is already stored. A literal gathered by Step includes both quotes, so at
// most 1021 characters fit between them, a backslash counting as one.
void SCRIPT_LEXER::Pend(std::string& into, int character) {
    if (into.size() >= kMaxToken)
        throw Error("token too long");
    into.push_back(static_cast<char>(character));
}

int SCRIPT_LEXER::NextChar() {
    for (;;) {
        const int c = Step();
        if (c != kReadAgain)
            return c;
    }
}

// Takes one step through the input. It answers kReadAgain when it used up characters without
// producing one, and NextChar loops on that instead of recursing, so a long comment or inactive
// region needs no stack. pending_ is empty once the first test is passed, so the Unget calls below
// reach the input.
int SCRIPT_LEXER::Step() {
    if (pendingPosition_ < pending_.size())
        return static_cast<unsigned char>(pending_[pendingPosition_++]);
    pending_.clear();
    pendingPosition_ = 0;
    int c = RawChar();
    // Tested before the comment states: inside an unclosed block comment the code below would
    // answer kReadAgain forever.
    if (c == kInputEnd)
        return kInputEnd;
    if (lineComment_) {
        if (!IsLineEnd(c))
            return kReadAgain;
        lineComment_ = false;
        // The line end goes back to be read again below, where a '#' on the next line is looked
        // for.
        Unget(c);
    } else if (blockComment_) {
        // A '*' followed by '/' ends the comment; any other character after
        // the '*' is looked at again, so "**/" ends it too.
        if (c != '*')
            return kReadAgain;
        const int next = RawChar();
        if (next == '/')
            blockComment_ = false;
        else
            Unget(next);
        return kReadAgain;
    } else if (Active() && (c == '"' || c == '\'')) {
        const int quote = c;
        // The literal is taken whole, so a "//" or a macro name inside it stays text. Quotes and
        // backslashes are kept for LexToken, and the character after a backslash is copied unseen
        // so that \" does not end the literal.
        std::string literal(1, static_cast<char>(c));
        for (;;) {
            c = RawChar();
            if (IsLineEnd(c)) {
                Unget(c);
                break;
            }
            Pend(literal, c);
            if (c == quote)
                break;
            if (c == '\\') {
                c = RawChar();
                if (IsLineEnd(c)) {
                    Unget(c);
                    break;
                }
                Pend(literal, c);
            }
        }
        pending_ = std::move(literal);
        pendingPosition_ = 1;
        return static_cast<unsigned char>(pending_[0]);
    } else if (Active() && IsLetter(c)) {
        // Must come before the rest of the name is read, because that read may drop the expansion
        // the first letter came from.
        NoteExpansions();
        std::string name(1, static_cast<char>(c));
        for (;;) {
            c = RawChar();
            if (!IsLetter(c) && !IsDigit(c))
                break;
            Pend(name, c);
        }
        Unget(c);
        std::shared_ptr<const MACRO> macro = FindMacro(name);
        if (macro != nullptr &&
            std::find(expansionsOfName_.begin(), expansionsOfName_.end(), name) == expansionsOfName_.end()) {
            ExpandMacro(macro);
            return kReadAgain;
        }
        pending_ = std::move(name);
        pendingPosition_ = 1;
        return static_cast<unsigned char>(pending_[0]);
    } else {
        Unget(c);
    }
    c = RawChar();
    // A '#' counts as a directive only as the first thing after a line break and blanks. If there
    // is none, the blanks go to pending_ so that they still separate tokens.
    if (c == kLineBreak) {
        std::string blanks;
        int next = RawChar();
        while (next == ' ' || next == '\t') {
            Pend(blanks, next);
            next = RawChar();
        }
        if (next == '#') {
            Directive();
            return kReadAgain;
        }
        Unget(next);
        pending_ = std::move(blanks);
        pendingPosition_ = 0;
        return kLineBreak;
    }
    // Comments open in inactive regions too, so a directive inside a commented part of one is not
    // run.
    if (c == '/') {
        const int next = RawChar();
        if (next == '/') {
            lineComment_ = true;
            return kReadAgain;
        }
        if (next == '*') {
            blockComment_ = true;
            return kReadAgain;
        }
        Unget(next);
        return Active() ? '/' : kReadAgain;
    }
    if (c == kInputEnd)
        return kInputEnd;
    return Active() ? c : kReadAgain;
}

void SCRIPT_LEXER::SkipBlanks() {
    int c = RawChar();
    while (IsBlank(c)) c = RawChar();
    Unget(c);
}

void SCRIPT_LEXER::SkipRestOfLine() {
    SkipBlanks();
    const int c = RawChar();
    if (c == '/') {
        const int next = RawChar();
        if (next == '/') {
            SkipToLineEnd();
            return;
        }
        // Pushed back in reverse order, the later character first, so that the '/' is read before
        // it again. Any text other than a // comment stays in the input.
        Unget(next);
    }
    Unget(c);
}

void SCRIPT_LEXER::SkipToLineEnd() {
    int c = RawChar();
    while (!IsLineEnd(c)) c = RawChar();
    Unget(c);
}

std::string SCRIPT_LEXER::ReadName() {
    std::string name;
    int c = RawChar();
    if (IsLetter(c)) {
        while (IsLetter(c) || IsDigit(c)) {
            Pend(name, c);
            c = RawChar();
        }
    }
    Unget(c);
    return name;
}

// Runs one directive, starting after its '#'. The line end is left unread, since Step finds the
// next line's '#' only behind a line break.
void SCRIPT_LEXER::Directive() {
    SkipBlanks();
    const std::string name = ReadName();
    if (name.empty()) {
        SkipRestOfLine();
        return;
    }
    // These two come before the Active test, or an inactive region could never end.
    if (name == "else" || name == "endif") {
        if (conditions_.empty())
            throw Error("#" + name + " without #if");
        SkipRestOfLine();
        if (name == "else") {
            conditions_.back() = conditions_.back() == 0 ? 1 : 0;
            elseSeen_.back() = 1;
        } else {
            conditions_.pop_back();
            elseSeen_.pop_back();
        }
        return;
    }
    if (!Active()) {
        SkipToLineEnd();
        return;
    }
    if (name == "ifdef" || name == "ifndef") {
        SkipBlanks();
        const bool defined = FindMacro(ReadName()) != nullptr;
        SkipRestOfLine();
        // For #ifndef the right side is false, so an unknown name gives false == false and the
        // region is active, while a known name gives 0.
        conditions_.push_back(defined == (name == "ifdef") ? 1 : 0);
        elseSeen_.push_back(0);
    } else if (name == "include") {
        Include();
    } else if (name == "define") {
        Define();
    } else if (name == "undef") {
        SkipBlanks();
        const std::string macro = ReadName();
        SkipRestOfLine();
        for (auto it = macros_.rbegin(); it != macros_.rend(); ++it) {
            if ((*it)->name == macro) {
                // A reverse iterator's base is one element further on, so next(it).base() points
                // at the element found. Only the newest definition goes; an older one of the same
                // name counts again.
                macros_.erase(std::next(it).base());
                break;
            }
        }
    } else {
        // A directive with no branch above is passed over without an error.
        SkipToLineEnd();
    }
}

void SCRIPT_LEXER::Include() {
    SkipBlanks();
    if (RawChar() != '"')
        throw Error("#include needs a quoted file name");
    std::string name;
    for (int c = RawChar(); c != '"'; c = RawChar()) {
        if (IsLineEnd(c))
            throw Error("#include name is not closed");
        Pend(name, c);
    }
    // The line is finished before the new file goes onto files_, because RawChar would read from
    // that file afterwards.
    SkipRestOfLine();
    if (!IsBareScriptName(name))
        throw Error("#include takes a bare file name: " + name);
    const std::string path = (files_.empty() ? std::string() : files_.back()->Folder()) + name;
    if (path.size() > FILE_INPUT::kMaxPath)
        throw Error("#include path too long");
    // The main source counts as one of the open files, so at most 15 includes can be open inside
    // it. A file that includes itself ends here.
    if (static_cast<int>(files_.size()) >= kMaxIncludeDepth)
        throw Error("#include nests too deep: " + name);
    files_.push_back(std::make_unique<FILE_INPUT>(path));
    // Lets a directive on the first line of the included file be seen.
    files_.back()->UngetChar(kLineBreak);
}

void SCRIPT_LEXER::Define() {
    SkipBlanks();
    auto macro = std::make_shared<MACRO>();
    macro->name = ReadName();
    if (macro->name.empty())
        throw Error("#define needs a name");
    int c = RawChar();
    std::vector<std::string> parameters;
    // Only a '(' directly behind the name opens a parameter list. After a blank it belongs to the
    // body, and parameterCount keeps its initial value.
    if (c == '(') {
        macro->parameterCount = 0;
        for (;;) {
            SkipBlanks();
            std::string parameter = ReadName();
            c = RawChar();
            while (IsBlank(c)) c = RawChar();
            if (!parameter.empty()) {
                if (static_cast<int>(parameters.size()) >= MACRO::kMaxParameters)
                    throw Error("too many macro parameters");
                parameters.push_back(std::move(parameter));
            }
            if (c == ')')
                break;
            if (IsLineEnd(c))
                throw Error("macro parameter list is not closed");
        }
        macro->parameterCount = static_cast<int>(parameters.size());
        c = RawChar();
    }
    // The body: the rest of the line after its leading blanks.
    while (IsBlank(c)) c = RawChar();
    bool hashed = false;
    while (!IsLineEnd(c)) {
        if (IsLetter(c)) {
            std::string word;
            while (IsLetter(c) || IsDigit(c)) {
                Pend(word, c);
                c = RawChar();
            }
            int parameter = -1;
            for (std::size_t i = 0; i < parameters.size(); ++i)
                if (parameters[i] == word)
                    parameter = static_cast<int>(i);
            if (parameter >= 0) {
                if (static_cast<int>(macro->occurrences.size()) >= MACRO::kMaxOccurrences)
                    throw Error("too many macro parameter occurrences");
                // A parameter leaves no text in the body, only the position where its argument
                // goes. "#define ADD(a,b) a+b" gives the body "+" with occurrences at 0 for a and
                // at 1 for b. The flag tells that a '#' came since the last occurrence; the '#'
                // itself stays in the body.
                macro->occurrences.push_back(
                    {static_cast<std::uint32_t>(macro->body.size()), parameter, hashed});
                hashed = false;
            } else {
                macro->body += word;
            }
        } else {
            macro->body.push_back(static_cast<char>(c));
            hashed = hashed || c == '#';
            c = RawChar();
        }
        if (macro->body.size() > MACRO::kMaxText)
            throw Error("macro body too long");
    }
    Unget(c);
    // Trailing blanks go, but not one that stands before a parameter at the end. For "x a" with
    // parameter a the body is "x " and the occurrence sits at 2, which is not below the size 2, so
    // the blank stays.
    while (!macro->body.empty() && IsBlank(static_cast<unsigned char>(macro->body.back())) &&
           (macro->occurrences.empty() || macro->occurrences.back().position < macro->body.size()))
        macro->body.pop_back();
    macro->hasBody = !macro->body.empty() || !macro->occurrences.empty();
    // A new definition is added behind an older one of the same name instead of replacing it;
    // FindMacro searches from the newest.
    macros_.push_back(std::move(macro));
}

std::shared_ptr<const MACRO> SCRIPT_LEXER::FindMacro(const std::string& name) const {
    for (auto it = macros_.rbegin(); it != macros_.rend(); ++it)
        if ((*it)->name == name)
            return *it;
    return nullptr;
}

// Collects the names that must not expand at this point: those the top expansion was called under,
// plus its own. Its own is left out while it reads an argument, as that text belongs to the
// caller, so both calls in F(F(1)) can expand.
void SCRIPT_LEXER::NoteExpansions() {
    expansionsOfName_.clear();
    if (expansions_.empty())
        return;
    const MACRO_INPUT& top = *expansions_.back();
    expansionsOfName_ = top.CallerExpansions();
    if (!top.ReadingArgument())
        expansionsOfName_.push_back(top.Macro().name);
}

void SCRIPT_LEXER::ExpandMacro(const std::shared_ptr<const MACRO>& macro) {
    // A macro with neither body nor parameter list vanishes. With a parameter list the call must
    // still be read, or its arguments would remain in the text.
    if (!macro->hasBody && macro->parameterCount < 0)
        return;
    if (static_cast<int>(expansions_.size()) >= kMaxMacroDepth)
        throw Error("macro " + macro->name + " nests too deep");
    // Bodies that call each other many times over end here too.
    if (++expansionCount_ > kMaxExpansions)
        throw Error("too many macro expansions");
    auto input = std::make_unique<MACRO_INPUT>(macro);
    // The names travel with the input because the outer expansion may already be gone. With A
    // defined as B and B as A, looking past B drops A's input, but B's input still carries A, so
    // the A it yields remains a plain name.
    input->SetCallerExpansions(expansionsOfName_);
    if (macro->parameterCount >= 0) {
        int c = RawChar();
        while (IsBlank(c) || c == kLineBreak) c = RawChar();
        if (c != '(')
            throw Error("macro " + macro->name + " needs its arguments");
        bool closed = false;
        // An argument ends at a comma or ')' outside inner parentheses, so F((1,2),3) has the two
        // arguments "(1,2)" and "3". A ')' ends the loop early, and SetArgument is then not called
        // for the parameters left over.
        for (int parameter = 0; parameter < macro->parameterCount && !closed; ++parameter) {
            std::string argument;
            int depth = 0;
            for (;;) {
                c = RawChar();
                if (c == kInputEnd)
                    throw Error("unexpected end of file in a call of macro " + macro->name);
                if (c == kLineBreak)
                    c = ' ';
                if (depth == 0 && (c == ')' || c == ',')) {
                    closed = c == ')';
                    break;
                }
                if (c == '(')
                    ++depth;
                else if (c == ')')
                    --depth;
                if (argument.size() >= MACRO::kMaxText)
                    throw Error("macro argument too long");
                argument.push_back(static_cast<char>(c));
                // Commas and parentheses inside a literal must not split the argument, so it is
                // copied up to its closing quote.
                if (c == '"' || c == '\'') {
                    const int quote = c;
                    for (c = RawChar(); c != quote; c = RawChar()) {
                        if (IsLineEnd(c))
                            throw Error("a literal in a macro argument is not closed");
                        if (argument.size() >= MACRO::kMaxText)
                            throw Error("macro argument too long");
                        argument.push_back(static_cast<char>(c));
                    }
                    argument.push_back(static_cast<char>(quote));
                }
            }
            input->SetArgument(parameter, std::move(argument));
        }
        if (macro->parameterCount == 0) {
            c = RawChar();
            while (IsBlank(c)) c = RawChar();
            if (c != ')')
                throw Error("macro " + macro->name + " takes no arguments");
        }
    }
    // Pushed only now, since RawChar reads from the top of expansions_ and would have taken the
    // arguments from the macro's own body.
    expansions_.push_back(std::move(input));
}

int SCRIPT_LEXER::NextToken() {
    if (pushBack_) {
        pushBack_ = false;
        return current_;
    }
    const int code = LexToken();
    // The compound assignments, '&' and '|' are returned but leave current_ alone. After "a =+"
    // Current still answers kIdentifier, and so does NextToken after a PushBack.
    if (code < kEqualsPlus || code > kEqualsPercent) {
        if (code != kAmpersand && code != kBar)
            current_ = code;
    }
    return code;
}

int SCRIPT_LEXER::LexToken() {
    for (;;) {
        int c = NextChar();
        // Operators keep just this first character as their text, so "==" has the text "=".
        text_.assign(1, static_cast<char>(c));
        if (c == kLineBreak)
            continue;
        if (c == kInputEnd) {
            text_.clear();
            return kEndOfInput;
        }
        auto follows = [this](int wanted) {
            const int next = NextChar();
            if (next == wanted)
                return true;
            Unget(next);
            return false;
        };
        switch (c) {
            case '%':
                return kPercent;
            case '(':
                return kOpenParen;
            case ')':
                return kCloseParen;
            case '*':
                return kStar;
            case '+':
                return kPlus;
            case ',':
                return kComma;
            case '-':
                return kMinus;
            case '/':
                return kSlash;
            case ':':
                return kColon;
            case ';':
                return kSemicolon;
            case '[':
                return kOpenBracket;
            case ']':
                return kCloseBracket;
            case '{':
                return kOpenBrace;
            case '}':
                return kCloseBrace;
            case '!':
                return follows('=') ? kNotEqual : kNot;
            case '<':
                return follows('=') ? kLessEqual : kLess;
            case '>':
                return follows('=') ? kGreaterEqual : kGreater;
            case '&':
                return follows('&') ? kAndAnd : kAmpersand;
            case '|':
                return follows('|') ? kOrOr : kBar;
            case '=': {
                // Compound assignments are written with the '=' first. "a =-1" therefore gives
                // kEqualsMinus and 1, while "a = -1" gives kAssign, kMinus and 1.
                const int next = NextChar();
                switch (next) {
                    case '%':
                        return kEqualsPercent;
                    case '*':
                        return kEqualsStar;
                    case '+':
                        return kEqualsPlus;
                    case '-':
                        return kEqualsMinus;
                    case '/':
                        return kEqualsSlash;
                    case '=':
                        return kEqual;
                    default:
                        Unget(next);
                        return kAssign;
                }
            }
            default:
                break;
        }
        if (IsBlank(c))
            continue;
        if (IsLetter(c)) {
            for (c = NextChar(); IsLetter(c) || IsDigit(c); c = NextChar()) Pend(text_, c);
            Unget(c);
            return kIdentifier;
        }
        if (IsDigit(c)) {
            if (c == '0') {
                const int next = NextChar();
                if (next == 'x' || next == 'X')
                    continue;  // not a number: the "0x" is gone
                Unget(next);
            }
            bool floating = false;
            // A number starts with a digit and has no sign: "-1" is two tokens, and ".5" is kOther
            // followed by the integer 5.
            for (c = NextChar(); IsDigit(c); c = NextChar()) Pend(text_, c);
            if (c == '.') {
                floating = true;
                Pend(text_, c);
                for (c = NextChar(); IsDigit(c); c = NextChar()) Pend(text_, c);
            }
            if (c == 'e' || c == 'E') {
                floating = true;
                Pend(text_, c);
                c = NextChar();
                if (c == '+' || c == '-') {
                    Pend(text_, c);
                    c = NextChar();
                }
                for (; IsDigit(c); c = NextChar()) Pend(text_, c);
            }
            Unget(c);
            if (floating) {
                // from_chars does not depend on the locale and leaves the value alone when it
                // fails, so 0.0 stands for a number out of range. In "1e" it reads the 1 and
                // ignores the rest.
                floating_ = 0.0;
                std::from_chars(text_.data(), text_.data() + text_.size(), floating_);
                return kFloating;
            }
            std::uint32_t value = 0;
            // Unsigned arithmetic wraps around instead of overflowing, so 4294967295 becomes -1
            // and 4294967296 becomes 0.
            for (char digit : text_) value = value * 10u + static_cast<std::uint32_t>(digit - '0');
            integer_ = static_cast<std::int32_t>(value);
            return kInteger;
        }
        if (c == '"' || c == '\'') {
            const int quote = c;
            std::string value;
            bool closed = false;
            for (c = NextChar(); !IsLineEnd(c); c = NextChar()) {
                if (c == quote) {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    c = NextChar();
                    if (IsLineEnd(c))
                        break;
                    // Between double quotes \n and \t become control characters, and any other
                    // character after a backslash stands for itself. Between single quotes the
                    // backslash is just dropped, so '\n' gives the letter n.
                    if (quote == '"')
                        c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
                }
                Pend(value, c);
            }
            if (!closed) {
                Unget(c);
                continue;  // the characters read are gone
            }
            text_ = std::move(value);
            return quote == '"' ? kString : kCharacter;
        }
        return kOther;
    }
}

}  // namespace SCRIPT
