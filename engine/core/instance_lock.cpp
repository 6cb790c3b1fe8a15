/*
 * Takes an exclusive flock on a file in the data directory. The open descriptor is the lock, so
 * fd_ is set only once both steps have worked, and a failure after the open closes it.
 */
#include "engine/core/instance_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Result InstanceLock::Acquire(const std::string& dataDir, std::string* error) {
  // A holder returns early: a second open makes a new file description, and its flock would
  // conflict with the one already held here.
  if (fd_ >= 0) return Result::Acquired;
  const std::string path = PathFor(dataDir);
  auto fail = [&](const std::string& what, int err) {
    if (error) *error = what + " " + path + " (" + std::strerror(err) + ")";
    return Result::Failed;
  };
  // Never through a planted link, never blocking on a FIFO put there instead.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return fail("cannot open the lock file", errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = "the lock file " + path + " is not a regular file";
    return Result::Failed;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::Busy;
    return fail("cannot lock", err);
  }
  fd_ = fd;
  return Result::Acquired;
}

}  // namespace eng
