/*
 * Tests a model name purely as text, without opening anything.
 */
#include "units/unit_model_names.h"

namespace AI {

bool IsDataModelName(const std::string& name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name[0] == '!')
        return false;
    if (name.size() > 1 && name[1] == ':')
        return false;
    std::size_t start = 0;
    // The <= gives a trailing separator one last empty component. Whole components are compared,
    // so "a..b" passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace AI
