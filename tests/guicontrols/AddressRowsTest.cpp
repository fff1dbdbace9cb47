#include "guicontrols/shared/LayoutManager.h"
#include "guicontrols/shared/UIAddrManager.h"
#include "platform/window/Dialog.h"
#include "tests/support/WindowProbe.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr UINT kTemplate = 1;
constexpr int kOldAddress = 11;
constexpr int kNewAddress = 12;
constexpr int kIcon = 13;

class AddressRows : public testing::Test, public win::Dialog, public IAddressSettingCallback
{
protected:
    AddressRows() : Dialog(kTemplate)
    {
        Create(nullptr);
        rows.Attach(Item(kOldAddress), Item(kNewAddress), Item(kIcon));
        rows.FillAddresses();
        for (const wchar_t* address : {L"1", L"2", L"none"})
            rows.AddRow(address);
        rows.SelectRow(0);
    }

    win::Result HandleMessage(const win::Message& message) override { return win::ReflectToChild(Handle(), message); }

    std::uint8_t GetCurrentAddress() override { return 0; }
    bool ApplyAddressToSelection(std::uint8_t, std::uint8_t) override { return false; }
    bool ApplyAddress(std::uint8_t oldAddress, std::uint8_t newAddress, int row) override
    {
        applied.push_back(std::to_string(oldAddress) + ">" + std::to_string(newAddress));
        return row != refusingRow;
    }

    bool Shows(IconId icon) const
    {
        const auto shown = reinterpret_cast<HICON>(win::Send(Item(kIcon), STM_GETICON));
        return shown != nullptr && shown == GetResourceIcon(icon);
    }
    std::wstring Fields() const { return win::GetText(Item(kOldAddress)) + L">" + win::GetText(Item(kNewAddress)); }

    CUIAddrManager rows{nullptr};
    int refusingRow = -1;
    std::vector<std::string> applied;
};

TEST_F(AddressRows, OnlyAnEntryOfTheListIsStored)
{
    const struct
    {
        const wchar_t* typed;
        IconId icon;
        const char* written;
    } kCases[] = {
        {L"63", IconId::Modified, "1>63"}, {L"0", IconId::Modified, "1>0"}, {L"1", IconId::Normal, "1>1"},
        {L"64", IconId::Invalid, "1>1"},   {L"05", IconId::Invalid, "1>1"}, {L"7x", IconId::Invalid, "1>1"},
    };
    refusingRow = 0;
    for (const auto& [typed, icon, written] : kCases) {
        SCOPED_TRACE(testing::Message() << typed);
        frame::Type(Item(kNewAddress), typed);
        EXPECT_TRUE(Shows(icon));
        EXPECT_EQ(rows.HasChanges(), icon == IconId::Modified);
        applied.clear();
        rows.ApplyAll(*this);
        EXPECT_THAT(applied, ElementsAre(written, "2>2"));
    }
}

TEST_F(AddressRows, EachRowKeepsItsChoiceAndARefusedOneStaysPending)
{
    frame::Pick(Item(kNewAddress), L"10");
    rows.SelectRow(1);
    EXPECT_EQ(Fields(), L"2>2");
    frame::Type(Item(kNewAddress), L"99");
    EXPECT_FALSE(rows.HasChanges()) << "nothing can be applied while the text is invalid";
    frame::Pick(Item(kNewAddress), L"20");

    refusingRow = 0;
    EXPECT_FALSE(rows.ApplyAll(*this));
    rows.SelectRow(0);
    EXPECT_EQ(Fields(), L"1>10");
    EXPECT_TRUE(rows.HasChanges());

    // A row that has nothing to change holds nothing up.
    refusingRow = 1;
    EXPECT_TRUE(rows.ApplyAll(*this));
    EXPECT_THAT(applied, ElementsAre("1>10", "2>20", "1>10", "20>20"));
    EXPECT_FALSE(rows.HasChanges());

    rows.SelectRow(-1);
    EXPECT_EQ(Fields(), L">");
}

TEST_F(AddressRows, WhatTheFieldStillShowsDoesNotPassToARefilledList)
{
    frame::Type(Item(kNewAddress), L"9");
    rows.Clear();
    rows.AddRow(L"4");
    SetFocus(Item(kOldAddress));
    rows.ApplyAll(*this);
    EXPECT_THAT(applied, ElementsAre("4>4"));
}

TEST(LayoutManager, ControlsFollowTheirEdges)
{
    const struct
    {
        Anchor anchors;
        RECT shift;
    } kCases[] = {
        {Anchor::Left | Anchor::Top, {0, 0, 0, 0}},
        {Anchor::Left | Anchor::Bottom, {0, -5, 0, -5}},
        {Anchor::Right, {40, 0, 40, 0}},
        {Anchor::All, {0, 0, 40, -5}},
    };
    for (const auto& [anchors, shift] : kCases) {
        win::Dialog dialog(kTemplate);
        ASSERT_TRUE(dialog.Create(nullptr));
        CLayoutManager layout(dialog);
        layout.AddControl(kOldAddress, anchors);
        layout.AddControl(kOldAddress, Anchor::Right | Anchor::Bottom);
        layout.RecordPositions();
        const RECT was = win::RectInParent(dialog.Item(kOldAddress));

        const RECT outer = win::ScreenRect(dialog.Handle());
        win::Move(dialog.Handle(), {outer.left, outer.top, outer.right + 40, outer.bottom - 5});
        layout.Resize();
        EXPECT_EQ(
            win::RectInParent(dialog.Item(kOldAddress)),
            (RECT{was.left + shift.left, was.top + shift.top, was.right + shift.right, was.bottom + shift.bottom}));
    }
}

} // namespace
