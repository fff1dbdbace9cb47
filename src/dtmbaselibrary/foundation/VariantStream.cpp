#include "dtmbaselibrary/foundation/VariantStream.h"

#include "dtmbaselibrary/foundation/StreamIo.h"
#include "platform/com/Bstr.h"

namespace {

// 0 for a type that is stored as text.
std::uint32_t NumberSize(VARTYPE type)
{
    switch (type) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    default:
        return 0;
    }
}

bool HasStoredForm(VARTYPE type)
{
    return NumberSize(type) != 0 || type == VT_BSTR || type == VT_EMPTY || type == VT_DECIMAL;
}

// A project travels between computers, so the user's locale has no say.
HRESULT Convert(com::Variant& target, const VARIANT& source, VARTYPE type)
{
    return VariantChangeTypeEx(target.Put(), const_cast<VARIANT*>(&source), LOCALE_INVARIANT, 0, type);
}

HRESULT ReadText(IStream& stream, com::Variant& value)
{
    std::uint32_t size = 0;
    std::wstring text;
    if (const HRESULT result = ReadExactly(stream, &size, sizeof size); result != S_OK)
        return result;
    if (const HRESULT result = ReadUtf16(stream, size, text); result != S_OK)
        return result;

    value = {};
    value.vt = VT_BSTR;
    if (size != 0) {
        text.pop_back();
        value.bstrVal = com::Bstr(text).Detach();
    }
    return S_OK;
}

HRESULT WriteText(IStream& stream, BSTR text)
{
    const std::uint32_t size = text ? (SysStringLen(text) + 1) * sizeof(wchar_t) : 0;
    const HRESULT result = WriteExactly(stream, &size, sizeof size);
    return result == S_OK ? WriteExactly(stream, text, size) : result;
}

} // namespace

HRESULT ReadVariantFrom(IStream& stream, com::Variant& value)
{
    VARTYPE type = VT_EMPTY;
    if (const HRESULT result = ReadExactly(stream, &type, sizeof type); result != S_OK)
        return result;
    if (!HasStoredForm(type))
        return DISP_E_BADVARTYPE;

    if (const std::uint32_t size = NumberSize(type)) {
        value = {};
        value.vt = type;
        return ReadExactly(stream, &value.llVal, size);
    }
    if (type == VT_BSTR)
        return ReadText(stream, value);

    com::Variant text;
    const HRESULT result = ReadText(stream, text);
    return result == S_OK ? Convert(value, text, type) : result;
}

HRESULT WriteVariantTo(IStream& stream, const VARIANT& value)
{
    if (!HasStoredForm(value.vt))
        return DISP_E_BADVARTYPE;
    if (const HRESULT result = WriteExactly(stream, &value.vt, sizeof value.vt); result != S_OK)
        return result;

    if (const std::uint32_t size = NumberSize(value.vt))
        return WriteExactly(stream, &value.llVal, size);
    if (value.vt == VT_BSTR)
        return WriteText(stream, value.bstrVal);

    com::Variant text;
    const HRESULT result = Convert(text, value, VT_BSTR);
    return result == S_OK ? WriteText(stream, text.bstrVal) : result;
}
