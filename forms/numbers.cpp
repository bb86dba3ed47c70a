/*
 * Integer text conversions: parsing goes through the table-text reader, formatting through
 * QString.
 */
#include "forms/numbers.h"

#include "qttext/tabletext.h"

namespace qrl::forms {

int32_t StrToInt(const QString& text) { return IntFromText(text); }

QString IntToStr(int64_t value) { return QString::number(value); }

}  // namespace qrl::forms
