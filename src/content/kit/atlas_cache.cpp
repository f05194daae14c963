#include "content/kit/atlas_cache.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "content/art_code_hash.h"

namespace vx::content {

namespace {

// Numbers are stored as the machine keeps them; the cache never leaves the machine that wrote it.
static_assert(std::endian::native == std::endian::little, "the atlas cache format is little-endian");

constexpr char kMagic[8] = {'V', 'X', 'A', 'T', 'L', 'A', 'S', '\n'};
constexpr std::uint32_t kVersion = 1;
// Larger than any page the atlas builder makes; a bigger number is damage, not a picture.
constexpr std::uint32_t kMaxPageSide = 16384;

// FNV-1a over 64-bit words (and the bytes left over): cheap enough for pages of many megabytes,
// and any change of a single word changes the result.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes, std::uint64_t hash = 14695981039346656037ull) {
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

class Writer {
 public:
  template <class T>
  void Put(T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
  }
  void PutBytes(std::span<const std::uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
  void PutString(const std::string& text) {
    Put(std::uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  void PutVec2(Vec2 v) {
    Put(v.x);
    Put(v.y);
  }

  std::vector<std::uint8_t> bytes;
};

// Reads from a span; every read past its end sets failed and gives zeros, so a cut-off file is
// noticed once at the end instead of at every read.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <class T>
  T Get() {
    T value{};
    if (const auto data = Take(sizeof value); !data.empty()) std::memcpy(&value, data.data(), sizeof value);
    return value;
  }
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (failed || count > bytes_.size() - at_) {
      failed = true;
      return {};
    }
    const auto data = bytes_.subspan(at_, count);
    at_ += count;
    return data;
  }
  std::string GetString() {
    const auto data = Take(Get<std::uint32_t>());
    return std::string(data.begin(), data.end());
  }
  Vec2 GetVec2() {
    const float x = Get<float>();
    return {x, Get<float>()};
  }
  std::size_t Left() const { return bytes_.size() - at_; }

  bool failed = false;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A page's pixels as runs of one colour (count, then the RGBA pixel as one word): the pictures are
// flat fills and wide transparent margins, so this keeps a file at about a quarter of the pixels.
void PutPixels(Writer& out, const Image& page) {
  const std::size_t pixels = std::size_t(page.width) * page.height;
  const std::uint8_t* rgba = page.rgba.data();
  std::vector<std::uint32_t> runs;  // count, pixel, count, pixel, ...
  for (std::size_t i = 0; i < pixels;) {
    std::size_t end = i + 1;
    while (end < pixels && std::memcmp(rgba + end * 4, rgba + i * 4, 4) == 0) ++end;
    std::uint32_t pixel;
    std::memcpy(&pixel, rgba + i * 4, 4);
    runs.push_back(std::uint32_t(end - i));
    runs.push_back(pixel);
    i = end;
  }
  out.Put(std::uint32_t(runs.size() / 2));
  out.PutBytes({reinterpret_cast<const std::uint8_t*>(runs.data()), runs.size() * 4});
}

// False when the runs do not cover the page exactly.
bool GetPixels(Reader& in, Image& page) {
  const std::size_t pixels = std::size_t(page.width) * page.height;
  page.rgba.resize(pixels * 4);
  std::uint8_t* out = page.rgba.data();
  const std::uint32_t runs = in.Get<std::uint32_t>();
  std::size_t at = 0;
  for (std::uint32_t r = 0; r < runs && !in.failed; ++r) {
    const std::uint32_t count = in.Get<std::uint32_t>(), pixel = in.Get<std::uint32_t>();
    if (count > pixels - at) return false;
    // The page starts out transparent black.
    if (pixel != 0)
      for (std::size_t i = at; i < at + count; ++i) std::memcpy(out + i * 4, &pixel, 4);
    at += count;
  }
  return !in.failed && at == pixels;
}

std::vector<std::uint8_t> EncodePayload(const PackedAtlas& atlas) {
  Writer out;
  out.Put(std::uint32_t(atlas.pages.size()));
  for (const Image& page : atlas.pages) {
    out.Put(std::uint32_t(page.width));
    out.Put(std::uint32_t(page.height));
    PutPixels(out, page);
  }
  out.Put(std::uint32_t(atlas.sprites.size()));
  for (const PackedAtlas::Placed& s : atlas.sprites) {
    out.PutString(s.name);
    out.Put(std::uint32_t(s.page));
    out.Put(s.uv.x);
    out.Put(s.uv.y);
    out.Put(s.uv.w);
    out.Put(s.uv.h);
    out.PutVec2(s.size);
    out.PutVec2(s.pivot);
  }
  return std::move(out.bytes);
}

std::optional<PackedAtlas> DecodePayload(std::span<const std::uint8_t> payload, std::string& problem) {
  Reader in(payload);
  PackedAtlas atlas;
  const std::uint32_t pages = in.Get<std::uint32_t>();
  for (std::uint32_t i = 0; i < pages && !in.failed; ++i) {
    const std::uint32_t width = in.Get<std::uint32_t>(), height = in.Get<std::uint32_t>();
    if (width == 0 || height == 0 || width > kMaxPageSide || height > kMaxPageSide) {
      problem = "a page of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
      return std::nullopt;
    }
    Image& page = atlas.pages.emplace_back(Image{int(width), int(height), {}});
    if (!GetPixels(in, page)) {
      problem = "the pixels of page " + std::to_string(i) + " do not fill it";
      return std::nullopt;
    }
  }
  const std::uint32_t sprites = in.Get<std::uint32_t>();
  for (std::uint32_t i = 0; i < sprites && !in.failed; ++i) {
    PackedAtlas::Placed s;
    s.name = in.GetString();
    s.page = in.Get<std::uint32_t>();
    s.uv.x = in.Get<float>();
    s.uv.y = in.Get<float>();
    s.uv.w = in.Get<float>();
    s.uv.h = in.Get<float>();
    s.size = in.GetVec2();
    s.pivot = in.GetVec2();
    if (s.page >= atlas.pages.size()) {
      problem = "sprite \"" + s.name + "\" on a page the file does not have";
      return std::nullopt;
    }
    atlas.sprites.push_back(std::move(s));
  }
  if (in.failed || in.Left() != 0) {
    problem = "the payload does not hold what it says";
    return std::nullopt;
  }
  return atlas;
}

}  // namespace

std::optional<std::string> ArtCacheKey(const std::vector<std::string>& sceneFiles) {
  std::uint64_t hash = Checksum({});
  for (const std::string& path : sceneFiles) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // The length first, so that bytes moving from one file to the next change the key too.
    const std::uint64_t size = bytes.size();
    hash = Checksum({reinterpret_cast<const std::uint8_t*>(&size), sizeof size}, hash);
    hash = Checksum({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, hash);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kArtCodeHash) + "-" + text;
}

std::vector<std::uint8_t> EncodeAtlas(const PackedAtlas& atlas, const std::string& key) {
  const std::vector<std::uint8_t> payload = EncodePayload(atlas);
  Writer out;
  out.PutBytes({reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic});
  out.Put(kVersion);
  out.PutString(key);
  out.Put(std::uint64_t(payload.size()));
  out.Put(Checksum(payload));
  out.PutBytes(payload);
  return std::move(out.bytes);
}

std::optional<PackedAtlas> DecodeAtlas(std::span<const std::uint8_t> bytes, const std::string& key,
                                       std::string& problem) {
  Reader in(bytes);
  const auto magic = in.Take(sizeof kMagic);
  if (magic.empty() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0) {
    problem = "not an atlas cache file";
    return std::nullopt;
  }
  if (const std::uint32_t version = in.Get<std::uint32_t>(); version != kVersion) {
    problem = "format version " + std::to_string(version) + ", not " + std::to_string(kVersion);
    return std::nullopt;
  }
  if (in.GetString() != key) {
    problem = in.failed ? "cut off" : "drawn by other art code or scene files";
    return std::nullopt;
  }
  const std::uint64_t size = in.Get<std::uint64_t>();
  const std::uint64_t checksum = in.Get<std::uint64_t>();
  if (in.failed || size != in.Left()) {
    problem = "cut off or too long";
    return std::nullopt;
  }
  const auto payload = in.Take(in.Left());
  if (Checksum(payload) != checksum) {
    problem = "damaged (checksum)";
    return std::nullopt;
  }
  return DecodePayload(payload, problem);
}

std::optional<PackedAtlas> AtlasCache::Load(const std::string& name, const std::string& key,
                                            std::string& problem) const {
  const std::string file = FileName(name);
  if (!files_.Exists(file)) return std::nullopt;
  const auto bytes = files_.Read(file);
  if (!bytes) {
    problem = files_.LastError();
    return std::nullopt;
  }
  auto atlas = DecodeAtlas(*bytes, key, problem);
  if (!atlas) problem = files_.DataDirectory() + "/" + file + ": " + problem;
  return atlas;
}

bool AtlasCache::Store(const std::string& name, const std::string& key, const PackedAtlas& atlas,
                       std::string& problem) {
  if (files_.WriteAtomic(FileName(name), EncodeAtlas(atlas, key))) return true;
  problem = files_.LastError();
  return false;
}

}  // namespace vx::content
