/*
 * Tests the Cp1252 conversion both ways, then StrToInt's parsing and its error text, then
 * IntToStr's output. The Cp1252 tests run every byte through QString and back, and check how
 * characters that have no byte are written out. The StrToInt tests give accepted and refused
 * inputs as tables.
 */
#include <gtest/gtest.h>

#include "qttext/cp1252text.h"
#include "forms/numbers.h"
#include "gamefile/strtoint.h"

namespace qrl::forms {
namespace {

TEST(Cp1252TextTest, EveryByteSurvivesTheTripThroughQString) {
  // Byte values 0 to 255 in order, so the index of each QChar in the decoded text is the byte it
  // came from.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(char(b));
  QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
  EXPECT_EQ(text[0x8D], QChar(0x008D));  // unassigned: the C1 control
  EXPECT_EQ(text[0xE9], QChar(0x00E9));
  // The round trip returns all 256 bytes, including unassigned ones such as 0x8D.
  EXPECT_EQ(ToCp1252(text), all);
}

TEST(Cp1252TextTest, CharactersWithoutAByteBecomeOneQuestionMarkEach) {
  // A three-byte UTF-8 character is one QChar, so it becomes a single '?'. The euro sign in the
  // third check maps back to byte 0x80.
  EXPECT_EQ(ToCp1252(QString::fromUtf8("a\xE4\xB8\xAD" "b")), "a?b");
  // This character is a surrogate pair, two QChars, yet it still gives only one '?'.
  EXPECT_EQ(ToCp1252(QString::fromUtf8("\xF0\x9F\x98\x80")), "?");  // outside the BMP
  EXPECT_EQ(ToCp1252(QString::fromUtf8("\xE2\x82\xAC" "5")), "\x80" "5");
}

TEST(StrToIntTest, AcceptsDecimalWithSignAndLeadingBlanks) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Both ends of the int32 range are accepted, and so are a plus sign and leading blanks.
  for (const Case& c : {Case{"0", 0}, Case{"42", 42}, Case{"-7", -7}, Case{"+7", 7}, Case{"  12", 12},
                        Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN}}) {
    EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.value) << c.text;
  }
}

TEST(StrToIntTest, RejectsOtherTextQuotingItAsTyped) {
  // Trailing or inner blanks, hex, a lone sign and values one past either int32 limit are all
  // refused. The message quotes the input exactly as it was typed.
  for (const char* text : {"", " ", "12x", "1 2", "12 ", "0x1F", "-", "2147483648", "-2147483649"}) {
    try {
      StrToInt(QString::fromLatin1(text));
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
  // Comparing through fromUtf8 shows that what() carries non-Latin1 input as UTF-8.
  try {
    StrToInt(QString::fromUtf8("\xC3\xA9" "1"));
    ADD_FAILURE();
  } catch (const ConversionError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("'\xC3\xA9" "1' is not a valid integer value"));
  }
}

// Output is a bare decimal with a minus sign only when negative.
TEST(IntToStrTest, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-255), "-255");
  EXPECT_EQ(IntToStr(65535), "65535");
}

}  // namespace
}  // namespace qrl::forms
