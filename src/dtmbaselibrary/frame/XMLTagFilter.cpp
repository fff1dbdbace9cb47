/*
 * Loads a document's text into a DOM, strips what FDT 1.2 does not know, and writes the DOM back
 * into the same string. The three public entry points differ only in the strip method they hand to
 * Filter; the parameter and the information document both pass their device types on to
 * FilterDeviceType. The strip methods find nodes by XPath and change them through the base class
 * helpers, which log each change and catch its failure, so one change that fails does not stop the
 * next. No state is kept between calls besides the status pointer, which supplies the tag for the
 * log.
 */
#include "dtmbaselibrary/frame/XMLTagFilter.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"

#include <algorithm>

namespace {

// These four names only label log entries; no lookup uses them, so changing one alters the log and
// not the filtering.
constexpr std::wstring_view kParameters = L"ParameterDocument";
constexpr std::wstring_view kInformation = L"InformationDocument";
constexpr std::wstring_view kFunctions = L"FunctionsDocument";
constexpr std::wstring_view kDeviceType = L"fdt:DtmDeviceType";

// The applications and the classifications that only FDT 1.2.1 knows.
constexpr std::wstring_view kNewerApplications[] = {L"fdtIdentify", L"fdtCalibration", L"fdtMainOperation",
                                                    L"fdtNetworkManagement"};
// clang-format off
constexpr std::wstring_view kNewerClassifications[] = {
    L"universal", L"analyser", L"remoteIO", L"analogCombinedIO", L"digitalCombinedIO", L"recorder", L"controller",
    L"angle", L"limitSwitch", L"converter", L"motor", L"switchboard", L"circuitBreaker", L"powerMonitoring",
    L"distributionPanel", L"contactor", L"protectionStarter", L"softStarter", L"drive", L"axisControl",
    L"motorControlCenter", L"controlValve", L"electrical", L"density", L"quality", L"speedOrRotaryFrequency",
    L"radiation", L"weightMass", L"distanceOrPositionPresence", L"pushButton", L"joystick", L"keypad", L"pilotLight",
    L"stackLight", L"display", L"combinedButtonsAndLights", L"operatorStation", L"generalInput", L"generalOutput",
    L"combinedInputOutput", L"relay", L"timer", L"scanner", L"programmableController",
};
// clang-format on

template <size_t Count>
bool IsOneOf(std::wstring_view text, const std::wstring_view (&texts)[Count])
{
    // The comparison is exact, case included: "fdtIdentify" is found, "fdtidentify" is not, and
    // neither is an empty text. Count comes from the array, so a new table entry needs no other
    // change.
    return std::ranges::find(texts, text) != std::end(texts);
}

std::wstring Quoted(std::wstring_view text)
{
    return L"\"" + std::wstring(text) + L"\"";
}

std::wstring ApplicationOf(const CXmlNode& function)
{
    // The path reaches only a direct child, so a group does not pick up the application of a
    // function nested inside it.
    return CXMLUtilities::GetAttributeValue(function, L"./appId:ApplicationId", L"applicationId");
}

// Searched afresh each time, because replacing a group also replaces the groups inside it.
CXmlNode FindNewerApplication(const CXmlDocument& document, std::wstring_view pattern)
{
    for (const auto& standard : document.SelectAll(pattern)) {
        if (IsOneOf(ApplicationOf(standard), kNewerApplications))
            return standard;
    }
    // The empty node converts to false and so ends the loop in StripFunctions.
    return {};
}

} // namespace

std::wstring CXMLTagFilterBase::GetTag() const
{
    return m_status->GetTag();
}

void CXMLTagFilterBase::RemoveXMLAttribute(const CXmlNode& node, std::wstring_view name, std::wstring_view documentName,
                                           LogLevel level) const
{
    const auto tag = [&] { return GetTag(); };
    LogFailures({}, tag, [&] {
        CXMLUtilities::RemoveXMLAttribute(node, name);
        LogAt(level, tag, L"CXMLTagFilterBase::RemoveXMLAttribute",
              L"Removed attribute " + Quoted(name) + L" from node " + Quoted(node.Name()) + L" in " +
                  std::wstring(documentName));
    });
}

void CXMLTagFilterBase::RemoveXMLElement(const CXmlNode& node, std::wstring_view documentName, LogLevel level) const
{
    const auto tag = [&] { return GetTag(); };
    LogFailures({}, tag, [&] {
        CXMLUtilities::RemoveXMLElement(node);
        // The name is read after the removal, which works because the handle still refers to the
        // element once it has left the tree.
        LogAt(level, tag, L"CXMLTagFilterBase::RemoveXMLElement",
              L"Removed element " + Quoted(node.Name()) + L" from " + std::wstring(documentName));
    });
}

bool CXMLTagFilterBase::ReplaceXMLElement(const CXmlNode& oldNode, const CXmlNode& newNode,
                                          std::wstring_view documentName, LogLevel level) const
{
    const auto tag = [&] { return GetTag(); };
    return LogFailures({}, tag, [&] {
        CXMLUtilities::ReplaceXMLElement(oldNode, newNode);
        LogAt(level, tag, L"CXMLTagFilterBase::ReplaceXMLElement",
              L"Replaced element " + Quoted(oldNode.Name()) + L" with " + Quoted(newNode.Name()) + L" from " +
                  std::wstring(documentName));
    });
}

void CXMLTagFilter_1_2::FilterParameterDocument(std::wstring& text)
{
    Filter(text, &CXMLTagFilter_1_2::StripParameters);
}

void CXMLTagFilter_1_2::FilterInformationDocument(std::wstring& text)
{
    Filter(text, &CXMLTagFilter_1_2::StripInformation);
}

void CXMLTagFilter_1_2::FilterFunctionsDocument(std::wstring& text)
{
    Filter(text, &CXMLTagFilter_1_2::StripFunctions);
}

void CXMLTagFilter_1_2::Filter(std::wstring& text, Strip strip) const
{
    const auto tag = [&] { return GetTag(); };
    LogFailures({}, tag, [&] {
        // Declared inside the guarded block, so a text that does not parse ends the filtering
        // before any strip method runs.
        const auto document = GetXMLLoader().LoadFromString(text, false);
        (this->*strip)(document);
        // Assigned last: if loading or stripping throws, the caller's text has not been touched. A
        // failure caught in one of the removal helpers does not get here as an exception, so the
        // other changes are still written back.
        text = document.Xml();
    });
}

void CXMLTagFilter_1_2::StripParameters(const CXmlDocument& document) const
{
    RemoveXMLAttribute(document.SelectOne(L"//FDT"), L"fdt:modifiedInDevice", kParameters, LogLevel::Info);
    FilterDeviceType(document.SelectOne(L"//FDT/fdt:DtmDeviceType"));
    RemoveAll(document, L"//fdt:ChannelInformation", kParameters);

    // Surplus elements go first, so that the loop below, which selects afresh, spends no work on
    // elements that are about to vanish.
    KeepFirst(document, L"//DtmDevice/BusInformation", kParameters, LogLevel::Warning);
    for (const auto& bus : document.SelectAll(L"//BusInformation")) {
        RemoveXMLAttribute(bus, L"fdt:busCategory", kParameters, LogLevel::Info);
        RemoveFirst(bus, L"fdt:BusRedundancy", kParameters);
        // The alternatives share one selection, so one address is kept in total and not one of
        // each kind: with a SlaveAddress followed by a UserDefinedBus, only the SlaveAddress
        // stays.
        KeepFirst(bus, L"(SlaveAddress|MasterSlaveBus|UserDefinedBus)", kParameters, LogLevel::Warning);
    }

    RemoveAll(document, L"//fdt:SemanticInformation", kParameters);
    RemoveAll(document, L"(//fdt:LowerRawValue|//fdt:UpperRawValue)", kParameters);
    RemoveAll(document,
              L"(//fdt:LowerRange/fdt:StringData|//fdt:LowerRange/fdt:TimeData|"
              L"//fdt:UpperRange/fdt:StringData|//fdt:UpperRange/fdt:TimeData)",
              kParameters);
}

void CXMLTagFilter_1_2::StripInformation(const CXmlDocument& document) const
{
    RemoveFirst(document, L"//DtmSchemaPaths", kInformation);

    // Only the two attributes go; the element stays with its major and minor numbers.
    const auto version = document.SelectOne(L"//FDTVersion");
    RemoveXMLAttribute(version, L"release", kInformation, LogLevel::Info);
    RemoveXMLAttribute(version, L"build", kInformation, LogLevel::Info);

    for (const auto& deviceType : document.SelectAll(L"//DtmDeviceTypes/fdt:DtmDeviceType"))
        FilterDeviceType(deviceType);
}

void CXMLTagFilter_1_2::StripFunctions(const CXmlDocument& document) const
{
    RemoveXMLAttribute(document.SelectOne(L"//FDT"), L"defaultFunctionId", kFunctions, LogLevel::Info);
    for (const auto& group : document.SelectAll(L"(//Functions|//StandardFunctions)"))
        RemoveXMLAttribute(group, L"moduleId", kFunctions, LogLevel::Info);

    // Ends because each replacement turns a matching StandardFunctions into a Functions element,
    // which the pattern no longer finds. A replacement that fails would leave the same group to be
    // found again without end, hence the break.
    while (const auto standard = FindNewerApplication(document, L"//StandardFunctions")) {
        if (!ReplaceXMLElement(standard, CopyWithLabel(standard, L"Functions"), kFunctions, LogLevel::Warning))
            break;
    }

    // Must follow the group loop: that loop puts clones in place of whole groups, and functions
    // selected before it could belong to a subtree no longer in the document.
    for (const auto& standard : document.SelectAll(L"//StandardFunction")) {
        if (!IsOneOf(ApplicationOf(standard), kNewerApplications))
            continue;
        // All edits are made on the detached copy, and the document changes only with the final
        // replacement. If that fails, the standard function stays as it was.
        const auto function = CopyWithLabel(standard, L"Function");
        RenameAttribute(function, L"printableStandardFunction", L"printable");
        RenameAttribute(function, L"resizableStandardFunction", L"resizable");
        ReplaceXMLElement(standard, function, kFunctions, LogLevel::Warning);
    }

    // Runs last so that it also covers the Function elements created above. Only the newer
    // identifiers are taken out; others in the same list remain.
    for (const auto& application : document.SelectAll(L"//Function/appId:FDTApplicationIds/appId:ApplicationId")) {
        if (IsOneOf(CXMLUtilities::GetAttributeValue(application, {}, L"applicationId"), kNewerApplications))
            RemoveXMLElement(application, kFunctions, LogLevel::Warning);
    }
}

// The application that FDT 1.2 cannot name as such lives on as the label of an ordinary function or group.
CXmlNode CXMLTagFilter_1_2::CopyWithLabel(const CXmlNode& standard, std::wstring_view name) const
{
    // For example, a StandardFunction whose ApplicationId child says "fdtCalibration" becomes a
    // Function with label="fdtCalibration" and without that child. The label is read from the
    // original, so removing the child from the copy cannot affect it.
    const auto copy = CXMLUtilities::CloneNode(standard, name);
    copy.SetAttribute(L"label", ApplicationOf(standard));
    RemoveXMLElement(copy.SelectOne(L"./appId:ApplicationId"), kFunctions, LogLevel::Warning);
    return copy;
}

void CXMLTagFilter_1_2::RenameAttribute(const CXmlNode& function, std::wstring_view from, std::wstring_view to) const
{
    // Without this check a function lacking the old attribute would still be given the new one.
    if (!function.HasAttribute(from))
        return;
    // The value has to be copied before the old attribute is removed, since it is read from there.
    function.SetAttribute(to, function.Attribute(from));
    RemoveXMLAttribute(function, from, kFunctions, LogLevel::Warning);
}

void CXMLTagFilter_1_2::FilterDeviceType(const CXmlNode& deviceType) const
{
    // StripParameters passes on the result of its lookup unchecked, so a document without a device
    // type arrives here as an empty node.
    if (!deviceType)
        return;

    RemoveXMLAttribute(deviceType, L"deviceTypeInformationPath", kDeviceType, LogLevel::Info);
    // The attribute is dropped only for a classification in the table; any other value stays.
    if (IsOneOf(CXMLUtilities::GetAttributeValue(deviceType, {}, L"classificationId"), kNewerClassifications))
        RemoveXMLAttribute(deviceType, L"classificationId", kDeviceType, LogLevel::Info);
    RemoveXMLAttribute(deviceType, L"dtmDevTypeID", kDeviceType, LogLevel::Info);
    RemoveXMLAttribute(deviceType, L"dtmDevTypeIDVersion", kDeviceType, LogLevel::Info);

    // The leading dot in these patterns keeps the search below this device type. A bare // would
    // start at the document root and strip the other device types as well.
    RemoveAll(deviceType, L".//fdt:BusCategories/fdt:BusCategory/fdt:PhysicalLayer", kDeviceType);
    KeepOneIcon(deviceType);
    RemoveFirst(deviceType, L".//fdt:DtmDocuments", kDeviceType);
    RemoveAll(deviceType, L".//fdt:DeviceBitmap", kDeviceType);
    RemoveFirst(deviceType, L".//fdt:ClassificationIds", kDeviceType);
    RemoveFirst(deviceType, L".//fdt:DataSetFormats", kDeviceType);
    // A container comes before its variants in document order, so this single removal takes the
    // variants inside it along.
    RemoveFirst(deviceType, L"(.//fdt:DeviceTypeVariants|.//fdt:DeviceTypeVariant)", kDeviceType);
}

// FDT 1.2 knows one icon, without a state. One that has none is the better choice.
void CXMLTagFilter_1_2::KeepOneIcon(const CXmlNode& deviceType) const
{
    // With icons in the order state A, no state, state B, the middle one survives. With only A and
    // B, A loses its state attribute and B is removed by KeepFirst below.
    if (deviceType.SelectOne(L".//fdt:DeviceIcon[not(@deviceGraphicState)]"))
        RemoveAll(deviceType, L".//fdt:DeviceIcon[@deviceGraphicState]", kDeviceType);
    else if (const auto first = deviceType.SelectOne(L".//fdt:DeviceIcon"))
        RemoveXMLAttribute(first, L"deviceGraphicState", kDeviceType, LogLevel::Info);
    // Also settles the case of several icons without a state, of which the first remains.
    KeepFirst(deviceType, L".//fdt:DeviceIcon", kDeviceType, LogLevel::Info);
}

void CXMLTagFilter_1_2::RemoveFirst(const CXmlNode& scope, std::wstring_view pattern,
                                    std::wstring_view documentName) const
{
    if (const auto element = scope.SelectOne(pattern))
        RemoveXMLElement(element, documentName, LogLevel::Info);
}

void CXMLTagFilter_1_2::RemoveAll(const CXmlNode& scope, std::wstring_view pattern,
                                  std::wstring_view documentName) const
{
    for (const auto& element : scope.SelectAll(pattern))
        RemoveXMLElement(element, documentName, LogLevel::Info);
}

void CXMLTagFilter_1_2::KeepFirst(const CXmlNode& scope, std::wstring_view pattern, std::wstring_view documentName,
                                  LogLevel level) const
{
    const auto elements = scope.SelectAll(pattern);
    // Starting at 1 spares the first match and makes an empty or single-element list a no-op; of
    // three matches, those at 1 and 2 go. The list is selected once, before anything is removed,
    // so the indices stay in step.
    for (size_t i = 1; i < elements.size(); ++i)
        RemoveXMLElement(elements[i], documentName, level);
}
