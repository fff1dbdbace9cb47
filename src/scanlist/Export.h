#pragma once

#ifdef BUILDING_QUELSCAN
#define QUELSCAN_API __declspec(dllexport)
#else
#define QUELSCAN_API __declspec(dllimport)
#endif
