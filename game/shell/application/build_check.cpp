/*
 * Compares the stamp compiled into the program with the stamp the core reports, and goes on, asks
 * the user or ends the program. CheckEngineBuilds starts one pass per part; in each,
 * JudgePartBuild only decides and words the outcome, and CheckPartBuild acts on it. Nothing is
 * kept between passes except the constant expected stamp.
 */
#include "shell/application/build_check.h"

#include <cstdio>
#include <cstdlib>

#include "core/base/fatal_error.h"
#include "core/runtime/version.h"
#include "platform/display/message_box.h"

namespace {

constexpr BUILD_STAMP kExpected{1, 6, 166, 2};

// "<module>: <verb> <part> <noun>" and the two stamps, then the tail.
std::string FormatStamps(const char* verb, const char* noun, const char* moduleName, const char* partName,
                         const BUILD_STAMP& expected, const BUILD_STAMP& actual, const char* tail) {
    char text[3000];
    // The actual numbers are printed before the expected ones, the reverse of the parameter order.
    // snprintf cuts a text that would overrun the buffer and still terminates it.
    std::snprintf(text, sizeof text,
                  "%s: %s %s %s\n%s: version %d release %d pl %d\nExpected: version %d release %d pl %d\n%s",
                  moduleName, verb, partName, noun, partName, actual.version, actual.release,
                  actual.patchLevel, expected.version, expected.release, expected.patchLevel, tail);
    return text;
}

}  // namespace

BUILD_STAMP ExpectedBuildStamp() {
    return kExpected;
}

BUILD_STAMP PartBuildStamp(const char*) {
    // Both parts are the engine built into this program: its version,
    // release, build number (the patch level here) and patch (the build type).
    BUILD_STAMP stamp;
    CORE::GetVersionNumbers(stamp.version, stamp.release, stamp.patchLevel, stamp.buildType);
    return stamp;
}

// The first test that fails decides, from build type down to patch level. With an expected patch
// level of 166 and tolerance 5, a part at 162 to 170 other than 166 gives Ask, while 161 or 171
// differs by 5 and is Fatal. If no test applies, the verdict keeps its default Equal and an empty
// text.
BUILD_VERDICT JudgePartBuild(const char* moduleName, const char* partName, int tolerance,
                             const BUILD_STAMP& expected, const BUILD_STAMP& actual) {
    BUILD_VERDICT verdict;
    if (expected.buildType != actual.buildType) {
        char text[512];
        std::snprintf(text, sizeof text, "%s: incompatible %s build type: %d vs %d\n", moduleName, partName,
                      expected.buildType, actual.buildType);
        verdict.kind = BUILD_VERDICT::Fatal;
        verdict.text = text;
    } else if (expected.version != actual.version || expected.release != actual.release) {
        verdict.kind = BUILD_VERDICT::Fatal;
        verdict.text = FormatStamps("incompatible", "version", moduleName, partName, expected, actual, "");
    } else if (std::abs(expected.patchLevel - actual.patchLevel) >= tolerance) {
        verdict.kind = BUILD_VERDICT::Fatal;
        verdict.text = FormatStamps("incompatible", "builds", moduleName, partName, expected, actual, "");
    } else if (expected.patchLevel != actual.patchLevel) {
        verdict.kind = BUILD_VERDICT::Ask;
        verdict.text = FormatStamps("outdated", "build", moduleName, partName, expected, actual,
                                    "\nAre you sure you want to continue anyway?\n");
    }
    return verdict;
}

void CheckPartBuild(const char* moduleName, const char* partName, int tolerance, const BUILD_STAMP& expected,
                    const BUILD_STAMP& actual) {
    const BUILD_VERDICT verdict = JudgePartBuild(moduleName, partName, tolerance, expected, actual);
    if (verdict.kind == BUILD_VERDICT::Equal)
        return;
    if (verdict.kind == BUILD_VERDICT::Ask &&
        platform::ShowWindowMessageBox("Builds mismatch", verdict.text,
                                       platform::MESSAGE_BOX_KIND::QuestionYesNo) ==
            platform::MESSAGE_BOX_ANSWER::Yes)
        return;
    // The text goes in as an argument, not as the format, so a percent sign in a module or part
    // name is printed as it is.
    CORE::FatalError("%s", verdict.text.c_str());
}

void CheckEngineBuilds(const char* moduleName) {
    const BUILD_STAMP expected = ExpectedBuildStamp();
    // When both parts differ slightly, the user is asked twice, once for each part.
    CheckPartBuild(moduleName, "core", 5, expected, PartBuildStamp("core"));
    CheckPartBuild(moduleName, "engine", 5, expected, PartBuildStamp("engine"));
}
