#include "platform/storage/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

namespace vx {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// An empty path stands for unset, empty and relative values alike, so callers fall back on one
// empty() test.
fs::path AbsoluteEnv(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path AccountHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit, hence the fallback size. pw_dir points into
  // this buffer, so it is copied into a path before returning.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  return fs::path(found->pw_dir);
}

// $variable/appName when variable holds an absolute path, else underHome/appName in the home
// directory ($HOME, else the user database), else appName relative to the current directory.
fs::path XdgHome(const char* variable, const fs::path& underHome, std::string_view appName) {
  if (fs::path dir = AbsoluteEnv(variable); !dir.empty()) return dir / appName;
  fs::path home = AbsoluteEnv("HOME");
  if (home.empty()) home = AccountHome();
  if (home.empty()) return fs::path(appName);
  return home / underHome / appName;
}

// write may take fewer bytes than asked, so the span shrinks until nothing is left. On false,
// errno still holds the cause for the caller's message.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a rename in dir durable. Best effort: some file systems cannot sync a directory, and the
// new file is already complete under its name either way.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporaries of WriteAtomic for name are "." + name + ".tmp-" + six characters.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

// Removes what writers of name that were killed before their rename left behind. Only old
// temporaries go: a fresh one may belong to another process writing the same name right now (two
// programs sharing the art cache), whose rename must still find it.
void RemoveLeftoverTemporaries(const fs::path& dir, const std::string& name) {
  constexpr auto kAbandonedAfter = std::chrono::minutes(1);
  const std::string prefix = TemporaryPrefix(name);
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != prefix.size() + 6 || !entry.starts_with(prefix)) continue;
    std::error_code timeError;
    const fs::file_time_type written = fs::last_write_time(it->path(), timeError);
    if (!timeError && now - written > kAbandonedAfter) ::unlink(it->path().c_str());
  }
}

// Renames without replacing: where the file system cannot do that in one call, a hard link to
// the new name (which fails when it is taken) and the removal of the old one.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The file at path, at most maxBytes of it, into a container of bytes or chars.
template <class Bytes>
std::optional<Bytes> ReadBounded(const fs::path& path, std::size_t maxBytes, std::string& error) {
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    error = fs::exists(path, code) ? path.string() + " is not a regular file" : "no file " + path.string();
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, code);
  if (!code && size > maxBytes) {
    error = path.string() + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
            " it may have; it is not read";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (code || !in) {
    error = "cannot open " + path.string();
    return std::nullopt;
  }
  // One byte more than the limit tells a file that grew past it since its size was taken.
  Bytes bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes) + 1), 0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > maxBytes) {
    error = path.string() + " grew past the " + std::to_string(maxBytes) + " bytes it may have while it was read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ReadFileText(const fs::path& path, std::size_t maxBytes, std::string* error) {
  std::string why;
  std::optional<std::string> text = ReadBounded<std::string>(path, maxBytes, why);
  if (!text && error) *error = std::move(why);
  return text;
}

std::optional<std::string> KeepAside(FileStorage& files, const std::string& name) {
  constexpr int kMaxCopies = 100;
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string copy = name + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
    if (files.Exists(copy)) continue;
    if (files.Rename(name, copy)) return copy;
    if (files.Exists(copy)) continue;  // taken between the check and the rename
    return std::nullopt;
  }
  return std::nullopt;
}

bool IsPlainFileName(std::string_view name) {
  // The explicit length 4 keeps the NUL in the searched set. Two dots are refused anywhere, so
  // "a..b" fails too.
  return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

fs::path XdgDataHome(std::string_view appName) { return XdgHome("XDG_DATA_HOME", ".local/share", appName); }

fs::path XdgCacheHome(std::string_view appName) { return XdgHome("XDG_CACHE_HOME", ".cache", appName); }

DiskStorage::DiskStorage(fs::path dir) : dir_(std::move(dir)) {}

std::string DiskStorage::DataDirectory() const { return dir_.string(); }

bool DiskStorage::CheckName(const std::string& name) const {
  if (IsPlainFileName(name)) return true;
  return Fail("refused file name \"" + name + "\": only a plain name inside " + dir_.string() +
              " is allowed");
}

bool DiskStorage::Fail(std::string message) const {
  lastError_ = std::move(message);
  return false;
}

bool DiskStorage::Exists(const std::string& name) const {
  if (!CheckName(name)) return false;
  std::error_code error;
  return fs::is_regular_file(dir_ / name, error);
}

std::optional<std::vector<std::uint8_t>> DiskStorage::ReadUpTo(const std::string& name, std::size_t maxBytes) const {
  if (!CheckName(name)) return std::nullopt;
  return ReadBounded<std::vector<std::uint8_t>>(dir_ / name, maxBytes, lastError_);
}

bool DiskStorage::WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!CheckName(name)) return false;
  std::error_code error;
  // A new directory is durable only once its parent is flushed too.
  if (fs::create_directories(dir_, error)) SyncDirectory(dir_.parent_path().empty() ? "." : dir_.parent_path());
  if (error) return Fail("cannot create " + dir_.string() + ": " + error.message());

  // The temporary file sits in the same directory so that the rename never crosses file systems.
  const fs::path target = dir_ / name;
  std::string temp = (dir_ / (TemporaryPrefix(name) + "XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail("cannot create a file in " + dir_.string() + ": " + ErrnoText(errno));

  std::string failure;
  if (!WriteAll(fd, bytes))
    failure = "cannot write " + temp + ": " + ErrnoText(errno);
  else if (::fsync(fd) != 0)
    failure = "cannot flush " + temp + ": " + ErrnoText(errno);
  if (::close(fd) != 0 && failure.empty())
    failure = "cannot close " + temp + ": " + ErrnoText(errno);
  if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
    failure = "cannot replace " + target.string() + ": " + ErrnoText(errno);
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    return Fail(std::move(failure));
  }
  SyncDirectory(dir_);
  RemoveLeftoverTemporaries(dir_, name);
  return true;
}

bool DiskStorage::Rename(const std::string& from, const std::string& to) {
  if (!CheckName(from) || !CheckName(to)) return false;
  const fs::path source = dir_ / from, target = dir_ / to;
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return Fail("cannot rename " + source.string() + ": no such file");
  if (!RenameNoReplace(source, target))
    return Fail("cannot rename " + source.string() + " to " + target.string() + ": " + ErrnoText(errno));
  SyncDirectory(dir_);
  return true;
}

bool DiskStorage::Append(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!CheckName(name)) return false;
  std::error_code error;
  fs::create_directories(dir_, error);
  if (error) return Fail("cannot create " + dir_.string() + ": " + error.message());
  const fs::path path = dir_ / name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("cannot open " + path.string() + ": " + ErrnoText(errno));
  std::string failure;
  if (!WriteAll(fd, bytes)) failure = "cannot write " + path.string() + ": " + ErrnoText(errno);
  if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + path.string() + ": " + ErrnoText(errno);
  return failure.empty() || Fail(std::move(failure));
}

bool DiskStorage::Remove(const std::string& name) {
  if (!CheckName(name)) return false;
  const fs::path path = dir_ / name;
  std::error_code error;
  // fs::remove would also delete an empty directory.
  if (fs::is_directory(path, error))
    return Fail("cannot remove " + path.string() + ": a directory");
  // A missing file sets no error, so it counts as removed.
  fs::remove(path, error);
  if (error) return Fail("cannot remove " + path.string() + ": " + error.message());
  return true;
}

}  // namespace vx
