#pragma once

#include <string>
#include <string_view>

// The framework's own texts. The language key of one is "UI_TEXT_" and its number.
enum class TextId
{
    Connected = 0,
    Disconnected = 1,
    ValidModified = 3,
    InvalidModified = 4,
    AllDataLoaded = 5,
    Default = 6,
    Communicating = 7,
    DataSet = 8,
    DataSetLocked = 9,
    Device = 10,
    DeviceLocked = 11,
    Failure = 13,
    FunctionalCheck = 14,
    OffSpecification = 15,
    MaintenanceRequired = 16,
    Ok = 17,
    DiagnosisDeactivated = 18,
    UnknownValidationError = 19,
    ValueOutOfRange = 20,  // holds {min} and {max}
    LengthOutOfRange = 21, // holds {min} and {max}
    NotAWholeNumber = 22,
    NotAFloatingNumber = 23,
    NotDivisibleByStep = 24, // holds {step}
    ModifiedInDevice = 25,
    DirectMode = 26,
    ButtonDisabled = 27,
    ValueNotAvailable = 28,
    ValueRefreshing = 29,
    ValueModified = 30,
    Collapse = 31,
    Expand = 32,
};

// The texts that a user sees. A text that cannot be had reads "##" and its key.
class ITextResource
{
public:
    virtual ~ITextResource() = default;

    virtual std::wstring GetText(std::wstring_view key) const = 0;
    virtual std::wstring GetTextById(TextId id) const = 0;
};
