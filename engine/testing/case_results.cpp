/*
 * Takes the results flag off the command line and, for a batch run, adds a listener that writes
 * one verdict file per finished case. WriteCaseResultsTo has to run before the tests start,
 * because it changes the filter and registers the listener.
 */
#include "testing/case_results.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "testing/fresh_process.h"

namespace TESTING {

namespace {

constexpr char kFlag[] = "--oxlin_case_results=";

class CASE_RESULT_WRITER : public ::testing::EmptyTestEventListener {
public:
    explicit CASE_RESULT_WRITER(std::string folder) : folder_(std::move(folder)) {}

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const std::string path = folder_ + "/" + info.test_suite_name() + "." + info.name();
        // Names of parameterised cases hold '/': folders.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        const ::testing::TestResult& result = *info.result();
        // Written beside and renamed, so a reader never sees half a verdict.
        {
            // The inner block closes the stream, and so flushes it, before the rename below.
            std::ofstream out(path + ".part", std::ios::trunc);
            out << (result.Failed() ? "failed" : result.Skipped() ? "skipped" : "passed") << '\n';
            for (int i = 0; i < result.total_part_count(); ++i) {
                const ::testing::TestPartResult& part = result.GetTestPartResult(i);
                if (part.passed())
                    continue;
                out << (part.file_name() ? part.file_name() : "unknown file") << ':' << part.line_number()
                    << ": " << (part.failed() ? "Failure" : "Skipped") << '\n'
                    << part.message() << '\n';
            }
        }
        std::rename((path + ".part").c_str(), path.c_str());
    }

private:
    std::string folder_;
};

}  // namespace

// Compacts argv in place, keeping the order of the other arguments: {prog, flag, x} becomes {prog,
// x} with argc 2. If the flag is repeated, the last one wins. The closing null needs argv to have
// argc + 1 slots, as main's has.
std::string TakeCaseResultsFlag(int& argc, char** argv) {
    std::string folder;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0)
            folder = argv[i] + sizeof kFlag - 1;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return folder;
}

void LeaveFreshProcessCasesOut() {
    std::string filter = GTEST_FLAG_GET(filter);
    for (const std::string& pattern : FreshProcessCases()) {
        // In a GoogleTest filter the first '-' starts the exclusions and ':' separates them: "*"
        // with patterns A.x and B.y becomes "*-A.x:B.y", while "*-C.z" just grows by ":A.x:B.y".
        filter += filter.find('-') == std::string::npos ? '-' : ':';
        filter += pattern;
    }
    GTEST_FLAG_SET(filter, filter);
}

bool WriteCaseResultsTo(const std::string& parent) {
    const std::string folder = parent + "/" + std::to_string(::getppid());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make the case results folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    // Reached only once the folder exists, so a failure leaves the filter untouched. The listener
    // list takes ownership of the writer.
    LeaveFreshProcessCasesOut();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CASE_RESULT_WRITER(folder));
    return true;
}

}  // namespace TESTING
