/*
 * Maps each path, reduced to one text for all its spellings, to the label of the radio that
 * claimed it. Claim builds every key before taking the lock, then checks all keys before inserting
 * any, so a claim is all or none.
 */
#include "files/OutputClaims.h"

#include <system_error>

#include "files/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// One text for every spelling of a path: absolute, links of its existing part resolved.
std::string PathKey(const fs::path& path) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) {
        key = fs::absolute(path, ec).lexically_normal();
    }
    std::string text = PathText(key);
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back(); // "images/" is the folder "images"
    }
    return text;
}

} // namespace

bool OutputClaims::Claim(const std::vector<fs::path>& paths, const std::string& owner,
                         fs::path& clash, std::string& heldBy) {
    std::vector<std::string> keys;
    for (const fs::path& path : paths) {
        keys.push_back(PathKey(path));
    }
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto at = owners_.find(keys[i]);
        if (at != owners_.end() && at->second != owner) {
            clash = paths[i];
            heldBy = at->second;
            return false;
        }
    }
    // emplace leaves an existing entry alone, so paths the owner already held stay as they were.
    for (const std::string& key : keys) {
        owners_.emplace(key, owner);
    }
    return true;
}
