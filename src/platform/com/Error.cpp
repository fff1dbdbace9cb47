/*
 * Throws result codes as COM exceptions and turns a caught exception back into a result code.
 */
#include "platform/com/Error.h"

#include <comdef.h>

#include <new>

namespace com {

void Raise(HRESULT result)
{
    throw _com_error(result);
}

HRESULT ResultOfCurrentException() noexcept
{
    try {
        // Rethrows the exception being handled so that its type selects a clause. With none being
        // handled, this would end the process.
        throw;
    } catch (const _com_error& error) {
        return error.Error();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace com
