#pragma once

// Registers the consultation window.
void registerConsultationWindows();
