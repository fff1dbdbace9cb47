#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "dtmbaselibrary/frame/IPersistence.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

inline constexpr wchar_t kHartBusCategory[] = L"036D1498-387B-11D4-86E1-00E0987270B9";
inline constexpr wchar_t kMasterSlaveBusCategory[] = L"036D1499-387B-11D4-86E1-00E0987270B9";

// Where a child's device sits on the bus: the BusInformation element of the child's parameter document.
// An object is used by one thread at a time.
class CBusInformation : public IPersistence
{
public:
    void ReadFromXML(const std::wstring& xml) override;
    std::wstring WriteToXML() const override;
    bool IsModified() const override;
    void ResetModified() override;

    // Takes a whole parameter document or the bare element. A text without an address is no error.
    virtual void Parse(const std::wstring& xml) = 0;
    virtual std::wstring Write() const = 0;

    // Never throws: another kind of bus information, or an address that is no number, is logged and unequal.
    virtual bool IsEqual(const CBusInformation& other) const = 0;
    virtual std::unique_ptr<CBusInformation> Clone() const = 0;

    // A copy of the element that Write() produces, in a document of its own.
    virtual CXmlNode GetNode() const = 0;
    virtual bool HasAddress() const = 0;

protected:
    // The access attributes are the child's own business; they go back to it as they came.
    struct Access
    {
        std::wstring read;
        std::wstring write;
    };

    struct Attribute
    {
        const wchar_t* name;
        const std::wstring& value;
    };

    void SetModified();

    static Access ReadAccess(const CXmlNode& document, const std::wstring& elementPath);
    static std::wstring WriteFragment(const wchar_t* elementName, std::initializer_list<Attribute> attributes,
                                      const Access& access);
    CXmlNode CloneFragment() const;

private:
    bool m_modified = true;
};

// Prototypes of the bus information of further bus categories. Filled before any thread reads it.
class CUserDefinedBusInfos
{
public:
    static CUserDefinedBusInfos& GetInstance();

    void Register(std::wstring busCategory, std::unique_ptr<CBusInformation> prototype);
    bool Contains(std::wstring_view busCategory) const;
    const CBusInformation* Find(std::wstring_view busCategory) const;

private:
    std::map<std::wstring, std::unique_ptr<CBusInformation>, std::less<>> m_prototypes;
};

// An empty bus information for a bus category (written without braces); null when the category is unknown.
std::unique_ptr<CBusInformation> CreateBusInformation(const std::wstring& busCategory);
