#pragma once

// The runner's start-up, message loop and exit code; the process entry only calls this.
// Returns 0 after the main window was closed, 1 when it could not be created.
int RunRunner();
