#pragma once

// Makes the general search and the waiting list known to the window registry.
void registerSearchWindows();
