#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Replaces path with contents so that a crash at any point leaves either the old file or the
// new one, never part of one. The bytes go to a fresh temporary beside path (unique name,
// created with O_EXCL|O_NOFOLLOW, so a planted symlink or a concurrent writer is never
// followed or shared), are fsynced, renamed over path, and the directory is fsynced.
// Safe to call from any thread, also for the same path: the last rename wins, whole.
// Returns true once the new contents are durable. On false, *error says what failed and
// where, the temporary is removed, and path still holds its old contents (or, when only the
// final directory flush failed, the new contents, not yet known to be durable). Logs nothing.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);

// The whole file, or nullopt when it does not exist, cannot be read, or is larger than
// maxBytes (*error then says which, with the path).
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr,
                                    size_t maxBytes = std::numeric_limits<size_t>::max());

// Moves an unreadable file aside as "<path>.corrupt-N", N one above the highest already
// there, never replacing an existing copy. Returns the new name; empty on failure, with
// *error saying why.
std::string SetAsideCorruptFile(const std::string& path, std::string* error = nullptr);

// Whether name is one of the temporaries our writers make beside a file: "<name>.tmp-" and
// 16 hex digits (WriteFileAtomic), or "<name>.bak.tmp" (the saved data's backup link).
bool IsStaleTemporaryName(const std::string& name);

// Removes the temporaries a writer that died mid-write left in dir (not below it). Only regular
// files with those names go; links and anything else are left alone. Call it only while no
// other writer can be at work there (with the directory's instance lock held). Returns the
// names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& dir);

}  // namespace eng
