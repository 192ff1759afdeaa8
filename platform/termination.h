#pragma once

// SIGINT and SIGTERM ask the program to end gracefully. Block them before any thread starts, so that
// every thread inherits the mask and the signal waits for WaitForTerminationRequest.
void BlockTerminationSignals();
// Waits for SIGINT or SIGTERM and returns the signal number.
int WaitForTerminationRequest();
