/*
 * Turns a rectangle of hexes into text and back. CheckRegionCopy vets a rectangle. RegionText
 * writes a header line of map kind, width and height, then one line per hex in row-major order.
 * PasteRegionText reads such text back with its first hex at a given position. Each hex line holds
 * the hex byte, the two bytes of each layer TileWord, the hex record and the tile stack, in the
 * order ReadHex and WriteHex share. A hex is only read or written when it has every one of these
 * records.
 */
#include "mapeditor/core/regiontext.h"

#include <array>
#include <cstdio>
#include <optional>

#include "gamefile/strtoint.h"

namespace qrl::map {

namespace {

// Every line ends with CR LF, header and hex lines alike; LineReader also accepts a bare LF when
// reading.
constexpr std::string_view LineEnd = "\r\n";
// Limits that ClipboardAccepts places on a header read from the clipboard; text from other sources
// skips them.
constexpr int ClipboardKind = CurrentMapKind;
constexpr int64_t ClipboardMaxWidth = 99;
constexpr int64_t ClipboardMaxHeight = 79;

using HexValues = std::array<uint8_t, RegionHexValues>;

// Where the values of a hex line come from, in line order.
constexpr int HexByteValue = 0;
// Section id's word fills value FirstTileWordValue + 2 * (id - BaseLayerSection) with its low byte
// and the next value with its high byte, so section 3's word lands in values 3 and 4.
constexpr int FirstTileWordValue = 1;   // sections 2..7, two values each
// The 20 hex-record bytes fill values 13..32, so the tile stack starts right after them.
constexpr int FirstHexRecordValue = 13;
constexpr int FirstTileStackValue = 33;

// True only when the hex has a TileWord in each layer section, a hex byte, and a non-empty hex
// record and tile stack; ReadHex and WriteHex dereference these without further checks.
bool HexHasEveryRecord(const MapDocument& doc, HexPos hex) {
  for (int id = BaseLayerSection; id <= LastOverlaySection; ++id)
    if (!doc.TileWordAt(id, hex.Col, hex.Row)) return false;
  return doc.HexByteAt(hex.Col, hex.Row) && !doc.MapHexRecordAt(hex.Col, hex.Row).empty() &&
         !doc.TileStackAt(hex.Col, hex.Row).empty();
}

bool InsideMap(const MapDocument& doc, int64_t col, int64_t row) {
  return col >= 0 && row >= 0 && col < doc.MapWidth && row < doc.MapHeight;
}

// Only for a hex that has every record.
HexValues ReadHex(const MapDocument& doc, HexPos hex) {
  HexValues v{};
  v[HexByteValue] = *doc.HexByteAt(hex.Col, hex.Row);
  for (int id = BaseLayerSection; id <= LastOverlaySection; ++id) {
    const uint16_t word = *doc.TileWordAt(id, hex.Col, hex.Row);
    const size_t at = size_t(FirstTileWordValue + 2 * (id - BaseLayerSection));
    v[at] = uint8_t(word & 0xFF);
    v[at + 1] = uint8_t(word >> 8);
  }
  const auto record = doc.MapHexRecordAt(hex.Col, hex.Row);
  std::copy(record.begin(), record.end(), v.begin() + FirstHexRecordValue);
  const auto stack = doc.TileStackAt(hex.Col, hex.Row);
  std::copy(stack.begin(), stack.end(), v.begin() + FirstTileStackValue);
  return v;
}

// Inverse of ReadHex: each TileWord is rebuilt as low byte | high byte << 8, and the record and
// stack take as many values as their spans in the document hold.
void WriteHex(MapDocument& doc, HexPos hex, const HexValues& v) {
  doc.SetHexByteAt(hex.Col, hex.Row, v[HexByteValue]);
  for (int id = BaseLayerSection; id <= LastOverlaySection; ++id) {
    const size_t at = size_t(FirstTileWordValue + 2 * (id - BaseLayerSection));
    doc.SetTileWordAt(id, hex.Col, hex.Row, uint16_t(v[at] | (v[at + 1] << 8)));
  }
  const auto record = doc.MapHexRecordAt(hex.Col, hex.Row);
  std::copy_n(v.begin() + FirstHexRecordValue, record.size(), record.begin());
  const auto stack = doc.TileStackAt(hex.Col, hex.Row);
  std::copy_n(v.begin() + FirstTileStackValue, stack.size(), stack.begin());
}

// Right-aligns in three columns, e.g. 7 gives "  7"; with the blank RegionText adds, each byte
// value 0..255 takes four characters, which is why ParseHexLine finds value i at column 4i.
std::string Right3(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%3lld", static_cast<long long>(value));
  return text;
}

// Reads the text line by line; a line ends at LF or CR LF.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : Text(text) {}
  // A last line without a line end is still returned; text that ends in a line end yields no empty
  // line after it, because At then equals the size.
  std::optional<std::string_view> Next() {
    if (At >= Text.size()) return std::nullopt;
    size_t end = Text.find('\n', At);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(At, end - At);
    At = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view Text;
  size_t At = 0;
};

// "%d" read from `at` on, saturated to 64 bits; nullopt without a digit.
std::optional<int64_t> ScanInteger(std::string_view text, size_t& at) {
  const std::optional<DecimalField> field = ScanDecimalField(text, at);
  if (!field) return std::nullopt;
  return SaturatedValue(*field);
}

struct RegionHeader {
  int64_t Kind = 0, Width = 0, Height = 0;
};

// Each number is scanned from where the previous one ended; a missing one stops the scan and fails
// the whole header.
std::optional<RegionHeader> ParseHeader(std::string_view line) {
  size_t at = 0;
  auto kind = ScanInteger(line, at);
  auto width = kind ? ScanInteger(line, at) : std::nullopt;
  auto height = width ? ScanInteger(line, at) : std::nullopt;
  if (!height) return std::nullopt;
  return RegionHeader{*kind, *width, *height};
}

bool ClipboardAccepts(const RegionHeader& h) {
  return h.Kind == ClipboardKind && h.Width >= 1 && h.Width <= ClipboardMaxWidth && h.Height >= 1 &&
         h.Height <= ClipboardMaxHeight;
}

// Value i starts in column 4i; nullopt when any column yields no number.
std::optional<HexValues> ParseHexLine(std::string_view line) {
  HexValues v{};
  for (size_t i = 0; i < v.size(); ++i) {
    // A line too short to reach a value's column rejects the whole line, so it must reach at least
    // the first character of the last value.
    const size_t column = i * RegionValueWidth;
    if (column >= line.size()) return std::nullopt;
    auto value = DecimalLowByte(line.substr(column));
    if (!value) return std::nullopt;
    v[i] = *value;
  }
  return v;
}

}  // namespace

RegionCopyCheck CheckRegionCopy(const MapDocument& doc, const RegionRect& rect) {
  // An empty rectangle is reported before the map is looked at, and a missing map before the
  // bounds.
  if (rect.Width() < 1 || rect.Height() < 1) return RegionCopyCheck::Empty;
  if (doc.MapKind == NoMapKind) return RegionCopyCheck::NoMap;
  if (!InsideMap(doc, rect.X0, rect.Y0) || !InsideMap(doc, rect.X1, rect.Y1)) return RegionCopyCheck::OutsideMap;
  // A hex lacking any record also answers OutsideMap, because RegionText would skip it.
  for (int64_t y = rect.Y0; y <= rect.Y1; ++y)
    for (int64_t x = rect.X0; x <= rect.X1; ++x)
      if (!HexHasEveryRecord(doc, HexPos{int(x), int(y)})) return RegionCopyCheck::OutsideMap;
  return RegionCopyCheck::Copy;
}

std::string RegionText(const MapDocument& doc, const RegionRect& rect) {
  // Header example: a region 10 wide and 5 high gives " 10   5" after the kind, each number
  // right-aligned in three columns.
  std::string text = Right3(doc.MapKind) + " " + Right3(rect.Width()) + " " + Right3(rect.Height()) + std::string(LineEnd);
  // Reserves RegionValueWidth characters per value plus CR LF for each hex line.
  text.reserve(text.size() + size_t(rect.Width() * rect.Height()) * (RegionHexValues * RegionValueWidth + LineEnd.size()));
  for (int64_t y = rect.Y0; y <= rect.Y1; ++y)
    for (int64_t x = rect.X0; x <= rect.X1; ++x) {
      const HexPos hex{int(x), int(y)};
      if (!HexHasEveryRecord(doc, hex)) continue;  // the caller's check keeps such hexes out
      for (uint8_t value : ReadHex(doc, hex)) text += Right3(value) + " ";
      text += LineEnd;
    }
  return text;
}

RegionPasteResult PasteRegionText(MapDocument& doc, int64_t x, int64_t y, std::string_view text, RegionSource source) {
  LineReader lines(text);
  const auto headerLine = lines.Next();
  const auto header = headerLine ? ParseHeader(*headerLine) : std::nullopt;
  // Only clipboard text must pass the kind and size limits; text from other sources is taken with
  // any header that parses.
  if (!header || (source == RegionSource::Clipboard && !ClipboardAccepts(*header))) return {RegionPasteStatus::BadHeader};
  RegionPasteResult result;
  // A header with no hexes returns the default result with no hex written.
  if (header->Width < 1 || header->Height < 1) return result;
  for (int64_t row = 0; row < header->Height; ++row)
    for (int64_t col = 0; col < header->Width; ++col) {
      const auto line = lines.Next();
      // Text that runs out of lines ends the paste early; hexes already written stay written.
      if (!line) return result;
      const int64_t hx = x + col, hy = y + row;
      // Each hex's line is consumed even when the hex lies outside the map, lacks a record or
      // fails to parse, so later lines stay matched to their hexes; bounds are checked on 64-bit
      // values before narrowing to int.
      if (!InsideMap(doc, hx, hy)) continue;
      const HexPos hex{int(hx), int(hy)};
      if (!HexHasEveryRecord(doc, hex)) continue;
      if (auto values = ParseHexLine(*line)) {
        WriteHex(doc, hex, *values);
        ++result.HexesWritten;
      }
    }
  return result;
}

}  // namespace qrl::map
