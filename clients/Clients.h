#pragma once

// Makes the windows of owners, animals, species and breeds known to the
// window registry.
void registerClientWindows();
