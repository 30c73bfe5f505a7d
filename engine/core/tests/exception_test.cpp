/*
 * Checks the text, the position and the type that exceptions carry. Throw raises the exception it
 * is given with a file and line added, and keeps its dynamic type even when it only sees a base
 * reference. The tests catch the result and compare what, Describe, File and Line.
 */
#include "core/runtime/exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Declares an exception class derived from IOException, so the tests below also cover classes made
// by this macro.
OXLIN_EXCEPTION_CLASS(DiskException, CORE::IOException);

TEST(ExceptionTest, DescribeWithAndWithoutPosition) {
    CORE::IOException plain("data.o6: cant read 4 bytes");
    EXPECT_STREQ(plain.Describe(), "data.o6: cant read 4 bytes");
    EXPECT_STREQ(plain.what(), "data.o6: cant read 4 bytes");
    try {
        // The position goes in front of the message as file(line), a colon and a tab.
        CORE::Exception::Throw(plain, "CoreDLL\\CoreDLL", 511);
    } catch (const CORE::IOException& e) {
        EXPECT_STREQ(e.Describe(), "CoreDLL\\CoreDLL(511):\tdata.o6: cant read 4 bytes");
        EXPECT_STREQ(e.what(), "CoreDLL\\CoreDLL(511):\tdata.o6: cant read 4 bytes");
        EXPECT_STREQ(e.File(), "CoreDLL\\CoreDLL");
        EXPECT_EQ(e.Line(), 511);
    }
    // Line 0 stores no position.
    try {
        CORE::Exception::Throw(CORE::Exception("bare"), "ignored.cpp", 0);
    } catch (const CORE::Exception& e) {
        EXPECT_STREQ(e.what(), "bare");
        EXPECT_TRUE(e.File().IsEmpty());
    }
}

// Each exception keeps its own text: an earlier what() stays valid.
TEST(ExceptionTest, WhatTextsAreNotShared) {
    CORE::Exception first("first");
    CORE::Exception second("second");
    const char* firstText = first.what();
    // Both pointers are taken before either text is compared. With one shared buffer, firstText
    // would now read "second".
    const char* secondText = second.what();
    EXPECT_STREQ(firstText, "first");
    EXPECT_STREQ(secondText, "second");
}

template <class E>
void ExpectRaisedThroughBaseKeepsType(const char* name) {
    // Stays false if the exception arrives as another type: the last handler swallows it, so the
    // failure is reported with the class name.
    bool caught = false;
    try {
        E original("lost");
        // A plain throw of this reference would copy only the Exception part, and the handler for
        // E would not match.
        CORE::Exception& base = original;
        CORE::Exception::Throw(base, "CoreDLL\\Factory", 7);
    } catch (const E& e) {
        caught = true;
        EXPECT_EQ(e.Line(), 7);
    } catch (...) {
    }
    EXPECT_TRUE(caught) << name;
}

TEST(ExceptionTest, RaiseThroughBaseReferenceKeepsTheDynamicType) {
    ExpectRaisedThroughBaseKeepsType<CORE::ClassNotFoundException>("ClassNotFoundException");
    ExpectRaisedThroughBaseKeepsType<CORE::DuplicateClassDefinitionException>("DuplicateClassDefinition");
    ExpectRaisedThroughBaseKeepsType<CORE::IOException>("IOException");
    ExpectRaisedThroughBaseKeepsType<DiskException>("DiskException");
}

TEST(ExceptionTest, SubclassesAreCaughtByTheirBasesAndRethrown) {
    std::string seen;
    try {
        try {
            OXLIN_THROW(DiskException("disk: gone"));
        } catch (const CORE::IOException&) {
            seen += "io ";
            // Called inside the handler, while the caught exception is still the current one. The
            // outer handler finds a DiskException, not just the IOException it was caught as.
            CORE::Rethrow();
        }
    } catch (const std::exception& e) {
        // Looks only for the file name and the opening bracket, because the folder depends on the
        // build and the line moves with edits.
        seen += std::strstr(e.what(), "exception_test.cpp(") ? "positioned" : e.what();
        EXPECT_NE(dynamic_cast<const DiskException*>(&e), nullptr);
    }
    EXPECT_EQ(seen, "io positioned");
}

TEST(ExceptionTest, CopiesKeepMessageFileAndLine) {
    try {
        CORE::Exception::Throw(CORE::ClassNotFoundException("RMESH6: class not found"), "CoreDLL\\Factory",
                               33);
    } catch (const CORE::Exception& e) {
        // The copy is a plain Exception and loses the derived type, but message, file and line
        // belong to the base and stay.
        CORE::Exception copy(e);
        EXPECT_STREQ(copy.Message(), "RMESH6: class not found");
        EXPECT_STREQ(copy.what(), "CoreDLL\\Factory(33):\tRMESH6: class not found");
        CORE::Exception assigned("other");
        // Assignment has to replace the position as well as the message, since what() shows both.
        assigned = e;
        EXPECT_STREQ(assigned.what(), copy.what());
    }
}

}  // namespace
