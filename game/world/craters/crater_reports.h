#pragma once

// The mission's new craters: a crater is made only inside the world (with a
// 200-unit margin) and not within half the radius of one still waiting to be
// reported; the waiting craters go to the server in messages 52, one per key
// and at most 508 numbers each.

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

struct PENDING_CRATER {
    std::uint16_t key = 0;  // the size class
    std::int32_t number = 0;
    float x = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
    bool fromNetwork = false;
};

// What crater making needs of the world and its crater registry.
class CRATER_WORLD {
public:
    virtual ~CRATER_WORLD() = default;
    virtual void Bounds(float& minX, float& minZ, float& maxX, float& maxZ) = 0;
    // The registry's sector of the point (negative: none).
    virtual int Sector(float x, float z) = 0;
    // Makes the 3D crater on the ground (recorded into the film).
    virtual PENDING_CRATER Make(int sector, float x, float z, int kind, std::uint16_t key) = 0;
    // The same turned by the orientation; a world that does not turn its
    // craters keeps this default.
    virtual PENDING_CRATER MakeOriented(int sector, const MATRIX4& /*orientation*/, float x, float z,
                                        int kind, std::uint16_t key) {
        return Make(sector, x, z, kind, key);
    }
    // The ground's normal under the point and the weather's direction
    // vector, which turn a new crater.
    virtual VECTOR3 GroundNormal(float /*x*/, float /*z*/) { return VECTOR3{0, 0, 1}; }
    virtual VECTOR3 WeatherDirection() { return VECTOR3{0, 1, 0}; }
    // Registers a reported crater in the crater registry.
    virtual void Register(const PENDING_CRATER& crater) = 0;
};

class CRATER_REPORTS {
public:
    static constexpr float kWorldMargin = 200.0f;
    static constexpr std::uint32_t kReportDelay = 1000;

    // Answers whether a crater was made.
    bool CreateCrater(CRATER_WORLD& world, float x, float z, int kind, std::uint16_t key,
                      std::uint32_t frameTime);
    // Up is the ground normal; right and forward come from the weather's
    // direction; then a turn about the normal by the direction's 2D angle
    // less the forward axis's and 3/4 pi.
    static MATRIX4 CraterOrientation(const VECTOR3& normal, const VECTOR3& direction);
    // No waiting crater within half its radius of the point.
    bool MayMake(float x, float z) const;
    void AddPending(const PENDING_CRATER& crater, std::uint32_t frameTime);
    // 0 while nothing waits.
    std::uint32_t ReportTime() const { return reportTime_; }
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    using SEND = std::function<void(const std::vector<std::uint8_t>& message)>;
    // Registers every waiting crater; with a session (send set) reports
    // those not from the network, grouped by key in list order.
    void Flush(CRATER_WORLD& world, const SEND& send, std::int32_t timeBase);

private:
    std::list<PENDING_CRATER> pending_;
    std::uint32_t reportTime_ = 0;
};
