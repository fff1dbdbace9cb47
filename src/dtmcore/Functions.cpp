/*
 * Drives registration and enabling of the functions from one table, so that a function's control,
 * document element and conditions stay together. Registration hands the function manager an
 * ActiveX function for each row that has a control to create. The status update then writes an
 * enabled flag for each row into the function document, from the open controls and the
 * communication state.
 */
#include "dtmcore/Functions.h"

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/UIManager.h"
#include "dtmbaselibrary/model/FunctionManager.h"

namespace {

constexpr wchar_t kAdapterProgId[] = L"QS_Quelview.GUIAdapter";
constexpr wchar_t kAboutProgId[] = L"QS_Quelview.About";

// One row per function; progId decides whether it is registered, and controlName alone decides
// whether an open control disables it.
struct FunctionRule
{
    FunctionId id;
    const wchar_t* element;
    const wchar_t* progId;      // null: no user interface
    const wchar_t* controlName; // that the open control registers under; null: any number may be open
    bool needsCommunication;
};

using enum FunctionId;

// clang-format off
constexpr FunctionRule kFunctions[] = {
    {Settings,         L"StandardFunction", kAdapterProgId, L"QS_Quelview.GUIAdapter.1", false},
    {ChildAddresses,   L"Function",         kAdapterProgId, L"QS_Quelview.GUIAdapter.2", false},
    {LiveList,         L"Function",         kAdapterProgId, L"QS_Quelview.GUIAdapter.3", true},
    {Print,            L"Function",         nullptr,        L"QS_Quelview.GUIAdapter.4", false},
    {NewChildAddress,  L"Function",         kAdapterProgId, nullptr,                     false},
    {CommunicationLog, L"Function",         kLogViewProgId, kLogViewProgId,              false},
    {About,            L"Function",         kAboutProgId,   kAboutProgId,                false},
};
// clang-format on

std::wstring StatusPath(const FunctionRule& rule)
{
    // The element name must match the document: LiveList gives //Function[@functionId='3']/Status,
    // but Settings gives //StandardFunction[@functionId='1']/Status.
    return L"//" + std::wstring(rule.element) + L"[@functionId='" + std::to_wstring(static_cast<int>(rule.id)) +
           L"']/Status";
}

} // namespace

void RegisterFunctions(CFunctionManager& functions, CUIManager& userInterfaces)
{
    for (const FunctionRule& rule : kFunctions) {
        if (rule.progId) {
            functions.RegisterFunction(
                std::make_unique<CFunctionActiveX>(static_cast<int>(rule.id), rule.progId, &userInterfaces));
        }
    }
}

void UpdateFunctionStatus(const CXmlDocument& functions, const CUIManager& userInterfaces, bool communicationSet)
{
    for (const FunctionRule& rule : kFunctions) {
        const bool open = rule.controlName && userInterfaces.IsUserInterfaceOpen(rule.controlName);
        // LiveList with its control closed and no communication set gives false, while
        // NewChildAddress, with neither a control name nor a need for communication, stays
        // enabled.
        const bool enabled = !open && (communicationSet || !rule.needsCommunication);
        CXMLUtilities::SetAttributeValue(functions, StatusPath(rule), L"enabled", CConversions::BoolToString(enabled));
    }
}
