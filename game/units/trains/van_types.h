#pragma once

// The van types of the game data: every "AIUNITS\*.vni" of the mounted
// archives (each record keeps its own copy of its bytes), known by the
// file's stem; a refused file is left out with a log line. A requested
// name finds the type whose name it is, or begins with
// ("loc-us" finds "loc"), and its country ending gives the train's side.
// The types make trains: a new one at the railway point nearest a place
// (500 units before it when the place is a station), or more cars for a
// train; and the copies of other machines' trains from their creation
// records.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/trains/train.h"

class SERVER_FILE_WRITER;

namespace AI {

struct TRAIN_CREATION;

class VAN_TYPES {
public:
    // Reads the folder's type files (replacing what was loaded); the number loaded.
    int Load(const char* folder = "AIUNITS");
    // A type read from the bytes; false, with a log line, when refused.
    bool Add(const std::string& name, const std::uint8_t* data, std::size_t size);

    int Count() const { return static_cast<int>(types_.size()); }
    const VAN_TYPE& At(int index) const { return *types_[static_cast<std::size_t>(index)]; }
    const VAN_TYPE* Find(const std::string& name) const;
    // The first type of that object number (load order), null when none.
    const VAN_TYPE* FindByObjectNumber(int number) const;

    // A train of count cars at the railway point nearest (x, y), 500 units
    // before it for a station; null for a count below 1, when no mission
    // group number is free, without railways or without a current map.
    std::unique_ptr<TRAIN> CreateTrain(const VAN_TYPE& type, float x, float y, bool atStation,
                                       int count) const;
    // count more cars for the train; the number added (none past 32 cars).
    int AddCars(TRAIN& train, const VAN_TYPE& type, int count) const;
    // Another machine's train; null when the first car names no type.
    std::unique_ptr<TRAIN> CreateNetworkTrain(const TRAIN_CREATION& record, int networkNumber) const;

    // The rows of the server's object and cost tables, kind 4, in load
    // order: only the locomotives (a wagon's side is -1).
    void WriteServerObjects(SERVER_FILE_WRITER& writer) const;
    void WriteServerCosts(SERVER_FILE_WRITER& writer) const;
    static constexpr int kServerKind = 4;

private:
    std::vector<std::unique_ptr<VAN_TYPE>> types_;
};

}  // namespace AI
