#include "content/kit/atlas_cache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>

#include "content/art_code_hash.h"
#include "content/kit/cache_file.h"
#include "platform/parallel.h"

namespace vx::content {

namespace {

constexpr CacheFormat kFormat{"VXATLAS\n", 2, "an atlas cache file", "drawn by other art code or scene files"};
// Larger than any page the atlas builder makes; a bigger number is damage, not a picture.
constexpr std::uint32_t kMaxPageSide = 16384;

void PutVec2(CacheWriter& out, Vec2 v) {
  out.Put(v.x);
  out.Put(v.y);
}

Vec2 GetVec2(CacheReader& in) {
  const float x = in.Get<float>();
  return {x, in.Get<float>()};
}

void PutRect(CacheWriter& out, Rect r) {
  for (float v : {r.x, r.y, r.w, r.h}) out.Put(v);
}

Rect GetRect(CacheReader& in) {
  Rect r;
  for (float* v : {&r.x, &r.y, &r.w, &r.h}) *v = in.Get<float>();
  return r;
}

// A page's pixels as runs of one colour (count, then the RGBA pixel as one word): the pictures are
// flat fills and wide transparent margins, so this keeps a file at about a quarter of the pixels.
void PutPixels(CacheWriter& out, const Image& page) {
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

// One page as the file holds it: its size and its runs, not yet decoded.
struct StoredPage {
  std::uint32_t width = 0, height = 0;
  std::span<const std::uint8_t> runs;  // count, pixel, count, pixel, ...
};

// The page's pixels; nullopt when the runs do not cover it exactly.
std::optional<Image> GetPixels(const StoredPage& stored) {
  Image page{int(stored.width), int(stored.height), {}};
  const std::size_t pixels = std::size_t(page.width) * page.height;
  page.rgba.resize(pixels * 4);
  std::uint8_t* out = page.rgba.data();
  CacheReader in(stored.runs);
  std::size_t at = 0;
  while (in.Left() > 0 && !in.failed) {
    const std::uint32_t count = in.Get<std::uint32_t>(), pixel = in.Get<std::uint32_t>();
    if (count > pixels - at) return std::nullopt;
    // The page starts out transparent black.
    if (pixel != 0)
      for (std::size_t i = at; i < at + count; ++i) std::memcpy(out + i * 4, &pixel, 4);
    at += count;
  }
  if (in.failed || at != pixels) return std::nullopt;
  return page;
}

std::vector<std::uint8_t> EncodePayload(const PackedAtlas& atlas) {
  CacheWriter out;
  out.Put(std::uint32_t(atlas.pages.size()));
  for (const auto& page : atlas.pages) {
    out.Put(std::uint32_t(page->width));
    out.Put(std::uint32_t(page->height));
    PutPixels(out, *page);
  }
  out.Put(std::uint32_t(atlas.sprites.size()));
  for (const PackedAtlas::Placed& s : atlas.sprites) {
    out.PutString(s.name);
    out.Put(std::uint32_t(s.page));
    PutRect(out, s.uv);
    PutVec2(out, s.size);
    PutVec2(out, s.pivot);
    PutRect(out, s.drawn);
  }
  return std::move(out.bytes);
}

std::optional<PackedAtlas> DecodePayload(std::span<const std::uint8_t> payload, std::string& problem) {
  CacheReader in(payload);
  PackedAtlas atlas;
  const std::uint32_t pageCount = in.Get<std::uint32_t>();
  std::vector<StoredPage> stored;
  for (std::uint32_t i = 0; i < pageCount && !in.failed; ++i) {
    StoredPage& page = stored.emplace_back();
    page.width = in.Get<std::uint32_t>();
    page.height = in.Get<std::uint32_t>();
    if (page.width == 0 || page.height == 0 || page.width > kMaxPageSide || page.height > kMaxPageSide) {
      problem = "a page of " + std::to_string(page.width) + " x " + std::to_string(page.height) + " pixels";
      return std::nullopt;
    }
    page.runs = in.Take(std::size_t(in.Get<std::uint32_t>()) * 8);
  }
  // The pages are decoded side by side: filling their pixels is most of a cached start.
  std::vector<std::future<std::optional<Image>>> decoding;
  if (!in.failed)
    for (const StoredPage& page : stored) decoding.push_back(StartParallel([&page] { return GetPixels(page); }));
  for (std::size_t i = 0; i < decoding.size(); ++i) {
    std::optional<Image> page = decoding[i].get();
    if (!page) {
      problem = "the pixels of page " + std::to_string(i) + " do not fill it";
      return std::nullopt;
    }
    atlas.pages.push_back(std::make_shared<const Image>(std::move(*page)));
  }
  const std::uint32_t sprites = in.Get<std::uint32_t>();
  for (std::uint32_t i = 0; i < sprites && !in.failed; ++i) {
    PackedAtlas::Placed s;
    s.name = in.GetString();
    s.page = in.Get<std::uint32_t>();
    s.uv = GetRect(in);
    s.size = GetVec2(in);
    s.pivot = GetVec2(in);
    s.drawn = GetRect(in);
    if (s.page >= atlas.pages.size()) {
      problem = "sprite \"" + s.name + "\" on a page the file does not have";
      return std::nullopt;
    }
    // Written so that NaN fails too: an empty part would divide by zero when drawn.
    const Rect& d = s.drawn;
    if (!(d.w > 0 && d.h > 0 && d.x >= 0 && d.y >= 0 && d.x + d.w <= 1.001f && d.y + d.h <= 1.001f)) {
      problem = "sprite \"" + s.name + "\" shows no part of its picture";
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
  std::uint64_t hash = CacheChecksum({});
  for (const std::string& path : sceneFiles) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // The length first, so that bytes moving from one file to the next change the key too.
    const std::uint64_t size = bytes.size();
    hash = CacheChecksum({reinterpret_cast<const std::uint8_t*>(&size), sizeof size}, hash);
    hash = CacheChecksum({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, hash);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kArtCodeHash) + "-" + text;
}

std::vector<std::uint8_t> EncodeAtlas(const PackedAtlas& atlas, const std::string& key) {
  return EncodeCacheFile(kFormat, key, EncodePayload(atlas));
}

std::optional<PackedAtlas> DecodeAtlas(std::span<const std::uint8_t> bytes, const std::string& key,
                                       std::string& problem) {
  const auto payload = DecodeCacheFile(kFormat, bytes, key, problem);
  if (!payload) return std::nullopt;
  return DecodePayload(*payload, problem);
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
