/*
 * Reads real scene files and prepares broken copies of them for parameterized tests. CopyScene
 * fills a folder for the case, the case's breakIt changes the copy, often through EditJson, and
 * ExpectContentError then runs the loader and searches its message. TearDown removes the folder.
 */
#include "scene_files.h"

#include <unistd.h>

#include <fstream>

#include "content/kit/content_error.h"
#include "content/kit/json_entry.h"

namespace vx::testing {

namespace fs = std::filesystem;
using nlohmann::json;

json SceneJson(const std::string& file) {
  std::ifstream in(std::string(VX_ASSETS_DIR) + "/scene/" + file);
  return json::parse(in);
}

Color ColorOf(const json& text) {
  Color c;
  EXPECT_TRUE(content::ParseHexColor(text.get<std::string>(), c)) << text;
  return c;
}

void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
  json doc;
  {
    // The inner block closes the input before the same file is reopened, and truncated, for
    // writing.
    std::ifstream in(file);
    doc = json::parse(in);
  }
  edit(doc);
  std::ofstream(file) << doc.dump(2);
}

std::function<void(const fs::path&)> Edit(std::function<void(json&)> edit) {
  return [edit](const fs::path& file) { EditJson(file, edit); };
}

void ExpectContentError(const std::function<void()>& load, const std::vector<std::string>& expected) {
  try {
    load();
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // Only ContentError is caught; another exception type passes through to gtest and fails the
    // test.
    const std::string message = e.what();
    for (const std::string& part : expected)
      EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
  }
}

std::string BrokenCaseName(const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; }

void BrokenSceneTest::CopyScene(const std::string& prefix, std::initializer_list<const char*> files) {
  dir_ = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + GetParam().name);
  // Clears leftovers of an earlier run with the same process id; copy_file throws when its target
  // exists.
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "scene");
  for (const char* file : files) fs::copy_file(fs::path(VX_ASSETS_DIR) / "scene" / file, dir_ / "scene" / file);
}

void BrokenSceneTest::TearDown() { fs::remove_all(dir_); }

}  // namespace vx::testing
