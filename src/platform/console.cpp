// Console clearing without a shell command.
#include "platform/console.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define MANETSTAT_ISATTY _isatty
#define MANETSTAT_FILENO _fileno
#else
#include <unistd.h>
#define MANETSTAT_ISATTY isatty
#define MANETSTAT_FILENO fileno
#endif

namespace platform {

void clearConsole() {
  if (!MANETSTAT_ISATTY(MANETSTAT_FILENO(stdout))) return;
  std::fputs("\033[2J\033[H", stdout);
  std::fflush(stdout);
}

}  // namespace platform
