/*
 * Carries an error's message and source position to its handler. Throw stores the position, then
 * goes through the virtual Raise, so the object is thrown with its subclass type.
 */
#include "core/runtime/exception.h"

namespace CORE {

Exception::Exception(const STRING& message) : message_(message) {}

Exception::Exception(const Exception& other)
    : std::exception(other), message_(other.message_), file_(other.file_), line_(other.line_) {}

Exception& Exception::operator=(const Exception& other) {
    message_ = other.message_;
    file_ = other.file_;
    line_ = other.line_;
    // Drops the text cached for the old message.
    text_.DetachToEmpty();
    return *this;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    // Rebuilt on each call, so a pointer returned earlier may go stale.
    text_ = Describe();
    return text_.c_str();
}

void Exception::Raise() const {
    throw *this;
}

void Exception::Throw(Exception& exception, const char* file, int line) {
    if (line != 0) {
        exception.file_ = file;
        exception.line_ = line;
    }
    exception.Raise();
    std::terminate();  // every Raise throws; this only satisfies [[noreturn]]
}

void Exception::Throw(Exception&& exception, const char* file, int line) {
    Throw(exception, file, line);
}

STRING Exception::Describe() const {
    if (line_ == 0)
        return message_;
    STRING text;
    return text.Format("%s(%d):\t%s", file_.c_str(), line_, message_.c_str());
}

// Call it only while an exception is being handled; otherwise the bare throw ends in
// std::terminate.
void Rethrow() {
    throw;
}

}  // namespace CORE
