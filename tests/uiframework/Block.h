#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "platform/window/WindowFunctions.h"
#include "uiframework/controls/ICustomControlFactory.h"
#include "uiframework/controls/IFdtControl.h"
#include "uiframework/controls/LabelColumnWidth.h"
#include "uiframework/views/IApplicationView.h"

#include <map>

namespace test {

// An edit model's own kind of control: a button of any size, which takes its state straight from its control data.
//   <Block tag="a" w="100" h="24" x="0" y="0" group="0" column="0" newRow="1" id="..."/>
class Block final : public IFdtControl
{
public:
    Block(const CXmlNode& element, IApplicationView& view)
        : m_element(element), m_view(view), m_tag(element.Attribute(L"tag")), m_id(Number(L"id", ++s_lastId))
    {}

    void Create() override
    {
        m_window.reset(win::CreatePlainWindow({
            .className = L"BUTTON",
            .parent = m_view.GetWindowHandle(),
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
            .rect = win::MakeRect(Number(L"x", 0), Number(L"y", 0), Number(L"w", 100), Number(L"h", 24)),
            .text = m_tag.c_str(),
        }));
        win::SetFont(Window());
    }
    void Destroy() override { m_window.reset(); }
    void SetLabelText(const std::wstring&) override {}
    std::wstring GetControlType() const override { return L"Block"; }
    ControlId GetControlId() const override { return m_id; }
    const std::wstring& GetTag() const override { return m_tag; }
    void SetViewId(ViewId id) override { viewId = id; }
    void ApplyControlData(const CXmlNode& data) override
    {
        m_state = static_cast<ControlState>(std::stoi(data.Attribute(L"state")));
        m_view.UpdateViewState(m_id);
    }
    ControlState GetState() const override { return m_state; }
    void UpdateReadOnly() override { ++refreshes; }
    bool IsEditable() const override { return true; }
    void SetStateIcon(HWND, HICON) override {}

    SIZE GetSize() const override { return {win::Width(Rect()), win::Height(Rect())}; }
    POINT GetPosition() const override { return {Rect().left, Rect().top}; }
    void MoveTo(int x, int y) override { win::MoveTo(Window(), x, y); }
    int GetLayoutData() const override { return Number(L"group", 0); }
    bool GetNewRow() const override { return Number(L"newRow", 1) != 0; }
    void SetNewRow(bool) override {}
    int GetColumn() const override { return Number(L"column", 0); }
    void SetColumn(int) override {}

    HWND Window() const { return m_window.get(); }

    const int labelWidth = GetLabelColumnWidth();
    ViewId viewId = kNoView;
    int refreshes = 0;

private:
    int Number(const wchar_t* name, int fallback) const
    {
        return std::stoi(m_element.Attribute(name, std::to_wstring(fallback)));
    }
    RECT Rect() const { return win::RectInParent(Window()); }

    static inline int s_lastId = 100;

    CXmlNode m_element;
    IApplicationView& m_view;
    std::wstring m_tag;
    ControlId m_id;
    ControlState m_state = ControlState::Normal;
    win::UniqueWindow m_window;
};

// Makes the blocks, and finds the latest one of a tag for as long as its view has it.
class Blocks final : public ICustomControlFactory
{
public:
    std::unique_ptr<IFdtControl> CreateControl(const CXmlNode& element, IApplicationView& view, IUIController*) override
    {
        if (element.Name() != L"Block")
            return nullptr;
        auto block = std::make_unique<Block>(element, view);
        block->Create();
        m_byTag[block->GetTag()] = block.get();
        return block;
    }

    Block& operator[](const std::wstring& tag) const { return *m_byTag.at(tag); }

private:
    std::map<std::wstring, Block*> m_byTag;
};

// The size that a view can be scrolled to. It makes the view small, so that both bars tell.
inline SIZE ScrollExtent(HWND view)
{
    win::Move(view, {0, 0, 1, 1});
    int first = 0;
    int right = 0;
    int bottom = 0;
    GetScrollRange(view, SB_HORZ, &first, &right);
    GetScrollRange(view, SB_VERT, &first, &bottom);
    return {right + 1, bottom + 1};
}

} // namespace test
