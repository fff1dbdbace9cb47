#pragma once

#include "tools/loop/Port.h"

#include <string>

namespace loop {

// From the first call on, the COM ports of this process are those that are attached below, and no others.
//
// It rewrites the imports of the program and of every DLL outside the Windows folder that uses a serial function,
// now or whenever it is loaded, so the product runs unchanged. It relies on Wine's loader, which announces a DLL after
// binding its imports. Attaching a port calls it; call it alone for a machine without ports.
void RedirectSerialPorts();

// Makes a port exist under a name ("COM1") for as long as it lives. Handles that are open by then keep the port.
class PortAttachment
{
public:
    // Throws std::invalid_argument when the name is taken.
    PortAttachment(std::wstring name, std::shared_ptr<Port> port);
    ~PortAttachment();
    PortAttachment(const PortAttachment&) = delete;
    PortAttachment& operator=(const PortAttachment&) = delete;

    const std::wstring& Name() const { return m_name; }
    bool IsOpen() const;

private:
    std::wstring m_name;
    std::shared_ptr<Port> m_port;
};

} // namespace loop
