/*
 * Splits a help book's text into named pages and writes each page to its own file. SplitHelpPages
 * gathers lines until the next page line or the end of the source closes the current page, and
 * WriteHelpFolder takes the resulting list. Names are checked only while splitting, so the writer
 * relies on a list that came through there.
 */
#include "help_pages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/html_help_pages.h"

namespace VEXDATA {

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Only line breaks are cut at the front, so the first line keeps its indent: "\n  Hi \n\n" becomes
// "  Hi\n". Text of nothing but white space gives an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of("\r\n");
    const std::size_t last = text.find_last_not_of("\r\n \t");
    if (first == std::string::npos || last == std::string::npos)
        return {};
    return text.substr(first, last - first + 1) + "\n";
}

}  // namespace

// The list must come in empty, because the repeat check and the closing of a page work on whatever
// it holds. After a failure it keeps the pages found so far.
bool SplitHelpPages(const std::string& source, std::vector<std::pair<std::string, std::string>>* pages,
                    std::string* message) {
    std::size_t start = 0;
    std::string text;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        if (line.rfind("@ ", 0) == 0) {
            if (!pages->empty())
                pages->back().second = Trimmed(text);
            text.clear();
            const std::string name = line.substr(2);
            if (!GAME::HELP::IsPlainHelpName(name.c_str())) {
                *message = "page name [" + name + "] is not a plain name";
                return false;
            }
            for (const auto& page : *pages)
                if (Lowered(page.first) == Lowered(name)) {
                    *message = "page [" + name + "] repeats";
                    return false;
                }
            pages->emplace_back(name, std::string());
            continue;
        }
        // Blank lines before the first page pass this test and are dropped by the clear at the
        // first page line.
        if (pages->empty() && line.find_first_not_of(" \t") != std::string::npos) {
            *message = "text before the first page";
            return false;
        }
        text += line + "\n";
    }
    if (!pages->empty())
        pages->back().second = Trimmed(text);
    return true;
}

bool WriteHelpFolder(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pages,
                     std::string* message) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Only files directly in the folder are removed; subfolders stay.
    if (!error)
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file())
                std::filesystem::remove(entry.path(), error);
    if (error) {
        *message = folder + ": " + error.message();
        return false;
    }
    for (const auto& [name, text] : pages) {
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out << text;
        if (!out.good()) {
            *message = "cannot write " + folder + "/" + name;
            return false;
        }
    }
    return true;
}

}  // namespace VEXDATA
