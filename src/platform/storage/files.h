// Files of the game's data directory (the save file and the like), read whole up to a size limit
// and replaced atomically so that a crash in the middle of a write never loses the previous file,
// or, for logs, appended to. Also the bounded read of a file by path (the assets). Names are
// plain file names inside the data directory; any other name is refused before the file system
// is touched. Relies on the standard library and POSIX file calls; never writes outside its
// directory and never leaves a half-written file under a real name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The most a read takes unless its caller sets a limit of its own: far above any file the game
// keeps (the art caches are the largest), and still an allocation that cannot exhaust memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

class FileStorage {
 public:
  virtual ~FileStorage() = default;
  virtual std::string DataDirectory() const = 0;
  // True when a regular file of that name exists.
  virtual bool Exists(const std::string& name) const = 0;
  // The whole file; nullopt when it is missing, unreadable, larger than maxBytes (LastError names
  // the file and both sizes; nothing of it is read) or the name is refused.
  std::optional<std::vector<std::uint8_t>> Read(const std::string& name, std::size_t maxBytes = kMaxReadBytes) const {
    return ReadUpTo(name, maxBytes);
  }
  // Replaces the file with bytes in one step. On false the previous file is unchanged.
  virtual bool WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
  // Adds bytes at the end of the file, creating it when missing: for logs, where a crash may cut
  // the last line but never touches what came before.
  virtual bool Append(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
  // True when the file is gone afterwards (also when there was none).
  virtual bool Remove(const std::string& name) = 0;
  // Gives the file from the name to, in one step and without copying. Fails, changing nothing,
  // when there is no file from or when to is taken.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Why the last call that failed failed, for the log.
  virtual std::string LastError() const = 0;

 protected:
  virtual std::optional<std::vector<std::uint8_t>> ReadUpTo(const std::string& name, std::size_t maxBytes) const = 0;
};

// The whole regular file at path, when it holds at most maxBytes; otherwise nullopt, with *error
// naming the path and why (missing, not a regular file, too large, unreadable). Reads nothing of a
// file that is too large, and stops at the limit when one grows while it is read.
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes, std::string* error);

// Keeps a file that cannot be used beside it under the first free name "<name>.damaged",
// "<name>.damaged.2", ... (up to 100), so that the next write of name cannot replace it. The name it
// has now, or nullopt when it could not be moved (the storage's LastError says why).
std::optional<std::string> KeepAside(FileStorage& files, const std::string& name);

// A name FileStorage accepts: not empty, not "." and without "..", '/', '\\', ':' or NUL.
bool IsPlainFileName(std::string_view name);

// Where a desktop keeps appName's data: $XDG_DATA_HOME/appName, else $HOME/.local/share/appName
// (relative values are ignored), else the account's home directory from the user database, else
// appName relative to the current directory.
std::filesystem::path XdgDataHome(std::string_view appName);
// Where a desktop keeps appName's caches (files it can always make again): $XDG_CACHE_HOME/appName,
// else $HOME/.cache/appName, with the same fallbacks as XdgDataHome.
std::filesystem::path XdgCacheHome(std::string_view appName);

// Files in a directory on disk, created on the first write. A replace writes a temporary file
// beside the old one, flushes it, renames it over the old one and flushes the directory; a writer
// killed on the way leaves the old file and a temporary, which the next replace of that name
// removes.
class DiskStorage final : public FileStorage {
 public:
  explicit DiskStorage(std::filesystem::path dir);
  std::string DataDirectory() const override;
  bool Exists(const std::string& name) const override;
  bool WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) override;
  bool Append(const std::string& name, std::span<const std::uint8_t> bytes) override;
  bool Remove(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  std::string LastError() const override { return lastError_; }

 private:
  std::optional<std::vector<std::uint8_t>> ReadUpTo(const std::string& name, std::size_t maxBytes) const override;
  // False (with LastError set) when name is not a plain file name.
  bool CheckName(const std::string& name) const;
  bool Fail(std::string message) const;

  std::filesystem::path dir_;
  mutable std::string lastError_;
};

}  // namespace vx
