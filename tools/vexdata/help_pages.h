#pragma once

// Help books from their text source: a line "@ <page name>" starts a page
// whose text is the lines up to the next such line (blank lines at either
// end dropped). Each page becomes one plain-text file of the book's folder.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// The pages of the source, in order; false with a message when a page
// name is not a plain name, a name repeats (letters compared without
// case), or text stands before the first page.
bool SplitHelpPages(const std::string& source, std::vector<std::pair<std::string, std::string>>* pages,
                    std::string* message);

// Writes the pages into the folder (made when missing), replacing the
// files it held; false with a message.
bool WriteHelpFolder(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pages,
                     std::string* message);

}  // namespace VEXDATA
