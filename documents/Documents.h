#pragma once

// Registers the quotation and procedures windows with the window registry.
void registerDocumentWindows();
