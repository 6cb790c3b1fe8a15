#include "profile/zindle/analytics_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/debug.h"

namespace fs = std::filesystem;

AnalyticsLog::AnalyticsLog(std::string directory, uintmax_t maxBytes)
    : path_((fs::path(directory) / "analytics.jsonl").string()),
      rotatedPath_((fs::path(directory) / "analytics.1.jsonl").string()),
      maxBytes_(maxBytes) {}

bool AnalyticsLog::Fail(const std::string& what) {
  if (!failing_) eng::Debug::LogError(what);
  failing_ = true;
  return false;
}

namespace {

// The log for appending: never through a link, never blocking on a FIFO, only a regular file,
// readable by the player alone. -1 with errno set (EINVAL: not a regular file).
int OpenForAppend(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);  // an older build made it world-readable
  return fd;
}

std::string Why(int err) { return err == EINVAL ? "not a regular file" : std::strerror(err); }

}  // namespace

bool AnalyticsLog::Append(std::string_view line) {
  int fd = OpenForAppend(path_);
  if (fd < 0) return Fail("Cannot open " + path_ + ": " + Why(errno));
  struct stat st {};
  const uintmax_t size = ::fstat(fd, &st) == 0 ? static_cast<uintmax_t>(st.st_size) : 0;
  if (size > 0 && size + line.size() + 1 > maxBytes_) {
    ::close(fd);
    // rename(2) moves a name, never what a link points to.
    if (::rename(path_.c_str(), rotatedPath_.c_str()) != 0)
      return Fail("Cannot rotate " + path_ + " to " + rotatedPath_ + ": " + std::strerror(errno));
    fd = OpenForAppend(path_);
    if (fd < 0) return Fail("Cannot open " + path_ + ": " + Why(errno));
  }
  std::string text(line);
  text += '\n';
  size_t off = 0;
  while (off < text.size()) {
    ssize_t n = ::write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    off += static_cast<size_t>(n);
  }
  const int writeErr = errno;
  const bool closed = ::close(fd) == 0;
  if (off != text.size() || !closed)
    return Fail("Cannot write to " + path_ + ": " + std::strerror(off != text.size() ? writeErr : errno));
  failing_ = false;
  return true;
}
