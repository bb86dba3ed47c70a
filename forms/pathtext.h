#pragma once
// File names are kept and opened as the file system's bytes (std::string);
// controls and Qt's dialogs show them decoded, where a byte that is no UTF-8
// becomes a replacement character. The one pair of conversions for both
// programs: PathText for showing a name, PathBytes for a name that exists only
// as text (typed, or given by Qt's dialogs); a shown name never goes back to
// bytes to be opened.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace qrl::forms {

inline QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
inline std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace qrl::forms
