#include "uiframework/controls/BitEnumerator.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/ValueConversions.h"

CBitEnumeratorList CBitEnumeratorList::FromXml(const CXmlNode& element)
{
    CBitEnumeratorList bits;
    for (const CXmlNode& bit : element.SelectAll(L".//BitEnumerator")) {
        const std::uint32_t mask = LeadingNumber(bit.Attribute(L"value"));
        bits.Add({bit.Attribute(L"label"), bit.Attribute(L"tooltip"), mask});
    }
    return bits;
}

const CBitEnumerator& CBitEnumeratorList::GetAt(int index) const
{
    static const CBitEnumerator placeholder(0xFFFFFFFF, 0);
    return index >= 0 && index < GetCount() ? m_entries[index] : placeholder;
}
