/*
 * Builds the tutorial bubble's template from its scene file. Preparing only parses the JSON; the
 * nodes are checked on installing, because the checks look at the built objects and their
 * components. Installing builds the tree, finds the parts the window needs, moves the root under
 * the template holder, adds the window and hands it to Game.
 */
#include "content/tutorial/tutorial_content.h"

#include <utility>
#include <vector>

#include "content/hud/ui_tree.h"
#include "content/kit/content_error.h"
#include "content/kit/json_entry.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "ui/tutorial_window.h"

namespace vx {

namespace {

// Portrait nodes are numbered from 0, so the file needs tutorialPortrait0 to tutorialPortrait2;
// profObjs keeps that order.
constexpr int kPortraits = 3;

ObjectRef Required(const content::UiTree& tree, const std::string& file, const std::string& name) {
  const ObjectRef object = tree.Find(name);
  if (!object) throw ContentError(file + ": the bubble has no node \"" + name + "\"");
  return object;
}

ui::Button* RequiredButton(const content::UiTree& tree, const std::string& file, const std::string& name) {
  auto* button = Required(tree, file, name).GetComponent<ui::Button>();
  if (!button) throw ContentError(file + ": node \"" + name + "\" must be a button");
  return button;
}

struct BubbleParts {
  std::vector<ObjectRef> portraits;
  ui::Button* smallBtn = nullptr;
  ui::Button* bigBtn = nullptr;
};

// What the bubble's behaviour relies on: a world-space canvas, its text first (TutorialWindow
// takes the first text below the bubble), the portraits and both buttons, the small one labelled.
BubbleParts FindParts(const content::UiTree& tree, const std::string& file) {
  const auto* canvas = tree.Root().GetComponent<ui::Canvas>();
  if (!canvas || !canvas->worldSpace) throw ContentError(file + ": the bubble's canvas must be worldSpace");
  const auto* first = tree.Root().GetComponentInChildren<ui::Text>(true);
  // Compares objects, not names: another text placed ahead of "tutorialText" in the tree fails
  // here, since the window would pick that one up. A missing node gets the error from Required
  // instead.
  if (!first || first->GetGameObject() != Required(tree, file, "tutorialText"))
    throw ContentError(file + ": \"tutorialText\" must be the bubble's first text");
  BubbleParts parts;
  for (int i = 0; i < kPortraits; ++i)
    parts.portraits.push_back(Required(tree, file, "tutorialPortrait" + std::to_string(i)));
  parts.smallBtn = RequiredButton(tree, file, "tutorialSmallBtn");
  parts.bigBtn = RequiredButton(tree, file, "tutorialBigBtn");
  if (!parts.smallBtn->GetGameObject().GetComponentInChildren<ui::Text>(true))
    throw ContentError(file + ": \"tutorialSmallBtn\" needs a text for its label");
  return parts;
}

}  // namespace

std::shared_ptr<const TutorialContent> PrepareTutorialContent(const std::string& assetsDir) {
  auto prepared = std::make_shared<TutorialContent>();
  prepared->file = assetsDir + "/scene/tutorial.json";
  prepared->document = content::ReadJsonFile(prepared->file);
  return prepared;
}

void InstallTutorialContent(Engine& engine, Game& game, const TutorialContent& prepared) {
  Scene& scene = engine.GetScene();
  const content::UiTree tree = content::BuildUiTree(engine, prepared.document, prepared.file);
  const ObjectRef root = tree.Root();
  BubbleParts parts;
  try {
    parts = FindParts(tree, prepared.file);
  } catch (const ContentError&) {
    // The tree is already built in the scene when the checks run, so a refused bubble is destroyed
    // before the error goes on to the caller. Game is still untouched at this point.
    scene.Destroy(root);
    throw;
  }
  // Under the template holder it never runs; each step clones it.
  root.SetParent(scene.TemplateHolder(), false);
  // Added after the move under the template holder, and filled in before game gets the template.
  auto& window = root.AddComponent<TutorialWindow>();
  window.profObjs = std::move(parts.portraits);
  window.smallBtn = parts.smallBtn;
  window.bigBtn = parts.bigBtn;
  // Assigns instead of appending, so installing again leaves one bubble in the list.
  game.tutorialObjs = {root};
}

}  // namespace vx
