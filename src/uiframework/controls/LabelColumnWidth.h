#pragma once

// The width in pixels that a control gives its label when it is constructed. For the user-interface thread only.
int GetLabelColumnWidth();

// Gives the controls constructed in a scope another width.
class CScopedLabelColumnWidth
{
public:
    explicit CScopedLabelColumnWidth(int width);
    CScopedLabelColumnWidth(const CScopedLabelColumnWidth&) = delete;
    CScopedLabelColumnWidth& operator=(const CScopedLabelColumnWidth&) = delete;
    ~CScopedLabelColumnWidth();

private:
    int m_previous;
};
