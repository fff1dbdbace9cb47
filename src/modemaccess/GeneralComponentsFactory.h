#pragma once

#include "modemaccess/Export.h"
#include "modemaccess/IHARTFunctions.h"
#include "modemaccess/IHARTModemAccess.h"
#include "modemaccess/IHARTSettings.h"
#include "modemaccess/IMessageLogger.h"

#include <memory>

// Owns one modem access with its functions and settings, and hands out the same three on every call. Any thread.
// Destroying it closes the modem; no call on any of the three may be running then.
class QUELKIT_API CGeneralComponentsFactory
{
public:
    static constexpr const char* kSerialAdapter = "RS232";

    // The logger may be null; otherwise it outlives the factory.
    explicit CGeneralComponentsFactory(IMessageLogger* logger);
    ~CGeneralComponentsFactory();

    // Null for any name but kSerialAdapter.
    IHARTModemAccess* GetModemAdapter(const char* name);
    IHARTSettings* GetSettings();
    IHARTFunctions* GetFunctions();

private:
    struct Components;
    std::unique_ptr<Components> m_components;
};
