// The frame of every file the content keeps in its cache folder between runs (drawn atlases,
// synthesised sounds): magic, format version, key, payload size, payload checksum, then the
// payload; and the small binary writer and reader the payloads are made with. Numbers are stored
// as the machine keeps them: a cache never leaves the machine that wrote it. A file that is cut
// off, damaged, of another format or of another key is never trusted.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vx::content {

// FNV-1a over 64-bit words (and the bytes left over): cheap enough for many megabytes, and any
// change of a single word changes the result.
std::uint64_t CacheChecksum(std::span<const std::uint8_t> bytes, std::uint64_t hash = 14695981039346656037ull);

class CacheWriter {
 public:
  template <class T>
  void Put(T value) {
    PutBytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
  }
  void PutBytes(std::span<const std::uint8_t> data);
  void PutString(const std::string& text);

  std::vector<std::uint8_t> bytes;
};

// Reads from a span; every read past its end sets failed and gives zeros, so a cut-off file is
// noticed once at the end instead of at every read.
class CacheReader {
 public:
  explicit CacheReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <class T>
  T Get() {
    T value{};
    if (const auto data = Take(sizeof value); !data.empty()) std::memcpy(&value, data.data(), sizeof value);
    return value;
  }
  std::span<const std::uint8_t> Take(std::size_t count);
  std::string GetString();
  std::size_t Left() const { return bytes_.size() - at_; }

  bool failed = false;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// What tells one kind of cache file from another: its magic, version and, for messages, its name
// and why a file of another key is not used.
struct CacheFormat {
  const char* magic;  // 8 bytes
  std::uint32_t version;
  const char* name;   // "an atlas cache file"
  const char* stale;  // "drawn by other art code or scene files"
};

std::vector<std::uint8_t> EncodeCacheFile(const CacheFormat& format, const std::string& key,
                                          std::span<const std::uint8_t> payload);
// The payload when bytes are a whole, undamaged file of this format and key; otherwise nullopt and
// why in problem.
std::optional<std::span<const std::uint8_t>> DecodeCacheFile(const CacheFormat& format,
                                                             std::span<const std::uint8_t> bytes,
                                                             const std::string& key, std::string& problem);

}  // namespace vx::content
