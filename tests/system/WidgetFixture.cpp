/*
 * Gives the tests of the windows a private installation of the product and keeps track of the
 * windows they open. The servers are copied and registered once per process, whereas the data
 * files are copied anew for each test, which undoes any damage done by the one before. Open
 * remembers the newest window, on which the lookups by id and by text rely, and TearDown drops the
 * windows before the base class cleans up.
 */
#include "tests/system/WidgetFixture.h"

#include "tests/support/Wait.h"
#include "tools/frame/Ask.h"
#include "tools/frame/Registration.h"
#include "tools/frame/User.h"

#include <commctrl.h>

namespace test {
namespace {

// Written into the language list and passed to SetLanguage. The two must agree, or the added
// language cannot be selected.
constexpr LONG kBracketedLanguage = 1031;
constexpr const wchar_t* kServers[] = {L"Quelcore.dll", L"Quelview.dll", L"Quelwidget.dll"};

// Puts a copy in brackets behind each English text, so that "Apply" is followed by an entry
// "[Apply]" with the code xx. The insertion lies behind the match and has another code, so the
// search does not find it again.
void AddBracketedLanguage(std::string& texts)
{
    const std::string english = R"(<locale code="en">)";
    const std::string end = "</locale>";
    for (auto at = texts.find(english); at != std::string::npos; at = texts.find(english, at + 1)) {
        const auto first = at + english.size();
        const auto last = texts.find(end, first);
        texts.insert(last + end.size(), R"(<locale code="xx">[)" + texts.substr(first, last - first) + "]" + end);
    }
    texts.insert(texts.find("</languages>"),
                 R"(<language code="xx" lcid=")" + std::to_string(kBracketedLanguage) + R"("/>)");
}

void CopyInto(const TempFolder& folder, const std::filesystem::path& file)
{
    // Overwrites an existing file, which is what renews the data files. On failure the ASSERT
    // leaves only this function, and the caller carries on.
    ASSERT_TRUE(CopyFileW(file.c_str(), folder.Path(file.filename().native()).c_str(), FALSE)) << file;
}

void InstallServers(const TempFolder& folder)
{
    // Comes first, so that the registration of the copies below is the later one and stands.
    RegisterProduct();
    for (const wchar_t* library : {L"Harbrixres.dll", L"Quelkit.dll", L"Quelscan.dll", L"Quelwire.dll"})
        CopyInto(folder, frame::ServerPath(library));
    for (const wchar_t* server : kServers) {
        CopyInto(folder, frame::ServerPath(server));
        frame::RegisterServer(folder.Path(server));
    }
}

void InstallDataFiles(const TempFolder& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(frame::ServerPath(L""))) {
        if (const auto extension = entry.path().extension(); extension == L".xml" || extension == L".bmp")
            CopyInto(folder, entry.path());
    }
    std::string texts = folder.Read(L"NLSFile.xml");
    // The file has just been copied afresh, so the language is added once and does not pile up
    // from test to test.
    AddBracketedLanguage(texts);
    folder.Write(L"NLSFile.xml", texts);
}

} // namespace

WidgetTest::WidgetTest(loop::Options options) : ProductTest(std::move(options))
{
    // The static variable makes this run for the first test of the process only. The comma
    // expression merely supplies a value to initialise it with.
    [[maybe_unused]] static const bool installed = (InstallServers(Installation()), true);
    InstallDataFiles(Installation());
}

void WidgetTest::TearDown()
{
    m_windows.clear();
    ProductTest::TearDown();
}

const TempFolder& WidgetTest::Installation()
{
    static const TempFolder folder;
    return folder;
}

void WidgetTest::SwitchToBracketedTexts(const ProductDtm& dtm)
{
    ASSERT_TRUE(frame::Ask(dtm.Dtm(), &IDtm::SetLanguage, kBracketedLanguage));
}

frame::ControlWindow& WidgetTest::Open(ProductDtm& dtm, frame::Function function)
{
    // A DTM that already has an entry keeps it, so a further function opens among its existing
    // windows. A map does not move its elements when others are added.
    m_newest = &m_windows.try_emplace(&dtm, dtm).first->second.Open(function);
    PumpPending();
    return *m_newest;
}

std::wstring WidgetTest::TextOf(int id) const
{
    return win::GetText(Item(id));
}

std::vector<std::wstring> WidgetTest::UntranslatedTexts(HWND dialog)
{
    std::vector<std::wstring> texts;
    for (const wchar_t* className : {WC_STATICW, WC_BUTTONW}) {
        for (const HWND window : frame::WindowsOfClass(dialog, className)) {
            // The window text of a control that shows an icon is no label, so it is left out.
            const bool isIcon = win::Send(window, STM_GETICON) != 0;
            if (const std::wstring text = win::GetText(window); !isIcon && !text.empty() && !text.starts_with(L'['))
                texts.push_back(text);
        }
    }
    return texts;
}

} // namespace test
