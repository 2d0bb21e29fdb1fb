// Whether the console is a terminal.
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

bool standardOutputIsTerminal() { return MANETSTAT_ISATTY(MANETSTAT_FILENO(stdout)) != 0; }

}  // namespace platform
