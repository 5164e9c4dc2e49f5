#include "store/SqlValue.h"

#include <cstdlib>

int64_t SqlInt(const SqlValue& v, int64_t fallback) {
    if (v.kind == SqlValue::Kind::Integer) {
        return v.integer;
    }
    if (v.kind == SqlValue::Kind::Text && !v.text.empty()) {
        return std::strtoll(v.text.c_str(), nullptr, 10);
    }
    return fallback;
}

std::string SqlText(const SqlValue& v) {
    switch (v.kind) {
    case SqlValue::Kind::Text:
        return v.text;
    case SqlValue::Kind::Integer:
        return std::to_string(v.integer);
    case SqlValue::Kind::Bytes:
        return std::string(v.bytes.begin(), v.bytes.end());
    default:
        return std::string();
    }
}

std::vector<uint8_t> SqlBytes(const SqlValue& v) {
    if (v.kind == SqlValue::Kind::Bytes) {
        return v.bytes;
    }
    if (v.kind == SqlValue::Kind::Text) {
        return std::vector<uint8_t>(v.text.begin(), v.text.end());
    }
    return {};
}
