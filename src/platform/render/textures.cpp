#include "platform/render/textures.h"

#include <algorithm>

namespace vx {

namespace {
Image WhitePixel() { return Image{1, 1, {255, 255, 255, 255}}; }
}  // namespace

TextureStore::TextureStore() { Add(WhitePixel(), "white"); }

TextureId TextureStore::Add(Image image, std::string name) {
  const bool valid = image.width > 0 && image.height > 0 &&
                     image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
  images_.push_back(valid ? std::move(image) : WhitePixel());
  names_.push_back(std::move(name));
  return static_cast<TextureId>(images_.size() - 1);
}

const Image& TextureStore::Get(TextureId id) const { return images_[id < images_.size() ? id : 0]; }

const std::string& TextureStore::Name(TextureId id) const { return names_[id < names_.size() ? id : 0]; }

void TextureStore::Release(TextureId id) {
  if (id == 0 || id >= images_.size() || std::find(released_.begin(), released_.end(), id) != released_.end()) return;
  images_[id] = WhitePixel();
  released_.push_back(id);
}

}  // namespace vx
