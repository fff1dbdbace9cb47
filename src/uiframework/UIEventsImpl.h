/*
 * Gives the abstract events their data, so that a control or an area can build one on its stack
 * and dispatch it. The templates derive from the abstract event they are given, which brings along
 * the kind and the matching Accept; the classes here add only storage. Strings are held by the
 * event itself, so it does not depend on the raiser's buffers. Answers travel back in the same
 * object, through SetError or SetActionState, and the raiser can read them after the dispatch.
 */
#pragma once

#include "uiframework/UIEvents.h"

// The data that every kind of CControlEvent carries.
template <class Event>
class CControlEventImpl : public Event
{
public:
    ViewId GetViewId() const final { return m_viewId; }
    ControlId GetControlId() const final { return m_controlId; }
    const std::wstring& GetTag() const final { return m_tag; }

protected:
    // Event is default-constructed and sets its own kind, so kind and class cannot disagree.
    CControlEventImpl(ViewId viewId, ControlId controlId, std::wstring tag)
        : m_viewId(viewId), m_controlId(controlId), m_tag(std::move(tag))
    {}

private:
    ViewId m_viewId;
    ControlId m_controlId;
    std::wstring m_tag;
};

class CTextDataSetEventImpl final : public CControlEventImpl<CTextDataSetEvent>
{
public:
    CTextDataSetEventImpl(ViewId viewId, ControlId controlId, std::wstring tag, std::wstring text, bool valid)
        : CControlEventImpl(viewId, controlId, std::move(tag)), m_text(std::move(text)), m_valid(valid)
    {}

    const std::wstring& GetText() const override { return m_text; }
    // An invalid text is still carried along, so the receiver has to check this flag as well as
    // the text.
    bool GetFlag() const override { return m_valid; }

private:
    std::wstring m_text;
    bool m_valid;
};

class CComboBoxSetEventImpl final : public CControlEventImpl<CComboBoxSetEvent>
{
public:
    CComboBoxSetEventImpl(ViewId viewId, ControlId controlId, std::wstring tag, CChoice choice, int index)
        : CControlEventImpl(viewId, controlId, std::move(tag)), m_choice(std::move(choice)), m_index(index)
    {}

    // Returns a copy that may outlive the event, whereas the references from GetText and GetTag
    // end with it.
    CChoice GetChoice() const override { return m_choice; }
    int GetIndex() const override { return m_index; }

private:
    CChoice m_choice;
    int m_index;
};

class CBitEnumSetEventImpl final : public CControlEventImpl<CBitEnumSetEvent>
{
public:
    CBitEnumSetEventImpl(ViewId viewId, ControlId controlId, std::wstring tag, std::uint32_t bitValue, bool valid)
        : CControlEventImpl(viewId, controlId, std::move(tag)), m_bitValue(bitValue), m_valid(valid)
    {}

    std::uint32_t GetBitValue() const override { return m_bitValue; }
    bool GetFlag() const override { return m_valid; }

private:
    std::uint32_t m_bitValue;
    bool m_valid;
};

class CActionEventImpl final : public CActionEvent
{
public:
    explicit CActionEventImpl(ActionId actionId, std::wstring parameter = {})
        : m_actionId(actionId), m_parameter(std::move(parameter))
    {}

    ActionId GetActionId() const override { return m_actionId; }
    ActionState GetActionState() const override { return m_state; }
    void SetActionState(ActionState state) override { m_state = state; }
    const std::wstring& GetParameter() const override { return m_parameter; }

private:
    ActionId m_actionId;
    // A plain click needs no further setup; SetActionState can replace this before or during the
    // dispatch.
    ActionState m_state = ActionState::Pushed;
    std::wstring m_parameter;
};

// An event that names a view and nothing else.
template <class Event>
class CViewEventImpl final : public Event
{
public:
    // Two events with the same id still differ in type, and the type decides which callback
    // operation Accept calls.
    explicit CViewEventImpl(ViewId viewId) : m_viewId(viewId) {}

    ViewId GetViewId() const override { return m_viewId; }

private:
    ViewId m_viewId;
};

using CViewRequestEventImpl = CViewEventImpl<CViewRequestEvent>;
using CViewActivatedEventImpl = CViewEventImpl<CViewActivatedEvent>;
