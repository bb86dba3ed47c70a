// Writes the program's own path, as forms::ProgramFilePath gives it, to
// stdout byte for byte: a test runs copies of it from folders of its choosing.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "forms/program.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::string path = qrl::forms::ProgramFilePath();
  return std::fwrite(path.data(), 1, path.size(), stdout) == path.size() ? 0 : 1;
}
