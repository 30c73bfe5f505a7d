#pragma once

// How a fatal error reaches the person who started the program: its own
// text on standard error always, the same text in the fatal log
// ("messages.log", when its path is prepared), and in the platform's message
// box when a window system is there (never in a headless run). Installed as
// the core's fatal handler at the program's start; the core then ends the
// process with exit code 3.

// Installs the handler (the core's default comes back with RemoveFatalNotice).
void InstallFatalNotice();
void RemoveFatalNotice();

// What the handler does, without ending the process: the pre-fatal hook
// (which leaves full screen), standard error, the log, and the box when
// showBox is set.
void ReportFatalText(const char* text, bool showBox);

// True when the box is to be shown: not headless and a window system there.
bool ShouldShowFatalBox();
