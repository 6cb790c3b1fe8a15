/*
 * Replaces whole files durably, reads them with a size limit, and deals with damaged files and
 * abandoned temporaries, directly on Linux system calls. A write takes a name from TempName, fills
 * it through WriteAll, then flushes, closes, renames and flushes the directory; that order is what
 * makes the result survive a crash. Failures end up as text in an optional error string. The name
 * test used for cleaning up must stay in step with the pattern TempName produces.
 */
#include "engine/core/atomic_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Returns false so a caller can report and leave in one statement. The error number is an argument
// because cleanup calls may overwrite errno first.
bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + " (" + std::strerror(err) + ")";
  return false;
}

// Random, so writers in other threads or processes never pick the same name; O_EXCL settles
// the rare collision.
std::string TempName(const std::string& path) {
  uint64_t r = 0;
  // GRND_NONBLOCK makes this fail instead of waiting while the kernel's random pool is not ready;
  // process id and stack address then stand in.
  if (getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r))
    r = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(&r);
  char buf[17];
  // Zero padding keeps the suffix at 16 digits, which IsStaleTemporaryName counts on: 255 becomes
  // 00000000000000ff.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(r));
  return path + ".tmp-" + buf;
}

bool WriteAll(int fd, const std::string& contents) {
  size_t off = 0;
  // write may take fewer bytes than offered, so each round resumes at off. Empty contents succeed
  // without a call.
  while (off < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + off, contents.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error) {
  fs::path p(path);
  if (p.has_parent_path()) {
    std::error_code ec;
    // The result is ignored because a directory that is still missing makes the open below fail,
    // and that error is reported.
    fs::create_directories(p.parent_path(), ec);
  }
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = TempName(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name collision earns another try; any other error leaves the loop with errno intact
    // for the message.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path, errno);

  auto abandon = [&](const std::string& what) {
    // Saved before close and unlink can change it.
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, what, err);
  };
  if (!WriteAll(fd, contents)) return abandon("cannot write " + tmp);
  // Without this flush before the rename, a crash could leave path naming a file whose bytes never
  // reached the disk.
  if (::fsync(fd) != 0) return abandon("cannot flush " + tmp);
  int closed = ::close(fd);
  // The descriptor is gone even if close reported an error. Clearing it stops abandon from closing
  // a number another thread may have reused.
  fd = -1;
  if (closed != 0) return abandon("cannot close " + tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot replace " + path);

  // Make the rename itself durable.
  std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  // The new name is recorded in the directory, so that is flushed too. The temporary no longer
  // exists by now, hence Fail and not abandon.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return Fail(error, "replaced " + path + " but cannot open its directory to flush it", errno);
  int synced = ::fsync(dfd);
  int err = errno;
  ::close(dfd);
  if (synced != 0) return Fail(error, "replaced " + path + " but cannot flush its directory", err);
  return true;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error, size_t maxBytes) {
  // O_NONBLOCK: a FIFO or a device put where a file should be must not hang the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    Fail(error, "cannot open " + path, errno);
    return std::nullopt;
  }
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    Fail(error, "cannot inspect " + path, err);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = path + " is not a regular file";
    return std::nullopt;
  }
  // Refuses an oversized file before reserving memory for it; exactly maxBytes is accepted.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    if (error)
      *error =
          path + " is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return std::nullopt;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Fail(error, "cannot read " + path, err);
      return std::nullopt;
    }
    if (n == 0) break;
    // The size can grow while reading (or the file is not regular): check as we go.
    if (static_cast<size_t>(n) > maxBytes - out.size()) {
      ::close(fd);
      if (error) *error = path + " is larger than the " + std::to_string(maxBytes) + " bytes allowed";
      return std::nullopt;
    }
    // Only chunks that fit get here, so out never exceeds maxBytes and the subtraction above
    // cannot wrap. With a limit of 100 and 90 bytes held, 10 more are taken and 11 refused.
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

namespace {

// Moves from onto to unless to exists. rename(2) would replace it silently.
int MoveNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two errors mean the flag or the call is unsupported. Others go back to the caller, which
  // answers EEXIST with the next number.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: link(2) fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  // For a moment the file has both names. If the old one cannot be removed, the new one is
  // withdrawn and the move counts as failed.
  if (::unlink(from.c_str()) != 0) {
    int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  return 0;
}

}  // namespace

std::string SetAsideCorruptFile(const std::string& path, std::string* error) {
  fs::path p(path);
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string prefix = p.filename().string() + ".corrupt-";
  // Start above the highest copy already there, so an old copy is never in the way (and the
  // numbers keep the order the files went bad in).
  uint64_t next = 1;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    uint64_t n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [ptr, perr] = std::from_chars(first, last, n);
    // The whole suffix must be a number: corrupt-12 makes next 13, while corrupt-x12 and
    // corrupt-12a are ignored. UINT64_MAX is left out because adding one would wrap to 0.
    if (perr == std::errc() && ptr == last && n >= next && n < UINT64_MAX) next = n + 1;
  }
  for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
    std::string target = path + ".corrupt-" + std::to_string(next);
    int err = MoveNoReplace(path, target);
    if (err == 0) return target;
    // EEXIST means the name was taken after the scan, so the loop steps to the next number.
    if (err != EEXIST) {
      Fail(error, "cannot move " + path + " to " + target, err);
      return {};
    }
  }
  if (error) *error = "no free name for a copy of " + path;
  return {};
}

bool IsStaleTemporaryName(const std::string& name) {
  static const std::string bak = ".bak.tmp";
  if (name.size() > bak.size() && name.compare(name.size() - bak.size(), bak.size(), bak) == 0) return true;
  static const std::string tmp = ".tmp-";
  constexpr size_t kHex = 16;
  if (name.size() <= tmp.size() + kHex) return false;
  // For save.json.tmp-0123456789abcdef, 30 characters long, this is 30 - 16 - 5 = 9, where the dot
  // of .tmp- stands.
  const size_t at = name.size() - kHex - tmp.size();
  if (name.compare(at, tmp.size(), tmp) != 0) return false;
  for (size_t i = name.size() - kHex; i < name.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& dir) {
  std::vector<std::string> removed;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return removed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsStaleTemporaryName(name)) continue;
    struct stat st {};
    // Looks at the entry itself, so a symlink is not a regular file here even when its target is
    // one.
    if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(dfd, name.c_str(), 0) == 0) removed.push_back(name);
  }
  ::close(dfd);
  return removed;
}

}  // namespace eng
