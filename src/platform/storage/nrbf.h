// MS-NRBF (the binary object-graph format) for one shape of graph: a single root object of a
// user class from one library, whose members are strings or single-dimension string arrays.
// The writer produces the standard record sequence (header, library, class with member types,
// the arrays after the class record, message end). The reader is strict and bounded: any record,
// type, length, id or count outside that shape is rejected with a message; it never reads past
// the input, never allocates more than the input can justify and never throws.
// Texts are UTF-8 as the format stores them. Relies on the standard library only.
#pragma once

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

// The bytes of the graph holding record as its root object.
std::vector<std::uint8_t> Write(const ClassRecord& record);

struct ReadResult {
  std::optional<ClassRecord> record;  // set on success
  std::string error;                  // set on failure: what was wrong and at which byte offset
};

// Decodes a graph of the shape above. Shared strings (member references to an earlier string
// record) are resolved to copies of their text.
ReadResult Read(std::span<const std::uint8_t> bytes);

}  // namespace vx::nrbf
