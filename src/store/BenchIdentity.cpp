/*
 * Finds out which bench and user a record comes from, converts between moments and the store's
 * time text, and makes random record ids. On Windows the names come from environment variables.
 * Elsewhere they come from the host name and the password entry of the effective user, with the
 * login variables as a fallback. Either name becomes "unknown" when nothing is found.
 */
#include "store/BenchIdentity.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "store/OperationRecord.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

BenchIdentity CurrentBench() {
    BenchIdentity id;
#ifdef _WIN32
    id.bench = Env("COMPUTERNAME");
    id.user = Env("USERNAME");
#else
    char host[256] = {};
    // Passing one byte less than the buffer keeps the last byte zero, so a truncated name is still
    // terminated.
    if (gethostname(host, sizeof host - 1) == 0) {
        id.bench = host;
    }
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
        id.user = pw->pw_name;
    }
    if (id.user.empty()) {
        // LOGNAME is used in preference to USER.
        id.user = !Env("LOGNAME").empty() ? Env("LOGNAME") : Env("USER");
    }
#endif
    if (id.bench.empty()) {
        id.bench = "unknown";
    }
    if (id.user.empty()) {
        id.user = "unknown";
    }
    return id;
}

int UtcOffsetMinutes(std::time_t when) {
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &when);
#else
    gmtime_r(&when, &utc);
#endif
    // The UTC fields read as local time land the offset before the moment itself.
    utc.tm_isdst = -1;
    const std::time_t shifted = std::mktime(&utc);
    return static_cast<int>(std::difftime(when, shifted) / 60);
}

std::string StoreTime(std::chrono::system_clock::time_point when) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // The milliseconds are split into whole seconds and the remainder for the fraction.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    return StoreTimeText(seconds, static_cast<int>(ms % 1000));
}

bool LocalDayStartUtc(const std::string& day, std::string& storeTime) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // Exactly three fields must match. A character after the day would fill tail and make four,
    // and the size check rejects shorter forms.
    if (day.size() != 10 || std::sscanf(day.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
        m < 1 || m > 12 || d < 1 || d > 31 || y < 1970) {
        return false;
    }
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    // mktime rolls a day past the month's end into the next month, which changes tm_mday, so such
    // a date is rejected.
    if (start == static_cast<std::time_t>(-1) || local.tm_mday != d) {
        return false;
    }
    storeTime = StoreTimeText(start, 0);
    return true;
}

std::string NewRecordUid() {
    // One generator per thread, seeded once from four random_device draws and the current time.
    static thread_local std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(),
                           static_cast<unsigned>(std::time(nullptr))};
        return std::mt19937_64(seed);
    }();
    char text[40];
    // Two 64-bit draws, each as 16 zero-padded hex digits, give the 32-digit id.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}
