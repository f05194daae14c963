// Scene files for the content tests: the real scene files of the assets folder read as JSON, and
// broken copies of them: a case of broken data (how to break it, what the message must say), the
// fixture that copies scene files into a folder of the case's own, an edit of a copy's JSON and the
// check of the loader's message.
// Reads VX_ASSETS_DIR and never writes there; each case's folder is removed after its test.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/math.h"

namespace vx::testing {

// The real scene file of that name ("enemies.json"), parsed.
nlohmann::json SceneJson(const std::string& file);

// A colour text of a scene file; the test fails when it is not one.
Color ColorOf(const nlohmann::json& text);

// Rewrites a JSON file as edit changes it.
void EditJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit);

struct BrokenCase {
  const char* name;
  std::function<void(const std::filesystem::path& copy)> breakIt;  // given the copied file or scene folder
  std::vector<std::string> expected;  // parts of the message, the file's name first
};

// A breakIt that edits the JSON of the copied file it is given.
std::function<void(const std::filesystem::path&)> Edit(std::function<void(nlohmann::json&)> edit);

// Runs load, which must throw a ContentError whose message holds every part of expected; a fatal
// failure when it throws nothing (wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test there).
void ExpectContentError(const std::function<void()>& load, const std::vector<std::string>& expected);

// A case's test name: the case's own name.
std::string BrokenCaseName(const ::testing::TestParamInfo<BrokenCase>& info);

// Each case runs on copies of real scene files in dir_/scene, a folder of its own.
class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // Copies files into a fresh dir_/scene; dir_ is named by prefix, the process and the case.
  void CopyScene(const std::string& prefix, std::initializer_list<const char*> files);
  void TearDown() override;

  std::filesystem::path dir_;
};

}  // namespace vx::testing
