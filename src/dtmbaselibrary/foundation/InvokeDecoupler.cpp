/*
 * Hands a function object to a new thread, which becomes its owner and deletes it after Execute,
 * also when that throws.
 */
#include "dtmbaselibrary/foundation/InvokeDecoupler.h"

#include "dtmbaselibrary/foundation/Thread.h"

bool CInvokeDecoupler::Invoke(std::unique_ptr<IDecoupledFunctionObject>&& object)
{
    if (!object)
        return false;

    const auto execute = [handedOver = object.get()] {
        const std::unique_ptr<IDecoupledFunctionObject> owned(handedOver);
        owned->Execute();
    };
    if (!Threading::StartDetachedThread({}, Threading::ApartmentMode::SingleThreaded, execute))
        return false;

    // The thread may already have deleted the object; release only forgets the pointer.
    object.release();
    return true;
}
