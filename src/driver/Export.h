#pragma once

#ifdef BUILDING_QUELWIRE
#define QUELWIRE_API __declspec(dllexport)
#else
#define QUELWIRE_API __declspec(dllimport)
#endif
