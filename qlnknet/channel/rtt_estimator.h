#pragma once

// The round-trip estimator: the resend time from the average of the last N
// round trips and a resend factor that duplicate acknowledgements and
// timed-out resends raise and fresh samples lower.

#include <cstdint>

namespace QLNK {

class LOG;

struct RTT_ESTIMATOR {
    std::uint32_t average = 0;
    std::uint32_t sum = 0;
    std::uint32_t factor = 0;  // percent
    std::uint32_t resendTime = 0;
    std::uint32_t timedOutResends = 0;
    std::uint32_t secondCounter = 0;
    std::uint32_t words[17] = {};  // the channel parameters of the SYN reply
    int samples = 1;               // N: word 16, clamped to the ring
    int ringIndex = 0;
    std::uint16_t ring[64] = {};

    static constexpr int kRingRoom = 64;

    std::uint32_t MaxSends() const { return words[5]; }
    std::uint32_t MaxResendSpan() const { return words[6]; }

    void Init(std::uint32_t synRoundTrip, const std::uint32_t (&parameters)[17]);
    void AddSample(std::uint32_t ms);
    // Changes the factor by the step (clamped to [word 10, word 9]) and recomputes the resend time.
    void ChangeFactor(std::int64_t step);
    // Counts a timed-out resend: at word 13 of them the factor rises by word 14.
    void CountTimedOutResend();

private:
    void Recompute();
};

}  // namespace QLNK
