#include "render/gl/texture_cache.h"

#include "render/gl/gl.h"

namespace render {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    glDeleteTextures(1, &entry.name);
}

unsigned int TextureCache::Get(const engine::Texture2D& texture) {
  auto it = entries_.find(&texture);
  // A new picture may sit where a freed one was: the handle tells them apart.
  if (it != entries_.end() && it->second.source.get() == &texture) return it->second.name;
  if (it != entries_.end()) {
    glDeleteTextures(1, &it->second.name);
    entries_.erase(it);
  }
  const size_t expected =
      static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
  if (texture.width() <= 0 || texture.height() <= 0 || texture.pixels().size() < expected) return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows come top first; texture coordinates below put v = 0 at the top.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.pixels().data());
  // Mipmaps for the scene's repeating pictures seen from afar; the widgets sample level 0.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entries_[&texture] = Entry{engine::Ref<const engine::Texture2D>(texture), name};
  return name;
}

void TextureCache::Sweep() {
  std::erase_if(entries_, [](auto& item) {
    if (item.second.source.get() == item.first) return false;
    glDeleteTextures(1, &item.second.name);
    return true;
  });
}

}  // namespace render
