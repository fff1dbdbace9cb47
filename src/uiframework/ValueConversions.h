#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::wstring ULongToText(unsigned long value);
std::wstring UIntToText(unsigned value);
std::wstring Int64ToText(std::int64_t value);
std::wstring UInt64ToText(std::uint64_t value);
std::wstring DoubleToText(double value, int decimals);

// Strict: the whole text must be the value. They raise std::invalid_argument "Input is empty", or
// std::runtime_error "Input format is not valid" or "Value is out of range".
bool TextToBool(std::wstring_view text);
long TextToLong(std::wstring_view text, int base = 10);
std::int16_t TextToInt16(std::wstring_view text, int base = 10);
unsigned long TextToULong(std::wstring_view text, int base = 10);
std::uint8_t TextToByte(std::wstring_view text, int base = 10);
double TextToDouble(std::wstring_view text);
std::int64_t TextToInt64(std::wstring_view text);
std::uint64_t TextToUInt64(std::wstring_view text);

// Lenient, for the ids of a layout description: reads the leading decimal digits, 0 when there are none.
// A minus sign negates modulo 2^32.
unsigned long LeadingNumber(std::wstring_view text);
