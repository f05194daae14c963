// What the fuzz targets share: the input as text, the first byte as the choice of reader for
// targets that cover several, and a log that drops its lines (the readers' messages are
// composed, which is what is exercised; printing them would only slow the run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace vx::fuzz {

inline std::string_view Text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The first byte picks one of count readers; the rest is the reader's input. Empty input: none.
struct Choice {
  bool any = false;
  std::size_t reader = 0;
  std::span<const std::uint8_t> rest;
};

inline Choice Choose(const std::uint8_t* data, std::size_t size, std::size_t count) {
  if (size == 0) return {};
  return {true, std::size_t{data[0]} % count, {data + 1, size - 1}};
}

class DroppingSink final : public LogSink {
 public:
  void Write(LogLevel, std::string_view) override {}
};

inline DroppingSink& QuietSink() {
  static DroppingSink sink;
  return sink;
}

// A log that composes every line and keeps none.
inline Log& QuietLog() {
  static Log log(&QuietSink());
  return log;
}

}  // namespace vx::fuzz
