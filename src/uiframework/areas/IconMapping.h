#pragma once

#include "uiframework/views/ViewState.h"

#include <map>

// Which image of the navigation tree's image list stands for which state.
class CIconMapping
{
public:
    void Add(ViewState state, int index) { m_indexes[state] = index; }
    void Clear() { m_indexes.clear(); }

    // 0 for a state without an image.
    int Lookup(ViewState state) const
    {
        const auto found = m_indexes.find(state);
        return found != m_indexes.end() ? found->second : 0;
    }

private:
    std::map<ViewState, int> m_indexes;
};
