#pragma once

class CFunctionManager;
class CUIManager;
class CXmlDocument;

// The functions that the DTM offers, by their ids in Function.xml.
enum class FunctionId
{
    Settings = 1,
    ChildAddresses = 2,
    LiveList = 3,
    Print = 4,
    NewChildAddress = 5,
    CommunicationLog = 6,
    About = 7,
};

inline constexpr wchar_t kLogViewProgId[] = L"QS_Quelscribe.LogView";

// Tells the function manager which control serves each function.
void RegisterFunctions(CFunctionManager& functions, CUIManager& userInterfaces);

// A function whose control is open is disabled, so that the frame does not open a second one.
void UpdateFunctionStatus(const CXmlDocument& functions, const CUIManager& userInterfaces, bool communicationSet);
