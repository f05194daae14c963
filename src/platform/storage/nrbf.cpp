/*
 * Converts one class record, whose members are strings or string arrays, to and from the .NET
 * binary serialization format (NRBF). Write makes a single pass through an Encoder: header,
 * library, class with its member values, then the arrays those members refer to, then the end
 * mark. Read works in two stages inside a Decoder: it first parses the records in stream order
 * into tables of members, strings and arrays, entering their ids in one shared map, and only then
 * resolves the ids into the result. The first failure stops the decoding and leaves a message that
 * ends with a byte offset.
 */
#include "platform/storage/nrbf.h"

#include <concepts>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/utf8.h"

namespace vx::nrbf {

namespace {

// The byte that opens a record. The enum is unscoped so that its values pass straight to
// Encoder::Byte and compare with a byte just read.
enum RecordType : std::uint8_t {
  kHeader = 0,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kNullMultiple256 = 13,
  kNullMultiple = 14,
  kArraySingleString = 17,
};

// The member types written and accepted here. The type byte comes ahead of the values and decides
// whether a string may stand inline as the member's value.
enum BinaryType : std::uint8_t { kString = 1, kStringArray = 6 };

// The standard writer numbers the root first and its library next, from one counter.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// ---- Writing ----

class Encoder {
 public:
  // Moves the buffer out, so this has to be the last call on an encoder.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  void Byte(std::uint8_t value) { bytes_.push_back(value); }

  // Lowest byte first: 258 becomes 02 01 00 00. The shifts work on the unsigned bits, so -1 simply
  // becomes FF FF FF FF.
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }

  // Sizes are within INT32 for any record Read accepts.
  void Count(std::size_t value) { Int32(static_cast<std::int32_t>(value)); }

  // Length in the shortest 7-bit form, then the UTF-8 bytes.
  void LengthPrefixed(std::string_view text) {
    // ReadText refuses invalid UTF-8, so bad text is repaired before it is written and the length
    // is that of the repaired text. The recursion relies on RepairedUtf8 returning text that
    // FirstInvalidUtf8 accepts.
    if (FirstInvalidUtf8(text) != std::string_view::npos) {
      LengthPrefixed(RepairedUtf8(text));
      return;
    }
    std::size_t length = text.size();
    // The high bit marks that more bytes follow: 300 is written as AC 02. Testing at the end of
    // the loop gives an empty text its one length byte, 00.
    do {
      const auto low = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      Byte(length == 0 ? low : static_cast<std::uint8_t>(low | 0x80));
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  // A new string record for text, or a null.
  void Value(const Text& text) {
    // A null takes one byte and no id, while an empty string is a full record with an id and
    // length 0, so the two stay distinct when read back.
    if (!text) {
      Byte(kObjectNull);
      return;
    }
    Byte(kObjectString);
    Int32(NextId());
    LengthPrefixed(*text);
  }

  // The shortest record for a run of null array items: single, byte-counted or int-counted.
  void Nulls(std::size_t count) {
    // Needs a count of at least 1, because ReadNullRun refuses a run of 0. One null takes 1 byte,
    // 255 take 2 bytes and 256 take 5.
    if (count == 1) {
      Byte(kObjectNull);
    } else if (count <= 0xFF) {
      Byte(kNullMultiple256);
      Byte(static_cast<std::uint8_t>(count));
    } else {
      Byte(kNullMultiple);
      Count(count);
    }
  }

  // Strings and arrays draw from this one counter, as the reader refuses an id that is used twice.
  std::int32_t NextId() { return nextId_++; }

 private:
  std::vector<std::uint8_t> bytes_;
  // The class and the library hold ids 1 and 2, so the first string or array gets 3.
  std::int32_t nextId_ = kLibraryId + 1;
};

// Writes the number of items, not of records, since neighbouring nulls share one record: "a",
// null, null, "b" gives length 4 but three item records.
void WriteArray(Encoder& out, std::int32_t id, const std::vector<Text>& items) {
  out.Byte(kArraySingleString);
  out.Int32(id);
  out.Count(items.size());
  for (std::size_t i = 0; i < items.size();) {
    if (items[i]) {
      out.Value(items[i++]);
      continue;
    }
    // Item i is null here, so the scan below moves at least one step and the run is never empty.
    std::size_t end = i;
    while (end < items.size() && !items[end]) ++end;
    out.Nulls(end - i);
    i = end;
  }
}

// ---- Reading ----

enum class Kind : std::uint8_t { kLibrary, kClass, kString, kArray };

// The names carry their article because messages place them directly before the word "record" or
// "is expected".
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kLibrary: return "a library";
    case Kind::kClass: return "a class";
    case Kind::kString: return "a string";
    case Kind::kArray: return "an array";
  }
  return "a record";
}

// "0x07 (BinaryArray)", so a rejected record says what it was.
std::string DescribeRecordType(std::uint8_t type) {
  // Indexed by the type byte. The three nullptr entries hold places 18 to 20, so that MethodCall
  // lands on 21.
  static constexpr const char* kNames[] = {
      "SerializedStreamHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
      "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
      "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
      "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
      "ArraySingleString", nullptr, nullptr, nullptr, "MethodCall", "MethodReturn",
  };
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = {'0', 'x', kDigits[type >> 4], kDigits[type & 0x0F]};
  // The size test has to come first: a type of 23 or more would otherwise index past the table.
  const bool named = type < std::size(kNames) && kNames[type] != nullptr;
  return text + " (" + (named ? kNames[type] : "undefined") + ")";
}

std::string DescribeBinaryType(std::uint8_t type) {
  static constexpr const char* kNames[] = {"Primitive", "String", "Object", "SystemClass",
                                           "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
  return std::to_string(type) + " (" + (type < std::size(kNames) ? kNames[type] : "undefined") + ")";
}

// One value place: id 0 is a null, any other id names the record (inline or referenced) that
// holds the value. offset is where the value's record starts, for messages.
struct Slot {
  std::int32_t id = 0;
  std::size_t offset = 0;
};

// Filled in three rounds, because the stream holds all names first, then all types, then all
// values.
struct ParsedMember {
  std::string name;
  std::uint8_t type = 0;
  Slot value;
};

struct ParsedArray {
  std::int32_t id = 0;
  std::size_t offset = 0;
  std::vector<Slot> items;
  // Set when a member takes the array as its value. A second claim is an error, and so is an array
  // still unclaimed at the end.
  bool used = false;
};

// What an id stands for. For a library or class the index is 0 and not used, as a stream may hold
// only one of each.
struct Entry {
  Kind kind;
  std::size_t index;  // into strings_ or arrays_
};

void Append(std::string& out, std::string_view part) { out += part; }
// std::to_string widens a std::uint8_t to int, so a byte shows in messages as a number and not as
// a character.
void Append(std::string& out, std::integral auto number) { out += std::to_string(number); }

// Good for one Run, since the position, flags and totals are never reset. Methods that return bool
// have set error_ when they return false, and callers return at once so that the message is not
// replaced.
class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  ReadResult Run() {
    ReadResult result;
    // Checked before any byte is parsed. The offset reported is the limit itself, the first
    // position beyond what is accepted.
    if (bytes_.size() > kMaxInputBytes) {
      Fail(kMaxInputBytes, "input of ", bytes_.size(), " bytes is above the limit of ", kMaxInputBytes);
    } else if (ReadHeader() && ReadTopLevel()) {
      result.record = Resolve();
    }
    if (!result.record) result.error = std::move(error_);
    return result;
  }

 private:
  // Joins the parts in argument order and adds the offset. It returns false so that a caller can
  // report and leave in one statement.
  template <typename... Parts>
  bool Fail(std::size_t offset, const Parts&... parts) {
    error_.clear();
    (Append(error_, parts), ...);
    Append(error_, " at byte ");
    Append(error_, offset);
    return false;
  }

  // Cannot wrap below zero: reads compare against this before they advance, so pos_ never passes
  // the end.
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool ReadByte(std::uint8_t& value, std::string_view missing) {
    if (Remaining() < 1) return Fail(pos_, "stream ends before ", missing);
    value = bytes_[pos_++];
    return true;
  }

  bool ReadInt32(std::int32_t& value, std::string_view what) {
    // All four bytes are checked for at once, so a cut-off number leaves pos_ at its start, which
    // is the offset reported.
    if (Remaining() < 4) return Fail(pos_, "stream ends inside the ", what);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{bytes_[pos_++]} << (8 * i);
    value = static_cast<std::int32_t>(bits);
    return true;
  }

  // Reads an object or library id and enters it in the one table all ids share.
  bool ReadNewId(std::int32_t& id, Kind kind, std::size_t index, std::string_view what) {
    // Kept before the read so that messages point at the id and not behind it.
    const std::size_t offset = pos_;
    if (!ReadInt32(id, what)) return false;
    // Id 0 must stay out of the table because Slot uses it for null.
    if (id <= 0) return Fail(offset, what, " ", id, " is not positive");
    // emplace leaves an existing entry alone, so on a duplicate the message can name the kind of
    // record that took the id first.
    const auto [entry, added] = ids_.emplace(id, Entry{kind, index});
    if (!added) {
      return Fail(offset, what, " ", id, " is already used by ", KindName(entry->second.kind), " record");
    }
    return true;
  }

  bool ReadText(std::string& text, std::string_view what) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    // Each byte adds 7 bits, lowest first: AC 02 gives 44 + (2 << 7) = 300. The two tests on the
    // fifth byte end the loop there at the latest.
    for (int i = 0;; ++i) {
      if (Remaining() < 1) return Fail(pos_, "stream ends inside the length of the ", what);
      const std::uint8_t byte = bytes_[pos_++];
      if (i == 4 && byte >= 0x80) return Fail(start, "length of the ", what, " takes more than 5 bytes");
      // The fifth byte supplies bits 28 to 30, so 7 is the most it can hold while the length still
      // fits a positive 32-bit integer.
      if (i == 4 && byte > 0x07) return Fail(start, "length of the ", what, " is above 2147483647");
      length |= std::uint32_t{static_cast<std::uint8_t>(byte & 0x7F)} << (7 * i);
      if (byte < 0x80) break;
    }
    // Must come before the view is made, which would otherwise reach past the input.
    if (length > Remaining()) {
      return Fail(start, "length ", length, " of the ", what, " is larger than the ", Remaining(),
                  " bytes left");
    }
    const std::string_view view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (const std::size_t bad = FirstInvalidUtf8(view); bad != std::string_view::npos) {
      return Fail(pos_ + bad, what, " is not valid UTF-8");
    }
    text.assign(view);
    pos_ += length;
    return true;
  }

  bool ReadHeader() {
    std::uint8_t type = 0;
    if (!ReadByte(type, "the serialization header record")) return false;
    if (type != kHeader) return Fail(0, "stream does not start with a serialization header record");
    std::int32_t headerId = 0;  // -1 by convention; readers ignore it
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadInt32(rootId_, "root id") || !ReadInt32(headerId, "header id") ||
        !ReadInt32(major, "major version") || !ReadInt32(minor, "minor version")) {
      return false;
    }
    // The header opens the stream, so its offsets are fixed: the type at 0, the root id at 1, the
    // header id at 5 and the version at 9.
    if (rootId_ <= 0) return Fail(1, "root id ", rootId_, " is not positive");
    if (major != 1 || minor != 0) return Fail(9, "format version ", major, ".", minor, " is not 1.0");
    return true;
  }

  // Loops until the message end record. The library has to precede the class, which looks it up at
  // once, but arrays may stand on either side of the class.
  bool ReadTopLevel() {
    for (;;) {
      const std::size_t start = pos_;
      std::uint8_t type = 0;
      if (!ReadByte(type, "the message end record")) return false;
      bool read = false;
      switch (type) {
        case kLibrary: read = ReadLibrary(start); break;
        case kClassWithMembersAndTypes: read = ReadClass(start); break;
        case kArraySingleString: read = ReadArray(start); break;
        case kMessageEnd:
          if (!haveClass_) return Fail(start, "message end before any class record");
          // The end record must also be the end of the input, so trailing data makes the whole
          // read fail.
          if (Remaining() > 0) return Fail(pos_, Remaining(), " bytes follow the message end record");
          return true;
        default: return Unexpected(start, type, "at top level");
      }
      if (!read) return false;
    }
  }

  bool Unexpected(std::size_t start, std::uint8_t type, std::string_view where) {
    return Fail(start, "unexpected record type ", DescribeRecordType(type), " ", where);
  }

  bool ReadLibrary(std::size_t start) {
    if (haveLibrary_) return Fail(start, "second library record");
    haveLibrary_ = true;
    std::int32_t id = 0;
    return ReadNewId(id, Kind::kLibrary, 0, "library id") && ReadText(libraryName_, "library name");
  }

  bool ReadClass(std::size_t start) {
    if (haveClass_) return Fail(start, "second class record");
    haveClass_ = true;
    std::int32_t id = 0;
    if (!ReadNewId(id, Kind::kClass, 0, "class id") || !ReadText(className_, "class name")) return false;
    const std::size_t countOffset = pos_;
    std::int32_t count = 0;
    if (!ReadInt32(count, "member count")) return false;
    if (count < 0) return Fail(countOffset, "negative member count ", count);
    if (count > kMaxMembers) {
      return Fail(countOffset, "member count ", count, " is above the limit of ", kMaxMembers);
    }
    // Each name takes at least its one length byte, so a count above the bytes left is refused
    // before any name is read.
    if (static_cast<std::size_t>(count) > Remaining()) {
      return Fail(countOffset, "member count ", count, " is larger than the ", Remaining(), " bytes left");
    }
    // The order is that of the stream, and && stops at the first part that fails.
    return ReadMemberNames(count) && ReadMemberTypes() && ReadClassLibrary() && ReadMemberValues();
  }

  bool ReadMemberNames(std::int32_t count) {
    std::set<std::string> seen;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::size_t offset = pos_;
      ParsedMember member;
      if (!ReadText(member.name, "member name")) return false;
      // The offset is that of the repeated name, the second of the two.
      if (!seen.insert(member.name).second) return Fail(offset, "duplicate member name '", member.name, "'");
      members_.push_back(std::move(member));
    }
    return true;
  }

  bool ReadMemberTypes() {
    for (ParsedMember& member : members_) {
      const std::size_t offset = pos_;
      if (!ReadByte(member.type, "the binary type of member '" + member.name + "'")) return false;
      if (member.type != kString && member.type != kStringArray) {
        return Fail(offset, "member '", member.name, "' has binary type ", DescribeBinaryType(member.type),
                    ", not String (1) or StringArray (6)");
      }
    }
    return true;
  }

  bool ReadClassLibrary() {
    const std::size_t offset = pos_;
    std::int32_t id = 0;
    if (!ReadInt32(id, "library id of the class")) return false;
    // Unlike a member reference, this id cannot point forward: the library must already be in the
    // table.
    const auto found = ids_.find(id);
    if (found == ids_.end()) {
      return Fail(offset, "library id ", id, " of the class names no earlier library record");
    }
    if (found->second.kind != Kind::kLibrary) {
      return Fail(offset, "library id ", id, " of the class names ", KindName(found->second.kind), " record");
    }
    return true;
  }

  bool ReadMemberValues() {
    for (ParsedMember& member : members_) {
      const std::size_t start = pos_;
      std::uint8_t type = 0;
      if (!ReadByte(type, "the value of member '" + member.name + "'")) return false;
      // A string-array member holds only a null or a reference at this place; the array itself is
      // a separate top-level record.
      const bool isString = member.type == kString;
      const std::string where = std::string("as the value of ") + (isString ? "string" : "string-array") +
                                " member '" + member.name + "'";
      if (!ReadValue(start, type, isString, where, member.value)) return false;
    }
    return true;
  }

  // One null, one reference or (where a string is allowed) one string record.
  bool ReadValue(std::size_t start, std::uint8_t type, bool stringAllowed, std::string_view where, Slot& slot) {
    // Starts as a null at this record, which is already the full answer for kObjectNull. The other
    // cases fill in the id.
    slot = Slot{0, start};
    switch (type) {
      case kObjectNull: return true;
      case kMemberReference:
        if (!ReadInt32(slot.id, "member reference")) return false;
        if (slot.id <= 0) return Fail(start, "member reference to id ", slot.id, ", which is not positive");
        // Neither the existence nor the kind of the target is checked yet, since its record may
        // come later. Target does both.
        return true;
      case kObjectString:
        if (stringAllowed) {
          std::string text;
          // The index is taken before the string is stored: with two strings held, the entry gets
          // 2, which is where push_back then puts the new one.
          if (!ReadNewId(slot.id, Kind::kString, strings_.size(), "string id")) return false;
          if (!ReadText(text, "string value")) return false;
          strings_.push_back(std::move(text));
          return true;
        }
        break;
      default: break;
    }
    return Unexpected(start, type, where);
  }

  bool ReadArray(std::size_t start) {
    ParsedArray array;
    array.offset = start;
    // arrays_ does not grow while the items are read, so the index entered here is still right
    // when the array is stored at the end.
    if (!ReadNewId(array.id, Kind::kArray, arrays_.size(), "array id")) return false;
    const std::size_t lengthOffset = pos_;
    std::int32_t length = 0;
    if (!ReadInt32(length, "array length")) return false;
    if (length < 0) return Fail(lengthOffset, "negative array length ", length);
    if (length > kMaxArrayLength) {
      return Fail(lengthOffset, "array length ", length, " is above the limit of ", kMaxArrayLength);
    }
    // Counts declared lengths before any item is read, in 64 bits so that adding 32-bit lengths
    // cannot overflow. Input size alone would not limit the items, because a null run of 5 bytes
    // can stand for a whole array.
    arrayItems_ += length;
    if (arrayItems_ > kMaxArrayItems) {
      return Fail(lengthOffset, "arrays hold more than ", kMaxArrayItems, " items together");
    }
    const std::string where = "as an item of array " + std::to_string(array.id);
    const auto size = static_cast<std::size_t>(length);
    // Items are added as their records arrive: a declared length alone allocates nothing.
    while (array.items.size() < size) {
      const std::size_t itemStart = pos_;
      std::uint8_t type = 0;
      if (!ReadByte(type, "the last item of array " + std::to_string(array.id))) return false;
      if (type == kNullMultiple256 || type == kNullMultiple) {
        if (!ReadNullRun(itemStart, type, size, array.items)) return false;
        continue;
      }
      // ReadValue writes into the slot just added. It must not add to array.items itself, as that
      // could move the slot away from under the reference.
      if (!ReadValue(itemStart, type, true, where, array.items.emplace_back())) return false;
    }
    arrays_.push_back(std::move(array));
    return true;
  }

  bool ReadNullRun(std::size_t start, std::uint8_t type, std::size_t length, std::vector<Slot>& items) {
    std::int32_t count = 0;
    if (type == kNullMultiple256) {
      std::uint8_t small = 0;
      if (!ReadByte(small, "the count of a null run")) return false;
      count = small;
    } else if (!ReadInt32(count, "count of a null run")) {
      return false;
    }
    if (count <= 0) return Fail(start, "null run of ", count, " items");
    // The caller comes here only while items are still missing, so the subtraction cannot wrap.
    // With length 5 and 3 items read, a run of 2 fits and a run of 3 is refused.
    if (static_cast<std::size_t>(count) > length - items.size()) {
      return Fail(start, "null run of ", count, " items passes the array length ", length);
    }
    // The slots of a run all carry the offset of the run's record.
    items.insert(items.end(), static_cast<std::size_t>(count), Slot{0, start});
    return true;
  }

  // References may point forward, so values are looked up only once everything is read.
  std::optional<ClassRecord> Resolve() {
    // The root id was read before any record, so only now can it be checked against the table.
    const auto root = ids_.find(rootId_);
    if (root == ids_.end() || root->second.kind != Kind::kClass) {
      Fail(1, "root id ", rootId_, " does not name the class record");
      return std::nullopt;
    }
    ClassRecord record{libraryName_, className_, {}};
    for (const ParsedMember& member : members_) {
      Member& resolved = record.members.emplace_back(Member{member.name, {}});
      // emplace selects the alternative from the declared type, so a null string and a null array
      // remain different values in the result.
      const bool ok = member.type == kString ? ResolveText(member.value, resolved.value.emplace<Text>())
                                             : ResolveArray(member.value, resolved.value.emplace<TextArray>());
      if (!ok) return std::nullopt;
    }
    // Has to follow the loop over the members, which is what marks arrays as used.
    for (const ParsedArray& array : arrays_) {
      if (!array.used) {
        Fail(array.offset, "array ", array.id, " is not the value of any member");
        return std::nullopt;
      }
    }
    return record;
  }

  // The table entry slot names, when it is of the expected kind.
  const Entry* Target(const Slot& slot, Kind expected) {
    const auto found = ids_.find(slot.id);
    if (found == ids_.end()) {
      Fail(slot.offset, "reference to id ", slot.id, ", which no record defines");
      return nullptr;
    }
    // Catches, for example, a string member that refers to an array, or an array item that refers
    // to another array.
    if (found->second.kind != expected) {
      Fail(slot.offset, "reference to id ", slot.id, ", which is ", KindName(found->second.kind),
           " record where ", KindName(expected), " is expected");
      return nullptr;
    }
    // The pointer stays valid because ids_ is no longer changed once resolving has begun.
    return &found->second;
  }

  // A null slot succeeds and leaves text as the caller constructed it. Otherwise the string is
  // copied, so several slots may refer to the same one.
  bool ResolveText(const Slot& slot, Text& text) {
    if (slot.id == 0) return true;
    const Entry* entry = Target(slot, Kind::kString);
    if (entry == nullptr) return false;
    const std::string& value = strings_[entry->index];
    // Every use counts: a 1000-byte string referred to 50 times adds 50000, so a small input
    // cannot expand without limit. textBytes_ never exceeds the limit, so the subtraction cannot
    // wrap, whereas a sum might.
    if (value.size() > kMaxTextBytes - textBytes_) {
      return Fail(slot.offset, "decoded texts exceed the limit of ", kMaxTextBytes, " bytes");
    }
    textBytes_ += value.size();
    text = value;
    return true;
  }

  bool ResolveArray(const Slot& slot, TextArray& items) {
    if (slot.id == 0) return true;
    const Entry* entry = Target(slot, Kind::kArray);
    if (entry == nullptr) return false;
    ParsedArray& array = arrays_[entry->index];
    if (array.used) return Fail(slot.offset, "array ", array.id, " is already the value of another member");
    array.used = true;
    // Done before the loop so that an array without items comes out as present and empty, not as
    // null.
    items.emplace();
    for (const Slot& item : array.items) {
      if (!ResolveText(item, items->emplace_back())) return false;
    }
    return true;
  }

  // Not owned: the caller's bytes must outlive the decoder.
  std::span<const std::uint8_t> bytes_;
  // Offset of the next unread byte.
  std::size_t pos_ = 0;
  std::string error_;
  std::int32_t rootId_ = 0;
  bool haveLibrary_ = false;
  bool haveClass_ = false;
  std::string libraryName_;
  std::string className_;
  // In stream order, which Resolve keeps in the result.
  std::vector<ParsedMember> members_;
  std::unordered_map<std::int32_t, Entry> ids_;
  std::vector<std::string> strings_;
  std::vector<ParsedArray> arrays_;
  std::int64_t arrayItems_ = 0;
  // Total size of the copies made by ResolveText, not of the strings stored in the stream.
  std::size_t textBytes_ = 0;
};

}  // namespace

// The library record goes ahead of the class because ReadClassLibrary accepts only an id it has
// already seen. Members keep their order in the names, types and values, which the reader matches
// by position.
std::vector<std::uint8_t> Write(const ClassRecord& record) {
  Encoder out;
  out.Byte(kHeader);
  out.Int32(kRootId);
  out.Int32(-1);  // header id: unused by object graphs
  out.Int32(1);   // version 1.0
  out.Int32(0);
  out.Byte(kLibrary);
  out.Int32(kLibraryId);
  out.LengthPrefixed(record.libraryName);
  out.Byte(kClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.LengthPrefixed(record.className);
  out.Count(record.members.size());
  for (const Member& member : record.members) out.LengthPrefixed(member.name);
  for (const Member& member : record.members) {
    // Follows the alternative the member holds, so a null member still records whether it is a
    // string or an array.
    out.Byte(std::holds_alternative<Text>(member.value) ? kString : kStringArray);
  }
  out.Int32(kLibraryId);
  // An array takes its id where its member refers to it; its record follows the class record.
  std::vector<std::pair<std::int32_t, const std::vector<Text>*>> arrays;
  for (const Member& member : record.members) {
    if (const Text* text = std::get_if<Text>(&member.value)) {
      out.Value(*text);
    } else if (const TextArray& items = std::get<TextArray>(member.value); items) {
      // For the members "x", an array holding "a", and "y", the ids are 3, 4 and 5, and "a" gets 6
      // when the array is written after the class.
      const std::int32_t id = out.NextId();
      out.Byte(kMemberReference);
      out.Int32(id);
      // Points into record, which stays unchanged for the whole call, so the items are not copied.
      arrays.emplace_back(id, &*items);
    } else {
      out.Byte(kObjectNull);
    }
  }
  for (const auto& [id, items] : arrays) WriteArray(out, id, *items);
  out.Byte(kMessageEnd);
  return out.Take();
}

// A new Decoder for each call, so nothing carries over from one read to the next.
ReadResult Read(std::span<const std::uint8_t> bytes) { return Decoder(bytes).Run(); }

}  // namespace vx::nrbf
