#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Bytes bound to a statement or read from a row.
struct SqlBlob {
    std::vector<uint8_t> bytes;
};

// One value bound to a statement or read from a row: null, an integer, a text (UTF-8) or
// bytes.
struct SqlValue {
    enum class Kind { Null, Integer, Text, Bytes };
    SqlValue() = default;
    SqlValue(int64_t value) : kind(Kind::Integer), integer(value) {}
    SqlValue(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    SqlValue(const char* value) : kind(Kind::Text), text(value) {}
    SqlValue(SqlBlob value) : kind(Kind::Bytes), bytes(std::move(value.bytes)) {}

    Kind kind = Kind::Null;
    int64_t integer = 0;
    std::string text;
    std::vector<uint8_t> bytes;
};
using SqlRow = std::vector<SqlValue>;

inline bool SqlIsNull(const SqlValue& v) {
    return v.kind == SqlValue::Kind::Null;
}
// The integer, or fallback for null (and for anything else).
int64_t SqlInt(const SqlValue& v, int64_t fallback = 0);
// The text; empty for null.
std::string SqlText(const SqlValue& v);
// The bytes; empty for null.
std::vector<uint8_t> SqlBytes(const SqlValue& v);
