#pragma once

// Plain-text printing of list boxes on the default printer: the table
// layout keeps the columns side by side (each column but the last padded to
// its share of the line width, a long cell going on in the element's next
// lines), the paragraph layout joins word-wrapped rows back into paragraphs
// (a row starting with a blank starts one) and wraps them to the line width.
// Lines are "\r\n"-separated behind the line prefix; every text ends with a
// form feed. The job goes to platform's printer as document data.

#include "core/text/strings.h"

namespace UI {

class LIST_BOX;

struct PRINTER {
    CORE::STRING printerName;
    const char* linePrefix = "     ";
    int lineWidth = 70;
};

PRINTER& Printer();
// Back to the start values: no name, five blanks, 70 characters.
void InitPrinter();

// The piece of text up to the last blank at or before n (or the first n
// bytes when there is none) and the rest from the cut on; both empty for
// n <= 0, the whole text when it is not longer than n.
void SplitAtBlank(const char* text, int n, CORE::STRING& piece, CORE::STRING& rest);

// The texts the two layouts print; title and footer may be null.
CORE::STRING ListBoxTableText(const LIST_BOX& list, const char* title, const char* footer,
                              const char* firstSeparator, const char* middleSeparator,
                              const char* lastSeparator);
CORE::STRING ListBoxParagraphText(const LIST_BOX& list, const char* title, const char* footer);

// 1 when the text went to the default printer; 0 without a default printer
// or when the job was refused or failed.
int PrintListBoxTable(const LIST_BOX& list, const char* title, const char* footer, const char* firstSeparator,
                      const char* middleSeparator, const char* lastSeparator);
int PrintListBoxText(const LIST_BOX& list, const char* title, const char* footer);
int PrintText(const char* text);

}  // namespace UI
