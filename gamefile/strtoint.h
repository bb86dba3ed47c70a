#pragma once
// The text-to-integer conversion of the windows: decimal, optional sign,
// leading blanks allowed, 32-bit range. Text that is no integer throws
// ConversionError with the message "'<text>' is not a valid integer value";
// the handler wrapper shows it and whatever was stored before stays stored.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qrl {

class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string_view text);
};

// nullopt when the text is no integer in the 32-bit range.
std::optional<int32_t> TryStrToInt(std::string_view text);
// Throws ConversionError. The text is UTF-8 (the message quotes it as given).
int32_t StrToInt(std::string_view text);

// The white space of scanf in the C locale.
inline bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The first position from `pos` on that holds no such white space.
size_t SkipScanSpace(std::string_view text, size_t pos);

// A decimal field as the C runtime's "%d" takes it: white space (scanf's, in
// the C locale), an optional sign, one or more digits. The digits are kept as
// text so that each reader decides what a number beyond its range becomes.
struct DecimalField {
  bool Negative = false;
  std::string_view Digits;
};

// The field starting at `pos` (after white space), and `pos` moved past it;
// nullopt, with `pos` unchanged, when no digit follows.
std::optional<DecimalField> ScanDecimalField(std::string_view text, size_t& pos);

// The field's value held at the int64 limits, so that a huge number still
// reads as huge (and a huge negative one as below any limit).
int64_t SaturatedValue(const DecimalField& field);

// The exact low bits of the field's value, as a store of that width keeps
// them whatever the number's length: `mask` is 2^k - 1 (0xFF, 0xFFFF).
uint32_t LowBits(const DecimalField& field, uint32_t mask);

// The C runtime's "%d" / atoi reading of the text's start, reduced to the
// exact low 8 bits of that number. nullopt when no digit follows.
std::optional<uint8_t> DecimalLowByte(std::string_view text);

}  // namespace qrl
