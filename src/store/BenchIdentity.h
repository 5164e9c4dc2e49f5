#pragma once

#include <chrono>
#include <string>

// Who and where a record comes from: the bench (host name) and the user (login).
struct BenchIdentity {
    std::string bench;
    std::string user;
};
BenchIdentity CurrentBench();

// The offset of the bench's local time from UTC at that moment, in minutes (east positive).
int UtcOffsetMinutes(std::time_t when);

// A moment as the store keeps it ("YYYY-MM-DDTHH:MM:SS.mmmZ").
std::string StoreTime(std::chrono::system_clock::time_point when);

// The start of a local day ("YYYY-MM-DD") as a store time; false for a text that is not
// such a date.
bool LocalDayStartUtc(const std::string& day, std::string& storeTime);

// A new unique id for a record or a backup (32 hex digits, random).
std::string NewRecordUid();
