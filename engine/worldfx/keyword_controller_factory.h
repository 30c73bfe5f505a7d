#pragma once

// The base of the controller factories read from small keyword files (the
// armour, explosion, ZW path and lightning files): the scene's keyword-file
// loader with a table of keys per file. A token that no key takes is fatal,
// a key whose value is missing raises FARSH_LOAD::FL_EXCEPTION, and a key the
// file must give but did not raises it too, naming the file and the key.

#include "core/runtime/controller.h"
#include "scene/records/keyword_file_factory.h"

namespace REGISTRY {

class KEYWORD_CONTROLLER_FACTORY : public FARSH_FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override;

protected:
    // The file's keys: non-zero when one took the token.
    virtual int Take(const char* token, FARSH_LOAD::LINE& line) = 0;
    // Stops the program for a token that is no key.
    [[noreturn]] virtual void Unrecognized(const char* token, const FARSH_LOAD::LINE& line);

    // A quoted text value. The separator that ends the key and one more
    // character are passed over before the opening quote is looked for, so
    // "Key 'a'" keeps the value while "Key = 'a'" reads it; an unclosed text
    // keeps the value too. What follows the closing quote is read as keys.
    int ReadText(const char* keyword, const char* token, FARSH_LOAD::LINE& line, CORE::STRING& out);
    // FL_EXCEPTION "There is not <key>, file: <file>" for a required key.
    [[noreturn]] void RaiseMissingKey(const char* keyword) const;

private:
    int Keyword(const char* token, FARSH_LOAD::LINE& line) final;

    CORE::STRING file_;
};

}  // namespace REGISTRY
