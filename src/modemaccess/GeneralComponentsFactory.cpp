#include "modemaccess/GeneralComponentsFactory.h"

#include "modemaccess/HARTFunctions.h"
#include "modemaccess/HARTSettings.h"

struct CGeneralComponentsFactory::Components
{
    explicit Components(IMessageLogger* logger) : modem(CCommunicationLog(logger)), functions(modem) {}

    CHARTSettings settings;
    CHARTModemAccess modem;
    CHARTFunctions functions;
};

CGeneralComponentsFactory::CGeneralComponentsFactory(IMessageLogger* logger)
    : m_components(std::make_unique<Components>(logger))
{}

CGeneralComponentsFactory::~CGeneralComponentsFactory() = default;

IHARTModemAccess* CGeneralComponentsFactory::GetModemAdapter(const char* name)
{
    return name && std::string_view(name) == kSerialAdapter ? &m_components->modem : nullptr;
}

IHARTSettings* CGeneralComponentsFactory::GetSettings()
{
    return &m_components->settings;
}

IHARTFunctions* CGeneralComponentsFactory::GetFunctions()
{
    return &m_components->functions;
}
