#pragma once

// Makes the message window known to the window registry.
void registerMessagingWindows();
