#pragma once

// Test support: a printer that records each job (printer, title, text) in
// place of the system's printing service, installed for its lifetime. An
// empty default name stands for a system without a default printer; refuse
// makes every job fail.
//
//     platform_testing::RECORDING_PRINTER printer;
//     ... print ...
//     EXPECT_EQ(printer.jobs.size(), 1u);

#include <string>
#include <vector>

#include "platform/printing/text_printer.h"

namespace platform_testing {

class RECORDING_PRINTER : public platform::TEXT_PRINTER {
public:
    struct JOB {
        std::string printer, title, text;
    };

    RECORDING_PRINTER() { previous_ = platform::SetPrinter(this); }
    ~RECORDING_PRINTER() override { platform::SetPrinter(previous_); }
    RECORDING_PRINTER(const RECORDING_PRINTER&) = delete;
    RECORDING_PRINTER& operator=(const RECORDING_PRINTER&) = delete;

    std::string DefaultPrinter() override { return defaultName; }
    bool PrintText(const std::string& printer, const std::string& title, const std::string& text) override {
        if (refuse)
            return false;
        jobs.push_back(JOB{printer, title, text});
        return true;
    }

    std::string defaultName = "Recorder";
    bool refuse = false;
    std::vector<JOB> jobs;

private:
    platform::TEXT_PRINTER* previous_ = nullptr;
};

}  // namespace platform_testing
