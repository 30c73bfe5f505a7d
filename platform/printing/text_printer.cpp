/*
 * Sends plain text to CUPS as a single-document job, in the order create, start, write, finish.
 * Printer() hands out either the installed printer or a built-in CUPS one.
 */
#include "platform/printing/text_printer.h"

#include <cups/cups.h>

namespace platform {

namespace {

class CUPS_PRINTER final : public TEXT_PRINTER {
public:
    std::string DefaultPrinter() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        std::string name;
        // Null names ask for the default destination. The result points into dests, so its name is
        // copied before the list is freed.
        if (const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests); dest != nullptr)
            name = dest->name;
        cupsFreeDests(count, dests);
        return name;
    }

    bool PrintText(const std::string& printer, const std::string& title, const std::string& text) override {
        if (printer.empty())
            return false;
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
        if (job <= 0)
            return false;
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_TEXT, 1) !=
            HTTP_STATUS_CONTINUE) {
            // The job already exists on the server, so it is cancelled rather than left behind
            // without a document.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
            return false;
        }
        const bool written =
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
        // Runs even after a failed write, because the document request begun above must be ended
        // before the connection takes another.
        const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) == IPP_STATUS_OK;
        if (!written || !finished) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
            return false;
        }
        return true;
    }
};

// Not owned: whoever installs a printer keeps it alive until it is replaced.
TEXT_PRINTER* installed = nullptr;

}  // namespace

TEXT_PRINTER::~TEXT_PRINTER() = default;

TEXT_PRINTER& Printer() {
    static CUPS_PRINTER system;
    return installed != nullptr ? *installed : system;
}

TEXT_PRINTER* SetPrinter(TEXT_PRINTER* printer) {
    TEXT_PRINTER* previous = installed;
    installed = printer;
    return previous;
}

}  // namespace platform
