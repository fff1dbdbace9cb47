#pragma once

#define IDD_TABBED_PAGE 111
#define IDD_TABBED_VIEW 112
