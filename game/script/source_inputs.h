#pragma once

// The character sources of the script preprocessor: a source file read whole
// as NUL-ended lines, and a macro's expansion with its arguments. Each
// returns 0-255 for a character, kLineEnd at the end of a line and
// kSourceEnd at its end, and takes back a few characters.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SCRIPT {

inline constexpr int kLineEnd = 256;
inline constexpr int kSourceEnd = 257;

// An error of reading or compiling a script: a file that cannot be read
// (kFile) or a syntax error at a place (kSyntax).
struct SCRIPT_ERROR {
    static constexpr int kFile = 1;
    static constexpr int kSyntax = 7;
    int kind = kSyntax;
    std::string text;
    std::string file;
    int line = -1;
    int column = 0;
    // "1 : text" or "7 : syntax error in file F line L col C : text".
    std::string Describe() const;
};

// Reads a prepared source (plain NUL-ended lines); false when it cannot be
// read. The program's default reads through the read file system and
// unscrambles; tests install their own.
using SOURCE_LOADER = bool (*)(const char* name, std::string& plain);
SOURCE_LOADER& SourceLoaderCell();

class SOURCE_INPUT {
public:
    virtual ~SOURCE_INPUT() = default;
    virtual int GetChar() = 0;
    static constexpr int kMaxPushed = 4;
    // False when kMaxPushed characters are already pushed back.
    bool UngetChar(int character);

protected:
    bool TakePushed(int& character);

private:
    int pushed_[kMaxPushed] = {};
    int pushedCount_ = 0;
};

class FILE_INPUT : public SOURCE_INPUT {
public:
    static constexpr std::size_t kMaxPath = 259;
    // Loads the file; throws SCRIPT_ERROR (kFile) when it cannot be read.
    explicit FILE_INPUT(const std::string& name);
    int GetChar() override;

    const std::string& Name() const { return name_; }
    // The name up to and including its last '\', or empty.
    const std::string& Folder() const { return folder_; }
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    std::string name_;
    std::string folder_;
    std::vector<std::string> lines_;
    int line_ = -1;
    int column_ = -1;
    bool atLineStart_ = true;
};

struct MACRO {
    struct OCCURRENCE {
        std::uint32_t position = 0;
        int parameter = 0;
        bool hashed = false;
    };
    static constexpr int kMaxParameters = 32;
    static constexpr int kMaxOccurrences = 32;
    static constexpr std::size_t kMaxText = 1000;
    std::string name;
    bool hasBody = false;
    std::string body;
    int parameterCount = -1;
    std::vector<OCCURRENCE> occurrences;
};

class MACRO_INPUT : public SOURCE_INPUT {
public:
    explicit MACRO_INPUT(std::shared_ptr<const MACRO> macro);
    const MACRO& Macro() const { return *macro_; }
    void SetArgument(int index, std::string text);
    int GetChar() override;
    // The macros whose expansions the name that called this one came from;
    // a name read from the body is inside this macro's expansion too.
    void SetCallerExpansions(std::vector<std::string> names) { callerExpansions_ = std::move(names); }
    const std::vector<std::string>& CallerExpansions() const { return callerExpansions_; }
    // The last character came from an argument (the caller's text).
    bool ReadingArgument() const { return argument_ >= 0; }

private:
    std::shared_ptr<const MACRO> macro_;
    std::vector<std::string> callerExpansions_;
    std::vector<std::string> arguments_;
    int argument_ = -1;
    std::size_t argumentPosition_ = 0;
    std::size_t bodyPosition_ = 0;
    std::size_t nextOccurrence_ = 0;
};

}  // namespace SCRIPT
