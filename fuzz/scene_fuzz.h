#pragma once

// What the scene targets share: the mesh test renderer set up once, the
// record caches emptied after every input, and the entry's string pool the
// record targets read with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/exception.h"

namespace FUZZ {

// Offers and sets up the mesh test renderer (once for the run).
void UseMeshTestRenderer();

// Deletes every prototype the object files' readers cached, so that every
// input is read afresh and nothing piles up.
void ForgetRecords();

// One input of a target whose first byte picks the reader: with the mesh
// test renderer and a fresh memory folder, read(choice, rest of the input);
// the reader's own errors are refused. An empty input reads nothing.
void ReadChosen(const std::uint8_t* data, std::size_t size,
                void (*read)(int choice, const std::string& bytes));

// The pool strings of the record targets' entries (picture names, a prefix).
const std::vector<std::string>& RecordPool();

// A refused input (the reader's own error): its message goes to stderr
// when OXLIN_FUZZ_VERBOSE is set, to check that the seeds are read whole.
void Refused(const CORE::Exception& error);

}  // namespace FUZZ
