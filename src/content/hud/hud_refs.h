// HudRefs: the objects and widgets of the built HUD tree by name, for the code that attaches the
// HUD's behaviours. A name the tree lacks, or an object without the widget asked for, is a
// ContentError naming the scene file and the object, so a renamed node stops start-up with a line
// that says what is missing. It only looks up; it never changes the tree.
#pragma once

#include <string>

#include "content/kit/content_error.h"
#include "content/hud/ui_tree.h"
#include "platform/scene/object_ref.h"

namespace vx {

struct Sprite;
class SpriteStore;

namespace ui {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace ui

class HudRefs {
 public:
  // file names the scene file in messages; tree must outlive this.
  HudRefs(const content::UiTree& tree, std::string file) : tree_(tree), file_(std::move(file)) {}

  ObjectRef Object(const std::string& name) const;
  ui::Text& Text(const std::string& name) const;
  ui::Button& Button(const std::string& name) const;
  ui::Image& Image(const std::string& name) const;
  ui::ScrollView& Scroll(const std::string& name) const;
  // The first text widget at or below the object (hidden ones included).
  ui::Text& TextBelow(const std::string& name) const;
  // The text-table key the file gives the object's text.
  const std::string& TextKeyOf(const std::string& name) const;
  // A sprite the file declares (its "sprites" list), from the store it was drawn into.
  const Sprite& SpriteNamed(const SpriteStore& sprites, const std::string& name) const;

  [[noreturn]] void Fail(const std::string& name, const std::string& problem) const;

 private:
  template <class W>
  W& Widget(const std::string& name, const char* what) const;

  const content::UiTree& tree_;
  std::string file_;
};

}  // namespace vx
