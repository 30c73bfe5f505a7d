#pragma once

// The object files that destruction and weather controllers load by names
// taken from data (object parameters, keyword files): explosion, piece,
// wreck, bolt and rain models. Such a name is a data path: one with a ".."
// component, a leading separator, a drive letter or a leading "!" is refused
// with VFS::OpeningException before anything is opened.

#include "core/text/strings.h"

class OBJECT;

// A new copy of the file's "Corpus Dei" tree with its intention's
// controllers; raises what the loader raises, and null when it delivers none.
OBJECT* LoadDataModel(const CORE::STRING& fileName);
// The same, null (and a console line) for a file that cannot be loaded.
OBJECT* TryLoadDataModel(const CORE::STRING& fileName);

// The loader behind both (tests put models made in code in its place);
// null restores the object-file loader.
using DATA_MODEL_LOADER = OBJECT* (*)(const CORE::STRING& fileName);
void SetDataModelLoader(DATA_MODEL_LOADER loader);
