// UiTree: builds a canvas widget tree (the HUD, a window) from a scene file and keeps an index of
// its objects by name. The file holds an optional "canvas" (referenceResolution, sortingOrder,
// worldSpace, worldUnitsPerUnit: see platform/widgets/canvas.h), an
// optional "sprites" list of procedural panels, bars and circles drawn into one atlas, and a
// "root" node; each node has a unique "name" and optional layout (anchorMin, anchorMax, pivot,
// size, position, scale, active) and widgets (image, text, button, slider, scroll, children).
// Relies on JsonEntry for strict reading (every mistake is a ContentError naming the file and the
// node path, e.g. "hud.json: node hud/top/coinsTxt: unknown field \"colr\""), on ArtCanvas for the
// sprites and on the engine's sprite store. It builds objects only: it must never attach game
// behaviour or look texts up (text keys are kept for the caller).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/object_ref.h"

namespace vx {
class Engine;
}

namespace vx::content {

// Node fields (all but name optional; colours "#RRGGBB[AA]", pairs [x, y], lengths in canvas units):
//   name, active, anchorMin, anchorMax, pivot (each 0..1), size (size delta), position (anchored
//   position), scale, children: [nodes];
//   image:  {sprite, color, fill: simple|horizontal|vertical|radial, amount, raycast}; sprite names
//           one of the file's sprites or any picture already in the sprite store (the HUD's icons)
//   text:   {text, key, size, color, align: left|center|right, valign: top|middle|bottom, autoSize: [min, max],
//            wrap (break long lines at spaces before shrinking)}
//   button: {interactable, disabledColor}
//   slider: {fill: node name, handle: node name, value, interactable}
//   scroll: {content: node name (required), vertical}: the node is the viewport of a ScrollView
// Sprite entries: {name, shape: roundedRect|pill|circle|diamond|speaker|note|check, pixels: [w, h], radius
//   (roundedRect), fill, fillBottom (vertical gradient), outline, outlineWidth, struck (a stroke
//   through it: "off")}; drawn white by default so that an image's colour tints them. The speaker
//   and the note are icons drawn in the square of the shorter side.
class UiTree {
 public:
  // A text widget whose string comes from the text table under key.
  struct TextKey {
    ObjectRef object;
    std::string key;
  };

  ObjectRef Root() const { return root_; }
  // The object of that name, or a dead handle when the tree has none (callers decide if it matters).
  ObjectRef Find(const std::string& name) const;
  const std::vector<TextKey>& TextKeys() const { return textKeys_; }
  const std::unordered_map<std::string, ObjectRef>& Objects() const { return byName_; }

 private:
  friend class UiTreeBuilder;
  ObjectRef root_;
  std::unordered_map<std::string, ObjectRef> byName_;
  std::vector<TextKey> textKeys_;
};

// Builds document (read from file, which only names it in messages) into engine's scene: the
// file's sprites are added to engine.Sprites() first (replacing any of the same name), then the
// root node becomes a Canvas object. On a ContentError the partly built tree is destroyed (sprites
// already drawn stay in the stores).
UiTree BuildUiTree(Engine& engine, const nlohmann::json& document, const std::string& file);
// Reads and builds the scene file at path.
UiTree LoadUiTree(Engine& engine, const std::string& path);

}  // namespace vx::content
