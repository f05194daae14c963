// The art cache: an atlas kept on disk comes back exactly as it was drawn; a file that is cut off,
// damaged, of another key or of scene files changed since is never used, but drawn again and
// replaced; a folder that cannot be written costs only the cache; and a warm cache prepares the
// real content without drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "content/effects/effects_content.h"
#include "content/effects/effects_prepared.h"
#include "content/game_content.h"
#include "content/kit/atlas_cache.h"
#include "content/kit/cache_file.h"
#include "content/kit/content_atlas.h"
#include "content_fixture.h"
#include "core/game.h"
#include "platform/engine.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using content::AtlasCache;
using content::AtlasOrigin;
using content::PackedAtlas;

// Two pages, one of an odd size, with runs of one colour, transparent pixels and lone pixels.
PackedAtlas SmallAtlas() {
  // Each call builds the atlas anew from fixed arithmetic, so one result can go through the cache
  // while another serves as the expected value.
  PackedAtlas atlas;
  // 8 x 4 gives 32 pixels and 3 x 5 gives 15, so neither page can be taken for the other when
  // sizes are compared.
  for (const auto& [w, h] : {std::pair{8, 4}, std::pair{3, 5}}) {
    Image page{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 0)};
    // i counts bytes, so i / 4 is the pixel and i / 12 changes after three pixels. Pixel 0 stays
    // all zero, pixels 1 and 2 are both {0, 1, 2, 3}, pixels 3 and 4 both {37, 38, 39, 40}, and
    // pixel 5 is zero again. Pixels 9 and 11 stand alone around the transparent pixel 10. The cast
    // wraps values above 255: pixel 21 starts at 7 * 37 = 259, stored as 3.
    for (std::size_t i = 0; i < page.rgba.size(); ++i)
      if (i / 4 % 5 != 0) page.rgba[i] = std::uint8_t(i / 12 * 37 + i % 4);
    atlas.pages.push_back(std::make_shared<const Image>(std::move(page)));
  }
  // The thirds have no exact binary form, and the comparison below is exact, so these floats must
  // come back from disk unrounded.
  atlas.sprites = {{"Mutant01_stay_0", 0, {0, 0, 0.5f, 1}, {3.2f, 3.2f}, {0.5f, 0.25f}},
                   {"Item_spark_glow", 1, {1.0f / 3, 0.2f, 2.0f / 3, 0.8f}, {0.6f, 0.6f}, {0.5f, 0.5f}}};
  return atlas;
}

// An ASSERT here ends only this helper and not the calling test, which runs on with the failure
// recorded.
void ExpectSameAtlas(const PackedAtlas& got, const PackedAtlas& want) {
  // The counts are asserted before the loops, because the loops index got by the size of want.
  ASSERT_EQ(got.pages.size(), want.pages.size());
  for (std::size_t i = 0; i < want.pages.size(); ++i) {
    EXPECT_EQ(got.pages[i]->width, want.pages[i]->width) << "page " << i;
    EXPECT_EQ(got.pages[i]->height, want.pages[i]->height) << "page " << i;
    // Compared with == inside EXPECT_TRUE, so that a difference names the page instead of printing
    // the whole byte vectors.
    EXPECT_TRUE(got.pages[i]->rgba == want.pages[i]->rgba) << "the pixels of page " << i;
  }
  ASSERT_EQ(got.sprites.size(), want.sprites.size());
  for (std::size_t i = 0; i < want.sprites.size(); ++i) {
    const PackedAtlas::Placed &a = got.sprites[i], &b = want.sprites[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.page, b.page) << b.name;
    EXPECT_EQ(a.uv, b.uv) << b.name;
    EXPECT_EQ(a.size, b.size) << b.name;
    EXPECT_EQ(a.pivot, b.pivot) << b.name;
  }
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The stream buffer iterator takes the bytes as they are, without skipping white space; the
  // empty braces are the end iterator.
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the next Prepare opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Gives each test a folder of its own with one scene file in it. The cache folder inside is not
// created here: the first Prepare has to make it, and one test puts a plain file in its place.
class AtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("vx_atlas_cache_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again, so a folder left by a run that was broken off could have this
    // very name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(Scene()) << "{\"pictures\": 2}";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Scene() const { return dir_ / "scene.json"; }
  fs::path Folder() const { return dir_ / "cache"; }
  // The name given here has to be the one Prepare passes, or the tests would look at a file the
  // cache does not use.
  fs::path File() const { return Folder() / AtlasCache::FileName("small"); }

  // The small atlas through the cache, counting how often it is drawn.
  PackedAtlas Prepare(AtlasOrigin& origin) {
    // The scene file is listed as a source of the art, so its contents count towards the key the
    // stored file is checked against.
    return content::PrepareContentAtlas({Folder().string(), "small", {Scene().string()}},
                                        [this] {
                                          // Runs only when the cache has nothing usable, which
                                          // makes draws_ the proof of whether a prepare drew or
                                          // read.
                                          ++draws_;
                                          return SmallAtlas();
                                        },
                                        origin);
  }

  fs::path dir_;
  int draws_ = 0;
};

TEST_F(AtlasCacheTest, ARoundTripGivesTheSamePagesAndSprites) {
  AtlasOrigin origin;
  ExpectSameAtlas(Prepare(origin), SmallAtlas());
  EXPECT_EQ(draws_, 1);
  EXPECT_FALSE(origin.fromCache);
  EXPECT_EQ(origin.cacheNote, "") << "no file yet is no problem";
  EXPECT_EQ(origin.cacheFailure, "");
  ASSERT_TRUE(fs::exists(File()));

  // The same origin is passed again, so fromCache has to be set afresh by each prepare: it was
  // false above and must be true now.
  ExpectSameAtlas(Prepare(origin), SmallAtlas());
  EXPECT_EQ(draws_, 1) << "the second prepare reads the file instead of drawing";
  EXPECT_TRUE(origin.fromCache);
}

TEST_F(AtlasCacheTest, AFileThatCannotBeTrustedIsDrawnAgainAndReplaced) {
  // One way to make a stored file unusable. spoil gets the file's bytes to change in memory and
  // the path of the scene file, which it may rewrite instead.
  struct Case {
    const char* name;
    std::function<void(std::vector<char>& file, const fs::path& scene)> spoil;
    const char* note;  // part of the note on the file not used
  };
  // The offsets follow the file's layout: eight magic bytes come first, so byte 8 is where the
  // format version starts, and 20 bytes end inside the key. The scene file case leaves the stored
  // bytes alone and changes what they are checked against; it comes last, as the scene file is not
  // restored between cases.
  const Case cases[] = {
      {"cut off", [](std::vector<char>& f, const fs::path&) { f.resize(f.size() - 7); }, "cut off"},
      {"cut off in its key", [](std::vector<char>& f, const fs::path&) { f.resize(20); }, "cut off"},
      {"empty", [](std::vector<char>& f, const fs::path&) { f.clear(); }, "not an atlas cache file"},
      {"one payload byte flipped", [](std::vector<char>& f, const fs::path&) { f[f.size() - 60] ^= 0x10; },
       "damaged (checksum)"},
      {"magic byte flipped", [](std::vector<char>& f, const fs::path&) { f[0] ^= 0x01; }, "not an atlas cache file"},
      {"another format version", [](std::vector<char>& f, const fs::path&) { f[8] = 9; }, "format version 9"},
      {"another key",
       [](std::vector<char>& f, const fs::path&) {
         // A complete file with a matching checksum, so nothing but the key can be the reason to
         // refuse it.
         const auto bytes = content::EncodeAtlas(SmallAtlas(), "an older art code");
         f.assign(bytes.begin(), bytes.end());
       },
       "drawn by other art code or scene files"},
      {"scene file changed", [](std::vector<char>&, const fs::path& scene) { std::ofstream(scene) << "{}"; },
       "drawn by other art code or scene files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a case would start from the file of the case before, and the first Prepare
    // would not draw.
    fs::remove_all(Folder());
    draws_ = 0;
    AtlasOrigin origin;
    // The first draw, which stores the good file that is then spoiled.
    Prepare(origin);
    std::vector<char> file = ReadBytes(File());
    c.spoil(file, Scene());
    WriteBytes(File(), file);

    ExpectSameAtlas(Prepare(origin), SmallAtlas());
    // One draw filled the cache and one replaced the spoiled file.
    EXPECT_EQ(draws_, 2) << "drawn again";
    EXPECT_FALSE(origin.fromCache);
    EXPECT_NE(origin.cacheNote.find(c.note), std::string::npos) << origin.cacheNote;
    EXPECT_NE(origin.cacheNote.find(File().string()), std::string::npos) << "names the file: " << origin.cacheNote;

    // A third prepare shows that the redrawn atlas was also stored: draws_ stays at 2 only if the
    // file on disk is good again.
    Prepare(origin);
    EXPECT_EQ(draws_, 2) << "the file was replaced by a good one";
    EXPECT_TRUE(origin.fromCache);
  }
}

// A whole, undamaged file whose payload itself is wrong: its pages are decoded side by side, and a
// bad page anywhere refuses the file with the page named.
TEST(AtlasCacheFile, APayloadWhosePagesDoNotAddUpIsRefused) {
  // A page as it is written into the payload. The claimed run count is separate from runs so that
  // a case can make the two disagree.
  struct Page {
    std::uint32_t width, height;
    std::vector<std::uint32_t> runs;  // count, pixel, ...
    std::uint32_t claimedRuns;        // the run count the file gives
  };
  struct Case {
    const char* name;
    std::vector<Page> pages;
    const char* problem;
  };
  // Three opaque red pixels and one transparent one: 3 + 1 fills the 2 x 2 page, and the two pairs
  // match the claimed count.
  const Page good{2, 2, {3, 0xFF0000FF, 1, 0}, 2};
  // Each case breaks one sum: 3 or 5 pixels for a page of 4, a single pixel on page 2 after two
  // good pages, or 40 runs claimed where one is held. Pages are counted from 0 in the messages.
  const Case cases[] = {
      {"runs short of the page", {{2, 2, {3, 0xFF0000FF}, 1}}, "the pixels of page 0 do not fill it"},
      {"runs past the page", {{2, 2, {5, 0xFF0000FF}, 1}}, "the pixels of page 0 do not fill it"},
      {"the last of three pages wrong", {good, good, {2, 2, {1, 7}, 1}}, "the pixels of page 2 do not fill it"},
      {"more runs claimed than held", {good, {2, 2, {4, 7}, 40}}, "the payload does not hold what it says"},
      {"a page without pixels", {good, {0, 4, {}, 0}}, "a page of 0 x 4 pixels"},
  };
  // Has to agree with the format DecodeAtlas expects, or the file would be refused for its header
  // before its pages are looked at.
  const content::CacheFormat format{"VXATLAS\n", 2, "an atlas cache file", "drawn by other art code or scene files"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content::CacheWriter payload;
    // The payload is the page count, then for each page its width, height, run count and runs, and
    // at the end the sprite count.
    payload.Put(std::uint32_t(c.pages.size()));
    for (const Page& page : c.pages) {
      payload.Put(page.width);
      payload.Put(page.height);
      payload.Put(page.claimedRuns);
      for (std::uint32_t word : page.runs) payload.Put(word);
    }
    payload.Put(std::uint32_t(0));  // no sprites
    std::string problem;
    // EncodeCacheFile wraps the payload with a matching key and checksum, so only the payload's
    // content can be at fault.
    EXPECT_FALSE(content::DecodeAtlas(content::EncodeCacheFile(format, "key", payload.bytes), "key", problem));
    EXPECT_EQ(problem, c.problem);
  }
  std::string problem;
  content::CacheWriter payload;
  payload.Put(std::uint32_t(1));
  // Width 2, height 2, 2 runs, 3 times red, once transparent, no sprites. This shows that the
  // refusals above come from the broken sums and not from the way the payload is put together.
  for (std::uint32_t word : {2u, 2u, 2u, 3u, 0xFF0000FFu, 1u, 0u, 0u}) payload.Put(word);
  const auto atlas = content::DecodeAtlas(content::EncodeCacheFile(format, "key", payload.bytes), "key", problem);
  ASSERT_TRUE(atlas) << "the good page alone reads: " << problem;
  EXPECT_EQ(atlas->pages[0]->rgba,
            (std::vector<std::uint8_t>{0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0}));

  // A sprite that would show no part of its picture (the drawn part empty) is damage too.
  content::CacheWriter empty;
  // The same good page, but the last word now announces one sprite, whose fields follow.
  for (std::uint32_t word : {1u, 2u, 2u, 2u, 3u, 0xFF0000FFu, 1u, 0u, 1u}) empty.Put(word);
  empty.PutString("p");
  empty.Put(std::uint32_t(0));  // its page
  // uv, size, pivot, then the drawn part: no width
  for (float value : {0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 0.5f, 0.5f, 0.f, 0.f, 0.f, 1.f}) empty.Put(value);
  EXPECT_FALSE(content::DecodeAtlas(content::EncodeCacheFile(format, "key", empty.bytes), "key", problem));
  EXPECT_EQ(problem, "sprite \"p\" shows no part of its picture");
}

TEST_F(AtlasCacheTest, AFolderThatCannotBeWrittenCostsOnlyTheCache) {
  // A plain file in the folder's place stops the folder from being made even for a user whom
  // permission bits would not stop.
  std::ofstream(Folder()) << "a file where the folder should be";
  AtlasOrigin origin;
  ExpectSameAtlas(Prepare(origin), SmallAtlas());
  EXPECT_NE(origin.cacheFailure, "");

  // Declared before the engine, so it is destroyed after it and the engine's log does not outlive
  // its sink.
  LogCapture log;
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  engine.GetLog().SetSink(&log);
  // The storing failed earlier, in Prepare; origin carries that failure here, where there is a log
  // to write it to.
  const auto sprites = content::InstallContentAtlas(engine, SmallAtlas(), origin, "small_atlas", "small content");
  EXPECT_EQ(sprites.size(), 2u);
  EXPECT_TRUE(log.Contains("art cache: not stored: ")) << "the failure is logged";
  EXPECT_TRUE(log.Contains("small content: 2 pictures on 2 atlas pages, drawn in "));
}

TEST(ArtCache, AWarmCachePreparesTheGameWithoutDrawingAndGivesTheDrawnPictures) {
  PrepareGameContent(VX_ASSETS_DIR, kArtCache);  // fills the build's cache when this is its first use
  // By now the cache is filled whatever state the build folder was in, so this second prepare has
  // to find its art there.
  const auto warm = PrepareGameContent(VX_ASSETS_DIR, kArtCache);

  LogCapture log;
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  engine.GetLog().SetSink(&log);
  Game game;
  InstallGameContent(engine, game, *warm);
  int loaded = 0;
  for (const LogCapture::Line& line : log.Lines()) {
    // A single picture set that was drawn again would leave the word in its log line.
    EXPECT_EQ(line.text.find("drawn"), std::string::npos) << line.text;
    loaded += line.text.find("atlas pages, loaded from cache in ") != std::string::npos;
  }
  EXPECT_EQ(loaded, 6) << "merge field, enemies, effects, items, the stage and the icons";

  // The second prepare is given no cache folder, so its pictures are freshly drawn and show
  // whether the cached ones are still the same.
  ExpectSameAtlas(warm->effects->atlas, PrepareEffectsContent(VX_ASSETS_DIR)->atlas);
}

}  // namespace
}  // namespace vx::testing
