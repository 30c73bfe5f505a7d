#pragma once

// The crater registry: the world's craters kept per 4096-unit sector (64 x
// 64 sectors over -131072 to 131071 in x and y), lightest first, worn away
// sector by sector at a fixed pace; and the packed 32-bit crater word that
// the network and the films carry (the position within the sector in
// eighths of a unit and the crater kind).

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// A crater as the registry sees it; the crater's scene object derives from it.
class REGISTERED_CRATER {
public:
    virtual ~REGISTERED_CRATER() = default;
    static int WeightOfKind(int kind) { return 1 << (kind & 3); }

    float x = 0.0f;
    float y = 0.0f;
    int kind = 0;
    int weight = 1;
    // Made here rather than received in a batch; a batch replaces these.
    bool local = true;
    int batch = 0;
};

struct CRATER_POSITION {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The sector index of a world position, -1 outside the registry.
int GetCraterSector(float x, float y);
std::uint32_t PackCraterPosition(float x, float y, int kind);
// z is 0: the caller puts the crater on the ground. The kind is bits 1..0.
CRATER_POSITION UnpackCraterPosition(std::uint32_t word, int sector);

class CRATER_REGISTRY {
public:
    static constexpr int kSectorSide = 64;
    static constexpr int kSectors = kSectorSide * kSectorSide;
    static constexpr int kSectorShift = 12;

    // Makes the crater of a batch word (sector index and the sector's batch
    // count given); the default makes a plain record at the unpacked place.
    using MAKE = std::function<std::unique_ptr<REGISTERED_CRATER>(std::uint32_t word, int sector, int batch)>;

    CRATER_REGISTRY(std::uint32_t now, int vanishDelayMs, int vanishNumber, MAKE make = {});
    ~CRATER_REGISTRY();
    CRATER_REGISTRY(const CRATER_REGISTRY&) = delete;
    CRATER_REGISTRY& operator=(const CRATER_REGISTRY&) = delete;

    // Files a crater at its position; false (the crater dropped) outside.
    bool AddCrater(std::unique_ptr<REGISTERED_CRATER> crater, std::uint32_t time);
    // Replaces a sector's local craters with the batch's; false for a sector
    // outside the registry or a negative count.
    bool AddBatch(int sector, std::uint32_t time, int count, const std::uint32_t* words);
    // Wears the due sectors away.
    void Expire(std::uint32_t now);

    int CraterCount(int sector) const;
    // The sector's craters, lightest first.
    std::vector<const REGISTERED_CRATER*> Craters(int sector) const;
    int BatchCount(int sector) const;
    std::uint32_t SectorExpiry(int sector) const;
    std::uint32_t NextExpiry() const { return nextExpiry_; }
    int ActiveSectorCount() const { return static_cast<int>(active_.size()); }
    int VanishDelay() const { return vanishDelay_; }
    int VanishNumber() const { return vanishNumber_; }

private:
    struct SECTOR {
        std::vector<std::unique_ptr<REGISTERED_CRATER>> craters;
        int batches = 0;
        std::uint32_t expiry = 0;
        bool active = false;
        std::list<int>::iterator place;
    };
    void Activate(int sector);
    void WearAway(SECTOR& sector);

    std::vector<SECTOR> sectors_;
    std::list<int> active_;
    int vanishDelay_;
    int vanishNumber_;
    std::uint32_t nextExpiry_;
    MAKE make_;
};

// The mission's crater registry (null outside a mission).
CRATER_REGISTRY* CurrentCraterRegistry();
void SetCurrentCraterRegistry(std::unique_ptr<CRATER_REGISTRY> registry);
