/*
 * Estimates how far the server's clock is from the local one and turns local times into network
 * times that are held back from running backwards. SendRequest records the local send time under
 * an index, OnReply finds it again, and AddMeasurement keeps the sample with the shortest delay.
 * TakeBest makes the first result the base offset and feeds later ones to a straight-line drift
 * fit, which NetworkTime approaches gradually. Begin starts the first sync and Tick drives the
 * later ones. The server's base time must be set before replies are used, since their stamps count
 * from it.
 */
#include "qlnknet/channel/time_sync.h"

#include <cmath>
#include <cstring>

#include "qlnknet/channel/packet.h"
#include "qlnknet/log/log.h"

namespace QLNK {
namespace {

constexpr std::int64_t kOneSecond = std::int64_t{1} << 32;
constexpr std::uint32_t kFirstResync = 8192;

std::uint64_t FixedFromMs(std::uint32_t ms) {
    // The shift is done in 64 bits, and the division cuts down: 500 ms gives 0x80000000, half a
    // second.
    return (static_cast<std::uint64_t>(ms) << 32) / 1000u;
}
double Seconds(std::int64_t fixed) {
    return static_cast<double>(fixed) / static_cast<double>(kOneSecond);
}
std::int64_t FixedFromSeconds(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kOneSecond)));
}
// The span from a to b of two 32.32 times, signed.
std::int64_t Span(std::uint64_t a, std::uint64_t b) {
    // The unsigned difference wraps and is then read as signed, so b earlier than a gives a
    // negative span: from 3 s to 1 s is -2 s.
    return static_cast<std::int64_t>(b - a);
}

}  // namespace

// Besides the connection's state this forgets the last times handed out. NewConnection alone keeps
// them, so the returned times do not step back across a reconnect.
void TIME_SYNC::Reset() {
    NewConnection();
    haveLast_ = false;
    lastNetwork_ = 0;
    haveLastMs_ = false;
    lastMs_ = 0;
}

// serverBase_ is left alone on purpose of order: Begin calls this, and the base time may already
// have been set from the SYN reply.
void TIME_SYNC::NewConnection() {
    state_ = kTimeNotStarted;
    ResetSampling();
    wanted_ = false;
    nextIndex_ = 0;
    nextRequest_ = 0;
    resyncInterval_ = kFirstResync;
    portRetried_ = false;
    completed_ = false;
    haveBase_ = false;
    baseOffset_ = 0;
    ringCount_ = ringNext_ = 0;
    fitBase_ = 0;
    fitOffset_ = fitRate_ = rate_ = drift_ = slewRate_ = 0;
    driftUpdated_ = 0;
    slewing_ = false;
}

void TIME_SYNC::SetServerBase(std::uint32_t seconds, std::uint32_t fraction) {
    serverBase_ = static_cast<std::uint64_t>(seconds) << 32 | fraction;
}

void TIME_SYNC::AdvanceServerBase(std::uint32_t ms) {
    if (level_ <= 0)
        return;
    serverBase_ += FixedFromMs(ms);
    log_.Category(kLogTimeSync, "STATUS Update server base time %u\n", ms);
}

// Forgetting the queued requests makes their late replies count as duplicates. nextIndex_ runs on,
// so such a reply does not match a request of the new round either.
void TIME_SYNC::ResetSampling() {
    sent_ = received_ = valid_ = 0;
    haveBest_ = false;
    best_ = SAMPLE{};
    queueBase_ = queueCount_ = 0;
    for (REQUEST& r : queue_) r = REQUEST{};
}

void TIME_SYNC::SetNextRequest(std::uint32_t now) {
    // With no reply at all, each eighth request up to the 32nd is followed by a pause of 10
    // seconds instead of 600 ms. A single reply, even an unusable one, ends these pauses.
    if (received_ == 0 && (sent_ == 8 || sent_ == 16 || sent_ == 24 || sent_ == 32)) {
        log_.Category(kLogTimeSync,
                      "TIME SYNC POLLING :: Sent %d - Extend time interval for time sync samples!\n", sent_);
        nextRequest_ = now + 10000;
    } else {
        nextRequest_ = now + 600;
    }
}

int TIME_SYNC::SendRequest(std::uint32_t now, std::uint64_t local) {
    if (queueCount_ >= kQueueEntries) {
        log_.Write("Time Synchronization queue has overflowed!\n");
        return -109;
    }
    REQUEST& r = queue_[(queueBase_ + queueCount_) % kQueueEntries];
    // Queued before it is sent, so that the reply finds its entry however soon it comes.
    r = REQUEST{nextIndex_, true, local};
    ++queueCount_;
    log_.Category(kLogTimeSync, "\tQT :: Enqueue #%d - Q size %d\n", nextIndex_, queueCount_);
    const std::uint16_t index = nextIndex_;
    nextIndex_ = static_cast<std::uint16_t>((nextIndex_ + 1) & 511u);
    log_.Category(kLogTimeSync, "[TimeSync] Send Time request - TimeIndex %u\n", index);
    const int result = sender_ ? sender_(index) : 0;
    // Counted whatever the sender returned, so failing sends also use up the limit on requests.
    ++sent_;
    SetNextRequest(now);
    return result;
}

// Level 0 or below finishes at once with a zero offset and sends nothing. Level 1 is content with
// one sample and is not resynchronised by Tick; higher levels collect four and follow the drift.
int TIME_SYNC::Begin(int level, std::uint32_t now, std::uint64_t local) {
    level_ = level;
    NewConnection();
    if (level <= 0) {
        log_.Category(kLogTimeSync, "**** Time Synchronization level %d! Using zero offset. **** \n", level);
        baseOffset_ = 0;
        haveBase_ = true;
        state_ = kTimeSynchronised;
        completed_ = true;
        return 0;
    }
    wantedSamples_ = level == 1 ? 1 : 4;
    if (level == 1)
        log_.Category(kLogTimeSync, "**** Time Synchronization level %d! Using offset only. **** \n", level);
    log_.Category(kLogTimeSync, "IOCInitializeTimeSynchronization :: Sending first request!\n");
    state_ = kTimeFirstSync;
    wanted_ = level > 1;
    return SendRequest(now, local);
}

// To be called when the wait for the first sync runs out. It returns 1 when the sync was completed
// with the samples at hand and 0 when it gives up; otherwise the result is that of the new
// request.
int TIME_SYNC::FirstSyncDeadline(std::uint32_t now, std::uint64_t local,
                                 const std::function<void()>& movePort) {
    log_.Category(kLogTimeSync, "IOCInitializeTimeSynchronization :: TimeOut - Sent %u Rcvd %d\n",
                  static_cast<unsigned>(sent_), received_);
    if (sent_ >= 33) {
        // Some samples came, but fewer than wanted: the best of them is better than none.
        if (haveBest_) {
            TakeBest(now);
            ResetSampling();
            Complete(now);
            log_.Category(kLogTimeSync,
                          "IOCInitializeTimeSynchronization :: Sent maximum samples - use the best one.\n");
            return 1;
        }
        log_.Write("[TimeSync] No response from server.\n");
        ResetSampling();
        state_ = kTimeNoAnswer;
        // The move to another port is tried once per connection. ResetSampling has put sent_ back
        // to 0, so the second try has the full number of requests again.
        if (portRetried_)
            return 0;
        portRetried_ = true;
        log_.Write("Retry time sync using unique ports per peer address change.\n");
        if (movePort)
            movePort();
        state_ = kTimeFirstSync;
        return SendRequest(now, local);
    }
    log_.Category(kLogTimeSync, "IOCInitializeTimeSynchronization :: Send another request!\n");
    return SendRequest(now, local);
}

void TIME_SYNC::OnReply(const std::uint8_t* section, std::uint16_t currentStatus, std::uint32_t now,
                        std::uint64_t local) {
    const std::uint32_t stamp = Load32(section);
    const std::uint16_t status = Load16(section + 4);
    const std::uint16_t index = Load16(section + 6);
    log_.Category(kLogTimeSync, "[TimeSync] TimeRecvReply - polling? %d TimeIndex %u\n", wanted_ ? 1 : 0,
                  index);
    // Replies that arrive after the sync is complete, or while suspended, are ignored.
    if (state_ != kTimeFirstSync && state_ != kTimeSampling)
        return;
    REQUEST* request = nullptr;
    for (int n = 0; n < queueCount_ && !request; ++n) {
        REQUEST& r = queue_[(queueBase_ + n) % kQueueEntries];
        if (r.valid && r.index == index)
            request = &r;
    }
    if (!request) {
        log_.Category(kLogTimeSync, "[TimeSync] Duplicate time message %d\n", index);
        return;
    }
    const std::uint64_t t1 = request->t1;
    request->valid = false;
    // Only answered entries at the front can leave the queue. With 3, 4 and 5 waiting, a reply to
    // 4 removes nothing yet; the reply to 3 then removes both.
    while (queueCount_ > 0 && !queue_[queueBase_].valid) {
        queueBase_ = (queueBase_ + 1) % kQueueEntries;
        --queueCount_;
    }
    // Counted before the status check: even a reply that cannot be used proves that the server
    // answers.
    ++received_;
    log_.Category(kLogTimeSync, "[TimeSync] Status Index %u Current Status Index %d\n", status,
                  currentStatus);
    if (status != currentStatus)
        return;  // the server's base time of another STATUS period
    // The low 18 bits of the stamp are milliseconds from the server's base time to its reply, the
    // upper 14 the time it held the request. With 1200 and 5, t3 is the base plus 1.200 s and t2
    // the base plus 1.195 s.
    const std::uint64_t t3 = serverBase_ + FixedFromMs(stamp & 0x3FFFFu);
    const std::uint64_t t2 = t3 - FixedFromMs(stamp >> 18);
    if (!AddMeasurement(t1, t2, t3, local))
        return;
    wanted_ = false;
    // TakeBest has to run before ResetSampling, which clears best_.
    TakeBest(now);
    ResetSampling();
    Complete(now);
}

bool TIME_SYNC::AddMeasurement(std::uint64_t t1, std::uint64_t t2, std::uint64_t t3, std::uint64_t t4) {
    if (valid_ >= wantedSamples_)
        return true;
    // The round trip less the server's own holding time. With t1 = 10.000, t2 = 110.030, t3 =
    // 110.035 and t4 = 10.065 the delay is 0.065 - 0.005 = 0.060 s, and the offset below is
    // (100.030 + 99.970) / 2 = 100.000 s. A negative delay or one of a second or more is not
    // counted as a sample.
    const std::int64_t delay = Span(t1, t4) - Span(t2, t3);
    if (delay < 0 || delay >= kOneSecond)
        return false;
    // The offset can be wrong by at most half the delay, so the shortest delay gives the best
    // sample.
    if (!haveBest_ || delay < best_.delay) {
        const std::int64_t offset = (Span(t1, t2) + Span(t4, t3)) / 2;
        best_ = SAMPLE{delay, offset, t4, 0};
        haveBest_ = true;
        log_.Category(kLogTimeSync, "[TimeSync] Sample %d Clock Offset %.6f delay %.6f s\n", valid_,
                      Seconds(offset), Seconds(delay));
    }
    ++valid_;
    return valid_ >= wantedSamples_;
}

void TIME_SYNC::Complete(std::uint32_t now) {
    state_ = kTimeSynchronised;
    lastSync_ = now;
    completed_ = true;
}

bool TIME_SYNC::TakeCompleted() {
    const bool was = completed_;
    completed_ = false;
    return was;
}

void TIME_SYNC::TakeBest(std::uint32_t) {
    if (!haveBest_)
        return;
    log_.Category(kLogTimeSync, "[TimeSync] New Sample: clock offset %.6f - delay %.6f s \n",
                  Seconds(best_.offset), Seconds(best_.delay));
    // The first result becomes the zero point for the drift. The whole ring is filled with it, so
    // that a later fit can run over all entries without asking which are in use.
    if (!haveBase_) {
        baseOffset_ = best_.offset;
        for (SAMPLE& s : ring_) s = SAMPLE{best_.delay, 0, best_.t4, 0};
        fitBase_ = best_.t4;
        fitOffset_ = fitRate_ = rate_ = drift_ = 0;
        driftUpdated_ = best_.t4;
        slewing_ = false;
        ringCount_ = 1;
        ringNext_ = 0;
        haveBase_ = true;
        return;
    }
    if (ringCount_ < kRingEntries)
        ++ringCount_;
    // Drift is kept relative to the base offset; the small numbers lose little precision as
    // doubles.
    const std::int64_t relative = best_.offset - baseOffset_;
    const double interval = Seconds(Span(fitBase_, best_.t4));
    if (interval < 0)
        log_.Category(kLogTimeSync, "\n *** Negative Time interval in g_TSEstimatedOffset!! *** \n");
    const std::int64_t predicted = FixedFromSeconds(fitOffset_ + fitRate_ * interval);
    ring_[ringNext_] = SAMPLE{best_.delay, relative, best_.t4, predicted};
    const std::int64_t difference = relative - predicted;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
    log_.Category(kLogTimeSync, "abs Difference %.6f (%08x.%08x)\n", Seconds(difference),
                  static_cast<unsigned>(magnitude >> 32), static_cast<unsigned>(magnitude));
    // The limit 0x200000 is 1/2048 of a second, about 0.49 ms. A larger miss of the prediction
    // means the fit no longer holds: it is redone and the resync interval drops back to 8192 ms.
    if ((magnitude >> 32) != 0 || (magnitude & 0xFFFFFFFFu) > 0x200000u) {
        if (RecalculateDriftRate()) {
            if (resyncInterval_ > kFirstResync)
                resyncInterval_ = kFirstResync;
            SlewToNewRate(best_.t4);
        }
    } else if (resyncInterval_ < 0x100000u) {
        // While predictions hold, syncs become rarer: seven doublings take 8192 ms to 1048576 ms,
        // where it stops.
        resyncInterval_ *= 2;
    }
    ringNext_ = (ringNext_ + 1) % kRingEntries;
}

// A least-squares line through the ring, offset against time. False leaves the old fit in place.
bool TIME_SYNC::RecalculateDriftRate() {
    log_.Category(kLogTimeSync, "RecalculateDriftRate\n");
    // The newest sample has just been written at ringNext_, which moves on only afterwards, so the
    // entry behind it is the oldest. Times are counted from there.
    const int oldest = (ringNext_ + 1) % kRingEntries;
    const std::uint64_t base = ring_[oldest].t4;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (const SAMPLE& s : ring_) {
        const double x = Seconds(Span(base, s.t4));
        const double y = Seconds(s.offset);
        sx += x, sy += y, sxy += x * y, sxx += x * x;
    }
    const double n = kRingEntries;
    const double denominator = n * sxx - sx * sx;
    // Samples that all have the same time give no slope. Written as a negated comparison, the test
    // also catches a NaN.
    if (!(std::fabs(denominator) > 1e-12))
        return false;
    fitRate_ = (n * sxy - sx * sy) / denominator;
    fitOffset_ = (sy - fitRate_ * sx) / n;
    fitBase_ = base;
    slewRate_ = fitRate_;
    log_.Category(kLogTimeSync, "New drift equation Rate %le(s/s) Offset %le(s)\n", fitRate_, fitOffset_);
    return true;
}

std::int64_t TIME_SYNC::DriftAt(std::uint64_t local) {
    return FixedFromSeconds(drift_ + rate_ * Seconds(Span(driftUpdated_, local)));
}

// Network time must not jump to the new line, so the drift is first brought up to date at the old
// rate and then led to the line at a temporary rate.
void TIME_SYNC::SlewToNewRate(std::uint64_t sampleTime) {
    const std::uint64_t start = Span(driftUpdated_, sampleTime) > 0 ? sampleTime : driftUpdated_;
    drift_ = Seconds(DriftAt(start));
    driftUpdated_ = start;
    // Seven eighths of the resync interval in whole seconds: 8192 ms gives 57344 / 8000 = 7 s, so
    // the slew is over before the next sync falls due.
    const std::uint64_t end = start + (static_cast<std::uint64_t>(resyncInterval_ * 7ull / 8000ull) << 32);
    const double target = fitOffset_ + fitRate_ * Seconds(Span(fitBase_, end));
    if (end == start || std::fabs(target - drift_) < 1e-8)
        return;
    // From a drift of 0.010 s to a target of 0.017 s in 7 s the rate is 0.001. NetworkTime changes
    // to the fitted rate at slewEnd_.
    rate_ = (target - drift_) / Seconds(Span(start, end));
    slewing_ = true;
    slewEnd_ = end;
    log_.Category(kLogTimeSync, "tsSlewToNewDriftRate - rate %f offset0 %.6f\n", rate_, drift_);
}

// Returns -109 when a round of requests went entirely unanswered or the request queue is full,
// otherwise 0.
int TIME_SYNC::Tick(std::uint32_t now, std::uint32_t lastSend, std::uint32_t lastReceive,
                    std::uint64_t local) {
    if (level_ <= 0)
        return 0;
    if (state_ == kTimeSampling) {
        if (sent_ > 32) {
            wanted_ = false;
            // The last request gets its full waiting time before the round is judged.
            if (!Reached(now, nextRequest_))
                return 0;
            if (received_ == 0) {
                log_.Write("====================================================\n");
                log_.Write("[TimeSync] No response from server. Connection Lost!\n");
                log_.Write("====================================================\n");
                state_ = kTimeNoAnswer;
                return -109;
            }
            if (haveBest_)
                TakeBest(now);
            state_ = kTimeSynchronised;
            resyncInterval_ = kFirstResync;
            log_.Category(kLogTimeSync, "Time poll failed - will retry in %u seconds.\n", 8u);
            ResetSampling();
            return 0;
        }
        // Once no more samples are wanted, a request still goes out when nothing was sent for 2
        // seconds, as a keepalive.
        if (level_ > 1 && Reached(now, nextRequest_) && (wanted_ || now - lastSend > 2000)) {
            if (!wanted_)
                log_.Category(kLogTimeSync, "Time sync keepalive - Time %u Last Send %u Last Recv %u\n", now,
                              lastSend, lastReceive);
            return SendRequest(now, local) == -109 ? -109 : 0;
        }
        return 0;
    }
    if (state_ == kTimeSynchronised && level_ > 1) {
        // Ten seconds of silence in either direction also starts a new round, however long the
        // resync interval has grown.
        if (Reached(now, lastSync_ + resyncInterval_) || now - lastSend > 10000 ||
            now - lastReceive > 10000) {
            wanted_ = true;
            state_ = kTimeSampling;
            log_.Category(kLogTimeSync, "Resync time!\n");
        }
    }
    return 0;
}

// Only a running round is broken off; a finished sync keeps its state.
void TIME_SYNC::Suspend() {
    if (level_ > 0 && state_ == kTimeSampling) {
        ResetSampling();
        state_ = kTimeSuspended;
    }
}

// Base offset and drift stay in force while the new round runs, so NetworkTime goes on without a
// break.
void TIME_SYNC::Resume(std::uint32_t now, std::uint64_t local) {
    if (level_ <= 0 || state_ == kTimeNotStarted)
        return;
    ResetSampling();
    wanted_ = true;
    resyncInterval_ = kFirstResync;
    state_ = kTimeSampling;
    SendRequest(now, local);
}

std::uint64_t TIME_SYNC::NetworkTime(std::uint64_t local) {
    std::uint64_t t = local;
    if (level_ > 1 && haveBase_) {
        // The end of the slew is handled first, in two steps: if it ended at 7 s and local is 9 s,
        // the drift runs to 7 s at the slewing rate and the last 2 s at the fitted one.
        if (slewing_ && Span(slewEnd_, local) >= 0) {
            drift_ = Seconds(DriftAt(slewEnd_));
            driftUpdated_ = slewEnd_;
            rate_ = slewRate_;
            slewing_ = false;
            log_.Category(kLogTimeSync, "Switch to drift rate %f\n", rate_);
        }
        // The drift is only carried forward; an older local time uses the drift as it stands.
        if (Span(driftUpdated_, local) > 0) {
            drift_ = Seconds(DriftAt(local));
            driftUpdated_ = local;
        }
        t += static_cast<std::uint64_t>(FixedFromSeconds(drift_));
    }
    t += static_cast<std::uint64_t>(baseOffset_);
    // Time stands still at the last value until the computed time has caught up with it.
    if (haveLast_ && Span(lastNetwork_, t) < 0) {
        const std::int64_t back = Span(t, lastNetwork_);
        if (back >= kOneSecond)
            log_.Category(kLogTimeSync, " CRAP!!! A HUGE backward NET Time difference of %.6f\n",
                          Seconds(back));
        else
            log_.Category(kLogTimeSync, " Backward NET Time difference %.6f\n", Seconds(back));
        return lastNetwork_;
    }
    lastNetwork_ = t;
    haveLast_ = true;
    return t;
}

std::uint32_t TIME_SYNC::Milliseconds(std::uint64_t network) {
    // The time as a signed 32.32 number of seconds, times 1000, cut toward zero.
    const auto value = static_cast<std::int64_t>(network);
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Whole seconds and fraction are multiplied apart, since the full value times 1000 could
    // overflow. 2.5 s gives 2000 + 500.
    const std::uint64_t ms = (magnitude >> 32) * 1000u + (((magnitude & 0xFFFFFFFFu) * 1000u) >> 32);
    const auto count = static_cast<std::uint32_t>(value < 0 ? 0 - ms : ms);
    if (haveLastMs_) {
        // The count wraps at 32 bits. The signed difference still sees a step from 0xFFFFFFF0 to
        // 0x10 as 32 ms forward.
        const auto step = static_cast<std::int32_t>(count - lastMs_);
        if (step < 0) {
            log_.Category(kLogTimeSync, "Backwards MS time difference of %d ms\n", step);
            return lastMs_;
        }
        // A large step forward is logged but still returned.
        if (step > 5000)
            log_.Category(kLogTimeSync, "Forward MS time difference of %d ms [Current %u Previous %u]\n",
                          step, count, lastMs_);
    }
    lastMs_ = count;
    haveLastMs_ = true;
    return count;
}

}  // namespace QLNK
