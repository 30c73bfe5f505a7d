#pragma once

// Names that data gives for other files of the data tree (models, cockpits,
// pictures named by records): only relative names inside the tree pass.

namespace GAME {

// Not empty, no ".." step between separators, not absolute (no leading
// separator), no drive and no file system host prefix ("!UNC\" and the like).
bool IsRelativeDataName(const char* name);

}  // namespace GAME
