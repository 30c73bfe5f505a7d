#pragma once

// Dialog description files: lines of tokens read through the game's text
// reader. "#define name value" lines (valid from there on, first definition
// wins, case-sensitive names), "Dialog name" blocks with the dialog's keys,
// "NewControl TYPE [name]" (a control made by its type keyword, owned by the
// dialog), "Control name" (keys of a member control), "EndControl" and
// "EndDialog". Keywords are compared without regard to case. A missing file,
// an unknown type and a "Control" naming an absent control are fatal.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace GAME {
class TEXT_READER;
}

namespace UI {

class CONTROL;
class DIALOG;
struct KEY_ARGS;

class DEFINE_TABLE {
public:
    void Add(const char* name, const char* value);
    // The first definition of the whole token, or null.
    const char* Find(const char* token) const;
    int Count() const { return names_.Count(); }

private:
    CORE::ARRAY<CORE::STRING> names_;
    CORE::ARRAY<CORE::STRING> values_;
};

// A re-entrant tokenizer over one line: each Next gives the next token or
// null. A backslash makes the next character part of the token (removed with
// removeEscapes). In the Japanese setting double-byte characters are units.
class TOKENIZER {
public:
    explicit TOKENIZER(const char* text);
    const char* Next(const char* delimiters, bool removeEscapes);

private:
    CORE::ARRAY<char> buffer_;
    int position_ = 0;
    CORE::ARRAY<char> token_;
};

constexpr const char* kTokenDelimiters = " \t,()";
constexpr const char* kDefineDelimiters = " \t";

// Reads the dialog's block (by its name) from the file at path.
void ReadDialogDescription(DIALOG& dialog, const char* path);
// The same from a reader already open (tests and the fuzz target).
void ReadDialogDescription(DIALOG& dialog, GAME::TEXT_READER& reader);
void ReadDescriptionBody(DIALOG& dialog, GAME::TEXT_READER& reader, DEFINE_TABLE& defines);
void ReadKeyLines(CONTROL& control, GAME::TEXT_READER& reader, DEFINE_TABLE& defines);

// A control factory of a type keyword: makes the control joined to the
// dialog being built (by name when name is not empty).
using CONTROL_FACTORY = CONTROL* (*)(const char* name);
// Types register at start; later registrations of a keyword replace it.
void RegisterControlType(const char* keyword, CONTROL_FACTORY factory);
// The owned control, or a fatal error for an unknown keyword.
CONTROL* CreateControlByType(DIALOG& dialog, const char* keyword, const char* name);
// The keywords known (fuzz target, tests).
CORE::ARRAY<CORE::STRING> KnownControlTypes();

}  // namespace UI
