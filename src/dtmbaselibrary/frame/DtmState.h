#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"

#include <cstdint>
#include <initializer_list>

// A set of DTM states: one row of a transition or admission table.
class StateSet
{
public:
    constexpr StateSet(std::initializer_list<DtmState> states)
    {
        for (const DtmState state : states)
            m_bits |= Bit(state);
    }

    constexpr bool Contains(DtmState state) const { return (m_bits & Bit(state)) != 0; }

    friend constexpr StateSet operator|(StateSet left, StateSet right)
    {
        left.m_bits |= right.m_bits;
        return left;
    }

private:
    static constexpr std::uint32_t Bit(DtmState state)
    {
        return state >= DtmState::Up && state <= DtmState::Zombie ? 1u << static_cast<int>(state) : 0u;
    }

    std::uint32_t m_bits = 0;
};

// The states in which the DTM holds a communication interface of its parent channel.
inline constexpr StateSet kCommunicationStates{DtmState::CommunicationSet, DtmState::GoingOnline, DtmState::Online,
                                               DtmState::GoingOffline};
// The communication states in which new work with the device may still begin.
inline constexpr StateSet kDeviceAccessStates{DtmState::CommunicationSet, DtmState::GoingOnline, DtmState::Online};
// The working life of a DTM, from the state named up to (not including) Destroyed and Zombie.
inline constexpr StateSet kFromConfigured = StateSet{DtmState::Configured} | kCommunicationStates;
inline constexpr StateSet kFromRunning = StateSet{DtmState::Running} | kFromConfigured;
inline constexpr StateSet kFromNewEnabled = StateSet{DtmState::NewEnabled} | kFromRunning;
