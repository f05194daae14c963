/*
 * Checks the writer and reader of a binary record format at the level of single bytes. Write is
 * compared with known byte sequences and its output is read back; Read is also fed streams put
 * together by hand with the Stream builder, in layouts Write does not produce and with one fault
 * at a time. A read gives either a record and an empty error, or no record and a message that ends
 * with a byte offset. The last tests cut a stream at each length and damage one at random, to show
 * that this holds for arbitrary input.
 */
#include "platform/storage/nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace vx::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Codes for the type of a member, as they stand in the class record: a single string here, an
// array of strings below.
constexpr std::uint8_t kString = 1;
constexpr std::uint8_t kStringArray = 6;

// Builds streams record by record, the way another writer might lay them out.
class Stream {
 public:
  // Like the other builder methods, it appends and returns the stream itself, so a whole stream
  // can be written as one chain. Nothing is validated, which is what allows malformed records.
  Stream& Raw(std::initializer_list<std::uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return *this;
  }
  Stream& Byte(std::uint8_t value) { return Raw({value}); }
  // Writes the low byte first: 300 becomes 2c 01 00 00. The value is made unsigned before
  // shifting, so -1 gives four ff bytes.
  Stream& Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
    return *this;
  }
  // The length goes first, in groups of 7 bits from the low end, with the high bit set on each
  // byte that has a successor. For 200 the low group is 0x48, written as c8, and the rest is 1, so
  // the prefix is c8 01. The length counts bytes, not characters, and the text is not checked for
  // valid UTF-8.
  Stream& Text(std::string_view text) {
    std::size_t length = text.size();
    for (; length >= 0x80; length >>= 7) Byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
    Byte(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Takes 17 bytes: the record type, the root id, the header id -1 and version 1.0. The root id
  // must name the class record, which is why the tests use id 1 for their class. Offsets expected
  // in error messages build on this size.
  Stream& Header(std::int32_t root = 1) { return Byte(0x00).Int32(root).Int32(-1).Int32(1).Int32(0); }
  Stream& Library(std::int32_t id, std::string_view name = "L") { return Byte(0x0C).Int32(id).Text(name); }
  // All names come first, then all type codes, then the library id. The count is taken from the
  // names alone, so the caller must pass one type for each name unless a broken record is wanted.
  // The member values are not part of this call; they follow as separate records.
  Stream& Class(std::int32_t id, std::vector<std::string> names, Bytes types, std::int32_t library) {
    Byte(0x05).Int32(id).Text("C").Int32(static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names) Text(name);
    bytes.insert(bytes.end(), types.begin(), types.end());
    return Int32(library);
  }
  Stream& String(std::int32_t id, std::string_view text) { return Byte(0x06).Int32(id).Text(text); }
  // The id may belong to a record that comes later in the stream.
  Stream& Ref(std::int32_t id) { return Byte(0x09).Int32(id); }
  Stream& Null() { return Byte(0x0A); }
  // A run of nulls counted in one byte, so it reaches 255 at most; Nulls has a 32-bit count for
  // longer runs.
  Stream& Nulls256(std::uint8_t count) { return Byte(0x0D).Byte(count); }
  Stream& Nulls(std::int32_t count) { return Byte(0x0E).Int32(count); }
  // Writes only the head. The caller appends the items, and a null run counts for as many items as
  // it covers.
  Stream& Array(std::int32_t id, std::int32_t length) { return Byte(0x11).Int32(id).Int32(length); }
  Stream& End() { return Byte(0x0B); }

  Bytes bytes;
};

// Spaces and newlines may stand between pairs but not inside one. The loop needs two characters
// left, so the trailing space in the test data ends it without a conversion.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ' || hex[i] == '\n') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

// Member order counts as well as content. A null text differs from an empty one, and a null array
// from an array without items, since the values are compared as optionals.
void ExpectSameRecord(const ClassRecord& actual, const ClassRecord& expected) {
  EXPECT_EQ(actual.libraryName, expected.libraryName);
  EXPECT_EQ(actual.className, expected.className);
  // Leaves this helper on a difference, because the loop would otherwise index past the end of the
  // shorter list.
  ASSERT_EQ(actual.members.size(), expected.members.size());
  for (std::size_t i = 0; i < expected.members.size(); ++i) {
    EXPECT_EQ(actual.members[i].name, expected.members[i].name) << "member " << i;
    EXPECT_TRUE(actual.members[i].value == expected.members[i].value) << "member " << expected.members[i].name;
  }
}

void ExpectReadsAs(const Bytes& bytes, const ClassRecord& expected) {
  const ReadResult result = Read(bytes);
  // Must come before the record is dereferenced; on failure it prints the reader's message.
  ASSERT_TRUE(result.record) << result.error;
  EXPECT_EQ(result.error, "");
  ExpectSameRecord(*result.record, expected);
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The shape of the save: two lists of JSON texts, then twenty texts; the texts carry the 2- and
// 3-byte characters scrambling produces, and lengths that need 2-byte length prefixes.
ClassRecord SaveLikeRecord() {
  std::vector<Text> field;
  // Walks a grid four wide: i = 7 gives x 1, y 3 and stat 21.
  for (int i = 0; i < 20; ++i) {
    field.emplace_back("{\"id\":\"\",\"x\":" + std::to_string(i / 4) + ",\"y\":" + std::to_string(i % 4) +
                       ",\"stat\":" + std::to_string(i * 3) + "}");
  }
  std::vector<Text> upgrades;
  for (int i = 0; i < 13; ++i) {
    upgrades.emplace_back("{\"id\":\"\xE5\x8D\x87\xE7\xBA\xA7" + std::to_string(i) +
                          "\",\"x\":0,\"y\":0,\"stat\":" + std::to_string(i) + "}");
  }
  // The two repeated texts take 200 and 180 bytes, as é has two bytes and € three. Both are above
  // 127, so their lengths need two bytes.
  const std::vector<std::string> values = {
      "12", "-1", "123456789012", "0", "€ 5", "日本語", "42", "7", "8", "9", "True", "False", "3",
      "\xE4\x81\x81\xE4\x81\x82\xE4\x81\x83", Repeat("é", 100), "True", Repeat("€", 60),
      "all", "False", "3912345678.12345"};
  ClassRecord record{"Vexlorn, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                     "SaveSystemData",
                     {{"gameFieldSave", field}, {"upgradesSave", upgrades}}};
  // Numbering starts at 3 because two lists come before. The names must differ from each other,
  // since the reader refuses duplicates.
  for (std::size_t i = 0; i < values.size(); ++i) {
    record.members.push_back({"member" + std::to_string(i + 3), Text(values[i])});
  }
  return record;
}

// The null runs are 1, 2, 300 and 1 items long, so the single, the byte-counted and the 32-bit
// form all occur, and nulls stand at both ends of the array. The other members set a null array
// beside an empty one and a null text beside a blank one.
ClassRecord RecordWithNulls() {
  std::vector<Text> items = {std::nullopt, "a", std::nullopt, std::nullopt, "", "b"};
  items.insert(items.end(), 300, std::nullopt);
  items.push_back("c");
  items.push_back(std::nullopt);
  return {"Lib", "Ns.Record", {{"items", items}, {"none", TextArray()}, {"empty", std::vector<Text>{}},
                               {"missing", Text()}, {"blank", Text("")}, {"last", Text("z")}}};
}

// The graph "class Demo.Box in DemoLib, tags = ["a", "é"], name = "hi"" and the bytes the
// standard writer makes of it.
ClassRecord DemoBox(TextArray tags, Text name) {
  return {"DemoLib", "Demo.Box", {{"tags", std::move(tags)}, {"name", std::move(name)}}};
}
// The 64 bytes that the expected streams have in common: the header, library 2, and class 1 with
// its two names, the type codes 06 and 01 and its library id. What follows in each case is the
// member values.
const char kDemoHead[] =
    "00 01 00 00 00 ff ff ff ff 01 00 00 00 00 00 00 00 0c 02 00 00 00 07 44 65 6d 6f 4c 69 62 "
    "05 01 00 00 00 08 44 65 6d 6f 2e 42 6f 78 02 00 00 00 04 74 61 67 73 04 6e 61 6d 65 06 01 "
    "02 00 00 00 ";

TEST(NrbfWrite, MatchesTheStandardWritersBytes) {
  const std::vector<Text> tags = {"a", "é"};
  const std::string head = kDemoHead;
  // Shows how ids are handed out. An array gets its id where the member refers to it, but its
  // record comes after all member values. With both set, the array is 3, the name 4 and the items
  // 5 and 6. A null takes no id, so without a name the items are 4 and 5, and without tags the
  // name becomes 3.
  const struct {
    const char* name;
    ClassRecord record;
    std::string hex;
  } cases[] = {
      {"both set", DemoBox(tags, "hi"),
       head + "09 03 00 00 00 06 04 00 00 00 02 68 69 "
              "11 03 00 00 00 02 00 00 00 06 05 00 00 00 01 61 06 06 00 00 00 02 c3 a9 0b"},
      {"null name", DemoBox(tags, std::nullopt),
       head + "09 03 00 00 00 0a 11 03 00 00 00 02 00 00 00 06 04 00 00 00 01 61 06 05 00 00 00 02 c3 a9 0b"},
      {"null tags", DemoBox(std::nullopt, "hi"), head + "0a 06 03 00 00 00 02 68 69 0b"},
  };
  for (const auto& c : cases) {
    const Bytes written = Write(c.record);
    EXPECT_EQ(written, FromHex(c.hex)) << c.name;
    ExpectReadsAs(written, c.record);
  }
  // 64 bytes of head, 5 for the reference, 8 for the name, 25 for the array with its two items and
  // the end.
  EXPECT_EQ(Write(DemoBox(tags, "hi")).size(), 102u);
}

TEST(NrbfWrite, BatchesNullItemsAndUsesShortestLengths) {
  // After "a" (id 4): the null run, then "b" (id 5) and the message end.
  const struct {
    std::size_t nulls;
    const char* hex;
  } runs[] = {
      {0, ""}, {1, "0a"}, {2, "0d 02"}, {255, "0d ff"}, {256, "0e 00 01 00 00"}, {300, "0e 2c 01 00 00"},
  };
  for (const auto& run : runs) {
    std::vector<Text> items = {"a"};
    items.insert(items.end(), run.nulls, std::nullopt);
    items.push_back("b");
    const ClassRecord record{"L", "C", {{"t", items}}};
    const Bytes written = Write(record);
    const Bytes tail = FromHex(std::string(run.hex) + " 06 05 00 00 00 01 62 0b");
    // Keeps the start position below inside the buffer.
    ASSERT_GE(written.size(), tail.size());
    // Only the end of the stream is compared, as the part before holds the array length, which
    // changes with each run. Since nulls take no ids, "b" has id 5 in each case.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), written.end() - static_cast<std::ptrdiff_t>(tail.size())))
        << run.nulls << " nulls";
    ExpectReadsAs(written, record);
  }

  // A length prefix grows by a byte at 2^7, 2^14 and 2^21. The first two are tested on both sides:
  // 127 is 7f and 128 is 80 01; 16383 is ff 7f and 16384 is 80 80 01.
  const struct {
    std::size_t length;
    const char* prefix;
  } lengths[] = {
      {0, "00"}, {127, "7f"}, {128, "80 01"}, {200, "c8 01"}, {16383, "ff 7f"}, {16384, "80 80 01"},
      {2097152, "80 80 80 01"},
  };
  for (const auto& length : lengths) {
    const ClassRecord record{"L", "C", {{"m", Text(std::string(length.length, 'x'))}}};
    const Bytes written = Write(record);
    // The class has id 1 and the library 2, so the text is the record with id 3.
    Bytes expected = FromHex(std::string("06 03 00 00 00 ") + length.prefix);
    // Up to four characters of the text are added to show that it begins right after the prefix.
    // Reading the stream back covers the rest.
    expected.insert(expected.end(), std::min<std::size_t>(length.length, 4), 'x');
    EXPECT_NE(std::search(written.begin(), written.end(), expected.begin(), expected.end()), written.end())
        << length.length << " bytes";
    ExpectReadsAs(written, record);
  }
}

TEST(NrbfWrite, RepairsInvalidUtf8SoTheFileReadsBack) {
  // The literal is split after \xFF because a hex escape takes in all hex digits that follow, and
  // b is one. The bytes FF and the lone C3 can start no valid character here, and ED A0 80 encodes
  // a surrogate.
  const ClassRecord record{"L", "C", {{"m", Text("a\xFF" "b\xC3")}, {"l", std::vector<Text>{"\xED\xA0\x80"}}}};
  const ReadResult result = Read(Write(record));
  ASSERT_TRUE(result.record) << result.error;
  // Each bad byte turns into one replacement character, so the surrogate below becomes three. The
  // reader refuses invalid UTF-8, so an unrepaired text would make the whole stream unreadable.
  EXPECT_TRUE(result.record->members[0].value == MemberValue(Text("a\uFFFD" "b\uFFFD")));
  EXPECT_TRUE(result.record->members[1].value ==
              MemberValue(TextArray(std::vector<Text>{"\uFFFD\uFFFD\uFFFD"})));
}

TEST(NrbfRoundTrip, KeepsEveryTextNullAndOrder) {
  // The last case has empty names and no members, the smallest record there is.
  const ClassRecord cases[] = {SaveLikeRecord(), RecordWithNulls(), ClassRecord{"", "", {}}};
  for (const ClassRecord& record : cases) ExpectReadsAs(Write(record), record);
}

// Another writer's layout: other ids, an array before the library, the library between, strings
// shared by references that point back and forward, and a header id and a length form the
// standard writer would not use.
TEST(NrbfRead, AcceptsOtherWritersLayouts) {
  Stream stream;
  // The root id is 100 and the header id 0, where the writer under test uses 1 and -1.
  stream.Byte(0x00).Int32(100).Int32(0).Int32(1).Int32(0);
  // Comes before the class whose member it is, and its first item refers to string 71, which is
  // defined near the end of the stream. One reference, two nulls and one string fill the length of
  // 4.
  stream.Array(40, 4).Ref(71).Nulls(2).String(41, "early");
  stream.Library(9, "Other");
  stream.Class(100, {"first", "second", "own", "back", "ahead", "gone"},
               {kStringArray, kStringArray, kString, kString, kString, kString}, 9);
  // In member order: a reference back to array 40, one ahead to array 50, an inline string, a
  // reference back to that string, one ahead to string 71, and a null.
  stream.Ref(40).Ref(50).String(70, "€ own").Ref(70).Ref(71).Null();
  // The length of "late" is written as 84 00, which is 4 plus an empty second group. The reader
  // has to accept this longer form.
  stream.Array(50, 3).Ref(41).Byte(0x06).Int32(71).Raw({0x84, 0x00}).Raw({'l', 'a', 't', 'e'}).Null();
  stream.End();
  // "late" is an item of both arrays and a member value but is stored once, so the expected record
  // holds only if references are resolved after all records are known.
  const ClassRecord expected{
      "Other", "C",
      {{"first", std::vector<Text>{"late", std::nullopt, std::nullopt, "early"}},
       {"second", std::vector<Text>{"early", "late", std::nullopt}},
       {"own", Text("€ own")},
       {"back", Text("€ own")},
       {"ahead", Text("late")},
       {"gone", Text()}}};
  ExpectReadsAs(stream.bytes, expected);
}

// A head for rejection cases: class 1 in library 2 with a string array "tags" and a string "name".
Stream Head(std::int32_t root = 1) {
  // Ends where the value of "tags" is due, so a case goes on with that value, then the one for
  // "name", then the arrays. The chain returns a reference to a temporary, and the move takes its
  // bytes over without a copy.
  return std::move(Stream().Header(root).Library(2).Class(1, {"tags", "name"}, {kStringArray, kString}, 2));
}

// The values of Head's class, then array 3 holding "a", then the end.
Stream Valid(std::int32_t root = 1) {
  // Array 3 is referred to before it is defined. The root id is a parameter so that a case can
  // spoil this value alone.
  return std::move(Head(root).Ref(3).String(4, "hi").Array(3, 1).String(5, "a").End());
}

Bytes WithoutLast(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

Bytes WithTrailingByte(Bytes bytes) {
  bytes.push_back(0);
  return bytes;
}

// Five arrays of 65536 nulls each. Four of them reach 262144 items exactly and the fifth goes past
// the limit, though each is within its own. The null runs keep the input tiny. Arrays 4 to 7
// belong to no member, but the item limit is the error that must be reported.
Bytes ManyFullArrays() {
  Stream stream = Head().Ref(3).Null();
  for (int id = 3; id < 8; ++id) stream.Array(id, kMaxArrayLength).Nulls(kMaxArrayLength);
  return stream.End().bytes;
}

// One text of 65536 bytes is the member value and is also referred to 256 times. The items alone
// come to 16777216 bytes, exactly the limit, and the member's own copy takes the sum past it. The
// input stays far below its own size limit, so the decoded size has to be counted for each
// reference.
Bytes TextsOverLimit() {
  Stream stream = Head().Ref(3).String(4, std::string(std::size_t{1} << 16, 'x')).Array(3, 256);
  for (int i = 0; i < 256; ++i) stream.Ref(4);
  return stream.End().bytes;
}

struct Rejection {
  const char* name;
  Bytes bytes;
  const char* problem;  // part of the message
};

TEST(NrbfRead, RejectsMalformedStreamsWithOffset) {
  // Two cases are made from this stream by removing or adding one byte, and the end of the test
  // checks that it is accepted unchanged.
  const Bytes valid = Valid().bytes;
  // Offsets follow from the layout: the header fills bytes 0 to 16 with the root id at 1, a
  // library record starts at 17, its id at 18 and its name length at 22. With the one-letter name
  // it ends at 23, so the message end that follows stands at byte 24. Most cases stop right after
  // the fault, as the reader gets no further. Those about references need the whole stream with
  // its end, because ids are resolved only then.
  const Rejection cases[] = {
      // Header and top level.
      {"empty input", {}, "stream ends before the serialization header record at byte 0"},
      {"no header", Stream().Library(2).bytes, "does not start with a serialization header record at byte 0"},
      {"cut header", Stream().Byte(0).Int32(1).bytes, "stream ends inside the header id at byte 5"},
      {"major version 2", Stream().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).bytes, "format version 2.0"},
      {"minor version 1", Stream().Byte(0).Int32(1).Int32(-1).Int32(1).Int32(1).bytes, "format version 1.1"},
      {"root id 0", Valid(0).bytes, "root id 0 is not positive at byte 1"},
      {"root id names a string", Valid(4).bytes, "root id 4 does not name the class record"},
      {"root id names nothing", Valid(9).bytes, "root id 9 does not name the class record"},
      {"second header", Head().Ref(3).String(4, "hi").Array(3, 0).Header().End().bytes,
       "unexpected record type 0x00 (SerializedStreamHeader) at top level"},
      {"general array", Head().Ref(3).String(4, "hi").Byte(0x07).bytes,
       "unexpected record type 0x07 (BinaryArray) at top level"},
      {"method call", Stream().Header().Byte(0x15).bytes, "0x15 (MethodCall) at top level"},
      {"undefined record type", Stream().Header().Byte(0x14).bytes, "0x14 (undefined) at top level"},
      {"string at top level", Stream().Header().String(4, "x").bytes, "0x06 (BinaryObjectString) at top level"},
      {"second class record", Head().Ref(3).String(4, "hi").Class(7, {}, {}, 2).bytes, "second class record"},
      {"second library record", Head().Ref(3).String(4, "hi").Library(8).bytes, "second library record"},
      {"no class record", Stream().Header().Library(2).End().bytes,
       "message end before any class record at byte 24"},
      {"no message end", WithoutLast(valid), "stream ends before the message end record"},
      {"bytes after message end", WithTrailingByte(valid), "1 bytes follow the message end record"},
      // Length-prefixed strings.
      {"length with 5 continued bytes",
       Stream().Header().Byte(0x0C).Int32(2).Raw({0x80, 0x80, 0x80, 0x80, 0x80}).bytes,
       "length of the library name takes more than 5 bytes at byte 22"},
      {"length above 2^31-1", Stream().Header().Byte(0x0C).Int32(2).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}).bytes,
       "length of the library name is above 2147483647"},
      {"length past the end", Stream().Header().Byte(0x0C).Int32(2).Raw({0x05, 'a'}).bytes,
       "length 5 of the library name is larger than the 1 bytes left"},
      {"cut length", Stream().Header().Byte(0x0C).Int32(2).Raw({0x80}).bytes,
       "stream ends inside the length of the library name"},
      {"stray continuation byte", Stream().Header().Library(2, "ab\x80").bytes,
       "library name is not valid UTF-8 at byte 25"},
      {"overlong form", Stream().Header().Library(2).Byte(0x05).Int32(1).Text("\xC0\xAF").bytes,
       "class name is not valid UTF-8"},
      {"surrogate", Stream().Header().Library(2).Class(1, {"\xED\xA0\x80"}, {kString}, 2).bytes,
       "member name is not valid UTF-8"},
      {"cut sequence", Head().Ref(3).String(4, "\xE2\x82").bytes, "string value is not valid UTF-8"},
      {"above U+10FFFF", Head().Ref(3).String(4, "\xF4\x90\x80\x80").bytes, "string value is not valid UTF-8"},
      // Class record.
      {"negative member count", Stream().Header().Library(2).Byte(0x05).Int32(1).Text("C").Int32(-1).bytes,
       "negative member count -1"},
      {"member count above limit",
       Stream().Header().Library(2).Byte(0x05).Int32(1).Text("C").Int32(kMaxMembers + 1).bytes,
       "member count 1025 is above the limit of 1024"},
      {"member count past the end", Stream().Header().Library(2).Byte(0x05).Int32(1).Text("C").Int32(100).bytes,
       "member count 100 is larger than the 0 bytes left"},
      {"duplicate member name", Stream().Header().Library(2).Class(1, {"a", "b", "a"}, {1, 1, 1}, 2).bytes,
       "duplicate member name 'a'"},
      {"primitive member", Stream().Header().Library(2).Class(1, {"a"}, {0}, 2).bytes,
       "member 'a' has binary type 0 (Primitive)"},
      {"class member", Stream().Header().Library(2).Class(1, {"a"}, {4}, 2).bytes, "binary type 4 (Class)"},
      {"undefined binary type", Stream().Header().Library(2).Class(1, {"a"}, {9}, 2).bytes,
       "binary type 9 (undefined)"},
      {"unknown library", Stream().Header().Library(2).Class(1, {}, {}, 5).bytes,
       "library id 5 of the class names no earlier library record"},
      {"library after the class", Stream().Header().Class(1, {}, {}, 2).Library(2).bytes,
       "library id 2 of the class names no earlier library record"},
      {"library id names the class", Stream().Header().Library(2).Class(1, {}, {}, 1).bytes,
       "library id 1 of the class names a class record"},
      // Ids.
      {"class id 0", Stream().Header().Library(2).Class(0, {}, {}, 2).bytes, "class id 0 is not positive"},
      {"negative library id", Stream().Header().Library(-2).bytes, "library id -2 is not positive at byte 18"},
      {"string id 0", Head().Ref(3).String(0, "hi").bytes, "string id 0 is not positive"},
      {"string id of the library", Head().Ref(3).String(2, "hi").bytes,
       "string id 2 is already used by a library record"},
      {"array id of a string", Head().Ref(3).String(4, "hi").Array(4, 0).bytes,
       "array id 4 is already used by a string record"},
      {"string id of the class", Head().Ref(3).String(1, "hi").bytes,
       "string id 1 is already used by a class record"},
      {"reference to id 0", Head().Ref(0).bytes, "member reference to id 0, which is not positive"},
      // Records in member and item places.
      {"null run as member value", Head().Ref(3).Nulls256(1).bytes,
       "0x0D (ObjectNullMultiple256) as the value of string member 'name'"},
      {"primitive as member value", Head().Ref(3).Byte(0x08).bytes,
       "0x08 (MemberPrimitiveTyped) as the value of string member 'name'"},
      {"string as array member value", Head().String(4, "x").bytes,
       "0x06 (BinaryObjectString) as the value of string-array member 'tags'"},
      {"array inline as member value", Head().Array(3, 0).bytes,
       "0x11 (ArraySingleString) as the value of string-array member 'tags'"},
      {"class as array item", Head().Ref(3).String(4, "hi").Array(3, 1).Class(7, {}, {}, 2).bytes,
       "0x05 (ClassWithMembersAndTypes) as an item of array 3"},
      {"nested array", Head().Ref(3).String(4, "hi").Array(3, 1).Array(7, 0).bytes,
       "0x11 (ArraySingleString) as an item of array 3"},
      {"fewer items than the length", Head().Ref(3).String(4, "hi").Array(3, 2).String(5, "a").End().bytes,
       "0x0B (MessageEnd) as an item of array 3"},
      // References, resolved after the whole stream.
      {"reference to a missing id", Head().Ref(3).Ref(9).Array(3, 0).End().bytes,
       "reference to id 9, which no record defines"},
      {"string member names an array", Head().Ref(3).Ref(3).Array(3, 0).End().bytes,
       "reference to id 3, which is an array record where a string is expected"},
      {"array member names a string", Head().Ref(4).String(4, "hi").End().bytes,
       "reference to id 4, which is a string record where an array is expected"},
      {"item names the class", Head().Ref(3).Null().Array(3, 1).Ref(1).End().bytes,
       "reference to id 1, which is a class record where a string is expected"},
      {"item names the library", Head().Ref(3).Null().Array(3, 1).Ref(2).End().bytes,
       "reference to id 2, which is a library record"},
      {"array of no member", Head().Ref(3).Null().Array(3, 0).Array(7, 0).End().bytes,
       "array 7 is not the value of any member"},
      {"array of two members",
       Stream().Header().Library(2).Class(1, {"a", "b"}, {kStringArray, kStringArray}, 2)
           .Ref(3).Ref(3).Array(3, 0).End().bytes,
       "array 3 is already the value of another member"},
      // Arrays and null runs.
      {"negative array length", Head().Ref(3).Null().Array(3, -1).bytes, "negative array length -1"},
      {"array length above limit", Head().Ref(3).Null().Array(3, kMaxArrayLength + 1).bytes,
       "array length 65537 is above the limit of 65536"},
      {"too many items in all arrays", ManyFullArrays(), "arrays hold more than 262144 items together"},
      {"empty byte-counted null run", Head().Ref(3).Null().Array(3, 2).Nulls256(0).bytes,
       "null run of 0 items"},
      {"negative null run", Head().Ref(3).Null().Array(3, 2).Nulls(-5).bytes, "null run of -5 items"},
      {"null run past the length", Head().Ref(3).Null().Array(3, 2).String(5, "a").Nulls256(2).bytes,
       "null run of 2 items passes the array length 2"},
      {"long null run past the length", Head().Ref(3).Null().Array(3, 300).Nulls(301).bytes,
       "null run of 301 items passes the array length 300"},
      // Size limits.
      {"shared texts above limit", TextsOverLimit(), "decoded texts exceed the limit of 16777216 bytes"},
      {"input above limit", Bytes(kMaxInputBytes + 1, 0), "is above the limit of 4194304 at byte 4194304"},
  };
  // Some cases name only a part of the message and no offset, so this pattern makes sure that each
  // message still ends with one.
  const std::regex withOffset(".* at byte [0-9]+$");
  for (const Rejection& c : cases) {
    const ReadResult result = Read(c.bytes);
    // Failures here do not end the loop, so one run reports all cases that differ.
    EXPECT_FALSE(result.record) << c.name;
    EXPECT_NE(result.error.find(c.problem), std::string::npos) << c.name << ": " << result.error;
    EXPECT_TRUE(std::regex_match(result.error, withOffset)) << c.name << ": " << result.error;
  }
  // Shows that the common parts of the cases are accepted by themselves, so a rejection comes from
  // the change made in the case.
  ExpectReadsAs(valid, ClassRecord{"L", "C", {{"tags", std::vector<Text>{"a"}}, {"name", Text("hi")}}});
}

TEST(NrbfRead, RejectsEveryTruncation) {
  const Bytes full = Write(SaveLikeRecord());
  // Runs up to one byte short of the full stream. Even that longest cut must fail, because the
  // last byte is the message end record.
  for (std::size_t size = 0; size < full.size(); ++size) {
    // A copy of its own, so that reading one byte too far is a sanitizer error.
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    const ReadResult result = Read(cut);
    // Stops at the first cut that is accepted, as the same fault could otherwise be reported for
    // thousands of sizes.
    ASSERT_FALSE(result.record) << "cut at " << size;
    ASSERT_NE(result.error.find(" at byte "), std::string::npos) << result.error;
  }
}

TEST(NrbfRead, SurvivesRandomDamage) {
  const Bytes original = Write(RecordWithNulls());
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
  // iteration comes back on the next run.
  std::mt19937 random(20240611);
  int accepted = 0;
  int rejected = 0;
  for (int iteration = 0; iteration < 4000; ++iteration) {
    Bytes damaged = original;
    // One to three changes: iteration 0 makes one, iteration 5 makes three. Two of them may hit
    // the same byte.
    const int changes = 1 + iteration % 3;
    for (int i = 0; i < changes; ++i) {
      std::uint8_t& byte = damaged[random() % damaged.size()];
      // Even iterations flip a single bit, which leaves the byte close to valid; odd ones put in a
      // whole random byte, which may equal the old one.
      byte = iteration % 2 == 0 ? static_cast<std::uint8_t>(byte ^ (1u << (random() % 8)))
                                : static_cast<std::uint8_t>(random());
    }
    const ReadResult result = Read(damaged);
    // Being accepted is no failure: a changed letter inside a text, for example, still makes a
    // valid stream. Such a record must then survive being written and read again.
    if (result.record) {
      ++accepted;
      EXPECT_EQ(result.error, "");
      // Whatever was accepted is a record of the supported shape.
      ExpectReadsAs(Write(*result.record), *result.record);
    } else {
      ++rejected;
      EXPECT_NE(result.error.find(" at byte "), std::string::npos) << result.error;
    }
  }
  // Both outcomes have to occur, or one of the branches above would have checked nothing.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace vx::nrbf
