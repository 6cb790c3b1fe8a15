#pragma once
#include <optional>
#include <string>

namespace eng {

// Writes to "<path>.tmp", flushes it to disk, then renames over path: a crash at any point
// leaves either the old file or the new one, never half of one. Returns false (and logs
// nothing; callers say what failed) when the write could not be completed.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);

// The whole file, or nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);

// Keeps an unreadable file aside ("<path>.corrupt-N") so a fresh one can be written without
// losing the old bytes. Returns the name it was moved to, empty on failure.
std::string SetAsideCorruptFile(const std::string& path);

}  // namespace eng
