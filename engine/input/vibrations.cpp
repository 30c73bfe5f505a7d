// Vibrations: requests of five wave types played on a small pool of device
// effects per type; the strongest requests hold the slots.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/device.h"
#include "input/force_feedback_state.h"
#include "platform/devices/haptics.h"

namespace PERIPHERALS {

namespace {

constexpr double kSendInterval = 0.1;  // between two sends of any slot, seconds
constexpr double kSettleTime = 0.1;    // a slot started this recently is left alone
// An absolute difference, used for magnitude and offset, which Apply limits to 1 in size.
constexpr double kLevelTolerance = 0.01;
constexpr double kShareTolerance = 0.01;  // of the slot's frequency and direction
constexpr double kShortestRemaining = 0.01;
// In microseconds this is 4294967295, the largest unsigned 32-bit value.
constexpr double kLongestTime = 4294.967295;  // seconds the device can count
// Keeps the division 1 / frequency in Apply finite; the longest period is thus 100 seconds.
constexpr double kLowestFrequency = 0.01;
constexpr const char* kDelimiters = " \t\n\r,.:=-/\\*\"'|";

// The send throttle and the slot serial numbers are shared by the program.
double g_lastSendAttempt = -kNeverTime;
// Counts on across devices and Release calls, so a serial is not reused when slots are created
// again.
int g_slotSerial = 0;

// Indexed by vibration type, so the order must match the VIBRATION_ constants.
const platform::HAPTIC_KIND kWaveKinds[VIBRATIONS::kTypeCount] = {
    platform::HAPTIC_KIND::SINE, platform::HAPTIC_KIND::SQUARE, platform::HAPTIC_KIND::SAWTOOTH_UP,
    platform::HAPTIC_KIND::SAWTOOTH_DOWN, platform::HAPTIC_KIND::TRIANGLE};
// Only these wave types get device effects.
constexpr int kTypesWithEffects = 3;

// fmod keeps the sign of the angle, so negative results are lifted by a full turn: -450 gives -90
// and then 270.
double Degrees(double angle) {
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

// The requested slot counts per type, from "nSin=1, nSq=4, nSawUp=1".
void ParseDescription(const char* description, int (&counts)[VIBRATIONS::kTypeCount]) {
    std::string text = description ? description : "";
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::string> tokens;
    // The equals sign is a delimiter, so "nSin=1, nSq=4" becomes the tokens nsin, 1, nsq, 4. The
    // minus sign is one too, so "nSin=-2" asks for 2.
    for (std::size_t at = text.find_first_not_of(kDelimiters); at != std::string::npos;) {
        const std::size_t end = text.find_first_of(kDelimiters, at);
        tokens.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? end : text.find_first_not_of(kDelimiters, end);
    }
    // Each token is tried as a name with its successor as the count. Numbers match no name and
    // fall through, the last token has no successor, and a repeated name overwrites the earlier
    // count.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const int count = std::atoi(tokens[i + 1].c_str());
        if (token.find("sin") != std::string::npos)
            counts[VIBRATION_SINE] = count;
        else if (token.find("sq") != std::string::npos)
            counts[VIBRATION_SQUARE] = count;
        else if (token.find("saw") != std::string::npos && token.find("up") != std::string::npos)
            counts[VIBRATION_SAWTOOTH_UP] = count;
        else if (token.find("saw") != std::string::npos && token.find("down") != std::string::npos)
            counts[VIBRATION_SAWTOOTH_DOWN] = count;
        else if (token.find("tri") != std::string::npos)
            counts[VIBRATION_TRIANGLE] = count;
    }
}

bool Near(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance;
}

// The tolerance is relative to the slot's value: 100 accepts 99 to 101. For a slot value of 0 it
// shrinks to 0, and the <= still lets an equal 0 match.
bool WithinShare(double slotValue, double value) {
    return std::fabs(slotValue - value) <= kShareTolerance * std::fabs(slotValue);
}

}  // namespace

void VIBRATIONS::Create(DEVICE& device, const char* description) {
    // Must run before owner_ changes, because the old effects are given back through the old
    // owner's device.
    Release();
    owner_ = &device;
    int counts[kTypeCount] = {};
    ParseDescription(description, counts);
    if (!device.haptic)
        return;
    for (int type = 0; type < kTypesWithEffects; ++type) {
        platform::HAPTIC_EFFECT effect;
        effect.kind = kWaveKinds[type];
        effect.polar = true;
        // Only placeholder settings for creation; Apply sends the real duration, level and
        // envelope later.
        effect.duration = platform::kHapticInfinite;
        effect.samplePeriod = 0;
        effect.gain = platform::kHapticFullForce;
        effect.hasEnvelope = true;
        for (int i = 0; i < counts[type]; ++i) {
            const int made = device.haptic->CreateEffect(effect);
            // A device that runs out of effects leaves this type with fewer slots, and the next
            // type is still tried.
            if (made < 0)
                break;
            SLOT slot;
            slot.type = type;
            slot.serial = ++g_slotSerial;
            slot.effect = made;
            slots_[type].push_back(slot);
        }
    }
}

// Effects go back through owner_, so the device must still exist here. If its haptic part is
// already gone, the slots are simply dropped.
void VIBRATIONS::Release() {
    for (auto& slots : slots_) {
        for (SLOT& slot : slots) {
            if (owner_ && owner_->haptic && slot.effect >= 0)
                owner_->haptic->ReleaseEffect(slot.effect);
        }
        slots.clear();
    }
    for (auto& requests : requests_) requests.clear();
    owner_ = nullptr;
}

void VIBRATIONS::Start(int type, int id, double magnitude, double offset, double frequency, double phase,
                       double direction, double attackTime, double duration, double fadeTime, double now) {
    // A type without slots ignores its requests altogether, which also covers the types that never
    // get device effects.
    if (type < 0 || type >= kTypeCount || slots_[type].empty())
        return;
    auto& requests = requests_[type];
    auto found =
        std::find_if(requests.begin(), requests.end(), [id](const PARAMETERS& r) { return r.id == id; });
    if (found != requests.end()) {
        // A repeated id updates its request in place: the new attack starts from the old
        // magnitude, and the phase argument is ignored.
        found->attackLevel = found->magnitude;
    } else {
        PARAMETERS request;
        request.type = type;
        request.id = id;
        request.phase = phase;
        requests.push_back(request);
        found = requests.end() - 1;
    }
    PARAMETERS& request = *found;
    request.start = now;
    request.magnitude = magnitude;
    request.offset = offset;
    request.frequency = frequency;
    request.direction = direction;
    request.attackTime = attackTime;
    request.duration = duration;
    request.fadeTime = fadeTime;
    // Goes over all requests, not just this one, so slots whose last send did not go through get
    // another chance.
    AssignAll(now);
}

// The request is not removed but turned into an endless one of magnitude 0, whose attack runs from
// the old level down to silence over fadeTime.
void VIBRATIONS::Stop(int type, int id, double fadeTime, double now) {
    if (type < 0 || type >= kTypeCount)
        return;
    for (PARAMETERS& request : requests_[type]) {
        if (request.id != id)
            continue;
        request.attackLevel = request.magnitude;
        request.start = now;
        request.magnitude = 0;
        request.offset = 0;
        request.attackTime = fadeTime;
        request.duration = 0;
    }
    AssignAll(now);
}

void VIBRATIONS::AssignAll(double now) {
    for (int type = 0; type < kTypeCount; ++type) {
        if (slots_[type].empty())
            continue;
        for (PARAMETERS& request : requests_[type]) AssignRequest(request, now);
    }
}

void VIBRATIONS::AssignRequest(PARAMETERS& request, double now) {
    // A duration of 0 means no end. A request started at 10 for 2 seconds is silenced once now
    // passes 12, and its duration becomes 0 so that it does not expire again.
    if (request.duration > 0 && request.start + request.duration < now) {
        request.magnitude = request.offset = request.attackLevel = 0;
        request.attackTime = request.duration = request.fadeTime = request.start = 0;
    }
    auto& slots = slots_[request.type];
    auto bound = std::find_if(slots.begin(), slots.end(), [&](const SLOT& s) { return s.id == request.id; });
    if (bound != slots.end()) {
        SLOT& slot = *bound;
        // The floor matters because 0 would mean endless: with 0.005 seconds left the slot gets
        // 0.01.
        const double remaining =
            request.duration > 0 ? std::max(request.start + request.duration - now, kShortestRemaining) : 0;
        const double direction = Degrees(request.direction);
        // Endless slots count as unchanged while their values match. Timed ones do so only within
        // the settle time, after which they are sent again with the time that is left.
        const bool unchanged =
            Near(slot.magnitude, request.magnitude, kLevelTolerance) &&
            Near(slot.offset, request.offset, kLevelTolerance) &&
            WithinShare(slot.frequency, request.frequency) && WithinShare(slot.direction, direction) &&
            ((slot.duration == 0 && request.duration == 0) || now - slot.start < kSettleTime);
        if (unchanged && slot.applied)
            return;
        // Adds the cycles played at the old frequency, so it must come before frequency and start
        // are overwritten: 2 Hz for 0.25 seconds adds 0.5.
        slot.phase += slot.frequency * (now - slot.start);
        if (slot.magnitude != request.magnitude)
            slot.attackLevel = slot.magnitude;
        slot.magnitude = request.magnitude;
        slot.direction = direction;
        slot.attackTime = request.attackTime;
        slot.offset = request.offset;
        slot.frequency = request.frequency;
        slot.fadeTime = request.fadeTime;
        slot.duration = remaining;
        slot.start = now;
        Apply(slot, now);
        return;
    }
    // A silent request never takes a slot it does not already hold.
    if (request.magnitude == 0)
        return;
    // Finds the first slot with the lowest magnitude; a silent slot cannot be beaten, so the
    // search stops there.
    SLOT* weakest = nullptr;
    for (SLOT& slot : slots) {
        if (!weakest || slot.magnitude < weakest->magnitude)
            weakest = &slot;
        if (slot.magnitude == 0)
            break;
    }
    // On a tie the newcomer wins the slot. The displaced request stays in its list and competes
    // again on the next pass.
    if (!weakest || request.magnitude < weakest->magnitude)
        return;
    SLOT& slot = *weakest;
    slot.id = request.id;
    slot.start = now;
    // The part of the attack that has already gone by is skipped: started at 10 with an attack of
    // 1, a slot taken at 10.4 gets 0.6.
    slot.attackTime = std::max(request.attackTime - (now - request.start), 0.0);
    slot.duration =
        request.duration > 0 ? std::max(request.start + request.duration - now, kMinimumForceDuration) : 0;
    // A timed slot cannot fade for longer than it still has to play.
    slot.fadeTime = slot.duration > 0 ? std::min(request.fadeTime, slot.duration) : request.fadeTime;
    slot.magnitude = request.magnitude;
    slot.offset = request.offset;
    slot.frequency = request.frequency;
    slot.phase = request.phase;
    slot.direction = request.direction;
    slot.attackLevel = 0;
    Apply(slot, now);
}

void VIBRATIONS::Restart(double now) {
    for (auto& slots : slots_) {
        for (SLOT& slot : slots) {
            if (slot.magnitude == 0)
                continue;
            slot.phase += slot.frequency * (now - slot.start);
            slot.start = now;
            // No attack ramp, so a vibration that was already sounding comes back at its full
            // level.
            slot.attackTime = 0;
            Apply(slot, now);
        }
    }
}

void VIBRATIONS::Apply(SLOT& slot, double now) {
    // Cleared first, so that every early return leaves the slot marked as unsent and AssignRequest
    // does not skip it as unchanged.
    slot.applied = false;
    if (slot.effect < 0 || !owner_ || !owner_->haptic || now - g_lastSendAttempt < kSendInterval)
        return;
    // Counts the attempt, not the success: a failed send also blocks all slots for the interval.
    g_lastSendAttempt = now;

    slot.attackTime = std::clamp(slot.attackTime, 0.0, kLongestTime);
    slot.fadeTime = std::clamp(slot.fadeTime, 0.0, kLongestTime);
    // A duration the device cannot count is treated as endless.
    if (slot.duration < 0 || slot.duration > kLongestTime)
        slot.duration = 0;
    slot.offset = std::clamp(slot.offset, -1.0, 1.0);
    slot.attackLevel = std::min(std::fabs(slot.attackLevel), 1.0);
    slot.magnitude = std::min(std::fabs(slot.magnitude), 1.0);
    slot.frequency = std::max(slot.frequency, kLowestFrequency);
    slot.direction = Degrees(slot.direction);
    slot.phase = 0;  // the device effect always starts at phase 0

    const double gain = DeviceGain(*owner_);
    platform::HAPTIC_EFFECT effect;
    effect.kind = kWaveKinds[slot.type];
    effect.polar = true;
    effect.hasEnvelope = true;
    effect.periodicMagnitude = static_cast<std::uint32_t>(DeviceForce(gain * slot.magnitude));
    effect.periodicOffset = DeviceForce(-gain * slot.offset);
    effect.periodicPhase = 0;
    // The period is the inverse of the frequency: 20 Hz gives 0.05 seconds.
    effect.period = Microseconds(1.0 / slot.frequency);
    effect.envelope.attackLevel = static_cast<std::uint32_t>(DeviceForce(gain * slot.attackLevel));
    effect.envelope.attackTime = Microseconds(slot.attackTime);
    effect.envelope.fadeTime = Microseconds(slot.fadeTime);
    // Without a fade time the end level equals the magnitude, so the envelope does not pull the
    // level down.
    effect.envelope.fadeLevel = slot.fadeTime == 0 ? effect.periodicMagnitude : 0;
    // Hundredths of a degree: 270 becomes 27000, and the remainder keeps a full turn at 0.
    effect.direction[0] = static_cast<int>(slot.direction * 100) % 36000;
    effect.duration = slot.duration == 0 ? platform::kHapticInfinite : Microseconds(slot.duration);

    platform::HAPTIC_DEVICE& haptic = *owner_->haptic;
    const platform::HAPTIC_STATUS status = haptic.GetEffectStatus(slot.effect);
    if (status == platform::HAPTIC_STATUS::FAILED)
        return;
    unsigned changes = platform::HAPTIC_CHANGE_DURATION | platform::HAPTIC_CHANGE_DIRECTION |
                       platform::HAPTIC_CHANGE_ENVELOPE | platform::HAPTIC_CHANGE_TYPE_SPECIFIC;
    // An endless effect that is already playing takes the new values without a restart. A timed
    // one is started again so that its new duration counts from now, and a stopped one needs the
    // start to be felt at all.
    if (!(slot.duration == 0 && status == platform::HAPTIC_STATUS::PLAYING))
        changes |= platform::HAPTIC_CHANGE_START;
    slot.applied = haptic.SetEffect(slot.effect, effect, changes);
}

}  // namespace PERIPHERALS
