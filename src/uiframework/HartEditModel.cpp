/*
 * Adds to the base edit model a delegate for help and the product files that ShowProduct takes
 * from the module's folder. Initialize obtains the delegate through the base services, and
 * ReleaseCallbacks gives it up.
 */
#include "uiframework/HartEditModel.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/com/Bstr.h"
#include "platform/ModulePath.h"
#include "uiframework/areas/IIdentificationArea.h"
#include "uiframework/IUIController.h"
#include "uiframework/XmlFunctions.h"

namespace {

// Empty when it cannot be had.
std::wstring ReadVendor(const std::wstring& informationFile)
{
    std::wstring vendor;
    // The assignment is the last step, so a missing file or a failed query leaves the vendor empty
    // instead of stopping ShowProduct.
    com::Guard([&] {
        vendor =
            GetXPathValue(LoadXmlDocumentFromFile(informationFile), L"/FDT/DtmInfo/fdt:VersionInformation/@vendor");
    });
    return vendor;
}

} // namespace

void CHartEditModel::Initialize(IUIController& controller, ITextResource& texts, IUnknown* dtm,
                                const std::wstring& invokeId, const std::wstring& controlName)
{
    CEditModelBase::Initialize(controller, texts, dtm, invokeId, controlName);
    // BaseServices belongs to the base class, so its Initialize goes first.
    m_delegate = BaseServices().As<IGeneralComponentsDelegate>();
}

void CHartEditModel::ReleaseCallbacks()
{
    m_delegate.Reset();
    CEditModelBase::ReleaseCallbacks();
}

void CHartEditModel::ShowProduct() const
{
    IIdentificationArea* area = Controller()->GetIdentificationArea();
    if (area == nullptr)
        return;
    const std::wstring folder = GetModuleDirectory(ThisModule());
    area->SetLogoImageFile(folder + L"CompanyLogo.bmp");
    area->SetDeviceImageFile(folder + L"device.bmp");
    area->SetDescriptionText(ReadVendor(folder + L"DtmInformation.xml"));
}

void CHartEditModel::ShowHelp(const std::wstring& functionId) const
{
    if (const auto delegate = Delegate())
        delegate->ShowHelp(com::Bstr(functionId));
}

void CHartEditModel::RequestClose() const
{
    // The local pointer holds the services until the call returns, even if the frame closes the
    // control meanwhile.
    if (const auto services = BaseServices(); services && !InvokeId().empty())
        services->CloseRequest(com::Bstr(InvokeId()));
}
