#include "dtmcore/Help.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmcore/DataFiles.h"
#include "dtmcore/Functions.h"
#include "platform/Handle.h"

#include <commctrl.h>
#include <htmlhelp.h>

#include <cwchar>

namespace {

constexpr DWORD_PTR kStartContext = 0;

constexpr std::pair<FunctionId, DWORD_PTR> kHelpContexts[] = {
    {FunctionId::Settings, 10},
    {FunctionId::ChildAddresses, 30},
    {FunctionId::LiveList, 20},
    {FunctionId::CommunicationLog, 60},
};

DWORD_PTR HelpContextOf(long functionId)
{
    for (const auto& [function, context] : kHelpContexts) {
        if (static_cast<long>(function) == functionId)
            return context;
    }
    return kStartContext;
}

// Never freed, and not imported either: the viewer's window lives on when this library is unloaded.
HMODULE LoadViewer()
{
    wchar_t folder[MAX_PATH]{};
    if (!GetSystemDirectoryW(folder, MAX_PATH))
        return nullptr;
    return LoadLibraryW(CombinePath(folder, L"hhctrl.ocx").c_str());
}

} // namespace

void ShowHelpOfFunction(const std::wstring& functionId)
{
    const HMODULE viewer = LoadViewer();
    const auto htmlHelp = viewer ? FindExport<decltype(HtmlHelpW)>(viewer, "HtmlHelpW") : nullptr;
    if (!htmlHelp)
        return;
    const std::wstring file = DataFile::PathOf(DataFile::kHelp);
    const DWORD_PTR context = HelpContextOf(std::wcstol(functionId.c_str(), nullptr, 10));
    // The help compiler cannot map the context 0, and the viewer shows nothing for a context that it does not find.
    if (!htmlHelp(GetDesktopWindow(), file.c_str(), HH_HELP_CONTEXT, context) && context == kStartContext)
        htmlHelp(GetDesktopWindow(), file.c_str(), HH_DISPLAY_TOPIC, 0);
}
