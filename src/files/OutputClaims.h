#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The files and folders written in one run for several radios at once. Each radio claims its
// output before writing it; a name another radio of the run has claimed already (two radios
// with the same serial number in "radio-{serial}.xml") is refused, so no radio's file ever
// replaces another's. Safe to use from the radios' threads at once.
class OutputClaims {
public:
    // Claims every one of paths for owner (a radio's label), all or none. True when they are
    // owner's now (also when owner claimed them before); false with clash set to the first
    // path another radio holds and heldBy to that radio.
    bool Claim(const std::vector<std::filesystem::path>& paths, const std::string& owner,
               std::filesystem::path& clash, std::string& heldBy);

private:
    std::mutex lock_;
    std::map<std::string, std::string> owners_; // the path as one text for every spelling
};
