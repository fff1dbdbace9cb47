#pragma once

// What a channel is for, as a set of bits. It decides which interfaces the channel object offers.
enum class ChannelKind : long
{
    None = 0,
    Communication = 1,
    ModuleSlot = 2,
    ProcessValue = 4, // only such a channel can be protected by a channel assignment
};

constexpr ChannelKind operator|(ChannelKind left, ChannelKind right)
{
    return static_cast<ChannelKind>(static_cast<long>(left) | static_cast<long>(right));
}

constexpr bool HasAny(ChannelKind kinds, ChannelKind wanted)
{
    return (static_cast<long>(kinds) & static_cast<long>(wanted)) != 0;
}
