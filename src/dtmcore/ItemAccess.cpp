/*
 * Answers requests to list, read and write a single item, the tag, with XML documents made from
 * templates. Reads and writes both pass through Answer, which turns a missing item or an exception
 * into an error document and otherwise returns the tag's current value with a fresh time stamp. A
 * write also takes the data-set lock and publishes the change before it replies. LoadTemplates has
 * to run before values can be served, and DropTemplates ends that.
 */
#include "dtmcore/ItemAccess.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/DataSetLock.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/StringObject.h"

#include <cwchar>

namespace {

constexpr std::wstring_view kItemInfo =
    L"<?xml version='1.0'?>\n"
    L"<FDT xmlns='x-schema:DTMItemListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>\n"
    L"\t<DtmItemInfoList>\n"
    L"\t\t<DtmItemInfo fdt:id='1' fdt:name='TAG' fdt:dataType='ascii' itemType='standard'>\n"
    L"\t\t\t<ItemKind itemKind='local'/>\n"
    L"\t\t</DtmItemInfo>\n"
    L"\t</DtmItemInfoList>\n"
    L"</FDT>";

// Leaves DtmItem, DtmItemList and FDT open; kItemTail closes them, so the two are used together,
// with a value or an error between them.
constexpr wchar_t kItemHead[] =
    L"<?xml version='1.0'?>\n"
    L"<FDT xmlns='x-schema:DTMItemListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>\n"
    L"\t<DtmItemList>\n"
    L"\t\t<DtmItem fdt:id='1'>\n"
    L"\t\t\t<TimeStamp fdt:time='2004-12-01T18:01:01'/>\n"
    L"\t\t\t<Quality  qualityBits='good'/>\n";

constexpr wchar_t kItemTail[] = L"\t\t</DtmItem>\n</DtmItemList>\n</FDT>";

// The string 'device a' is a placeholder that ItemValue overwrites with the tag before the
// document is returned.
constexpr wchar_t kStringValue[] = L"\t\t\t<fdt:Variant dataType='ascii'>\n"
                                   L"\t\t\t\t<fdt:StringData string='device a'/>\n"
                                   L"\t\t\t</fdt:Variant>\n";

constexpr wchar_t kInvalidValue[] = L"invalidValue";
constexpr wchar_t kNoLock[] = L"noLock";

std::wstring ItemText(const std::wstring& content)
{
    return kItemHead + content + kItemTail;
}

// Not from the C library, whose 32-bit clock ends in 2038.
std::wstring LocalTimeNow()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The sample gives the size: 19 characters and the terminator make 20, which the zero-padded
    // format fills exactly.
    wchar_t text[sizeof "2004-12-01T18:01:01"]{};
    std::swprintf(text, std::size(text), L"%04d-%02d-%02dT%02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

// Changes the document that is passed in, although the reference is const; for the value template
// this is harmless, since each answer writes the stamp anew.
std::wstring StampedNow(const CXmlDocument& item)
{
    CXMLUtilities::SetAttributeValue(item, L"//TimeStamp", L"fdt:time", LocalTimeNow());
    return item.Xml();
}

// Should even this document not load, its text still tells the frame of the error.
std::wstring ItemError(const std::wstring& description)
{
    const std::wstring text = ItemText(L"\t\t\t<ItemError>\n\t\t\t\t<ItemErrorDescription itemErrorDescription='" +
                                       description + L"'/>\n\t\t\t</ItemError>\n");
    return LogFailuresOr(text, L"ItemError", [&] { return StampedNow(GetXMLLoader().LoadFromString(text, true)); });
}

} // namespace

void CItemAccess::LoadTemplates()
{
    // The item list is returned as loaded, whereas the value template is rewritten for each
    // answer.
    m_itemInfo = GetXMLLoader().LoadFromString(kItemInfo, false);
    m_itemValue = GetXMLLoader().LoadFromString(ItemText(kStringValue), false);
}

void CItemAccess::DropTemplates()
{
    m_itemInfo = {};
    m_itemValue = {};
}

std::wstring CItemAccess::GetItemList() const
{
    // Empty, not an error document, while the templates are not loaded.
    return m_itemInfo ? m_itemInfo.Xml() : std::wstring();
}

// The item's value when the request could be served, else the error.
template <class Request>
std::wstring CItemAccess::Answer(const wchar_t* name, Request&& serve)
{
    const auto tag = [this] { return m_dtm.GetTag(); };
    // The empty string stands for both kinds of failure, a request that selects nothing and one
    // that throws, so ItemValue must give a non-empty text on success.
    const std::wstring value = LogFailuresOr({}, name, tag, [&] { return serve() ? ItemValue() : std::wstring(); });
    return value.empty() ? ItemError(kInvalidValue) : value;
}

std::wstring CItemAccess::ItemValue()
{
    // Takes the value from the tag object, so the answer to a write shows what the tag holds after
    // SetValue, not a copy of the request.
    CXMLUtilities::SetAttributeValue(m_itemValue, L"//fdt:StringData", L"string", m_tag.GetValue());
    return StampedNow(m_itemValue);
}

std::wstring CItemAccess::ReadItems(std::wstring_view selection)
{
    return Answer(L"CItemAccess::ReadItems", [&] {
        // Only the presence of a selection with id 1 counts; the node itself just converts to true
        // or false in Answer.
        return GetXMLLoader().LoadFromString(selection, true).SelectOne(L"//DtmItemSelection[@fdt:id='1']");
    });
}

std::wstring CItemAccess::Write(std::wstring_view items)
{
    const Location location = L"CItemAccess::Write";
    const auto tag = [this] { return m_dtm.GetTag(); };
    std::wstring answer;
    LogFailures(location, tag, [&] {
        if (const CDataSetLock lock{m_dtm}) {
            // A request that is refused here comes back as an error document, not as an exception,
            // so publishing and the reply go on as usual.
            std::wstring written = WriteItems(items);
            lock.PublishChanges();
            // Assigned only after publishing has returned; should publishing throw, the answer
            // stays empty and the caller does not get a value that was not published.
            answer = std::move(written);
        }
    });
    return answer.empty() ? ItemError(kNoLock) : answer;
}

std::wstring CItemAccess::WriteItems(std::wstring_view items)
{
    return Answer(L"CItemAccess::WriteItems", [&] {
        const CXmlNode item = GetXMLLoader().LoadFromString(items, true).SelectOne(L"//DtmItem[@fdt:id='1']");
        // The path is relative to the item found above, so a value under another item is not
        // taken.
        const CXmlNode value = item ? item.SelectOne(L"fdt:Variant/fdt:StringData") : CXmlNode();
        if (value)
            m_tag.SetValue(CXMLUtilities::GetAttributeValue(value, {}, L"string"));
        // An empty node makes Answer report invalidValue, and the tag has then not been touched.
        return value;
    });
}
