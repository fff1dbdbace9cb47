#pragma once

#include "interfaces/QuelcoreInterfaces.h"
#include "tools/frame/Frame.h"
#include "tools/loop/Loop.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <string_view>

namespace test {

inline constexpr wchar_t kDtmProgId[] = L"QS_Quelcore.DTMCore";

using Settings = std::map<std::wstring, std::wstring>;

// Registers Quelcore.dll and the servers that it needs, once in a process.
void RegisterProduct();

// Whether a server's DllCanUnloadNow gives S_OK; one that is not loaded can. Threads end a moment after their last
// event, so wait for it.
bool CanUnload(const wchar_t* fileName);

// What the DTM has written into its own log file, which is in the user's application data; empty when there is none.
std::string ReadDtmLog(std::wstring_view fileName = L"Plintavo.log");

// The product's DTM, seen through COM alone, in a frame of its own. It starts in state Up.
class ProductDtm : public frame::Frame
{
public:
    explicit ProductDtm(frame::FrameOptions options = {});
    ProductDtm(com::Ptr<IDtm> dtm, frame::FrameOptions options);

    com::Ptr<IGeneralComponentsDelegate> Delegate() const { return DtmAs<IGeneralComponentsDelegate>(); }

    // A change takes effect at the next SetCommunication.
    void Set(const Settings& settings) const;
    std::wstring Get(std::wstring_view key) const;

    void AllowPrivateDialogs(bool allowed) const;
};

// A test of the registered product, with a simulated loop as COM1. At its end every DTM that it made is released, and
// the DTM and its controls must be ready to unload.
class ProductTest : public testing::Test
{
protected:
    explicit ProductTest(loop::Options options = {});

    void TearDown() override;

    // In state Up; Configured; Configured, from a stored data set.
    ProductDtm& CreateDtm(frame::FrameOptions options = {});
    ProductDtm& NewDtm(frame::FrameOptions options = {});
    ProductDtm& StoredDtm(const frame::Bytes& dataSet, frame::FrameOptions options = {});

    // With its communication set. Silence costs seconds, so unless the settings say otherwise it does not retry, and
    // scans only the addresses 0 to 3 of the loop's devices.
    ProductDtm& BoundDtm(const Settings& settings = {}, frame::FrameOptions options = {});

    loop::Loop line;

private:
    std::list<ProductDtm> m_dtms;
};

} // namespace test
