#pragma once

// Makes the management report windows known to the window registry.
void registerManagementReportWindows();
