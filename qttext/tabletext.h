#pragma once
// The programs' own texts (captions, headings, messages: plain ASCII tables in
// the code) as QStrings, and the integer a cell or an edit holds.
#include <QString>
#include <cstdint>
#include <string_view>

#include "gamefile/strtoint.h"

namespace qrl {

inline QString TableText(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// qrl::StrToInt of the text: throws ConversionError quoting the text as typed
// when it holds no 32-bit decimal integer.
inline int32_t IntFromText(const QString& text) { return StrToInt(text.toStdString()); }

}  // namespace qrl
