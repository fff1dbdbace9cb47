/*
 * Runs the program from arguments to exit status. Run parses the arguments, answers --help before
 * COM is started, registers the servers and performs the action, while wmain turns every exception
 * it expects into a message and a status.
 */
#include "platform/com/Error.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "tools/frame/Registration.h"
#include "tools/run/Actions.h"

#include <comdef.h>
#include <fcntl.h>
#include <io.h>

#include <iostream>

namespace {

constexpr const wchar_t* kServers[] = {L"HarbrixSatellite_01.dll", L"Quelbridge.dll", L"Quelcore.dll",
                                       L"Quelwidget.dll",          L"Quelview.dll",   L"Quellog.dll"};

enum ExitStatus
{
    kSuccess = 0,
    kFailure = 1,
    kWrongArguments = 2,
};

ExitStatus Run(std::span<const std::wstring> arguments)
{
    const run::CommandLine commandLine = run::ParseCommandLine(arguments);
    if (commandLine.help) {
        std::cout << run::kUsage;
        return kSuccess;
    }
    com::Check(OleInitialize(nullptr));
    // Declared after the check, so OleUninitialize runs only if the start succeeded, and then also
    // when something below throws.
    const ScopeExit leaveApartment(OleUninitialize);
    for (const wchar_t* server : kServers)
        frame::RegisterServer(server);
    run::Perform(commandLine);
    return kSuccess;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // The output goes to a Unix terminal, and a document's line ends stay its own.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    try {
        // The temporary vector lives until Run returns, so the span stays valid.
        return Run(std::vector<std::wstring>(argv + 1, argv + argc));
    } catch (const run::UsageError& error) {
        // UsageError derives from std::exception, so its handler must come first.
        std::cerr << error.what() << "\n\n" << run::kUsage;
        return kWrongArguments;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    } catch (const _com_error& error) {
        std::cerr << "A COM call failed with 0x" << std::hex << error.Error() << '\n';
    }
    return kFailure;
}
