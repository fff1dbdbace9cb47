#pragma once

#include "tools/frame/Frame.h"
#include "tools/run/CommandLine.h"
#include "tools/run/Report.h"

namespace run {

// One DTM in the frame, with the things that an engineer does with it. Each reports as it goes, and throws
// std::runtime_error when the DTM refuses, does not answer, or answers with a communication error.
class Station
{
public:
    explicit Station(Report& report);

    frame::Frame& GetFrame() { return m_frame; }

    void StartNew(const std::vector<Setting>& settings);
    void StartStored(const frame::Bytes& project);
    void Bind();
    void Release();

    // The polling addresses found, in ascending order.
    std::vector<int> Scan();

    void Connect(int address);
    void Exchange(const Command& command);
    void ShowBursts(int count);
    void Disconnect();

private:
    std::wstring SettingValue(const wchar_t* key) const;
    void ShowSettings() const;
    std::wstring Check(const std::optional<std::wstring>& response) const;

    Report& m_report;
    frame::Frame m_frame;
    com::Ptr<frame::DeviceDtm> m_device;
    com::Ptr<IFdtCommunication> m_channel;
};

} // namespace run
