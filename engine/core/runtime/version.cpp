/*
 * Supplies the version numbers and joins them into one banner line. GetBuildBanner takes its
 * numbers through GetVersionInfo, so a change in GetVersionNumbers reaches both.
 */
#include "core/runtime/version.h"

#include <cstdio>

namespace CORE {

namespace {

// Shown in the banner's brackets; the 166 in the version is set separately.
constexpr int kBuildNumber = 1001;
constexpr const char* kBuildDate = "Thu Sep 26 19:45:28 2002";

// Each text brings its own leading space because the banner adds none; variant 0 adds nothing.
const char* VariantText(int variant) {
    switch (variant) {
        case 1:
            return " DEBUG";
        case 2:
            return " RETAIL";
        default:
            return "";
    }
}

}  // namespace

void GetVersionNumbers(int& major, int& minor, int& build, int& patch) {
    major = 1;
    minor = 6;
    build = 166;
    patch = 2;
}

const char* GetVersionInfo(int& major, int& minor, int& build, int& patch, int& variant) {
    GetVersionNumbers(major, minor, build, patch);
    variant = 0;
    return "Third Gust ";
}

const char* GetBuildBanner() {
    static char banner[256];
    // The static buffer starts out zeroed, so a first character means the banner is already built.
    if (banner[0])
        return banner;
    int major, minor, build, patch, variant;
    const char* release = GetVersionInfo(major, minor, build, patch, variant);
    // The core runs on one thread, so the threading word stays empty.
    if (patch != 0) {
        // The sign of patch picks the word: 2 gives "1.6.166 PATCH 2", -3 would give "1.6.166 BETA
        // 3". The release name ends in a space, as the version follows it directly.
        std::snprintf(banner, sizeof banner, "[Build %d] %s %sCore %s%d.%d.%d%s%d%s%s%s (%s)", kBuildNumber,
                      "Oxlin", "", release, major, minor, build, patch < 0 ? " BETA " : " PATCH ",
                      patch < 0 ? -patch : patch, VariantText(variant), " STANDALONE", "", kBuildDate);
    } else {
        std::snprintf(banner, sizeof banner, "[Build %d] %s %sCore %s%d.%d.%d%s%s%s (%s)", kBuildNumber,
                      "Oxlin", "", release, major, minor, build, VariantText(variant), " STANDALONE", "",
                      kBuildDate);
    }
    return banner;
}

}  // namespace CORE
