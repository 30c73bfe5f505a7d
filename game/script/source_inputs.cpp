/*
 * Feeds script text to its reader one character at a time, from a file held as separate lines or
 * from a macro body with its arguments spliced in. Both GetChar methods drain pushed-back
 * characters before they move their own position. File text comes through the replaceable loader
 * cell, which is read once per FILE_INPUT, so a new loader affects only inputs constructed after
 * it is set.
 */
#include "script/source_inputs.h"

#include <cstring>

#include "files/text_buffer.h"

namespace SCRIPT {
namespace {

bool ReadPrepared(const char* name, std::string& plain) {
    GAME::TEXT_READER reader;
    if (reader.Open(name) == 0)
        return false;
    plain.assign(reinterpret_cast<const char*>(reader.Data()), static_cast<std::size_t>(reader.Size()));
    return true;
}

}  // namespace

std::string SCRIPT_ERROR::Describe() const {
    if (kind != kSyntax)
        return std::to_string(kind) + " : " + text;
    return "7 : syntax error in file " + file + " line " + std::to_string(line) + " col " +
           std::to_string(column) + " : " + text;
}

SOURCE_LOADER& SourceLoaderCell() {
    static SOURCE_LOADER cell = &ReadPrepared;
    return cell;
}

bool SOURCE_INPUT::UngetChar(int character) {
    if (pushedCount_ >= kMaxPushed)
        return false;
    // Pushed characters come back last in, first out: after 'a' and then 'b', GetChar gives 'b'
    // first. The line and column of a file do not move back.
    pushed_[pushedCount_++] = character;
    return true;
}

bool SOURCE_INPUT::TakePushed(int& character) {
    if (pushedCount_ == 0)
        return false;
    character = pushed_[--pushedCount_];
    return true;
}

FILE_INPUT::FILE_INPUT(const std::string& name) : name_(name) {
    std::string plain;
    SOURCE_LOADER loader = SourceLoaderCell();
    // An overlong name or a null loader throws the same error as a failed read, before any loader
    // is called.
    if (name.size() > kMaxPath || loader == nullptr || !loader(name.c_str(), plain)) {
        SCRIPT_ERROR error;
        error.kind = SCRIPT_ERROR::kFile;
        error.text = "cannot open file " + name;
        error.file = name;
        throw error;
    }
    const std::size_t slash = name.rfind('\\');
    if (slash != std::string::npos)
        folder_ = name.substr(0, slash + 1);
    // Each NUL ends a line, so "ab\0\0cd\0" gives "ab", "" and "cd". The last NUL adds no empty
    // line, and a tail without one is still kept.
    std::size_t start = 0;
    while (start < plain.size()) {
        std::size_t end = plain.find('\0', start);
        if (end == std::string::npos)
            end = plain.size();
        lines_.push_back(plain.substr(start, end - start));
        start = end + 1;
    }
}

int FILE_INPUT::GetChar() {
    int character = 0;
    if (TakePushed(character))
        return character;
    if (atLineStart_) {
        if (line_ + 1 >= static_cast<int>(lines_.size()))
            return kSourceEnd;
        ++line_;
        column_ = 0;
        atLineStart_ = false;
    }
    const std::string& text = lines_[static_cast<std::size_t>(line_)];
    if (static_cast<std::size_t>(column_) < text.size())
        return static_cast<unsigned char>(text[static_cast<std::size_t>(column_++)]);
    // For "ab" the column reads 1, 2 and then 3 at kLineEnd. The next line is entered only on the
    // following call, so Line() still names this one.
    column_ = static_cast<int>(text.size()) + 1;
    atLineStart_ = true;
    return kLineEnd;
}

MACRO_INPUT::MACRO_INPUT(std::shared_ptr<const MACRO> macro)
    : macro_(std::move(macro)),
      arguments_(static_cast<std::size_t>(macro_->parameterCount > 0 ? macro_->parameterCount : 0)) {}

void MACRO_INPUT::SetArgument(int index, std::string text) {
    if (index >= 0 && static_cast<std::size_t>(index) < arguments_.size())
        arguments_[static_cast<std::size_t>(index)] = std::move(text);
}

int MACRO_INPUT::GetChar() {
    int character = 0;
    if (TakePushed(character))
        return character;
    for (;;) {
        if (argument_ >= 0) {
            const std::string& text = arguments_[static_cast<std::size_t>(argument_)];
            if (argumentPosition_ < text.size())
                return static_cast<unsigned char>(text[argumentPosition_++]);
            argument_ = -1;
        }
        // Occurrences must be sorted by position, because only the next one is compared. Body "+1"
        // with an occurrence at 0 and argument "7" reads as "7+1".
        if (nextOccurrence_ < macro_->occurrences.size() &&
            macro_->occurrences[nextOccurrence_].position == bodyPosition_) {
            const int parameter = macro_->occurrences[nextOccurrence_++].parameter;
            if (parameter >= 0 && static_cast<std::size_t>(parameter) < arguments_.size()) {
                argument_ = parameter;
                argumentPosition_ = 0;
            }
            continue;
        }
        if (bodyPosition_ < macro_->body.size())
            return static_cast<unsigned char>(macro_->body[bodyPosition_++]);
        return kSourceEnd;
    }
}

}  // namespace SCRIPT
