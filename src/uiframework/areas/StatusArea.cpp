/*
 * Shows the state of the DTM in the panes of a status bar. UpdateUI reads the attributes of an XML
 * text, turns them into enumerators and calls the same public methods that other callers use.
 * Those look up the content for the state in a table, and Fill writes it to the pane. The
 * communication pane differs in that a timer clears its icon a moment after the communication has
 * ended.
 */
#include "uiframework/areas/StatusArea.h"

#include "uiframework/IconCache.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/XmlFunctions.h"

#include <commctrl.h>

#include <algorithm>

// The three parts that Fill writes to a pane. A part without a value empties that part of the
// pane.
struct CStatusArea::PaneContent
{
    std::optional<IconId> icon = {};
    std::optional<TextId> text = {};
    std::optional<TextId> toolTip = {};
};

namespace {

using PaneContent = CStatusArea::PaneContent;

constexpr UINT kControlId = 0xE801;
constexpr int kPaneWidths[] = {120, 24, 140, 24, 24, 24, 24, 24};

constexpr int kOnlinePane = 0;
constexpr int kCommunicationPane = 1;
constexpr int kLockPane = 2;
constexpr int kDataSetPane = 3;
constexpr int kModifiedInDevicePane = 4;
constexpr int kDirectModePane = 5;
constexpr int kDeviceStatusPane = 6;
constexpr int kTextPane = 8;

// The mark outlasts a transaction by this much, so that it does not flicker between close ones.
constexpr UINT_PTR kCommunicationTimer = 65001;
constexpr UINT kCommunicationHoldMs = 100;

// The first row of each table also stands for every key that it does not list.
template <class Key, class Value>
struct Row
{
    Key key;
    Value value;
};

// Gives a reference into the table, so the table has to outlive the result, as the constants below
// do. It searches from the top, so the first of two equal keys would win.
template <class Key, class Value, size_t N>
const Value& Lookup(const Row<Key, Value> (&table)[N], Key key)
{
    const auto* row = std::ranges::find(table, key, &Row<Key, Value>::key);
    return row != std::end(table) ? row->value : table[0].value;
}

// The text Offline has no row of its own. Lookup finds no match for it and falls back to the first
// row, which gives OnlineKind::Offline.
constexpr Row<std::wstring_view, OnlineKind> kOnlineKinds[] = {
    {L"", OnlineKind::Offline},
    {L"Online", OnlineKind::Online},
    {L"GoingOnline", OnlineKind::GoingOnline},
    {L"GoingOffline", OnlineKind::GoingOffline},
    {L"Aborted", OnlineKind::Aborted},
};

constexpr Row<std::wstring_view, DataSetKind> kDataSetKinds[] = {
    {L"default", DataSetKind::Default},
    {L"validModified", DataSetKind::ValidModified},
    {L"invalidModified", DataSetKind::InvalidModified},
    {L"allDataLoaded", DataSetKind::AllDataLoaded},
};

// The three states without a text show their icon alone, and the text of the state before is
// removed.
constexpr Row<OnlineKind, PaneContent> kOnlineContents[] = {
    {OnlineKind::Offline, {.icon = IconId::Disconnected, .text = TextId::Disconnected}},
    {OnlineKind::Online, {.icon = IconId::Connected, .text = TextId::Connected}},
    {OnlineKind::GoingOnline, {.icon = IconId::GoingOnline}},
    {OnlineKind::GoingOffline, {.icon = IconId::GoingOffline}},
    {OnlineKind::Aborted, {.icon = IconId::Aborted}},
};

constexpr Row<LockKind, PaneContent> kLockContents[] = {
    {LockKind::None, {}},
    {LockKind::DataSet, {.icon = IconId::DataSet, .text = TextId::DataSet}},
    {LockKind::DataSetLocked, {.icon = IconId::DataSetLocked, .text = TextId::DataSetLocked}},
    {LockKind::Device, {.icon = IconId::Device, .text = TextId::Device}},
    {LockKind::DeviceLocked, {.icon = IconId::DeviceLocked, .text = TextId::DeviceLocked}},
};

// Two of these states have only a tooltip, so the pane looks empty until the mouse rests on it.
constexpr Row<DataSetKind, PaneContent> kDataSetContents[] = {
    {DataSetKind::Default, {.toolTip = TextId::Default}},
    {DataSetKind::ValidModified, {.icon = IconId::Modified, .toolTip = TextId::ValidModified}},
    {DataSetKind::InvalidModified, {.icon = IconId::Invalid, .toolTip = TextId::InvalidModified}},
    {DataSetKind::AllDataLoaded, {.toolTip = TextId::AllDataLoaded}},
};

constexpr Row<DeviceStatusKind, PaneContent> kDeviceStatusContents[] = {
    {DeviceStatusKind::None, {}},
    {DeviceStatusKind::Failure, {.icon = IconId::Failure, .toolTip = TextId::Failure}},
    {DeviceStatusKind::FunctionalCheck, {.icon = IconId::FunctionalCheck, .toolTip = TextId::FunctionalCheck}},
    {DeviceStatusKind::OffSpecification, {.icon = IconId::OffSpecification, .toolTip = TextId::OffSpecification}},
    {DeviceStatusKind::MaintenanceRequired,
     {.icon = IconId::MaintenanceRequired, .toolTip = TextId::MaintenanceRequired}},
    {DeviceStatusKind::Ok, {.icon = IconId::DeviceOk, .toolTip = TextId::Ok}},
};

constexpr PaneContent kEmpty;
constexpr PaneContent kCommunicating{.icon = IconId::Refreshing, .toolTip = TextId::Communicating};
constexpr PaneContent kModifiedInDevice{.icon = IconId::ModifiedInDevice, .toolTip = TextId::ModifiedInDevice};
constexpr PaneContent kDirectMode{.icon = IconId::DirectMode, .toolTip = TextId::DirectMode};

} // namespace

bool CStatusArea::Create(HWND parent)
{
    // A status bar shows tooltips for its panes only when it is created with SBARS_TOOLTIPS.
    if (!StatusBar::Create(parent, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_TOOLTIPS,
                           kControlId)) {
        return false;
    }
    SetPanes(kPaneWidths);
    m_height = win::Height(win::ScreenRect(Handle()));
    return true;
}

OnlineKind CStatusArea::OnlineKindOf(std::wstring_view state)
{
    return Lookup(kOnlineKinds, state);
}

DataSetKind CStatusArea::DataSetKindOf(std::wstring_view dataSetState)
{
    return Lookup(kDataSetKinds, dataSetState);
}

void CStatusArea::UpdateUI(UpdateId id, const std::wstring& text)
{
    // Other updates carry nothing for this bar.
    if (id != UpdateId::DtmInfo)
        return;
    const CXmlDocument info = LoadXmlDocumentFromString(text);
    // Each attribute is taken by itself. One that is missing or empty leaves its pane as it is, so
    // a text that carries only dataSetState changes pane 3 and nothing else.
    if (const std::wstring state = GetXPathValue(info, L"//@state"); !state.empty())
        ShowOnlineState(OnlineKindOf(state));
    if (const std::wstring state = GetXPathValue(info, L"//@dataSetState"); !state.empty())
        UpdatePane3(DataSetKindOf(state));
    // Only the text 1 counts as communicating.
    if (const std::wstring communicating = GetXPathValue(info, L"//@isCommunicating"); !communicating.empty())
        ShowCommunicationState(communicating == L"1");
    if (const std::wstring modified = GetXPathValue(info, L"//@modifiedInDevice"); !modified.empty())
        ShowModifiedInDevice(TextToBool(modified));
}

void CStatusArea::SetVisible(bool visible)
{
    // Acts on the window at once and keeps the flag beside it.
    win::Show(Handle(), visible);
    m_visible = visible;
}

void CStatusArea::ShowOnlineState(OnlineKind kind)
{
    Fill(kOnlinePane, Lookup(kOnlineContents, kind));
}

void CStatusArea::ShowCommunicationState(bool communicating)
{
    // SetTimer without a window would create a timer under another id, whose message would not
    // come to this bar.
    if (!Exists())
        return;
    if (communicating) {
        // Stops the countdown of the transaction before. If that ended at 0 ms and a new one
        // starts at 60 ms, the old timer would otherwise clear the mark at 100 ms, in the middle
        // of the new one.
        KillTimer(Handle(), kCommunicationTimer);
        Fill(kCommunicationPane, kCommunicating);
    } else {
        // The tooltip goes at once and only the icon stays for the hold time. Setting a timer with
        // the same id restarts it, so a repeated call extends the wait.
        SetPaneToolTip(kCommunicationPane, {});
        SetTimer(Handle(), kCommunicationTimer, kCommunicationHoldMs, nullptr);
    }
}

void CStatusArea::UpdatePane2(LockKind kind)
{
    Fill(kLockPane, Lookup(kLockContents, kind));
}

void CStatusArea::UpdatePane3(DataSetKind kind)
{
    Fill(kDataSetPane, Lookup(kDataSetContents, kind));
}

void CStatusArea::ShowModifiedInDevice(bool modified)
{
    Fill(kModifiedInDevicePane, modified ? kModifiedInDevice : kEmpty);
}

void CStatusArea::UpdatePane5(bool directMode)
{
    Fill(kDirectModePane, directMode ? kDirectMode : kEmpty);
}

void CStatusArea::UpdatePane6(DeviceStatusKind kind)
{
    Fill(kDeviceStatusPane, Lookup(kDeviceStatusContents, kind));
}

void CStatusArea::SetPane8Text(const std::wstring& text)
{
    SetPaneText(kTextPane, text);
}

win::Result CStatusArea::HandleMessage(const win::Message& message)
{
    // Other messages, including timers with another id, are left to the status bar itself.
    if (message.id != WM_TIMER || message.wParam != kCommunicationTimer)
        return win::kUnhandled;
    // A window timer repeats until it is killed, and this one is needed once.
    KillTimer(Handle(), kCommunicationTimer);
    Fill(kCommunicationPane, kEmpty);
    return 0;
}

void CStatusArea::Fill(int pane, const PaneContent& content)
{
    // All three parts are written each time, also the empty ones, so that nothing of the previous
    // state remains. For DataSetKind::Default after ValidModified, the icon is removed and the
    // tooltip replaced.
    SetPaneText(pane, Text(content.text));
    SetPaneToolTip(pane, Text(content.toolTip));
    SetPaneIcon(pane, content.icon ? GetResourceIcon(*content.icon) : nullptr);
}

std::wstring CStatusArea::Text(std::optional<TextId> id) const
{
    // Without an id or a source of texts the result is empty, so a pane can still show its icon
    // before the texts are there.
    return id && m_texts != nullptr ? m_texts->GetTextById(*id) : std::wstring();
}
