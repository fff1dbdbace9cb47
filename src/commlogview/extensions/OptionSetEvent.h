#pragma once

#include "uiframework/UIEventsImpl.h"

// The user chose another button of an option control.
class COptionSetEvent : public CControlEvent
{
public:
    bool Accept(IUIEventCallback& callback) final { return callback.OnOptionSetEvent(*this); }

    virtual CChoice GetChoice() const = 0;

protected:
    COptionSetEvent() : CControlEvent(UIEventKind::OptionSet) {}
};

class COptionSetEventImpl final : public CControlEventImpl<COptionSetEvent>
{
public:
    COptionSetEventImpl(ViewId viewId, ControlId controlId, std::wstring tag, CChoice choice)
        : CControlEventImpl(viewId, controlId, std::move(tag)), m_choice(std::move(choice))
    {}

    CChoice GetChoice() const override { return m_choice; }

private:
    CChoice m_choice;
};
