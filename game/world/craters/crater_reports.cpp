/*
 * Makes new craters and gathers them for the server. CreateCrater refuses points beyond the
 * world's margin or too near a waiting crater, has the world make the crater and puts it on the
 * waiting list. Flush later empties that list into the registry and, with a sender, into messages.
 * This code thus registers a crater at the flush, not when it is made.
 */
#include "world/craters/crater_reports.h"

#include <numbers>

#include "base/fast_maths.h"
#include "base/object_data.h"
#include "base/texture_reduction.h"

bool CRATER_REPORTS::CreateCrater(CRATER_WORLD& world, float x, float z, int kind, std::uint16_t key,
                                  std::uint32_t frameTime) {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    world.Bounds(minX, minZ, maxX, maxZ);
    if (!(x >= minX - kWorldMargin && x <= maxX + kWorldMargin && z >= minZ - kWorldMargin &&
          z <= maxZ + kWorldMargin))
        return false;
    if (!MayMake(x, z))
        return false;
    const MATRIX4 orientation = CraterOrientation(world.GroundNormal(x, z), world.WeatherDirection());
    const int sector = world.Sector(x, z);
    const PENDING_CRATER crater = world.MakeOriented(sector, orientation, x, z, kind, key);
    // A crater in no sector is still made and answers true, but it never waits, so Flush neither
    // registers nor reports it.
    if (sector >= 0)
        AddPending(crater, frameTime);
    return true;
}

MATRIX4 CRATER_REPORTS::CraterOrientation(const VECTOR3& normal, const VECTOR3& direction) {
    VECTOR3 up = normal, right, forward;
    NormaliseUnlessTiny(up);
    VectorCross(right, direction, up);
    NormaliseUnlessTiny(right);
    // For a normal (0, 0, 1) and direction (0, 1, 0), right is (1, 0, 0) and forward (0, 1, 0);
    // the two 2D angles cancel and the turn is -3/4 pi.
    VectorCross(forward, up, right);
    MATRIX4 basis = MATRIX4::Identity;
    const VECTOR3* rows[3] = {&right, &forward, &up};
    for (int r = 0; r < 3; ++r)
        basis.m[r][0] = rows[r]->x, basis.m[r][1] = rows[r]->y, basis.m[r][2] = rows[r]->z;
    const float angle = AngleOfVector2D(direction.x, direction.y) - AngleOfVector2D(forward.x, forward.y) -
                        0.75f * std::numbers::pi_v<float>;
    MATRIX4 turn;
    turn.SetRotation(up, angle);
    MatrixMultiplyBy(basis, turn);
    return basis;
}

bool CRATER_REPORTS::MayMake(float x, float z) const {
    for (const PENDING_CRATER& c : pending_) {
        const float dx = x - c.x, dz = z - c.z;
        const float half = c.radius * 0.5f;
        if (dx * dx + dz * dz < half * half)
            return false;
    }
    return true;
}

void CRATER_REPORTS::AddPending(const PENDING_CRATER& crater, std::uint32_t frameTime) {
    pending_.push_back(crater);
    // Each new crater sets the report time again, so it counts from the latest one.
    reportTime_ = frameTime + kReportDelay;
}

void CRATER_REPORTS::Flush(CRATER_WORLD& world, const SEND& send, std::int32_t timeBase) {
    reportTime_ = 0;
    while (!pending_.empty()) {
        const PENDING_CRATER first = pending_.front();
        pending_.pop_front();
        world.Register(first);
        if (!send || first.fromNetwork)
            continue;
        // The rest of this key joins the message, as much as one message holds.
        std::vector<std::int32_t> numbers{first.number};
        for (auto it = pending_.begin(); it != pending_.end();) {
            // Craters over the limit stay in the list, and the outer loop comes back to them after
            // this message.
            if (it->key != first.key || static_cast<int>(numbers.size()) >= GAME::CRATER_REPORT_LIMIT) {
                ++it;
                continue;
            }
            // Joined craters leave the list here and never reach the front, so they are registered
            // now.
            world.Register(*it);
            numbers.push_back(it->number);
            it = pending_.erase(it);
        }
        send(GAME::CraterReport(first.key, timeBase, numbers));
    }
}
