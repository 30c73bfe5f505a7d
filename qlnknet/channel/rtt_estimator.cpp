/*
 * Computes the resend time as the mean of recent round trips times a percentage, held between two
 * limits from the channel parameters. Init loads the parameters and must come before samples are
 * added. AddSample and CountTimedOutResend both work through ChangeFactor, which also clears the
 * timeout count and recomputes the resend time.
 */
#include "qlnknet/channel/rtt_estimator.h"

namespace QLNK {

void RTT_ESTIMATOR::Init(std::uint32_t synRoundTrip, const std::uint32_t (&parameters)[17]) {
    for (int i = 0; i < 17; ++i) words[i] = parameters[i];
    // A count of 0 would divide by zero and one above 64 would overrun the ring.
    const std::uint32_t n = words[16];
    samples = n == 0 ? 1 : n > kRingRoom ? kRingRoom : static_cast<int>(n);
    const std::uint16_t sample = synRoundTrip > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(synRoundTrip);
    // The ring starts full of the SYN round trip, so sum and average are right before the first
    // real sample.
    for (int i = 0; i < kRingRoom; ++i) ring[i] = sample;
    ringIndex = 0;
    sum = static_cast<std::uint32_t>(samples) * sample;
    average = sum / static_cast<std::uint32_t>(samples);
    factor = words[10];
    timedOutResends = 0;
    secondCounter = 0;
    ChangeFactor(0);
}

void RTT_ESTIMATOR::Recompute() {
    // Adding 50 rounds to the nearest millisecond: an average of 33 at 150 percent gives 5000 /
    // 100 = 50. The product needs 64 bits.
    std::uint64_t time = (static_cast<std::uint64_t>(average) * factor + 50) / 100;
    if (time < words[7])
        time = words[7];
    if (time > words[8])
        time = words[8];
    resendTime = static_cast<std::uint32_t>(time);
}

void RTT_ESTIMATOR::ChangeFactor(std::int64_t step) {
    // Signed, so that a factor of 150 with a step of -200 becomes -50 and is raised to word 10
    // instead of wrapping.
    std::int64_t changed = static_cast<std::int64_t>(factor) + step;
    if (changed < static_cast<std::int64_t>(words[10]))
        changed = words[10];
    if (changed > static_cast<std::int64_t>(words[9]))
        changed = words[9];
    factor = static_cast<std::uint32_t>(changed);
    timedOutResends = 0;
    Recompute();
}

void RTT_ESTIMATOR::AddSample(std::uint32_t ms) {
    // A ring entry holds 16 bits: longer round trips count as 65535 ms.
    const std::uint16_t sample = ms > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(ms);
    // The entry about to be overwritten leaves the sum first, which keeps sum equal to the entries
    // in use.
    sum = sum - ring[ringIndex] + sample;
    ring[ringIndex] = sample;
    ringIndex = (ringIndex + 1) % samples;
    average = sum / static_cast<std::uint32_t>(samples);
    if (words[15] > 0)
        secondCounter = (secondCounter + 1) % words[15];
    ChangeFactor(-static_cast<std::int64_t>(words[12]));
}

void RTT_ESTIMATOR::CountTimedOutResend() {
    if (++timedOutResends >= words[13] && words[13] > 0)
        ChangeFactor(words[14]);
}

}  // namespace QLNK
