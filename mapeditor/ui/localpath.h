#pragma once
// File names as the dialogs give them (QString) and as the file functions
// take them (the local file system's bytes); see forms/pathtext.h.
#include <QString>
#include <string>

#include "forms/pathtext.h"

namespace qrl::mapui {

inline std::string LocalPath(const QString& path) { return forms::PathBytes(path); }

inline QString FromLocalPath(const std::string& path) { return forms::PathText(path); }

}  // namespace qrl::mapui
