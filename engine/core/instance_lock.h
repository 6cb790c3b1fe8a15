#pragma once
#include <string>

namespace eng {

// One running game per data directory: an advisory flock(2) on "<dir>/downslide.lock", held
// for the life of the object. The kernel drops it when the process ends in any way (a crash,
// SIGKILL), so a stale lock never blocks the next start.
class InstanceLock {
 public:
  enum class Result { Acquired, Busy, Failed };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock without waiting. Busy: another process holds it. Failed: the lock file
  // cannot be made or locked (*error says why, with the path).
  Result Acquire(const std::string& dataDir, std::string* error = nullptr);
  bool held() const { return fd_ >= 0; }
  static std::string PathFor(const std::string& dataDir) { return dataDir + "/downslide.lock"; }

 private:
  int fd_ = -1;
};

}  // namespace eng
