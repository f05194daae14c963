/*
 * Keeps pictures and names in two parallel vectors indexed by id, each picture slot always holding
 * a usable image, so lookups need no null check.
 */
#include "platform/render/textures.h"

#include <algorithm>

namespace vx {

namespace {
const std::shared_ptr<const Image>& WhitePixel() {
  static const auto white = std::make_shared<const Image>(Image{1, 1, {255, 255, 255, 255}});
  return white;
}

// A 2 x 3 image must hold exactly 24 bytes; the cast comes first so the product is not computed in
// int.
bool Usable(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}
}  // namespace

// Takes slot 0, the fallback of Get and Name.
TextureStore::TextureStore() { Add(WhitePixel(), "white"); }

TextureId TextureStore::Add(Image image, std::string name) {
  return Add(Usable(image) ? std::make_shared<const Image>(std::move(image)) : nullptr, std::move(name));
}

TextureId TextureStore::Add(std::shared_ptr<const Image> image, std::string name) {
  images_.push_back(image && Usable(*image) ? std::move(image) : WhitePixel());
  names_.push_back(std::move(name));
  return static_cast<TextureId>(images_.size() - 1);
}

const Image& TextureStore::Get(TextureId id) const { return *images_[id < images_.size() ? id : 0]; }

const std::string& TextureStore::Name(TextureId id) const { return names_[id < names_.size() ? id : 0]; }

void TextureStore::Release(TextureId id) {
  if (id == 0 || id >= images_.size() || std::find(released_.begin(), released_.end(), id) != released_.end()) return;
  // Overwritten, not erased, so later ids keep their index; shared pixels live on while another
  // holder keeps them.
  images_[id] = WhitePixel();
  released_.push_back(id);
}

}  // namespace vx
