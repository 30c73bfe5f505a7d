// Collision files: the counts checked against the bytes, then point,
// contact, segment and cut tests on what was read (a read past the data, a
// wrong group range or a hang is a finding).

#include <cmath>
#include <cstdint>

#include "fuzz_engine.h"
#include "world/collision/collision_defs.h"

namespace {

void Probe(const COLLISION_OBJECT::OBJECT_DEF& def) {
    const COLLISION_BOX& root = def.root;
    const std::int32_t corners[][3] = {
        {root.hundredths[0], root.hundredths[2], root.hundredths[4]},
        {root.hundredths[1], root.hundredths[3],
         static_cast<std::int32_t>(static_cast<std::uint32_t>(root.hundredths[5]) - 1u)},
        {-1, 0, 0},
        {0, 0, 0},
    };
    const std::uint8_t alive[] = {1, 0, 1, 1};
    const COLLISION_PART_MASK mask{alive, 4};
    for (const auto& p : corners) {
        def.FindBoxAt(p);
        def.FindBoxAtMasked(p, mask);
    }
    for (const COLLISION_POINT& point : def.points) {
        // Points come from the file as they stand; only those in the range of
        // hundredths are asked about.
        std::int32_t p[3];
        bool inRange = true;
        for (int k = 0; k < 3; ++k) {
            const float hundredths = point.position[k] * 100.0f;
            inRange = inRange && std::fabs(hundredths) < 2.0e9f;
            p[k] = inRange ? static_cast<std::int32_t>(hundredths) : 0;
        }
        if (inRange)
            def.FindBoxAt(p);
    }
    COLLISION_QUERY q;
    const float segments[][6] = {
        {root.bounds[0] - 1, 0, 0, root.bounds[1] + 1, 0, 0},
        {0, root.bounds[2] - 1, 0.5f, 0, root.bounds[3] + 1, 0.5f},
        {0, 0, root.bounds[5] + 1, 0, 0, root.bounds[4] - 1},
    };
    for (const auto& s : segments) {
        for (int k = 0; k < 3; ++k) q.start[k] = s[k], q.end[k] = s[3 + k];
        def.FindNearestSegmentHit(q, nullptr);
        for (int k = 0; k < 3; ++k) q.start[k] = s[k], q.end[k] = s[3 + k];
        def.FindNearestSegmentHit(q, &mask);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    COLLISION_OBJECT::OBJECT_DEF def;
    def.Read(data, size);
    Probe(def);
    using DEF = COLLISION_OBJECT::OBJECT_DEF;
    Probe(*DEF::MakeCutAcrossX(def, 0.5f, 0.0f, 0));
    Probe(*DEF::MakeCutAcrossY(*DEF::MakeCutAcrossX(def, -1.0f, 1.0f, 1), -0.5f, 2.0f));
    Probe(*DEF::MakeCutAcrossZ(def, 1.0f, -1.0f, 0, -0.25f));
    return 0;
}
