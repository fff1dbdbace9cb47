/*
 * Ids by which code finds the bitmap, dialogs and log box.
 */
#pragma once

#define IDB_COMMLOGVIEW 102
#define IDD_COMMLOGVIEW 104
#define IDD_COMMLOG 201
#define IDC_LOG_BOX 202
