/*
 * Stores sprites in a deque, where appending moves no element, and indexes them by name.
 */
#include "platform/render/sprite.h"

namespace vx {

const Sprite* SpriteStore::Add(Sprite sprite) {
  // Overwrites in place, so pointers handed out earlier see the new sprite.
  if (auto it = byName_.find(sprite.name); it != byName_.end()) {
    *it->second = std::move(sprite);
    return it->second;
  }
  Sprite& stored = sprites_.emplace_back(std::move(sprite));
  byName_[stored.name] = &stored;
  return &stored;
}

const Sprite* SpriteStore::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace vx
