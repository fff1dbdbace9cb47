/*
 * Gives each kind of UI event an operation of its own, so that a receiver gets the event in its
 * concrete type without a cast. The events come by reference, for which forward declarations are
 * enough.
 */
#pragma once

class CActionEvent;
class CBitEnumSetEvent;
class CComboBoxSetEvent;
class COptionSetEvent;
class CTextDataSetEvent;
class CViewActivatedEvent;
class CViewRequestEvent;

// The visitor of the UI events. Each operation answers whether it handled its event.
class IUIEventCallback
{
public:
    virtual ~IUIEventCallback() = default;

    virtual bool OnActionEvent(CActionEvent& event) = 0;
    virtual bool OnViewActivatedEvent(CViewActivatedEvent& event) = 0;
    virtual bool OnViewRequestEvent(CViewRequestEvent& event) = 0;
    virtual bool OnBitEnumSetEvent(CBitEnumSetEvent& event) = 0;
    virtual bool OnComboBoxSetEvent(CComboBoxSetEvent& event) = 0;
    virtual bool OnTextDataSetEvent(CTextDataSetEvent& event) = 0;
    virtual bool OnOptionSetEvent(COptionSetEvent& event) = 0;
};
