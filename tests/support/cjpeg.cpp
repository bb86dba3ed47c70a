/*
 * Finds libjpeg-turbo's cjpeg by walking PATH, builds the binary PPM it reads, and runs it as a
 * child process through posix_spawn, waiting for its exit status. FindCjpeg and RunCjpeg share
 * nothing: the caller hands the found path to RunCjpeg.
 */
#include "tests/support/cjpeg.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace qrl::test {

std::string FindCjpeg() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  // The loop runs until start passes the size, so an empty last entry is still tried; find gives
  // npos after the last colon, clamped to the size. For "/a:/b", /a/cjpeg is tried, then /b/cjpeg.
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/cjpeg";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

std::string PpmFile(int width, int height, const std::function<const uint8_t*(int)>& rgbRow) {
  std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  const size_t rowBytes = size_t(3) * size_t(width);
  bytes.reserve(bytes.size() + rowBytes * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgbRow(y);
    bytes.append(reinterpret_cast<const char*>(row), rowBytes);
  }
  return bytes;
}

bool RunCjpeg(const std::string& cjpeg, int quality, const std::string& input, const std::string& output) {
  std::vector<std::string> args = {cjpeg, "-quality", std::to_string(quality), "-baseline", "-outfile", output, input};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn is given the full path: no PATH search and no shell, and argv[0] is that same
  // path.
  if (posix_spawn(&child, cjpeg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A wait cut short by a signal is retried; any other failure gives false.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qrl::test
