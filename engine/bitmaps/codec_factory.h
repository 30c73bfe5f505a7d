#pragma once

// Factory bases of the image codecs. A codec declares its factory with its
// class name and extensions and holds it in a level-0 start-up holder; the
// factory registers the extensions when it is created and enters the core's
// factory registry with the next REGISTER_FACTORIES_EVENT:
//
//     class iTGA_FACTORY : public BITMAPIO::READER3_FACTORY<BITMAPI_TGA> {
//     public:
//         iTGA_FACTORY() : READER3_FACTORY("TGA", {"TGA"}) {}
//     };
//     WAKEUP<iTGA_FACTORY, 0> tgaReaderFactory;   // in an anonymous namespace
//
// Sniffers are registered by a level-0 holder whose object calls
// BITMAPIO::RegisterBitmapSniffer when it is created.

#include <initializer_list>

#include "bitmaps/codec_registry.h"
#include "core/runtime/factory.h"

namespace BITMAPIO {

// Factory of the reader class READER (group "BITMAPI3").
template <class READER>
class READER3_FACTORY : public CORE::CFACTORY<BITMAPI3> {
public:
    READER3_FACTORY(const char* className, std::initializer_list<const char*> extensions)
        : className_(className) {
        for (const char* extension : extensions) RegisterBitmapReader3(extension, className_);
    }
    CORE::STRING GetClassName() const override { return className_; }
    CORE::STRING GetGroupName() const override { return kReaderGroup3; }
    BITMAPI3* CreateInstance(REFERENCEABLE*) override { return new READER(); }

private:
    CORE::STRING className_;
};

// Factory of the writer class WRITER (group "BITMAPO").
template <class WRITER>
class WRITER_FACTORY : public CORE::CFACTORY<BITMAPO> {
public:
    WRITER_FACTORY(const char* className, std::initializer_list<const char*> extensions)
        : className_(className) {
        for (const char* extension : extensions) RegisterBitmapWriter(extension, className_);
    }
    CORE::STRING GetClassName() const override { return className_; }
    CORE::STRING GetGroupName() const override { return kWriterGroup; }
    BITMAPO* CreateInstance(REFERENCEABLE*) override { return new WRITER(); }

private:
    CORE::STRING className_;
};

}  // namespace BITMAPIO
