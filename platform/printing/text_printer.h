#pragma once

// Plain-text printing on the system's printing service (CUPS): the default
// destination, and one job of plain text handed over as document data (no
// shell, no command line, no temporary file). A job the service refuses, or
// that fails while its data is sent, counts as not printed. Tests install a
// recording printer (testing/recording_printer.h) in place of the service.

#include <string>

namespace platform {

class TEXT_PRINTER {
public:
    virtual ~TEXT_PRINTER();
    // The default printer's name; empty when there is none.
    virtual std::string DefaultPrinter() = 0;
    // One plain-text job titled title; false when it was refused or failed.
    virtual bool PrintText(const std::string& printer, const std::string& title, const std::string& text) = 0;
};

// The installed printer: the system's unless one is set.
TEXT_PRINTER& Printer();
// Installs a printer (null: the system's again); answers the previous one.
TEXT_PRINTER* SetPrinter(TEXT_PRINTER* printer);

}  // namespace platform
