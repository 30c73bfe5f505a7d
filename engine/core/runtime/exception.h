#pragma once

#include <exception>

#include "core/text/strings.h"

namespace CORE {

// Base of every engine error a caller may handle: a message plus the source
// file and line that raised it. Raise is virtual so that a handler holding a
// base reference re-throws the object with its own dynamic type; every
// subclass overrides it (OXLIN_EXCEPTION_CLASS does that for you).
class Exception : public std::exception {
public:
    explicit Exception(const STRING& message);
    Exception(const Exception& other);
    Exception& operator=(const Exception& other);
    ~Exception() override;

    // The description, kept per exception (never a buffer shared between them).
    const char* what() const noexcept override;

    // Throws a copy of this object with its dynamic type.
    [[noreturn]] virtual void Raise() const;

    // Stores file and line (when line is not 0), then raises the exception.
    [[noreturn]] static void Throw(Exception& exception, const char* file, int line);
    [[noreturn]] static void Throw(Exception&& exception, const char* file, int line);

    // Without a position the message; else "file(line):\tmessage".
    STRING Describe() const;

    const STRING& Message() const { return message_; }
    const STRING& File() const { return file_; }
    int Line() const { return line_; }

private:
    STRING message_;
    STRING file_;
    int line_ = 0;
    mutable STRING text_;  // cache of Describe for what()
};

// Re-throws the exception being handled.
[[noreturn]] void Rethrow();

}  // namespace CORE

// Declares an exception class that only adds its type to its base:
//   OXLIN_EXCEPTION_CLASS(FileNotFoundException, CORE::IOException);
#define OXLIN_EXCEPTION_CLASS(Name, Base)                         \
    class Name : public Base {                                    \
        using BaseException = Base;                               \
                                                                  \
    public:                                                       \
        using BaseException::BaseException;                       \
        [[noreturn]] void Raise() const override { throw *this; } \
    }

// Raises an engine exception with the current source position:
//   OXLIN_THROW(CORE::IOException(name + ": cant read"));
#define OXLIN_THROW(exception) ::CORE::Exception::Throw((exception), __FILE__, __LINE__)

namespace CORE {

// Errors of input and output (files, streams, stored settings).
OXLIN_EXCEPTION_CLASS(IOException, Exception);
// A class factory was asked for a class name nobody registered.
OXLIN_EXCEPTION_CLASS(ClassNotFoundException, Exception);
// Two class factories registered the same class name.
OXLIN_EXCEPTION_CLASS(DuplicateClassDefinitionException, Exception);

}  // namespace CORE
