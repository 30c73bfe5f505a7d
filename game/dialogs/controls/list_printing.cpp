/*
 * Turns a list box's rows into one plain text and hands that text to the default printer. The two
 * layout functions build a string from the elements, taking the prefix and line width from the
 * shared settings behind Printer(), and cut long text through Split until nothing is left. The
 * print functions are thin: they build the text, then pass it to PrintText, which looks up the
 * device name and starts the job. Changed settings therefore count from the next text built.
 */
#include "dialogs/controls/list_printing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/controls/list_box.h"
#include "platform/printing/text_printer.h"

namespace UI {

namespace {

std::string Split(const std::string& text, int n, std::string& rest) {
    if (n <= 0) {
        rest.clear();
        return {};
    }
    if (static_cast<int>(text.size()) <= n) {
        rest.clear();
        return text;
    }
    // text[n] exists here because the text is longer than n. The search stops at index 1, so the
    // piece is never empty and callers that loop on the rest come to an end. The blank stays at
    // the front of the rest: "one two three" with n = 8 gives "one two" and " three".
    std::size_t cut = static_cast<std::size_t>(n);
    for (std::size_t i = cut; i >= 1; --i)
        if (text[i] == ' ') {
            cut = i;
            break;
        }
    rest = text.substr(cut);
    return text.substr(0, cut);
}

void AddTitle(std::string& out, const char* title) {
    if (title != nullptr)
        out.append(Printer().linePrefix).append(title).append("\r\n");
}

CORE::STRING Close(std::string& out, const char* footer) {
    if (footer != nullptr)
        out.append("\r\n").append(footer).append("\r\n");
    out += '\x0C';
    return CORE::STRING(out.c_str());
}

}  // namespace

PRINTER& Printer() {
    static PRINTER printer;
    return printer;
}

void InitPrinter() {
    Printer() = PRINTER{};
}

void SplitAtBlank(const char* text, int n, CORE::STRING& piece, CORE::STRING& rest) {
    std::string tail;
    // Split works on its own copy of text, so text may point into piece or rest.
    piece = Split(text != nullptr ? text : "", n, tail).c_str();
    rest = tail.c_str();
}

CORE::STRING ListBoxTableText(const LIST_BOX& list, const char* title, const char* footer,
                              const char* firstSeparator, const char* middleSeparator,
                              const char* lastSeparator) {
    const PRINTER& printer = Printer();
    std::string out;
    AddTitle(out, title);
    const int columns = std::max(list.columnCount, 1);
    const int span = std::max(list.right - list.left + 2, 1);
    CORE::ARRAY<int> pos;
    pos.Add(0);
    // Scales a column start from list units to characters: start 40 in a span of 140 with 70
    // characters per line gives position 20. A column without a start gets 0.
    for (int i = 0; i + 1 < columns; ++i)
        pos.Add(i < list.columnStarts.Count() ? list.columnStarts[i] * printer.lineWidth / span : 0);
    pos.Add(printer.lineWidth);
    for (const LIST_BOX_ELEM& element : list.elements) {
        CORE::ARRAY<std::string> cells;
        for (int i = 0; i < columns; ++i)
            cells.Add(i < element.texts.Count() ? std::string(element.texts[i].c_str()) : std::string());
        auto anyLeft = [&] {
            return std::any_of(cells.begin(), cells.end(), [](const std::string& c) { return !c.empty(); });
        };
        // Runs at least once, so an element whose cells are all empty still prints a line.
        do {
            out += printer.linePrefix;
            for (int i = 0; i < columns; ++i) {
                const bool last = i == columns - 1;
                const char* chosen = i == 0 ? firstSeparator : last ? lastSeparator : middleSeparator;
                const std::string separator = chosen != nullptr ? chosen : "";
                int n = pos[i + 1] - pos[i] - static_cast<int>(separator.size());
                // Adds back one place because the separator's first character serves as the
                // padding. Between positions 0 and 20 with the separator " |", n is 20 - 2 + 1 =
                // 19, and "|" fills the twentieth place. n stays at least 1, so each pass shortens
                // every unfinished cell.
                n = n < 0 ? 1 : n + 1;
                std::string rest;
                const std::string piece = Split(cells[i], n, rest);
                cells[i] = rest;
                out += piece;
                if (last)
                    continue;
                out.append(static_cast<std::size_t>(std::max(n - static_cast<int>(piece.size()), 0)),
                           separator.empty() ? ' ' : separator[0]);
                if (separator.size() > 1)
                    out += separator.substr(1);
            }
            out += "\r\n";
        } while (anyLeft());
    }
    return Close(out, footer);
}

CORE::STRING ListBoxParagraphText(const LIST_BOX& list, const char* title, const char* footer) {
    const PRINTER& printer = Printer();
    std::string out;
    AddTitle(out, title);
    CORE::ARRAY<std::string> paragraphs;
    for (const LIST_BOX_ELEM& element : list.elements) {
        const std::string text = element.texts.Count() > 0 ? element.texts[0].c_str() : "";
        if (paragraphs.Count() == 0 || (!text.empty() && text[0] == ' ')) {
            paragraphs.Add(text);
            continue;
        }
        std::string& paragraph = paragraphs.Last();
        if (paragraph.empty() || paragraph.back() != ' ')
            paragraph += ' ';
        paragraph += text;
    }
    // Takes a copy because the loop uses the paragraph up piece by piece. An empty paragraph still
    // prints one prefixed line.
    for (std::string paragraph : paragraphs) {
        do {
            std::string rest;
            out.append(printer.linePrefix).append(Split(paragraph, printer.lineWidth, rest)).append("\r\n");
            paragraph = rest;
        } while (!paragraph.empty());
    }
    return Close(out, footer);
}

int PrintText(const char* text) {
    platform::TEXT_PRINTER& device = platform::Printer();
    std::string name = device.DefaultPrinter();
    // Keeps the part before the first comma, or the whole string when there is none.
    name = name.substr(0, name.find(','));
    Printer().printerName = name.c_str();
    if (name.empty())
        return 0;
    return device.PrintText(name, "Vx Document", text) ? 1 : 0;
}

int PrintListBoxTable(const LIST_BOX& list, const char* title, const char* footer, const char* firstSeparator,
                      const char* middleSeparator, const char* lastSeparator) {
    return PrintText(
        ListBoxTableText(list, title, footer, firstSeparator, middleSeparator, lastSeparator).c_str());
}

int PrintListBoxText(const LIST_BOX& list, const char* title, const char* footer) {
    return PrintText(ListBoxParagraphText(list, title, footer).c_str());
}

}  // namespace UI
