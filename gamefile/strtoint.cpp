/*
 * Turns decimal text into integers in two ways. TryStrToInt and StrToInt accept a whole text of
 * blanks, an optional sign and digits within 32-bit range, and StrToInt throws ConversionError
 * quoting the text. ScanDecimalField instead reads a "%d"-style field from a position and keeps
 * its digits as text. SaturatedValue then clamps that field at the int64 limits, while LowBits and
 * DecimalLowByte reduce it to its low bits.
 */
#include "gamefile/strtoint.h"

#include <limits>

namespace qrl {

namespace {

std::string ConversionMessage(std::string_view text) {
  // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) inside
  // libstdc++ about a string literal + std::string.
  constexpr std::string_view Rest = "' is not a valid integer value";
  std::string message;
  message.reserve(1 + text.size() + Rest.size());
  message.push_back('\'');
  message.append(text);
  message.append(Rest);
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(ConversionMessage(text)) {}

std::optional<int32_t> TryStrToInt(std::string_view text) {
  // Only the space character is skipped. Trailing blanks make the text invalid, since every later
  // character must be a digit.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text or a lone sign gives nullopt.
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Letting INT32_MAX + 1 through admits "-2147483648". Stopping here also keeps a long digit
    // string from overflowing int64.
    if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return int32_t(value);
}

int32_t StrToInt(std::string_view text) {
  auto value = TryStrToInt(text);
  if (!value) throw ConversionError(text);
  return *value;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

size_t SkipScanSpace(std::string_view text, size_t pos) {
  while (pos < text.size() && IsScanSpace(text[pos])) ++pos;
  return pos;
}

std::optional<DecimalField> ScanDecimalField(std::string_view text, size_t& pos) {
  size_t i = SkipScanSpace(text, pos);
  DecimalField field;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) field.Negative = text[i++] == '-';
  const size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  // `pos` is written only on success, so a consumed sign is forgotten.
  if (i == start) return std::nullopt;
  field.Digits = text.substr(start, i - start);
  pos = i;
  return field;
}

int64_t SaturatedValue(const DecimalField& field) {
  constexpr int64_t limit = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (char c : field.Digits) {
    const int digit = c - '0';
    // The test avoids the overflow that value * 10 + digit would cause. A negative result bottoms
    // out at -INT64_MAX.
    value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
  }
  return field.Negative ? -value : value;
}

// The low bits of a sum depend only on the low bits of every partial sum, so
// the number is reduced digit by digit.
uint32_t LowBits(const DecimalField& field, uint32_t mask) {
  uint32_t value = 0;
  for (char c : field.Digits) value = (value * 10 + uint32_t(c - '0')) & mask;
  // Negation modulo 2^k: "-1" with 0xFF gives (256 - 1) & 255 = 255.
  return field.Negative ? (mask + 1 - value) & mask : value;
}

std::optional<uint8_t> DecimalLowByte(std::string_view text) {
  size_t pos = 0;
  const std::optional<DecimalField> field = ScanDecimalField(text, pos);
  if (!field) return std::nullopt;
  // Text after the digits is ignored: "300x" gives 300 & 255 = 44.
  return uint8_t(LowBits(*field, 0xFF));
}

}  // namespace qrl
