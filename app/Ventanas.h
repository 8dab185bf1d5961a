#pragma once

// Every window of the system registered under its own name, in the order the
// program has always registered them: the program at start-up and the tests
// over every window call this one list.
void registerAllWindows();
