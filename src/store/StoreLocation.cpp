#include "store/StoreLocation.h"

#include <cstdlib>
#include <vector>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsPostgresUrl(const std::string& url) {
    return StartsWith(url, "postgresql://") || StartsWith(url, "postgres://");
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex = text.substr(i + 1, 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Where the passwords of a URI stand: the one after "user:" before '@' and each
// "password=" parameter's value. Pairs of (begin, length).
std::vector<std::pair<size_t, size_t>> PasswordSpans(const std::string& url) {
    std::vector<std::pair<size_t, size_t>> spans;
    // Any "scheme://user:password@host/...", so a mistyped scheme is hidden too.
    if (url.find("://") == std::string::npos) {
        return spans;
    }
    const size_t authority = url.find("://") + 3;
    size_t end = url.find_first_of("/?", authority);
    if (end == std::string::npos) {
        end = url.size();
    }
    const size_t at = url.rfind('@', end);
    if (at != std::string::npos && at >= authority) {
        const size_t colon = url.find(':', authority);
        if (colon != std::string::npos && colon < at) {
            spans.emplace_back(colon + 1, at - colon - 1);
        }
    }
    const size_t query = url.find('?', authority);
    if (query != std::string::npos) {
        size_t from = query + 1;
        while (from < url.size()) {
            size_t next = url.find('&', from);
            if (next == std::string::npos) {
                next = url.size();
            }
            if (StartsWith(url.substr(from, next - from), "password=")) {
                spans.emplace_back(from + 9, next - from - 9);
            }
            from = next + 1;
        }
    }
    return spans;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& by) {
    if (what.empty()) {
        return;
    }
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + by.size())) {
        text.replace(at, what.size(), by);
    }
}

} // namespace

std::string StoreLocation::Shown() const {
    return HideStorePassword(url, url);
}

bool ParseStoreLocation(const std::string& url, StoreLocation& location, std::string& error) {
    location = StoreLocation{};
    location.url = url;
    if (StartsWith(url, "sqlite:")) {
        location.engine = StoreLocation::Engine::Sqlite;
        location.path = url.substr(7);
        if (location.path.empty()) {
            error = "store location 'sqlite:' names no file";
            return false;
        }
        return true;
    }
    if (IsPostgresUrl(url)) {
        location.engine = StoreLocation::Engine::Postgres;
        return true;
    }
    error = "store location '" + HideStorePassword(url, url) +
            "' is neither sqlite:PATH nor a postgresql:// URI";
    return false;
}

std::string DefaultStoreUrl() {
    std::string dir;
#ifdef _WIN32
    if (const char* appData = std::getenv("APPDATA"); appData != nullptr && *appData != '\0') {
        dir = std::string(appData) + "\\Zorvex_Prog\\zorvex.sqlite";
    }
#else
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        dir = std::string(data) + "/Zorvex_Prog/zorvex.sqlite";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::string(home) + "/.local/share/Zorvex_Prog/zorvex.sqlite";
    }
#endif
    return dir.empty() ? std::string() : "sqlite:" + dir;
}

std::string ChooseStoreUrl(const std::string& given) {
    if (!given.empty()) {
        return given;
    }
    if (const char* env = std::getenv("ZORVEX_STORE"); env != nullptr && *env != '\0') {
        return env;
    }
    return DefaultStoreUrl();
}

std::string HideStorePassword(const std::string& text, const std::string& url) {
    const std::vector<std::pair<size_t, size_t>> spans = PasswordSpans(url);
    if (spans.empty()) {
        return text;
    }
    std::string shown = url;
    std::vector<std::string> secrets;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        const std::string secret = url.substr(it->first, it->second);
        if (!secret.empty()) {
            secrets.push_back(secret);
            secrets.push_back(PercentDecoded(secret));
        }
        shown.replace(it->first, it->second, "***");
    }
    std::string out = text;
    ReplaceAll(out, url, shown);
    for (const std::string& secret : secrets) {
        ReplaceAll(out, secret, "***");
    }
    return out;
}
