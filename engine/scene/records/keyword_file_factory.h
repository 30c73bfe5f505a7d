#pragma once

// REGISTRY::FARSH_FACTORY<T>: the record factory of objects described in
// keyword text files (C_LOD, C_INTERSECT, the physics controllers). Reading
// starts a fresh description (Begin), offers every token of the file to the
// factory's keyword table (Keyword) and answers what End builds. A file that
// starts with "FARS" is the binary form, whose section readers the terrain
// module provides by overriding ReadSections.

#include "scene/records/keyword_file.h"
#include "scene/records/record_factory.h"

namespace REGISTRY {

template <class T>
class FARSH_FACTORY : public FACTORY<T> {
public:
    T* Read(const GCPTR<VFS::ISTREAM>& stream) override;

protected:
    // Starts a description: values reset, a fresh object where it is built up.
    virtual void Begin() = 0;
    // The keyword table: non-zero when one of its keywords took the token.
    virtual int Keyword(const char* token, FARSH_LOAD::LINE& line) = 0;
    // Builds the object from the description.
    virtual T* End() = 0;
    // Drops a description whose reading failed.
    virtual void Abandon() {}
    // The binary form; none is known here.
    virtual void ReadSections(VFS::ISTREAM& stream);
    // The stream from its position read as keyword text only.
    T* ReadKeywordText(const GCPTR<VFS::ISTREAM>& stream);
};

[[noreturn]] void RaiseNoBinarySections(VFS::ISTREAM& stream);

}  // namespace REGISTRY

template <class T>
T* REGISTRY::FARSH_FACTORY<T>::Read(const GCPTR<VFS::ISTREAM>& stream) {
    Begin();
    try {
        // Even a text file starts with four bytes: a shorter one raises the
        // stream's read error.
        char magic[4] = {};
        stream->ReadExactly(magic, 4);
        if (magic[0] == 'F' && magic[1] == 'A' && magic[2] == 'R' && magic[3] == 'S') {
            ReadSections(*stream);
        } else {
            stream->Rewind();
            FARSH_LOAD::Load(
                [this](const char* token, FARSH_LOAD::LINE& line) { return Keyword(token, line); }, *stream);
        }
    } catch (...) {
        Abandon();
        throw;
    }
    return End();
}

template <class T>
T* REGISTRY::FARSH_FACTORY<T>::ReadKeywordText(const GCPTR<VFS::ISTREAM>& stream) {
    Begin();
    try {
        FARSH_LOAD::Load([this](const char* token, FARSH_LOAD::LINE& line) { return Keyword(token, line); },
                         *stream);
    } catch (...) {
        Abandon();
        throw;
    }
    return End();
}

template <class T>
void REGISTRY::FARSH_FACTORY<T>::ReadSections(VFS::ISTREAM& stream) {
    RaiseNoBinarySections(stream);
}
