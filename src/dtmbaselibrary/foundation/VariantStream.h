#pragma once

// The stored form of a variant: its 16-bit type, then a number's bytes or, for any other type, a text.
// The text is a 32-bit size that counts the terminator (0 for a null text), the characters and the terminator.
// Objects, arrays and references have no stored form. Only S_OK means done.

#include "platform/com/Variant.h"

#include <objidl.h>

HRESULT ReadVariantFrom(IStream& stream, com::Variant& value);
HRESULT WriteVariantTo(IStream& stream, const VARIANT& value);
