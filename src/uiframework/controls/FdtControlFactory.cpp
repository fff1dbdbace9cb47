#include "uiframework/controls/FdtControlFactory.h"

#include "uiframework/controls/ControlElement.h"
#include "uiframework/controls/FdtBitEnumeratedControl.h"
#include "uiframework/controls/FdtButtonControl.h"
#include "uiframework/controls/FdtCaptionControl.h"
#include "uiframework/controls/FdtComboBoxControl.h"
#include "uiframework/controls/FdtImageControl.h"
#include "uiframework/controls/FdtPackedAsciiControl.h"

#include <algorithm>

namespace {

using Built = std::unique_ptr<CFdtControlBase>;

constexpr ControlId kFirstAutomaticId = 20000;

ControlId IdFor(const CControlElement& element)
{
    static ControlId nextAutomaticId = kFirstAutomaticId;
    const ControlId id = element.Id();
    return id != 0 ? id : nextAutomaticId++;
}

void OverrideWidth(CFdtControlBase& control, const CControlElement& element, int smallest)
{
    if (const int width = element.ControlWidth(); width >= smallest)
        control.SetControlWidth(width);
}

void OverrideSize(CFdtControlBase& control, const CControlElement& element, int smallest)
{
    OverrideWidth(control, element, smallest);
    if (const int height = element.ControlHeight(); height >= smallest)
        control.SetControlHeight(height);
}

template <class Control>
Built BuildText(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<Control>(context);
    OverrideSize(*control, element, 0);
    control->SetLabelLines(element.LabelLines());
    if (const int length = element.StringLength(); length > 0) {
        control->SetStringLength(length);
        control->SetAutoSize(element.IsAutoSized());
    }
    control->Create();
    control->SetReadOnly(!element.IsEnabled());
    control->SetUnitText(element.Unit());
    control->LoadValidator(element.Node());
    return control;
}

Built BuildButton(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtButtonControl>(context);
    control->Create();
    control->SetActionId(element.Action());
    control->ApplyControlData(element.Node());
    return control;
}

Built BuildComboBox(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtComboBoxControl>(context);
    OverrideWidth(*control, element, 1);
    control->SetLabelLines(element.LabelLines());
    control->Create();
    control->SetReadOnly(!element.IsEnabled());
    control->SetUnitText(element.Unit());
    control->SetChoices(CChoiceCollection::FromXml(element.Node()));
    return control;
}

Built BuildImage(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtImageControl>(context);
    if (const std::wstring path = element.ImagePath(); !path.empty()) {
        control->SetImagePath(path);
    } else {
        control->SetResourceId(element.ResourceId());
    }
    const SIZE size = element.ImageSize();
    control->SetImageSize(size.cx, size.cy);
    control->SetActionId(element.Action());
    control->Create();
    return control->HasBitmap() ? std::move(control) : nullptr;
}

Built BuildBitEnumerated(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtBitEnumeratedControl>(context);
    control->SetLabelLines(element.LabelLines());
    control->SetBitEnumerators(CBitEnumeratorList::FromXml(element.Node()));
    control->Create();
    control->SetReadOnly(!element.IsEnabled());
    control->LoadValidator(element.Node());
    return control;
}

Built BuildCaption(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtCaptionControl>(context);
    OverrideSize(*control, element, 1);
    control->Create();
    return control;
}

Built BuildStaticText(const CControlElement& element, const ControlContext& context)
{
    auto control = std::make_unique<CFdtStaticTextControl>(context);
    OverrideSize(*control, element, 1);
    control->SetLabelLines(element.LabelLines());
    control->Create();
    return control;
}

struct Kind
{
    std::wstring_view name;
    CFdtControlFactory::Builder build;
};

constexpr Kind kKinds[] = {
    {CFdtTextControl::kType, BuildText<CFdtTextControl>},
    {CFdtPackedAsciiControl::kType, BuildText<CFdtPackedAsciiControl>},
    {CFdtButtonControl::kType, BuildButton},
    {CFdtComboBoxControl::kType, BuildComboBox},
    {CFdtImageControl::kType, BuildImage},
    {CFdtBitEnumeratedControl::kType, BuildBitEnumerated},
    {CFdtCaptionControl::kType, BuildCaption},
    {CFdtStaticTextControl::kType, BuildStaticText},
};

} // namespace

const CFdtControlFactory& CFdtControlFactory::GetInstance()
{
    static const CFdtControlFactory instance;
    return instance;
}

std::unique_ptr<IFdtControl> CFdtControlFactory::CreateControl(const CXmlNode& element, IApplicationView& view,
                                                               IUIController* controller,
                                                               ICustomControlFactory* customFactory) const
{
    if (!element.IsElement())
        return nullptr;
    const Builder build = FindBuilder(element.Name());
    if (build == nullptr)
        return customFactory != nullptr ? customFactory->CreateControl(element, view, controller) : nullptr;
    const CControlElement description(element);
    Built control = build(description, {IdFor(description), view, controller, description.HasIconToolTips()});
    if (control != nullptr) {
        control->SetLabelText(description.Label());
        control->SetTag(description.Tag());
        Place(*control, description);
    }
    return control;
}

CFdtControlFactory::Builder CFdtControlFactory::FindBuilder(std::wstring_view name) const
{
    const auto kind = std::ranges::find(kKinds, name, &Kind::name);
    return kind != std::end(kKinds) ? kind->build : nullptr;
}

void CFdtControlFactory::Place(CFdtControlBase& control, const CControlElement& element) const
{
    if (const POINT location = element.Location(); location.x != 0 || location.y != 0)
        control.MoveTo(location.x, location.y);
    control.SetLayoutData(element.GroupType());
}
