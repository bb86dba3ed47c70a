/*
 * Checks the unit CSV round trip: CsvUnitFileText writes a heading and one line per unit of a
 * side, PasteCsvUnitFile reads such text back into that side's unit records, and CsvFieldByte
 * turns one field into a byte. Each test builds a scenario image with ScenarioFixture and loads it
 * into GameFileSlots through ReadSaveFileRecords; unit records are then read and written as spans
 * into the loaded buffer. A scenario edit made after loading reaches the slots only when the
 * scenario is loaded again. The paste tests pin which bytes change, which stay, and that nothing
 * outside the side's records moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "gamefile/gamefileslots.h"
#include "scenarioeditor/core/csvunitfile.h"
#include "scenarioeditor/core/recordlayout.h"
#include "tests/scenarioeditor/scenariofixture.h"
#include "tests/support/residentpeak.h"

namespace qrl::scen {
namespace {

using test::Bytes;
using test::ScenarioFixture;

// Splits at each "\r\n" without regard to quoting; callers pass text that ends in "\r\n", as the
// first test asserts, and rely on lines whose names hold no line break.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Counts commas plus one, ignoring quotes, so it is applied to headings and to lines whose names
// hold no comma.
size_t FieldCount(const std::string& line) { return size_t(std::count(line.begin(), line.end(), ',')) + 1; }

Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct CsvFixture {
  ScenarioFixture Scenario;
  GameFileSlots Slots;

  // Three named units on side 0; Tiger's byte 257 is 200, which the save test finds at the end of
  // Tiger's line.
  CsvFixture() {
    Scenario.PutUnit(0, 0, "Panzer");
    Scenario.PutUnit(0, 1, "Tiger");
    Scenario.PutUnit(0, 2, "Grenadiers");
    Scenario.Unit(0, 1)[257] = 200;
    Load();
  }
  void Load() { ReadSaveFileRecords(Scenario.Build(), Slots); }
  // A span into the loaded buffer: writes through it change Slots directly, with no reload.
  std::span<uint8_t> Unit(int side, int u) { return UnitRecordAt(Slots, side, u); }
  Bytes Image() const { return Bytes(Slots.GameFileBuf.begin(), Slots.GameFileBuf.end()); }
};

TEST(CsvUnitFileTest, SavesAHeadingAndOneLinePerUnit) {
  CsvFixture f;
  // Field counts: a unit line is the name plus 242 values for bytes 16..257, so 243 fields; the
  // heading has '00-0F, the 242 byte headings '10..'101 (0x101 = 257) and a trailing comma, so
  // 244.
  const std::string text = CsvUnitFileText(f.Slots, 0, 3);
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 4u);
  // Every heading field, the last one too, is followed by ",".
  EXPECT_EQ(FieldCount(lines[0]), 244u);
  EXPECT_EQ(lines[0].substr(0, 14), "'00-0F,'10,'11");
  EXPECT_EQ(lines[0].substr(lines[0].size() - 15), ",'FF,'100,'101,");
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(FieldCount(lines[i]), 243u);
  EXPECT_EQ(lines[1].substr(0, 12), "Panzer,0,0,0");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 4), ",200");
  // Byte 182 (the in-use flag) is column 182 - 16 + 1 after the name.
  EXPECT_NE(lines[1].find(",0,1,0"), std::string::npos);
}

TEST(CsvUnitFileTest, SaveThenPasteIntoTheOtherSideGivesTheSameFile) {
  CsvFixture f;
  // k*7 is cut to a byte, giving unit 2 a varied record; the Load that follows is needed for this
  // scenario edit to reach Slots.
  for (int k = 16; k < 258; ++k) f.Scenario.Unit(0, 2)[k] = uint8_t(k * 7);
  f.Load();
  const std::string first = CsvUnitFileText(f.Slots, 0, 3);
  PasteCsvUnitFile(f.Slots, 1, AsBytes(first));
  EXPECT_EQ(CsvUnitFileText(f.Slots, 1, 3), first);
  // The whole record of side 1's unit 2 matches side 0's, name bytes included.
  EXPECT_TRUE(std::equal(f.Unit(1, 2).begin(), f.Unit(1, 2).end(), f.Unit(0, 2).begin()));
}

TEST(CsvUnitFileTest, NamesWithSeparatorsQuotesLineEndsOrSixteenBytesComeBack) {
  // The cases cover a separator, quotes, a lone LF, a CRLF, a name filling all 16 bytes and
  // non-ASCII bytes; the heading still counts 244 fields, and each name comes back unchanged.
  const std::string names[] = {"Hill, north", "The \"Bear\"", "two\nlines", "two\r\nlines", "ABCDEFGHIJKLMNOP", "\x1a\xe9"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CsvFixture f;
    SetFieldText(f.Unit(0, 0), 0, 16, name);
    const std::string text = CsvUnitFileText(f.Slots, 0, 1);
    EXPECT_EQ(FieldCount(SplitLines(text)[0]), 244u);
    PasteCsvUnitFile(f.Slots, 1, AsBytes(text));
    EXPECT_EQ(UnitName(f.Unit(1, 0)), name);
  }
  CsvFixture f;
  // The field is wrapped in quotes and each inner quote is doubled, so a,"b" is written as
  // "a,""b""" before the first value 0.
  SetFieldText(f.Unit(0, 0), 0, 16, "a,\"b\"");
  EXPECT_EQ(CsvUnitFileText(f.Slots, 0, 1).substr(CsvUnitFileText(f.Slots, 0, 1).find("\r\n") + 2, 12),
            "\"a,\"\"b\"\"\",0,");
}

TEST(CsvUnitFileTest, FieldValuesAreTheirNumberModulo256) {
  struct Case {
    const char* field;
    uint8_t value;
  };
  // Worked: 300 - 256 = 44; -257 + 512 = 255; 4294967340 is 2^32 + 44. Leading blanks and a plus
  // sign are accepted, digits stop at the first other character, an empty or non-numeric field
  // gives 0, and the twenty nines exceed 64 bits and pin 255.
  const Case cases[] = {{"300", 44},  {"-1", 255},          {"-257", 255}, {"4294967340", 44},
                        {" 12", 12},  {"+5", 5},            {"7abc", 7},   {"", 0},
                        {"abc", 0},   {"99999999999999999999", 255}, {"-", 0}, {"\t 3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(CsvFieldByte(c.field), c.value);
  }
}

// Each case pastes a heading plus the given lines into side 0 of a scenario
// whose units all hold byte 16..257 = 0x55 and name "Old".
struct PasteCase {
  const char* name;
  std::string lines;
  // (unit, byte, expected value)
  std::vector<std::tuple<int, int, int>> expected;
};

TEST(CsvUnitFileTest, PasteRules) {
  // values(n, v) repeats "," plus v n times, so "A" + values(150, 1) fills bytes 16..165 and the
  // next two fields land on 166 and 167.
  auto values = [](int count, int value) {
    std::string line;
    for (int i = 0; i < count; ++i) line += "," + std::to_string(value);
    return line;
  };
  // Unit lines fill records in order, so a line that writes nothing still uses up a unit, which is
  // why B lands in unit 1; the quoted "1,2" is read as 1, since its digits stop at the comma.
  const PasteCase cases[] = {
      {"a short line keeps the bytes it does not reach and marks no unit changed", "A,1,2\r\n",
       {{0, 16, 1}, {0, 17, 2}, {0, 18, 0x55}, {0, 166, 0x55}, {1, 166, 0x55}}},
      {"the changed mark takes its column's value like every byte", "A" + values(150, 1) + ",7,1\r\n",
       {{0, 165, 1}, {0, 166, 7}, {0, 167, 1}, {0, 168, 0x55}}},
      {"an empty field stores 0", "A,1,,3\n", {{0, 17, 0}, {0, 18, 3}}},
      {"a blank line counts as a unit line and writes nothing", "\r\nB,9\r\n", {{0, 16, 0x55}, {1, 16, 9}}},
      {"a line without a comma writes nothing", "NoComma\nB,9\n", {{0, 16, 0x55}, {1, 16, 9}}},
      {"a trailing comma stores nothing past 242 values", "A" + values(242, 7) + ",\r\nB,8\r\n",
       {{0, 257, 7}, {1, 16, 8}, {1, 0, 'B'}}},
      {"values past 242 are ignored", "A" + values(250, 3) + "\nB,4\n", {{0, 257, 3}, {1, 16, 4}, {1, 17, 0x55}}},
      {"an unclosed quote takes the rest of the file as the name", "\"unclosed,1,2\nB,5\n",
       {{0, 16, 0x55}, {1, 16, 0x55}}},
      {"text after a closing quote is appended to the field", "\"ab\"cd,1\n", {{0, 0, 'a'}, {0, 2, 'c'}, {0, 16, 1}}},
      {"a quoted value field", "A,\"1,2\",3\n", {{0, 16, 1}, {0, 17, 3}}},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFixture scenario;
    // All 400 units start as "Old" with 0x55 in bytes 16..257, so any byte the paste leaves alone
    // still shows 0x55.
    for (int u = 0; u < 400; ++u) {
      scenario.PutUnit(0, u, "Old");
      std::fill(scenario.Unit(0, u) + 16, scenario.Unit(0, u) + 258, 0x55);
    }
    GameFileSlots slots;
    ReadSaveFileRecords(scenario.Build(), slots);
    // The first line is skipped whatever it says, so "heading" stands in for the real heading
    // line.
    PasteCsvUnitFile(slots, 0, AsBytes("heading\r\n" + c.lines));
    for (auto [unit, byte, value] : c.expected) {
      SCOPED_TRACE(byte);
      EXPECT_EQ(UnitRecordAt(slots, 0, unit)[size_t(byte)], value);
    }
  }
}

// 401 lines of 242 values 9 and then 20,000 empty fields: every unit of the
// side gets 9 in each byte 16..257 (its changed mark 166 too, from its own
// column), and nothing outside the side's records changes.
TEST(CsvUnitFileTest, PasteStaysInsideTheSidesRecords) {
  CsvFixture f;
  const Bytes before = f.Image();
  constexpr uint8_t Pasted = 9;
  std::string values;
  for (int i = 0; i < CsvValueCount; ++i) values += "," + std::to_string(Pasted);
  std::string file = "heading\n";
  for (int line = 0; line < 401; ++line) file += "U" + std::to_string(line) + values + std::string(20000, ',') + "\n";
  PasteCsvUnitFile(f.Slots, 0, AsBytes(file));
  const Bytes after = f.Image();
  // There are 401 lines for a 400-unit side, so the last has no record to fill. The side's records
  // start at SlotOffset[1] and span 400 records of 258 bytes, and the bytes before and after them
  // are compared with the earlier image.
  const size_t sideStart = size_t(f.Slots.SlotOffset[1]);
  const size_t sideEnd = sideStart + 400 * 258;
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + ptrdiff_t(sideStart), before.begin()));
  EXPECT_TRUE(std::equal(after.begin() + ptrdiff_t(sideEnd), after.end(), before.begin() + ptrdiff_t(sideEnd)));
  for (int u = 0; u < 400; ++u) {
    const auto unit = f.Unit(0, u);
    EXPECT_EQ(UnitName(unit), "U" + std::to_string(u));
    // Each of the CsvValueCount bytes from FirstCsvByte on holds 9, the changed mark included, and
    // the 20,000 extra empty fields stored nothing beyond them.
    EXPECT_EQ(std::count(unit.begin() + RecordLayout::Unit::FirstCsvByte, unit.end(), Pasted), CsvValueCount) << u;
  }
}

TEST(CsvUnitFileTest, AHeadingAloneOrNothingChangesNothing) {
  // An empty file, a heading with its line end and a heading without one: none of them holds a
  // unit line.
  for (const char* file : {"", "'00-0F,'10\r\n", "'00-0F"}) {
    CsvFixture f;
    const Bytes before = f.Image();
    PasteCsvUnitFile(f.Slots, 0, AsBytes(file));
    EXPECT_EQ(f.Image(), before);
  }
}

// A line of nothing but separators is 50 MB of values the paste mostly
// ignores: it takes them without holding them, in far less memory than the
// file itself, and stores what the line's first 242 values say.
TEST(CsvUnitFileTest, AFiftyMegabyteLineOfCommasPastesInLittleMemory) {
  constexpr size_t Commas = 50'000'000;
  CsvFixture f;
  f.Unit(0, 0)[100] = 77;
  Bytes file = AsBytes("heading\r\nBig");
  file.resize(file.size() + Commas, ',');
  const std::string_view next = "\r\nNext,9\r\n";
  file.insert(file.end(), next.begin(), next.end());

  // Peak resident memory is measured around the paste alone.
  const test::ResidentPeak peak;
  PasteCsvUnitFile(f.Slots, 0, file);
  const std::optional<int64_t> growth = peak.GrowthBytes();

  // Big's line has only empty fields, so its byte 100 becomes 0; Next's line is short, so byte 257
  // keeps Tiger's 200.
  EXPECT_EQ(UnitName(f.Unit(0, 0)), "Big");
  EXPECT_EQ(f.Unit(0, 0)[100], 0);
  EXPECT_EQ(UnitName(f.Unit(0, 1)), "Next");
  EXPECT_EQ(f.Unit(0, 1)[16], 9);
  EXPECT_EQ(f.Unit(0, 1)[257], 200);
  // Where the platform cannot reset the peak, the memory check is skipped, but only after the
  // content checks have run.
  if (!growth) GTEST_SKIP() << "no resettable peak of resident memory here";
  // The growth must stay below the 50 million bytes of commas themselves.
  EXPECT_LT(*growth, int64_t(Commas));
}

}  // namespace
}  // namespace qrl::scen
