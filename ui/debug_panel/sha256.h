#pragma once
#include <string>
#include <string_view>

// SHA-256 of the bytes, as 64 lower-case hex digits. The developer panel keeps only this digest
// of its password, so the password itself never sits in the binary.
std::string Sha256Hex(std::string_view bytes);
