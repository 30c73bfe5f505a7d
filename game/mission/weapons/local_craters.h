#pragma once

// The craters the mission's own bombs and rockets leave: made on the
// ground of the loaded world inside its bounds (CRATER_REPORTS keeps them
// apart), turned to the ground's slope, filmed, held here until the
// report's time files them in the mission's crater registry. A crater of a
// replica's weapon is not to be reported again. The craters outside every
// registry sector stay here until the mission ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "world/craters/crater_reports.h"

class CRATER3D;

namespace MISSION_LOOP {

class LOCAL_CRATERS : public CRATER_WORLD {
public:
    LOCAL_CRATERS();
    ~LOCAL_CRATERS() override;
    LOCAL_CRATERS(const LOCAL_CRATERS&) = delete;
    LOCAL_CRATERS& operator=(const LOCAL_CRATERS&) = delete;

    // A crater of the size class (1 to 4) at the point; false when none is made.
    bool Create(CRATER_REPORTS& reports, const VECTOR3& point, int sizeClass, bool replica,
                std::uint32_t frameTime);
    // Files the waiting craters once their report time has come.
    void Flush(CRATER_REPORTS& reports, std::uint32_t frameTime);
    int HeldCount() const { return static_cast<int>(held_.size()); }

    void Bounds(float& minX, float& minZ, float& maxX, float& maxZ) override;
    int Sector(float x, float z) override;
    PENDING_CRATER Make(int sector, float x, float z, int kind, std::uint16_t key) override;
    PENDING_CRATER MakeOriented(int sector, const MATRIX4& orientation, float x, float z, int kind,
                                std::uint16_t key) override;
    VECTOR3 GroundNormal(float x, float z) override;
    void Register(const PENDING_CRATER& crater) override;

private:
    std::vector<std::unique_ptr<CRATER3D>> held_;
    bool replica_ = false;
};

}  // namespace MISSION_LOOP
