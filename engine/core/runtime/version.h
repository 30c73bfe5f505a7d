#pragma once

namespace CORE {

// The core's version: 1.6.166, patch 2.
void GetVersionNumbers(int& major, int& minor, int& build, int& patch);

// The same numbers and the build variant (0 standard, 1 debug, 2 retail);
// answers the release name "Third Gust ".
const char* GetVersionInfo(int& major, int& minor, int& build, int& patch, int& variant);

// "[Build 1001] Oxlin Core Third Gust 1.6.166 PATCH 2 STANDALONE (<build date>)",
// built once.
const char* GetBuildBanner();

}  // namespace CORE
