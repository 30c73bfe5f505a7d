// Packed node times: year - 1976 in bits 0-5, month - 1 in 6-9, day - 1 in
// 10-14, hour in 15-19, minute in 20-25, second in 26-31 (UTC).

#include <chrono>

#include "platform/storage/file_service.h"
#include "vfs_6b/volume.h"

namespace VFS6B {

namespace {

using namespace std::chrono;

constexpr int FIRST_YEAR = 1976;
constexpr int LAST_YEAR = 2039;
constexpr std::uint64_t TICKS_PER_SECOND = 10000000;
constexpr std::uint64_t TICKS_PER_DAY = 86400 * TICKS_PER_SECOND;
constexpr sys_days FILETIME_EPOCH = sys_days(year(1601) / January / 1);

std::uint32_t Pack(int y, unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second) {
    return static_cast<std::uint32_t>(y - FIRST_YEAR) | (month - 1) << 6 | (day - 1) << 10 | hour << 15 |
           minute << 20 | second << 26;
}

}  // namespace

std::uint32_t VOLUME::PackTime(VFS::FILETIME time) {
    if (time >= 0x8000000000000000ull)
        return 0;  // not a time the system converts
    const year_month_day date(FILETIME_EPOCH + days(static_cast<int>(time / TICKS_PER_DAY)));
    const int y = static_cast<int>(date.year());
    if (y < FIRST_YEAR || y > LAST_YEAR)
        return 0;  // outside the years the form holds
    const unsigned seconds = static_cast<unsigned>(time % TICKS_PER_DAY / TICKS_PER_SECOND);
    return Pack(y, static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), seconds / 3600,
                seconds / 60 % 60, seconds % 60);
}

VFS::FILETIME VOLUME::UnpackTime(std::uint32_t packed) {
    const year_month_day date(year(FIRST_YEAR + static_cast<int>(packed & 63)),
                              month(((packed >> 6) & 15) + 1), day(((packed >> 10) & 31) + 1));
    const unsigned hour = (packed >> 15) & 31;
    const unsigned minute = (packed >> 20) & 63;
    const unsigned second = (packed >> 26) & 63;
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return 0;
    const auto dayCount = static_cast<std::uint64_t>((sys_days(date) - FILETIME_EPOCH).count());
    return dayCount * TICKS_PER_DAY + (hour * 3600ull + minute * 60ull + second) * TICKS_PER_SECOND;
}

std::uint32_t VOLUME::PackNow() {
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return PackTime(platform::FileTimeFromPosix(now / 1000000000, static_cast<long>(now % 1000000000)));
}

}  // namespace VFS6B
