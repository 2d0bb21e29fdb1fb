// The console the run was started on.
#pragma once

namespace platform {

// True when standard output is a terminal (a person watching), false when it is piped or
// redirected.
bool standardOutputIsTerminal();

}  // namespace platform
