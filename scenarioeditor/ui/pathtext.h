#pragma once
// Paths are kept as the file system's bytes (std::string); the controls show
// them as the system names them (see forms/pathtext.h).
#include "forms/pathtext.h"

namespace qrl::scenui {

using forms::PathBytes;
using forms::PathText;

}  // namespace qrl::scenui
