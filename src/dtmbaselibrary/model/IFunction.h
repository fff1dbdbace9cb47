#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"

#include <string>

class IDTMNotification;

// One function that the DTM offers the frame, as the functions document shows it.
class IFunction
{
public:
    virtual ~IFunction() = default;

    virtual int GetFunctionId() const = 0;
    virtual bool IsEnabled(OperationPhase phase) const = 0;
    virtual bool IsVisible(OperationPhase phase) const = 0;
    virtual bool IsChecked(OperationPhase phase) const = 0;
    virtual bool HasLabel() const = 0;
    virtual std::wstring GetLabel() const = 0;
    virtual bool HasName() const = 0;
    virtual std::wstring GetName() const = 0;
};

// Answered by a function whose user interface is an ActiveX control.
class IFunctionActiveXInfo
{
public:
    virtual ~IFunctionActiveXInfo() = default;

    virtual std::wstring GetProgId() const = 0;
};

// Answered by a function that executes itself and reports its own end to the frame.
class IFunctionCommand
{
public:
    virtual ~IFunctionCommand() = default;

    virtual void Execute(const std::wstring& invokeId, IDTMNotification* notification) = 0;
};
