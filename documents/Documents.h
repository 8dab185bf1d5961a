#pragma once

// Registers the quotation window with the window registry.
void registerDocumentWindows();
