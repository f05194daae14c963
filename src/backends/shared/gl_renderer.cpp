#include "backends/shared/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/render/flatten.h"
#include "platform/render/font.h"

namespace vx {
namespace {

// Indices are 16-bit (all GLES 2.0 guarantees), so one draw call covers at most 65536 vertices.
constexpr std::size_t kMaxQuadsPerDraw = 65536 / 4;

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

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uFlat;  // 1: the texture gives only the shape (QuadCmd::flat)
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vec4 texel = texture2D(uTexture, vUv);
  texel.rgb = mix(texel.rgb, vec3(1.0), uFlat);
  gl_FragColor = texel * vColor;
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

GLuint LinkProgram() {
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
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
  program_ = LinkProgram();
  transformUniform_ = glGetUniformLocation(program_, "uTransform");
  flatUniform_ = glGetUniformLocation(program_, "uFlat");
  positionAttribute_ = glGetAttribLocation(program_, "aPosition");
  uvAttribute_ = glGetAttribLocation(program_, "aUv");
  colorAttribute_ = glGetAttribLocation(program_, "aColor");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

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
  glDeleteProgram(program_);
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
  glUseProgram(program_);
  glUniform4f(transformUniform_, 2.0f / width, 2.0f / height, -1.0f, -1.0f);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Straight alpha for colour; destination alpha accumulates coverage so screenshots stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Fresh storage every frame lets the driver keep drawing the previous frame from the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(GLuint(positionAttribute_));
  glEnableVertexAttribArray(GLuint(uvAttribute_));
  glEnableVertexAttribArray(GLuint(colorAttribute_));
  for (const Batch& batch : batches_) DrawBatch(batch);
  glDisableVertexAttribArray(GLuint(positionAttribute_));
  glDisableVertexAttribArray(GLuint(uvAttribute_));
  glDisableVertexAttribArray(GLuint(colorAttribute_));
}

void GlRenderer::BuildBatches(const std::vector<QuadCmd>& quads) {
  vertices_.clear();
  batches_.clear();
  for (const QuadCmd& quad : quads) {
    // Invisible quads cost fill rate and nothing else.
    if (quad.color.a <= 0) continue;
    const std::size_t index = vertices_.size() / 4;
    if (batches_.empty() || batches_.back().texture != quad.texture || batches_.back().flat != quad.flat) {
      batches_.push_back({quad.texture, quad.flat, index, 0});
    }
    ++batches_.back().quadCount;
    const std::uint8_t r = ToByte(quad.color.r), g = ToByte(quad.color.g), b = ToByte(quad.color.b),
                       a = ToByte(quad.color.a);
    for (int corner = 0; corner < 4; ++corner) {
      vertices_.push_back({quad.pos[corner].x, quad.pos[corner].y, quad.uv[corner].x, quad.uv[corner].y, r, g, b, a});
    }
  }
}

void GlRenderer::DrawBatch(const Batch& batch) {
  glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
  glUniform1f(flatUniform_, batch.flat ? 1.0f : 0.0f);
  for (std::size_t done = 0; done < batch.quadCount; done += kMaxQuadsPerDraw) {
    const std::size_t count = std::min(kMaxQuadsPerDraw, batch.quadCount - done);
    // The attribute pointers move to the chunk's first vertex so that the shared indices apply.
    const std::size_t base = (batch.firstQuad + done) * 4 * sizeof(Vertex);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(GLuint(positionAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(GLuint(uvAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glVertexAttribPointer(GLuint(colorAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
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
