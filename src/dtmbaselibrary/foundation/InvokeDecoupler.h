#pragma once

#include <memory>

class IDecoupledFunctionObject
{
public:
    virtual ~IDecoupledFunctionObject() = default;

    virtual void Execute() = 0;
};

// Runs a function object once on a detached thread in a single-threaded apartment, logs its failure and
// deletes it. The thread keeps the DLL loaded; the object must keep alive whatever else it uses.
class CInvokeDecoupler final
{
public:
    // Takes the object only when the thread was started.
    static bool Invoke(std::unique_ptr<IDecoupledFunctionObject>&& object);
};
