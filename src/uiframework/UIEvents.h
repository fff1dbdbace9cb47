#pragma once

#include "uiframework/controls/Choice.h"
#include "uiframework/Ids.h"
#include "uiframework/IUIEventCallback.h"

#include <optional>
#include <string>

// What controls, areas and the controller tell the edit model. An event lives on its raiser's stack while it is
// dispatched. The edit model sees the classes here; raisers build the ones of UIEventsImpl.h.

enum class UIEventKind
{
    TextDataSet = 2,
    Action = 3,
    ViewRequest = 4,
    ComboBoxSet = 6,
    BitEnumSet = 8,
    ViewActivated = 9,
    OptionSet = 12,
};

class CUIEventBase
{
public:
    virtual ~CUIEventBase() = default;

    // Calls the operation of the callback that belongs to this kind and returns its answer.
    virtual bool Accept(IUIEventCallback& callback) = 0;

    UIEventKind GetKind() const { return m_kind; }

    // The edit model's objection to a value; the control that raised the event shows it as its semantic error.
    void SetError(std::wstring text) { m_error = std::move(text); }
    const std::optional<std::wstring>& GetError() const { return m_error; }

protected:
    explicit CUIEventBase(UIEventKind kind) : m_kind(kind) {}

private:
    UIEventKind m_kind;
    std::optional<std::wstring> m_error;
};

// The user gave a control a new value.
class CControlEvent : public CUIEventBase
{
public:
    virtual ViewId GetViewId() const = 0;
    virtual ControlId GetControlId() const = 0;
    virtual const std::wstring& GetTag() const = 0;

protected:
    using CUIEventBase::CUIEventBase;
};

class CTextDataSetEvent : public CControlEvent
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnTextDataSetEvent(*this); }

    virtual const std::wstring& GetText() const = 0;
    virtual bool GetFlag() const = 0; // the control's validator accepts the text

protected:
    CTextDataSetEvent() : CControlEvent(UIEventKind::TextDataSet) {}
};

class CComboBoxSetEvent : public CControlEvent
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnComboBoxSetEvent(*this); }

    virtual CChoice GetChoice() const = 0;
    virtual int GetIndex() const = 0;

protected:
    CComboBoxSetEvent() : CControlEvent(UIEventKind::ComboBoxSet) {}
};

class CBitEnumSetEvent : public CControlEvent
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnBitEnumSetEvent(*this); }

    virtual std::uint32_t GetBitValue() const = 0;
    virtual bool GetFlag() const = 0; // the control's validator accepts the value

protected:
    CBitEnumSetEvent() : CControlEvent(UIEventKind::BitEnumSet) {}
};

enum class ActionState
{
    Checked = 0,
    Unchecked = 1,
    Pushed = 2,
};

// A button or a picture was clicked.
class CActionEvent : public CUIEventBase
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnActionEvent(*this); }

    virtual ActionId GetActionId() const = 0;
    virtual ActionState GetActionState() const = 0;
    virtual void SetActionState(ActionState state) = 0;
    virtual const std::wstring& GetParameter() const = 0;

protected:
    CActionEvent() : CUIEventBase(UIEventKind::Action) {}
};

// A view that does not exist is to be shown; the edit model may create and add it now.
class CViewRequestEvent : public CUIEventBase
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnViewRequestEvent(*this); }

    virtual ViewId GetViewId() const = 0;

protected:
    CViewRequestEvent() : CUIEventBase(UIEventKind::ViewRequest) {}
};

class CViewActivatedEvent : public CUIEventBase
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnViewActivatedEvent(*this); }

    virtual ViewId GetViewId() const = 0;

protected:
    CViewActivatedEvent() : CUIEventBase(UIEventKind::ViewActivated) {}
};
