#pragma once

// Makes the core's windows known to the window registry.
void registerCoreWindows();

// Each group registers its own windows (called by registerCoreWindows).
void registerStartupWindows(); // splash, login, about, password change
void registerMainWindow();     // main window, received message
void registerReportWindows();  // the report viewers
void registerUserWindows();    // users
