#pragma once

#include <windows.h>

#include <memory>

class ILayoutManager;

// A view as its layout manager sees it.
class IApplicationViewLayout
{
public:
    virtual ~IApplicationViewLayout() = default;

    virtual HWND GetWindowHandle() const = 0;
    virtual ILayoutManager* GetLayoutManager() const = 0;
    virtual void SetLayoutManager(std::unique_ptr<ILayoutManager> manager) = 0;

    // Scrolls back to the origin and makes this the size of the content.
    virtual void SetScrollSize(int width, int height) = 0;
};
