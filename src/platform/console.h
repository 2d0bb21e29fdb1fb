// Console output that the operations use between stages: clearing the screen.
#pragma once

namespace platform {

// Clears the terminal with an ANSI sequence when standard output is a terminal; does nothing
// when the output is piped or redirected, so captured output stays clean. Never runs a shell.
void clearConsole();

}  // namespace platform
