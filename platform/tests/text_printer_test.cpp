#include "platform/printing/text_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The system's printer with a printing service that cannot be reached: no
// default printer, and a job for any name fails instead of counting as done.
TEST(TextPrinter, WithoutAPrintingServiceNothingCountsAsPrinted) {
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    platform::TEXT_PRINTER& system = platform::Printer();
    EXPECT_EQ(system.DefaultPrinter(), "");
    EXPECT_FALSE(system.PrintText("", "Vx Document", "text\r\n\x0C"));
    EXPECT_FALSE(system.PrintText("nowhere", "Vx Document", "text\r\n\x0C"));
    unsetenv("CUPS_SERVER");
}

}  // namespace
