/*
 * Adds two control types to the framework's factory and leaves every other name to it. FindBuilder
 * picks the function that creates and fills a control, and Place sets its row and column from the
 * element's Location before the base class does its own placing.
 */
#include "commlogview/extensions/ExtendedControlFactory.h"

#include "commlogview/extensions/FdtIPAddressControl.h"
#include "commlogview/extensions/FdtOptionControl.h"
#include "uiframework/controls/ControlElement.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/XmlFunctions.h"

#include <stdexcept>

namespace {

std::unique_ptr<CFdtControlBase> BuildOption(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtOptionControl>(context);
    control->SetLabelLines(element.LabelLines());
    // The choices must be set before Create, as the control makes one button for each of them.
    control->SetChoices(CChoiceCollection::FromXml(element.Node()));
    control->Create();
    control->SetReadOnly(!element.IsEnabled());
    return control;
}

std::unique_ptr<CFdtControlBase> BuildIPAddress(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtIPAddressControl>(context);
    control->Create();
    control->SetReadOnly(!element.IsEnabled());
    // This writes into the address window, so it has to follow Create.
    control->ApplyControlData(element.Node());
    return control;
}

int ColumnOf(const CXmlNode& element)
{
    constexpr int kRightColumn = 1;
    // An element without a column goes left, by the default of 0; text that cannot be converted
    // goes right.
    const std::wstring text = GetXPathValue(element, L".//Location/@column", L"0");
    try {
        return TextToLong(text);
    } catch (const std::exception&) {
        return kRightColumn;
    }
}

} // namespace

CFdtControlFactory::Builder CExtendedControlFactory::FindBuilder(std::wstring_view name) const
{
    if (name == CFdtOptionControl::kType)
        return BuildOption;
    if (name == CFdtIPAddressControl::kType)
        return BuildIPAddress;
    return CFdtControlFactory::FindBuilder(name);
}

void CExtendedControlFactory::Place(CFdtControlBase& control, const CControlElement& element) const
{
    // Only "0" keeps the control in the current row; other text, such as "1", starts a new one.
    control.SetNewRow(GetXPathValue(element.Node(), L".//Location/@newRow") != L"0");
    control.SetColumn(ColumnOf(element.Node()));
    CFdtControlFactory::Place(control, element);
}
