#pragma once

// Fatal-error reports of the game layer: the caller sets the place, then
// FatalError or ReportError builds a title from the bug table's texts, hands
// title, message and place to the report hook (the joined report when none
// is set) and ends the program through the core's fatal path. Nothing here
// returns.

#include "core/text/strings.h"

namespace GAME {

constexpr int kReportMessageLimit = 4096;
constexpr int kReportTitleLimit = 128;
constexpr int kReportPlaceLimit = 128;

using REPORT_HOOK = void (*)(const char* title, const char* message, const char* place);

void SetErrorPlace(const char* file, int line, const char* date);
void SetProgramName(const char* name);
const char* ProgramName();
// Answers the previous hook.
REPORT_HOOK SetReportHook(REPORT_HOOK hook);
// The game's hook: the three texts joined by line breaks to the core's fatal path.
void JoinedReport(const char* title, const char* message, const char* place);

// The Japanese text set ("SYSJ", "TXTJ") instead of "SYS" and "TXT".
void SetJapaneseTexts(bool on);
bool JapaneseTexts();

// The text of number n of the bug table (loaded for this one lookup): "" when
// the table has no such text, the default when there is no table.
CORE::STRING GetBugText(int n, const char* defaultText);

[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// code >= 1: an error kind (12 and above count as 0); code <= 0: an engine
// error whose text is bug text -code.
[[noreturn]] void ReportError(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace GAME
