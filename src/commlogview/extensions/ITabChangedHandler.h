#pragma once

class IApplicationView;

// Whoever is told that a tab control shows another page.
class ITabChangedHandler
{
public:
    virtual ~ITabChangedHandler() = default;

    // Either may be null.
    virtual void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) = 0;
};
