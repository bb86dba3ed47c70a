#include "scenarioeditor/core/csvunitfile.h"

#include <array>
#include <cstdio>

#include "gamefile/strtoint.h"
#include "scenarioeditor/core/recordlayout.h"

namespace qrl::scen {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view NameHeading = "'00-0F";

bool NeedsQuotes(std::string_view name) { return name.find_first_of(",\"\r\n") != std::string_view::npos; }

std::string CsvName(std::string_view name) {
  if (!NeedsQuotes(name)) return std::string(name);
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string HeadingLine() {
  std::string line(NameHeading);
  line += ',';
  for (int k = RecordLayout::Unit::FirstCsvByte; k < RecordLayout::UnitRecordSize; ++k) {
    char field[16];
    std::snprintf(field, sizeof field, "'%02X,", k);
    line += field;
  }
  return line + std::string(LineEnd);
}

// What the paste takes from one line: its first field, the bytes of its
// first CsvValueCount values, and whether a "," outside quotes separated any
// fields. Values past those are read and dropped, so a line's memory does not
// grow with its separators.
struct CsvLine {
  std::string Name;
  std::array<uint8_t, CsvValueCount> Values{};
  size_t ValueCount = 0;
  bool HasSeparator = false;
};

// Reads the file line by line; a quoted field may span line ends.
class CsvReader {
 public:
  explicit CsvReader(std::span<const uint8_t> file) : File(file) {}

  bool AtEnd() const { return At >= File.size(); }

  CsvLine NextLine() {
    CsvLine line;
    line.Name = NextField();
    while (!AtEnd() && File[At] == ',') {
      ++At;
      line.HasSeparator = true;
      if (line.ValueCount < line.Values.size())
        line.Values[line.ValueCount++] = CsvFieldByte(NextField());
      else
        ReadField([](std::string_view) {});
    }
    if (!AtEnd()) SkipLineEnd();
    return line;
  }

 private:
  bool AtLineEnd() const {
    return File[At] == '\n' || (File[At] == '\r' && At + 1 < File.size() && File[At + 1] == '\n');
  }
  void SkipLineEnd() { At += File[At] == '\r' ? 2 : 1; }

  std::string NextField() {
    std::string field;
    ReadField([&field](std::string_view piece) { field += piece; });
    return field;
  }

  // Reads up to (not over) the next "," or line end outside quotes, and hands
  // the field's text to take piece by piece.
  template <typename Take>
  void ReadField(Take take) {
    if (!AtEnd() && File[At] == '"') {
      ++At;
      while (!AtEnd()) {
        const size_t byte = At++;
        if (File[byte] != '"') {
          take(Text(byte, 1));
        } else if (!AtEnd() && File[At] == '"') {
          take(Text(At++, 1));
        } else {
          break;
        }
      }
    }
    const size_t rest = At;
    while (!AtEnd() && File[At] != ',' && !AtLineEnd()) ++At;
    take(Text(rest, At - rest));
  }

  std::string_view Text(size_t from, size_t length) const {
    return {reinterpret_cast<const char*>(File.data() + from), length};
  }

  std::span<const uint8_t> File;
  size_t At = 0;
};

void PasteUnitLine(std::span<uint8_t> unit, const CsvLine& line) {
  if (!line.HasSeparator) return;
  SetFieldText(unit, RecordLayout::Unit::Name, RecordLayout::Unit::NameFieldSize, line.Name);
  for (size_t i = 0; i < line.ValueCount; ++i)
    SetFieldByte(unit, RecordLayout::Unit::FirstCsvByte + int32_t(i), line.Values[i]);
}

}  // namespace

std::string CsvUnitFileText(const GameFileSlots& fileSlots, int side, int unitCount) {
  std::string text = HeadingLine();
  for (int u = 0; u < unitCount; ++u) {
    const auto unit = UnitRecordAt(fileSlots, side, u);
    text += CsvName(UnitName(unit));
    for (int k = RecordLayout::Unit::FirstCsvByte; k < RecordLayout::UnitRecordSize; ++k) {
      text += ',';
      text += std::to_string(FieldByteOrZero(unit, k));
    }
    text += LineEnd;
  }
  return text;
}

uint8_t CsvFieldByte(std::string_view field) { return DecimalLowByte(field).value_or(0); }

void PasteCsvUnitFile(GameFileSlots& fileSlots, int side, std::span<const uint8_t> file) {
  CsvReader reader(file);
  if (!reader.AtEnd()) reader.NextLine();  // the heading
  for (int unit = 0; unit < UnitsPerSide && !reader.AtEnd(); ++unit)
    PasteUnitLine(UnitRecordAt(fileSlots, side, unit), reader.NextLine());
}

}  // namespace qrl::scen
