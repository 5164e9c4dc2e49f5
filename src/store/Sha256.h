#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 of a run of bytes (FIPS 180-4), fed in pieces.
class Sha256 {
public:
    Sha256();
    void Add(const void* data, size_t size);
    // The digest; the object is spent afterwards.
    std::array<uint8_t, 32> Finish();

private:
    void Block(const uint8_t* block);
    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t length_ = 0; // bytes added
};

// The digest of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(const void* data, size_t size);
std::string Sha256Hex(const std::string& bytes);
