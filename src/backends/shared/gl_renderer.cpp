#include "backends/shared/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/render/flatten.h"
#include "platform/render/font.h"

namespace vx {
namespace {

// Indices are 16-bit (all GLES 2.0 guarantees), so one draw call covers at most 65536 vertices.
constexpr std::size_t kMaxQuadsPerDraw = 65536 / 4;

// The attributes have the same places in both programs, so one vertex layout serves them.
constexpr GLuint kPositionAttribute = 0, kUvAttribute = 1, kColorAttribute = 2;

constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uTransform;  // xy: pixels to clip scale, zw: offset
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// The software renderer is fill-rate bound, and its fast path takes only a texture times the
// colour: flat quads (QuadCmd::flat: the texture gives only the shape) have a program of their
// own rather than a uniform that every fragment of every quad would mix with.
constexpr const char* kTexturedFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

constexpr const char* kFlatFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_FragColor = vec4(1.0, 1.0, 1.0, texture2D(uTexture, vUv).a) * vColor;
}
)";

GLuint CompileShader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("GL shader does not compile: ") + log);
  }
  return shader;
}

GLuint LinkProgram(const char* fragmentShader) {
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentShader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glBindAttribLocation(program, kPositionAttribute, "aPosition");
  glBindAttribLocation(program, kUvAttribute, "aUv");
  glBindAttribLocation(program, kColorAttribute, "aColor");
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("GL program does not link: ") + log);
  }
  return program;
}

std::uint8_t ToByte(float channel) { return std::uint8_t(Clamp01(channel) * 255.0f + 0.5f); }

}  // namespace

GlRenderer::GlRenderer(const TextureStore& textures, const FontAtlas* font) : textures_(textures), font_(font) {
  for (const auto& [program, source] :
       {std::pair{&textured_, kTexturedFragmentShader}, {&flat_, kFlatFragmentShader}}) {
    program->id = LinkProgram(source);
    program->transform = glGetUniformLocation(program->id, "uTransform");
    glUseProgram(program->id);
    glUniform1i(glGetUniformLocation(program->id, "uTexture"), 0);
  }

  // The index pattern of quads never changes: built once for the largest draw.
  std::vector<std::uint16_t> indices(kMaxQuadsPerDraw * 6);
  for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
    const auto base = std::uint16_t(q * 4);
    const std::uint16_t quad[6] = {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                   base, std::uint16_t(base + 2), std::uint16_t(base + 3)};
    std::copy(std::begin(quad), std::end(quad), indices.begin() + std::ptrdiff_t(q * 6));
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);
}

GlRenderer::~GlRenderer() {
  for (GLuint texture : glTextures_) {
    if (texture != 0) glDeleteTextures(1, &texture);
  }
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteProgram(textured_.id);
  glDeleteProgram(flat_.id);
}

void GlRenderer::Draw(const RenderList& list, Vec2Int framebuffer) {
  framebuffer_ = framebuffer;
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  glClearColor(Clamp01(list.clear.r), Clamp01(list.clear.g), Clamp01(list.clear.b), Clamp01(list.clear.a));
  glClear(GL_COLOR_BUFFER_BIT);

  FreeReleasedTextures();
  FlattenToQuads(list, font_, quads_);
  BuildBatches(quads_);
  if (batches_.empty()) return;

  // A list without a size (not built yet) is taken as drawn for the framebuffer as it is.
  const float width = float(list.width > 0 ? list.width : framebuffer.x);
  const float height = float(list.height > 0 ? list.height : framebuffer.y);
  for (const Program* program : {&textured_, &flat_}) {
    glUseProgram(program->id);
    glUniform4f(program->transform, 2.0f / width, 2.0f / height, -1.0f, -1.0f);
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Straight alpha for colour; destination alpha accumulates coverage so screenshots stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Fresh storage every frame (orphaning) lets the driver keep drawing the previous frame from the
  // old one; writing into storage still in use would wait for the previous frame to finish.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (GLuint attribute : {kPositionAttribute, kUvAttribute, kColorAttribute}) glEnableVertexAttribArray(attribute);
  const Batch* previous = nullptr;
  for (const Batch& batch : batches_) {
    DrawBatch(batch, previous);
    previous = &batch;
  }
  for (GLuint attribute : {kPositionAttribute, kUvAttribute, kColorAttribute}) glDisableVertexAttribArray(attribute);
}

void GlRenderer::BuildBatches(std::vector<QuadCmd>& quads) {
  vertices_.clear();
  batches_.clear();
  for (QuadCmd& quad : quads) {
    // Invisible quads and their transparent margins cost fill rate and nothing else.
    if (quad.color.a <= 0 || !regions_.TrimToVisible(textures_, quad)) continue;
    // A quad that hides what is under it needs no blending: the same pixels, without reading the
    // framebuffer, and the software renderer then drops what the quad covers in whole tiles.
    const bool opaque = regions_.IsOpaque(textures_, quad);
    const std::size_t index = vertices_.size() / 4;
    if (batches_.empty() || batches_.back().texture != quad.texture || batches_.back().flat != quad.flat ||
        batches_.back().opaque != opaque) {
      batches_.push_back({quad.texture, quad.flat, opaque, index, 0});
    }
    ++batches_.back().quadCount;
    const std::uint8_t r = ToByte(quad.color.r), g = ToByte(quad.color.g), b = ToByte(quad.color.b),
                       a = ToByte(quad.color.a);
    for (int corner = 0; corner < 4; ++corner) {
      vertices_.push_back({quad.pos[corner].x, quad.pos[corner].y, quad.uv[corner].x, quad.uv[corner].y, r, g, b, a});
    }
  }
}

void GlRenderer::DrawBatch(const Batch& batch, const Batch* previous) {
  // Only what changes from the batch before is set.
  if (!previous || previous->texture != batch.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
  if (!previous || previous->flat != batch.flat) glUseProgram(batch.flat ? flat_.id : textured_.id);
  if (!previous || previous->opaque != batch.opaque) {
    if (batch.opaque) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
  }
  for (std::size_t done = 0; done < batch.quadCount; done += kMaxQuadsPerDraw) {
    const std::size_t count = std::min(kMaxQuadsPerDraw, batch.quadCount - done);
    // The attribute pointers move to the chunk's first vertex so that the shared indices apply.
    const std::size_t base = (batch.firstQuad + done) * 4 * sizeof(Vertex);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
  }
}

void GlRenderer::FreeReleasedTextures() {
  const std::vector<TextureId>& released = textures_.Released();
  for (; releasedSeen_ < released.size(); ++releasedSeen_) {
    const TextureId id = released[releasedSeen_];
    if (id < glTextures_.size() && glTextures_[id] != 0) {
      glDeleteTextures(1, &glTextures_[id]);
      glTextures_[id] = 0;
    }
    regions_.Forget(id);
  }
}

GLuint GlRenderer::TextureFor(TextureId id) {
  // Ids the store does not know draw white, as TextureStore::Get does.
  if (id >= textures_.Count()) id = 0;
  if (id >= glTextures_.size()) glTextures_.resize(textures_.Count(), 0);
  GLuint& texture = glTextures_[id];
  if (texture != 0) return texture;

  const Image& image = textures_.Get(id);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping (no repeat, no mipmaps) is what lets GLES 2.0 use textures of any size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up top row first, so v = 0 is the image's first row, as QuadCmd's uv says.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return texture;
}

Image GlRenderer::ReadPixels() const {
  Image image{framebuffer_.x, framebuffer_.y, {}};
  if (image.width <= 0 || image.height <= 0) return {};
  const std::size_t row = std::size_t(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * std::size_t(image.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(&image.rgba[std::size_t(y) * row], &bottomUp[std::size_t(image.height - 1 - y) * row], row);
  }
  return image;
}

}  // namespace vx
