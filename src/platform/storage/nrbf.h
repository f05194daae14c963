// MS-NRBF (the binary object-graph format) for one shape of graph: a single root object of a
// user class from one library, whose members are strings or single-dimension string arrays.
// The writer produces the standard record sequence (header, library, class with member types,
// the arrays after the class record, message end). The reader is strict and bounded: any record,
// type, length, id or count outside that shape is rejected with a message; it never reads past
// the input, never allocates more than the input can justify and never throws.
// Texts are UTF-8 as the format stores them. Relies on the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vx::nrbf {

// A string member: its text, or nullopt for a null value.
using Text = std::optional<std::string>;
// A string-array member: nullopt for a null array; elements may be null.
using TextArray = std::optional<std::vector<Text>>;
using MemberValue = std::variant<Text, TextArray>;

struct Member {
  std::string name;
  MemberValue value;
};

struct ClassRecord {
  std::string libraryName;
  std::string className;
  std::vector<Member> members;  // in declaration order
};

// Bounds Read enforces. A save record stays far below all of them.
inline constexpr std::size_t kMaxInputBytes = std::size_t{4} << 20;
inline constexpr std::int32_t kMaxMembers = 1024;
inline constexpr std::int32_t kMaxArrayLength = 1 << 16;
// Items of all arrays together, null items included.
inline constexpr std::int64_t kMaxArrayItems = 1 << 18;
// Bytes of all decoded texts; a shared string counts at every place it is used.
inline constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;

// The bytes of the graph holding record as its root object, numbered and ordered as the standard
// writer does for distinct string objects (no string is shared). Each invalid UTF-8 byte in a
// text or name is written as U+FFFD, as the standard writer does with unpaired surrogates, so the
// file always reads back; Read accepts it when the member names are distinct and the record is
// within the bounds above.
std::vector<std::uint8_t> Write(const ClassRecord& record);

struct ReadResult {
  std::optional<ClassRecord> record;  // set on success
  std::string error;                  // set on failure: what was wrong and at which byte offset
};

// Decodes a graph of the shape above. Shared strings (member references to a string record
// earlier or later in the stream) are resolved to copies of their text. Record ids may be any
// positive numbers; the library record may come anywhere at top level before the class record,
// and the arrays anywhere at top level. Each array must belong to exactly one member.
ReadResult Read(std::span<const std::uint8_t> bytes);

}  // namespace vx::nrbf
