#pragma once
// The order of a list box with sorted items: case-blind and by the user's
// locale, so that "Österreich" sorts with the names beginning with O. The
// document libraries sort a list's items with it before a window shows them.
#include <QString>

namespace qrl {

inline bool ListBoxLess(const QString& a, const QString& b) {
  return a.toCaseFolded().localeAwareCompare(b.toCaseFolded()) < 0;
}

}  // namespace qrl
