/*
 * Does the file work behind loading and saving records: reading and parsing JSON, collecting read
 * errors, replacing a file while keeping its backup, and putting unusable files aside under
 * numbered names. A load fills a LoadFailure step by step, so the caller can tell a missing file
 * from a broken one and still has the bytes that were read. A save first points the backup at the
 * current file and then replaces that file. Files put aside take the first free ".corrupt-N" name
 * and never replace an earlier one.
 */
#include "toolkit/inventory/persitant_data_utils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"

namespace Ovix::MoxaToolkit::Inventory {

namespace fs = std::filesystem;

std::string PersitantDataUtils::GetFullPersitantPath(const std::string& subPath) {
  return eng::Application::persistentDataPath() + "/" + subPath;
}

void PersitantDataUtils::RemoveData(const std::string& subPath) {
  // The error_code overload does not throw for a failed removal, and a missing file is no error to
  // it.
  std::error_code ec;
  fs::remove(GetFullPersitantPath(subPath), ec);
}

bool PersitantDataUtils::ReadJson(const std::string& path, eng::Json& out, LoadFailure& f) {
  eng::Debug::Log("Loading " + path);
  // Clears what an earlier load left in a reused object, its repaired lines included.
  f = LoadFailure{};
  std::error_code ec;
  // Looks at the link itself, so a symbolic link whose target is gone still counts as an existing
  // file.
  const auto status = fs::symlink_status(path, ec);
  if (ec || status.type() == fs::file_type::not_found) return false;
  f.exists = true;
  std::string err;
  auto text = eng::ReadFile(path, &err, kMaxFileBytes);
  if (!text) {
    f.error = path + ": " + err;
    return false;
  }
  f.bytes = std::move(*text);
  // Set before parsing, so text that is not JSON can still be copied aside from bytes.
  f.read = true;
  try {
    out = eng::Json::parse(f.bytes);
  } catch (const std::exception& e) {
    f.error = path + ": not JSON: " + e.what();
    return false;
  }
  // Members are looked up by name afterwards, which an array or a plain number cannot offer.
  if (!out.is_object()) {
    f.error = path + ": expected a JSON object, found " + out.type_name();
    return false;
  }
  return true;
}

void PersitantDataUtils::RecordReader::Error(const std::string& what) {
  // Matches at the start of the text only. Such a message stays out of errors_, so the member
  // being read is not reset because of it.
  if (what.rfind("unknown field ", 0) == 0) {
    eng::Debug::LogWarning(path_ + ": " + Pointer() + ": " + what + " ignored");
    return;
  }
  errors_.push_back(Pointer() + ": " + what);
}

// The callback is never called; the error makes the member fall back to its fresh value.
void PersitantDataUtils::RecordReader::Reference(const std::string& path, const std::function<bool(eng::Object*)>&) {
  Error("reference \"" + path + "\" cannot be resolved in saved data");
}

bool PersitantDataUtils::RecordReader::Finish(LoadFailure& f) {
  if (errors_.empty()) return true;
  f.error = path_ + ": ";
  for (size_t i = 0; i < errors_.size(); ++i) f.error += (i ? "; " : "") + errors_[i];
  return false;
}

namespace {

// Points "<path>.bak" at the current file's contents. A hard link shares the already durable
// bytes, so this costs no copy and no fsync, and the main file never goes missing.
void KeepBackup(const std::string& path) {
  const std::string bak = PersitantDataUtils::BackupPath(path);
  // link() cannot replace an existing name, so the link is made under a temporary name and renamed
  // over the old backup. A leftover temporary name would make link() fail, hence the unlink first.
  const std::string tmp = bak + ".tmp";
  ::unlink(tmp.c_str());
  if (::link(path.c_str(), tmp.c_str()) == 0) {
    if (::rename(tmp.c_str(), bak.c_str()) != 0) ::unlink(tmp.c_str());
    return;
  }
  if (errno == ENOENT) return;  // nothing saved yet
  // A file system without hard links: copy.
  if (auto text = eng::ReadFile(path)) eng::WriteFileAtomic(bak, *text);
}

// Creates target with bytes, failing when it exists.
bool WriteNew(const std::string& target, const std::string& bytes) {
  // O_EXCL makes the check and the creation one step. A taken name leaves EEXIST in errno, which
  // the callers use to try the next number.
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  size_t off = 0;
  // write() may take fewer bytes than asked: if 4096 of 10000 are taken, the next round starts at
  // offset 4096.
  while (off < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    off += static_cast<size_t>(n);
  }
  const bool ok = off == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  // A partly written file must not pass for a complete copy.
  if (!ok) ::unlink(target.c_str());
  return ok;
}

}  // namespace

bool PersitantDataUtils::WriteText(const std::string& path, const std::string& text, std::string* error) {
  // Has to come first: after the replacement, path no longer holds the previous version.
  KeepBackup(path);
  if (eng::WriteFileAtomic(path, text, error)) return true;
  // Whatever step failed, no half-made backup link is left behind.
  ::unlink((BackupPath(path) + ".tmp").c_str());
  return false;
}

std::string PersitantDataUtils::SetAside(const std::string& path, const std::string* bytesRead) {
  // link() fails when the target exists, so an earlier set-aside file is never replaced.
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      return target;
    }
    if (errno == EEXIST) continue;
    if (bytesRead && WriteNew(target, *bytesRead)) {
      ::unlink(path.c_str());
      return target;
    }
    // Where links are not supported, link() may fail for that reason although the name is taken;
    // WriteNew then reports the taken name.
    if (errno == EEXIST) continue;
    return {};
  }
  return {};
}

std::string PersitantDataUtils::KeepCopy(const std::string& path, const std::string& bytes) {
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (WriteNew(target, bytes)) return target;
    // Another number helps only when the name is taken; a full disk would fail for the next one
    // too.
    if (errno != EEXIST) return {};
  }
  return {};
}

std::string PersitantDataUtils::JoinErrors(const std::vector<std::string>& errors) {
  std::string out;
  for (size_t i = 0; i < errors.size(); ++i) out += (i ? "; " : "") + errors[i];
  return out;
}

void PersitantDataUtils::LogReadFailure(const LoadFailure& f) {
  eng::Debug::LogError("Saved data is unreadable: " + f.error);
}

void PersitantDataUtils::LogWriteFailure(const std::string& path, const std::string& error) {
  eng::Debug::LogError("Saving data to " + path + " failed: " + error +
                       ". The previous file is kept; the next save tries again.");
}

}  // namespace Ovix::MoxaToolkit::Inventory
