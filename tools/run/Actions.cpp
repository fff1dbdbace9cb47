#include "tools/run/Actions.h"

#include "interfaces/HartSetting.h"
#include "tools/loop/Loop.h"
#include "tools/loop/TtyPort.h"
#include "tools/run/Bench.h"
#include "tools/run/Gui.h"
#include "tools/run/Station.h"

namespace run {
namespace {

// The simulated loop ends there, and the default range would take six minutes to find that out.
constexpr wchar_t kShortScanEnd[] = L"3";

class Performer
{
public:
    explicit Performer(const CommandLine& commandLine)
        : m_report(commandLine.xml ? Report::Form::Documents : Report::Form::Summary),
          m_screenshot(commandLine.screenshot)
    {
        if (std::holds_alternative<Bench>(commandLine.action))
            return;
        if (commandLine.tty.empty()) {
            m_loop.emplace(loop::Options{.pace = loop::Pace::Wire});
        } else {
            m_tty.emplace(commandLine.tty);
            m_settings.push_back({HartSetting::kAccessMode, HartSetting::kEmulated});
        }
        if (m_loop || std::holds_alternative<Tour>(commandLine.action))
            m_settings.push_back({HartSetting::kScanEndAddress, kShortScanEnd});
        m_settings.insert(m_settings.end(), commandLine.settings.begin(), commandLine.settings.end());
    }

    void operator()(const Tour&)
    {
        frame::Bytes project;
        WithBoundDtm([&](Station& station) {
            for (const int address : station.Scan()) {
                station.Connect(address);
                for (const int command : {kReadPrimaryVariable, kReadCurrentAndPercent, kReadCurrentAndVariables})
                    station.Exchange({command});
                station.Disconnect();
            }
            m_report.Heading(L"Saving the project");
            project = station.GetFrame().Save();
            m_report.Line(std::to_wstring(project.size()) + L" bytes");
        });

        Station reloaded(m_report);
        reloaded.StartStored(project);
        reloaded.Release();
    }

    void operator()(const Scan&)
    {
        WithBoundDtm([](Station& station) { station.Scan(); });
    }

    void operator()(const Send& send)
    {
        WithBoundDtm([&](Station& station) {
            station.Connect(send.address);
            for (const Command& command : send.commands)
                station.Exchange(command);
            station.Disconnect();
        });
    }

    void operator()(const Burst& burst)
    {
        if (m_loop)
            SwitchToBurstMode(burst.address);
        WithBoundDtm([&](Station& station) {
            station.Connect(burst.address);
            station.ShowBursts(burst.count);
            station.Disconnect();
        });
    }

    void operator()(const Gui& gui)
    {
        Station station(m_report);
        station.StartNew(m_settings);
        ShowGui(station, gui, m_screenshot);
        station.Release();
    }

    void operator()(const Bench&) { RunBenchmark(); }

private:
    void WithBoundDtm(const std::function<void(Station&)>& work)
    {
        Station station(m_report);
        station.StartNew(m_settings);
        station.Bind();
        work(station);
        station.Release();
    }

    void SwitchToBurstMode(int address)
    {
        auto devices = m_loop->Devices();
        for (loop::Device& device : devices) {
            if (device.pollingAddress == address)
                device.burstCommand = kReadPrimaryVariable;
        }
        m_loop->SetDevices(std::move(devices));
    }

    Report m_report;
    std::wstring m_screenshot;
    std::optional<loop::Loop> m_loop;
    std::optional<loop::TtyPort> m_tty;
    std::vector<Setting> m_settings;
};

} // namespace

void Perform(const CommandLine& commandLine)
{
    std::visit(Performer(commandLine), commandLine.action);
}

} // namespace run
