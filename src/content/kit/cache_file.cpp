/*
 * Frames a payload with a header that lets a later run decide whether the file can be used.
 * EncodeCacheFile writes the header fields in a fixed order and DecodeCacheFile reads them back in
 * the same order, so both must change together, along with the format's version. Writer and reader
 * copy raw bytes with no padding or type marks, so each Get must match the type of its Put.
 */
#include "content/kit/cache_file.h"

#include <bit>

namespace vx::content {

static_assert(std::endian::native == std::endian::little, "the cache formats are little-endian");

namespace {
constexpr std::size_t kMagicSize = 8;
}  // namespace

// Passing an earlier result as hash continues it, as ArtCacheKey does from file to file; empty
// input returns hash unchanged. 19 bytes are taken as two words and three single bytes.
std::uint64_t CacheChecksum(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * kPrime;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

void CacheWriter::PutBytes(std::span<const std::uint8_t> data) {
  // Grown and copied rather than inserted: g++ 12 warns of overflows that are not there for
  // inserts into an empty vector.
  if (data.empty()) return;
  const std::size_t at = bytes.size();
  bytes.resize(at + data.size());
  std::memcpy(bytes.data() + at, data.data(), data.size());
}

void CacheWriter::PutString(const std::string& text) {
  Put(std::uint32_t(text.size()));
  PutBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::span<const std::uint8_t> CacheReader::Take(std::size_t count) {
  // Comparing with what is left, instead of adding count to at_, keeps a huge count from a damaged
  // file from overflowing. Once failed is set, later reads fail too, even if they would fit.
  if (failed || count > bytes_.size() - at_) {
    failed = true;
    return {};
  }
  const auto data = bytes_.subspan(at_, count);
  at_ += count;
  return data;
}

std::string CacheReader::GetString() {
  // A length that could not be read is 0, and one past the end yields an empty string, so a
  // damaged length never causes a large allocation.
  const auto data = Take(Get<std::uint32_t>());
  return std::string(data.begin(), data.end());
}

std::vector<std::uint8_t> EncodeCacheFile(const CacheFormat& format, const std::string& key,
                                          std::span<const std::uint8_t> payload) {
  CacheWriter out;
  out.PutBytes({reinterpret_cast<const std::uint8_t*>(format.magic), kMagicSize});
  out.Put(format.version);
  out.PutString(key);
  out.Put(std::uint64_t(payload.size()));
  out.Put(CacheChecksum(payload));
  out.PutBytes(payload);
  // The move is needed because a member of a local is not moved out by itself on return.
  return std::move(out.bytes);
}

std::optional<std::span<const std::uint8_t>> DecodeCacheFile(const CacheFormat& format,
                                                             std::span<const std::uint8_t> bytes,
                                                             const std::string& key, std::string& problem) {
  CacheReader in(bytes);
  const auto magic = in.Take(kMagicSize);
  if (magic.empty() || std::memcmp(magic.data(), format.magic, kMagicSize) != 0) {
    problem = std::string("not ") + format.name;
    return std::nullopt;
  }
  // Checked before the key, since another version may lay out the rest differently.
  if (const std::uint32_t version = in.Get<std::uint32_t>(); version != format.version) {
    problem = "format version " + std::to_string(version) + ", not " + std::to_string(format.version);
    return std::nullopt;
  }
  // A key that was cut off also differs, so failed tells that case from a stale file.
  if (in.GetString() != key) {
    problem = in.failed ? "cut off" : format.stale;
    return std::nullopt;
  }
  const std::uint64_t size = in.Get<std::uint64_t>();
  const std::uint64_t checksum = in.Get<std::uint64_t>();
  // The payload must fill the rest exactly; extra bytes at the end are refused as well.
  if (in.failed || size != in.Left()) {
    problem = "cut off or too long";
    return std::nullopt;
  }
  const auto payload = in.Take(in.Left());
  if (CacheChecksum(payload) != checksum) {
    problem = "damaged (checksum)";
    return std::nullopt;
  }
  // This is a view into the caller's bytes, which must outlive it. An empty payload is still a
  // valid result, so test the optional, not the size.
  return payload;
}

}  // namespace vx::content
