#pragma once

// What the library tells the derived DTM through IDTMBaseCallback::Callback_LibraryNotification.
// The import and export kinds are always sent; the others only once the DTM has registered for them.
enum class LibraryNotification
{
    None = 0,
    StateChanged = 1,
    BeginImportDataSet = 2,
    EndImportDataSet = 3,
    BeginExportDataSet = 4,
    EndExportDataSet = 5,
    SystemGuiLabelChanged = 6,
};
