#pragma once

// The script lexer over its preprocessor. The preprocessor reads the main
// source and its includes (source_inputs.h), drops comments and inactive
// regions, runs the directives #include, #define, #undef, #ifdef, #ifndef,
// #else and #endif and expands macros; the lexer turns the characters into
// tokens (codes below) with their text and values. Errors (a file that cannot
// be read, a limit passed, a directive out of place) are thrown as
// SCRIPT_ERROR. Character classes are ASCII.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/source_inputs.h"

namespace SCRIPT {

enum TOKEN : int {
    kInteger = 0,
    kFloating = 1,
    kString = 2,
    kIdentifier = 3,
    kCharacter = 5,
    kOpenBrace = 6,
    kCloseBrace = 7,
    kSemicolon = 8,
    kColon = 9,
    kComma = 10,
    kOpenParen = 11,
    kCloseParen = 12,
    kOpenBracket = 13,
    kCloseBracket = 14,
    kPlus = 15,
    kMinus = 16,
    kStar = 17,
    kSlash = 18,
    kPercent = 19,
    kEqualsPlus = 20,
    kEqualsMinus = 21,
    kEqualsStar = 22,
    kEqualsSlash = 23,
    kEqualsPercent = 24,
    kAssign = 25,
    kNot = 26,
    kAndAnd = 27,
    kOrOr = 28,
    kNotEqual = 29,
    kEqual = 30,
    kLess = 31,
    kLessEqual = 32,
    kGreater = 33,
    kGreaterEqual = 34,
    kAmpersand = 35,
    kBar = 36,
    kEndOfInput = 40,
    kOther = 41,
};

class SCRIPT_LEXER {
public:
    // Characters of the preprocessed stream above the sources.
    static constexpr int kLineBreak = 259;
    static constexpr int kInputEnd = 260;
    static constexpr std::size_t kMaxToken = 1023;
    static constexpr int kMaxMacroDepth = 64;
    // Macro expansions of one compilation.
    static constexpr std::int64_t kMaxExpansions = 100000;
    static constexpr int kMaxIncludeDepth = 16;

    // Opens the main source (throws SCRIPT_ERROR when it cannot be read).
    explicit SCRIPT_LEXER(const std::string& mainSource);
    ~SCRIPT_LEXER();
    SCRIPT_LEXER(const SCRIPT_LEXER&) = delete;
    SCRIPT_LEXER& operator=(const SCRIPT_LEXER&) = delete;

    int NextToken();
    // The next NextToken returns the current token again.
    void PushBack() { pushBack_ = true; }
    const std::string& Text() const { return text_; }
    std::int32_t Integer() const { return integer_; }
    double Floating() const { return floating_; }
    int Current() const { return current_; }

    // The preprocessed characters (never the internal "read again").
    int NextChar();
    // The place in the innermost file: line from 0 (-1 without a file) and
    // characters read of it (0 without a file).
    int Line() const;
    int Column() const;
    std::string FileName() const;
    // A syntax error at the current place.
    SCRIPT_ERROR Error(const std::string& text) const;

private:
    static constexpr int kReadAgain = 258;
    int Step();
    int RawChar();
    void Unget(int character);
    void Directive();
    void SkipBlanks();
    void SkipRestOfLine();
    void SkipToLineEnd();
    std::string ReadName();
    void Define();
    void Include();
    void ExpandMacro(const std::shared_ptr<const MACRO>& macro);
    // The macros whose expansions the character just read comes from.
    void NoteExpansions();
    std::shared_ptr<const MACRO> FindMacro(const std::string& name) const;
    bool Active() const { return conditions_.empty() || conditions_.back() != 0; }
    void Pend(std::string& into, int character);
    int LexToken();

    std::vector<std::unique_ptr<FILE_INPUT>> files_;
    std::vector<std::unique_ptr<MACRO_INPUT>> expansions_;
    std::vector<std::shared_ptr<const MACRO>> macros_;  // newest last
    // The expansions the name being read comes from: a name is not expanded
    // again inside its own expansion.
    std::vector<std::string> expansionsOfName_;
    std::int64_t expansionCount_ = 0;
    std::vector<std::uint8_t> conditions_;
    std::vector<std::uint8_t> elseSeen_;
    std::string pending_;
    std::size_t pendingPosition_ = 0;
    bool lineComment_ = false;
    bool blockComment_ = false;

    bool pushBack_ = false;
    int current_ = kEndOfInput;
    std::string text_;
    std::int32_t integer_ = 0;
    double floating_ = 0.0;
};

}  // namespace SCRIPT
