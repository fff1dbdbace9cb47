#pragma once

#include "uiframework/views/ViewState.h"

#include <map>

// Which image of the navigation tree's image list stands for which state, in both directions.
class CIconMapping
{
public:
    void Add(ViewState state, int index)
    {
        m_indexes[state] = index;
        m_states[index] = state;
    }

    void Clear()
    {
        m_indexes.clear();
        m_states.clear();
    }

    // What is not mapped gives image 0 and the normal state.
    int Lookup(ViewState state) const { return m_indexes.contains(state) ? m_indexes.at(state) : 0; }
    ViewState StateOf(int index) const { return m_states.contains(index) ? m_states.at(index) : ViewState::Normal; }

private:
    std::map<ViewState, int> m_indexes;
    std::map<int, ViewState> m_states;
};
