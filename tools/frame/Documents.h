#pragma once

#include <string>
#include <string_view>
#include <vector>

// The XML documents that a frame and a Device DTM write, and a way to read those that come back.
namespace frame {

inline constexpr wchar_t kHartProtocol[] = L"036D1498-387B-11D4-86E1-00E0987270B9";

enum class Version
{
    Fdt12,
    Fdt121,
};

// What the parameter document of a Device DTM says.
struct DeviceDescription
{
    std::wstring systemTag = L"CHILD-1";
    std::wstring tag = L"PT-101";
    int address = 0;
    std::wstring name = L"Pressure transmitter";
    std::wstring vendor = L"Example Instruments";
    std::wstring protocol = kHartProtocol;
    std::wstring communicationType = L"required";
};

std::wstring VersionDocument(Version version);
std::wstring UserInformationDocument(std::wstring_view userLevel);
std::wstring OperationPhaseDocument(std::wstring_view phase = L"notSupported");
std::wstring FunctionCallDocument(int functionId);
std::wstring ChildListDocument(const std::vector<std::wstring>& systemTags);
std::wstring ParameterDocument(const DeviceDescription& device);
std::wstring ScanRequestDocument();
std::wstring ScanRequestDocument(int firstAddress, int lastAddress);

std::wstring ConnectRequestDocument(int address);
std::wstring DisconnectRequestDocument(std::wstring_view reference);
std::wstring DataExchangeRequestDocument(std::wstring_view reference, int command, std::wstring_view hexData = {});
std::wstring SubscribeRequestDocument(std::wstring_view reference);
std::wstring UnsubscribeRequestDocument(std::wstring_view reference);

// The values of all attributes with that name, whatever their prefix, in document order: of any element, or of the
// elements so named. A text that is not XML throws std::runtime_error.
std::vector<std::wstring> AttributeValues(std::wstring_view xml, std::wstring_view name,
                                          std::wstring_view element = {});

// The first of them, or an empty text.
std::wstring AttributeValue(std::wstring_view xml, std::wstring_view name, std::wstring_view element = {});

} // namespace frame
