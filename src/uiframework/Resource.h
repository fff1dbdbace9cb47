#pragma once

// The framework's dialog templates; a library that links it must not use these ids for dialogs of its own.
#define IDD_ACTION_AREA 105
#define IDD_GENERIC_VIEW 106
#define IDD_IDENTIFICATION_AREA 107

#define IDC_IDENTIFICATION_NAME 108
#define IDC_IDENTIFICATION_DESCRIPTION 109
#define IDC_IDENTIFICATION_VENDOR 110
