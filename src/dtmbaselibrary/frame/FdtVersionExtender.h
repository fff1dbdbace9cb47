#pragma once

#include "dtmbaselibrary/frame/CallCondition.h"
#include "dtmbaselibrary/frame/XMLTagFilter.h"

#include <string>

class IDTMStatus;

// What differs between frames of the two FDT versions. It has no state, so any thread may ask it.
class CFdtVersionExtenderBase
{
public:
    virtual ~CFdtVersionExtenderBase() = default;

    virtual bool IsFdt121() const { return false; }

    // The filter for documents that go to the frame. It lives as long as the extender.
    virtual CXMLTagFilterBase& GetTagFilter() = 0;

    // Whether the DTM may make that call into the frame in its current state.
    virtual bool IsConditionSupported(OutgoingCondition) const { return true; }

    std::wstring GetConditionName(OutgoingCondition condition) const;
};

// FDT 1.2: every call is allowed, and documents lose their FDT 1.2.1 content. `status` must outlive it.
class CFdtVersionExtender_1_2 : public CFdtVersionExtenderBase
{
public:
    explicit CFdtVersionExtender_1_2(const IDTMStatus* status) : m_status(status), m_filter(status) {}

    CXMLTagFilterBase& GetTagFilter() override { return m_filter; }

protected:
    const IDTMStatus& Status() const { return *m_status; }

private:
    const IDTMStatus* m_status;
    CXMLTagFilter_1_2 m_filter;
};

// FDT 1.2.1: calls are allowed by state, and documents stay as they are.
class CFdtVersionExtender_1_2_1 : public CFdtVersionExtender_1_2
{
public:
    explicit CFdtVersionExtender_1_2_1(const IDTMStatus* status) : CFdtVersionExtender_1_2(status), m_filter(status) {}

    bool IsFdt121() const override { return true; }
    CXMLTagFilterBase& GetTagFilter() override { return m_filter; }
    bool IsConditionSupported(OutgoingCondition condition) const override;

private:
    CXMLTagFilter_1_2_1 m_filter;
};
