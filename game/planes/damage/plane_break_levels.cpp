// The break-up block of a type record and the choice of a break level.

#include "planes/damage/plane_break_levels.h"

#include <bit>
#include <cmath>

#include "core/base/byte_order.h"

namespace PLANES {

namespace {

// The smallest inward move that counts as a new cut. The selectors test it on the requested
// position and again after snapping, because snapping can carry the position back to where the
// section already ends.
constexpr float kMinStep = 0.02f;

// The level of a lateral or vertical group for a break at d (the bands run
// low..high, outermost first): at or past the limit, the first level that
// reaches it; inside a band, that band; between two bands, the next band's
// high end; past the last band, its low end. d moves to the chosen place;
// -1 when no level answers.
int ChooseBand(const PLN_BREAK_LEVEL* levels, int n, float limit, float& d, float PLN_BREAK_LEVEL::*high,
               float PLN_BREAK_LEVEL::*low) {
    // With bands 5..4 and 3..2 and limit 5, a request at 6 becomes 5 and takes level 0. The 0.01
    // slack keeps rounding between the limit and a level's own end from missing the match.
    if (d >= limit) {
        d = limit;
        for (int i = 0; i < n; ++i)
            if (levels[i].*high >= d - 0.01f)
                return i;
        return -1;
    }
    // With the same bands, 4.5 stays and gives level 0, 3.5 lies in the gap and becomes 3 with
    // level 1, and 1 lies past the last band and becomes 2 with level 1.
    for (int i = 0; i < n; ++i) {
        const PLN_BREAK_LEVEL& l = levels[i];
        if (l.*high > l.*low && l.*low <= d && d <= l.*high)
            return i;
        if (i == n - 1) {
            d = l.*low;
            return i;
        }
        if (d < l.*low && d > levels[i + 1].*high) {
            d = levels[i + 1].*high;
            return i + 1;
        }
    }
    return -1;
}

float LoadFloat(const unsigned char* p) {
    return std::bit_cast<float>(CORE::LoadLE32(p));
}

// A level is six consecutive little-endian floats in the order of the struct's fields, hence the
// step of 24 bytes.
void LoadLevels(const unsigned char* p, PLN_BREAK_LEVEL* out, int n) {
    for (int i = 0; i < n; ++i, p += 24) {
        out[i] = PLN_BREAK_LEVEL{LoadFloat(p),      LoadFloat(p + 4),  LoadFloat(p + 8),
                                 LoadFloat(p + 12), LoadFloat(p + 16), LoadFloat(p + 20)};
    }
}

bool LoadGroups(const unsigned char* record, int countsAt, int levelsAt, PLN_BREAK_LEVELS& out,
                const char* name, std::string& error) {
    // The counts are checked against the fixed arrays here, since the selectors later index those
    // arrays up to the count.
    for (int g = 0; g < 4; ++g) {
        out.counts[g] = record[countsAt + g];
        if (out.counts[g] > kMaxBreakLevels[g]) {
            error = std::string(name) + " break level count " + std::to_string(g) + " above " +
                    std::to_string(kMaxBreakLevels[g]);
            return false;
        }
    }
    // The record keeps room for the full arrays whatever the counts say, so the offsets are fixed:
    // 3 * 24 = 72, then 48 for each following pair. One set takes 216 bytes, which puts the
    // cockpit's levels at 96 + 216 = 312 and the end at 528.
    LoadLevels(record + levelsAt, out.wing, 3);
    LoadLevels(record + levelsAt + 72, out.fuselage, 2);
    LoadLevels(record + levelsAt + 120, out.stabiliser, 2);
    LoadLevels(record + levelsAt + 168, out.fin, 2);
    return true;
}

}  // namespace

// A number outside the four groups answers the fins.
const PLN_BREAK_LEVEL* PLN_BREAK_LEVELS::Group(int group) const {
    switch (group) {
        case kWingGroup:
            return wing;
        case kFuselageGroup:
            return fuselage;
        case kStabiliserGroup:
            return stabiliser;
        default:
            return fin;
    }
}

bool ReadBreakTable(const unsigned char* record, int size, PLN_BREAK_TABLE& table, std::string& error) {
    if (record == nullptr || size < kBreakTableEnd) {
        error = "break-up block: record too short";
        return false;
    }
    // The values go into a local table first, so a refused record leaves the caller's table
    // untouched.
    PLN_BREAK_TABLE t;
    t.wingGearRoot = LoadFloat(record + 28);
    t.outermostWing = LoadFloat(record + 32);
    t.highestFin = LoadFloat(record + 36);
    t.outermostStab = LoadFloat(record + 40);
    t.rearForemost = LoadFloat(record + 44);
    t.rearRearmost = LoadFloat(record + 48);
    t.frontForemost = LoadFloat(record + 52);
    t.frontBreakUp = LoadFloat(record + 56);
    if (!LoadGroups(record, 60, 96, t.model, "model", error) ||
        !LoadGroups(record, 92, 312, t.cockpit, "cockpit", error))
        return false;
    table = t;
    return true;
}

int SelectLateralLevel(const PLN_BREAK_LEVEL* levels, int n, float outermost, bool left, float halfTip,
                       float& pending, float current) {
    // Left sections are mirrored to positive distances, so one band search serves both sides. A
    // left wing ending at -6 with a break asked at -3.5 searches 6 and 3.5; if that snaps to 3,
    // pending becomes -3.
    const float sign = left ? -1.0f : 1.0f;
    if (n == 0) {
        pending = sign * halfTip;
        return kDropped;
    }
    if (pending * sign < 0.0f)
        pending = -pending;
    float d = pending * sign;
    const float c = current * sign;
    if (c - d < kMinStep)
        return kRejected;
    const int chosen = ChooseBand(levels, n, outermost, d, &PLN_BREAK_LEVEL::outer, &PLN_BREAK_LEVEL::inner);
    pending = sign * d;
    // A band whose ends coincide is an unused level and is refused even when the limit or a gap
    // led to it. pending may already be snapped at this point; the caller puts it back.
    if (chosen < 0 || c - d < kMinStep || !(levels[chosen].outer > levels[chosen].inner))
        return kRejected;
    return chosen;
}

// Heights need no mirroring, so pending itself is snapped in place. Without levels the fin cut is
// refused rather than dropped, so the caller restores pending.
int SelectFinLevel(const PLN_BREAK_LEVEL* levels, int n, float highest, float& pending, float current) {
    if (n == 0)
        return kRejected;
    if (pending < 0.0f)
        pending = -pending;
    if (current - pending < kMinStep)
        return kRejected;
    const int chosen =
        ChooseBand(levels, n, highest, pending, &PLN_BREAK_LEVEL::upper, &PLN_BREAK_LEVEL::lower);
    if (chosen < 0 || pending > current || current - pending < kMinStep ||
        !(levels[chosen].upper > levels[chosen].lower))
        return kRejected;
    return chosen;
}

int SelectRearLevel(const PLN_BREAK_TABLE& table, float length, float& pending, float& current) {
    const PLN_BREAK_LEVELS& m = table.model;
    const int n = m.counts[kFuselageGroup];
    if (n == 0 || table.rearForemost == table.rearRearmost) {
        pending = -length;
        return kDropped;
    }
    // A rear position ahead of the origin is no valid tail cut. pending falls back to the present
    // end, or both go to the full length when that end is not behind the origin either.
    if (pending > 0.0f) {
        if (current < 0.0f)
            pending = current;
        else
            pending = current = -length;
        return kDropped;
    }
    // Rear positions are negative, so a deeper cut is a larger number: going from -5 to -3 is a
    // step of 2.
    if (pending - current < kMinStep)
        return kRejected;
    int chosen = -1;
    if (pending <= table.rearRearmost) {
        pending = table.rearRearmost;
        for (int i = 0; i < n && chosen < 0; ++i)
            if (m.fuselage[i].rear <= pending + 0.01f)
                chosen = i;
    } else {
        // A position inside a band is kept. Otherwise a band lying wholly behind the origin pulls
        // it to its front end: with a single band -4..-3, a request at -2 becomes -3.
        for (int i = 0; i < n && chosen < 0; ++i) {
            const PLN_BREAK_LEVEL& l = m.fuselage[i];
            if (l.front > l.rear && l.rear <= pending && pending <= l.front) {
                chosen = i;
            } else if (pending < 0.0f && l.front < 0.0f) {
                pending = l.front;
                chosen = i;
            }
        }
    }
    if (chosen < 0 || pending < current || pending - current < kMinStep ||
        !(m.fuselage[chosen].front > m.fuselage[chosen].rear))
        return kRejected;
    return chosen;
}

// The tail's choice mirrored: positions are positive, a deeper cut is a smaller number, and a band
// wholly ahead of the origin pulls the cut to its rear end.
int SelectFrontLevel(const PLN_BREAK_TABLE& table, float length, float& pending, float& current) {
    const PLN_BREAK_LEVELS& m = table.model;
    const int n = m.counts[kFuselageGroup];
    if (n == 0 || table.frontForemost == table.frontBreakUp) {
        pending = length;
        return kDropped;
    }
    if (pending < 0.0f) {
        if (current > 0.0f)
            pending = current;
        else
            pending = current = length;
        return kDropped;
    }
    if (current - pending < kMinStep)
        return kRejected;
    int chosen = -1;
    if (pending >= table.frontForemost) {
        pending = table.frontForemost;
        for (int i = 0; i < n && chosen < 0; ++i)
            if (m.fuselage[i].front >= pending - 0.01f)
                chosen = i;
    } else {
        for (int i = 0; i < n && chosen < 0; ++i) {
            const PLN_BREAK_LEVEL& l = m.fuselage[i];
            if (l.front > l.rear && l.rear <= pending && pending <= l.front) {
                chosen = i;
            } else if (pending > 0.0f && l.rear > 0.0f) {
                pending = l.rear;
                chosen = i;
            }
        }
    }
    if (chosen < 0 || pending > current || current - pending < kMinStep ||
        !(m.fuselage[chosen].front > m.fuselage[chosen].rear))
        return kRejected;
    return chosen;
}

}  // namespace PLANES
