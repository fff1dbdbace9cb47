#pragma once

// The state of a view as the navigation tree shows it. In a branch the highest wins.
enum class ViewState : unsigned long
{
    Normal = 0,
    Refreshing = 1,
    Modified = 3,
    Error = 4,
    NotAvailable = 5,
};
