#pragma once

// CRATER3D: the drawn crater a bomb or explosion leaves, a small model laid
// on the ground (the model of entry kind + 1 of the object-name table) and
// filed in the crater registry. Craters of a received sector batch are made
// by CreateCraterFromBatch, turned to the ground's slope and to the sun;
// every live crater is in the world's crater list. While a mission runs the
// film being recorded takes each crater made from a batch and each gone
// (CRATER_FILM).

#include <cstdint>
#include <memory>
#include <string>

#include "core/maths/matrix.h"
#include "world/craters/crater_registry.h"
#include "world/objects/interface_object.h"

class CRATER3D : public REGISTERED_CRATER, public INTERFACE_OBJECT {
public:
    static constexpr int kFlags = 0x400;
    static constexpr int kNoBatch = -1;

    // batch: the sector's batch count, kNoBatch for a crater made here.
    CRATER3D(int sector, std::uint32_t word, int batch, const MATRIX4& matrix, bool noSend, bool local);
    ~CRATER3D() override;

    std::uint32_t Word() const { return word_; }
    int Sector() const { return sector_; }
    bool NoSend() const { return noSend_; }
    bool IsLocal() const { return local; }
    std::uint32_t CreationTime() const { return created_; }

    // Into the film being recorded: the crater is made.
    void FilmBirth() const;
    // Entry kind + 1 of the object-name table; empty without one.
    static std::string ModelName(std::uint32_t word);
    // The world's crater list.
    static int Count();

private:
    std::uint32_t word_;
    int sector_;
    bool noSend_;
    std::uint32_t created_;
    float position_[3];
};

// A crater of a received batch word: on the ground at the unpacked place,
// turned to the ground's normal and the sun; not sent again. The crater
// registry's maker in a mission.
std::unique_ptr<REGISTERED_CRATER> CreateCraterFromBatch(std::uint32_t word, int sector, int batch);
