#pragma once

#include <cstdint>

using ViewId = std::int32_t;
using ControlId = std::uint32_t;
using ActionId = std::uint32_t;
using HelpContextId = unsigned long;

inline constexpr ViewId kNoView = -1;
inline constexpr ActionId kNoAction = 0xFFFFFFFF;

// What a help request carries in place of a view id when it comes from outside the views.
inline constexpr ViewId kHelpFromActionArea = -1;
inline constexpr ViewId kHelpFromNavigationArea = -2;
