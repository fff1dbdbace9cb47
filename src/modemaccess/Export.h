#pragma once

#ifdef BUILDING_QUELKIT
#define QUELKIT_API __declspec(dllexport)
#else
#define QUELKIT_API __declspec(dllimport)
#endif
