#pragma once

// The numbered vocabulary of FDT. CTranslator holds the texts that stand for it in documents.

enum class DtmState
{
    Up = 0,
    NewCreated = 1,
    NewEnabled = 2,
    ExistingCreated = 3,
    Running = 4,
    Configured = 5,
    GoingOffline = 6,
    Online = 7,
    GoingOnline = 8,
    Destroyed = 9,
    CommunicationSet = 10,
    Zombie = 11,
};

enum class DataSetState
{
    Default = 0,
    ValidModified = 1,
    InvalidModified = 2,
    AllDataLoaded = 3,
};

enum class FdtVersion
{
    Fdt12 = 0,
    Fdt121 = 1,
};

enum class UserLevel
{
    Observer = 0,
    Operator = 1,
    Maintenance = 2,
    PlanningEngineer = 3,
};

// The operation phase in which the frame runs.
enum class OperationPhase
{
    NotSupported = 0,
    Engineering = 1,
    Commissioning = 2,
    Runtime = 3,
    Service = 4,
};

// What CTranslator and the documentation hook call the phase.
using ApplicationId = OperationPhase;

enum class CommunicationError
{
    None = 0,
    Abort = 1,
    NoConnection = 2,
    InvalidCommunicationReference = 3,
    NotSupportedFeature = 4,
    Busy = 5,
    NoParallelServices = 6,
    Timeout = 7,
    NoPendingRequest = 8,
    DtmSpecific = 9,
    UnknownError = 10,
    SequenceTimeExpired = 11,
};

// The state of a device that an icon or a picture shows.
enum class DocumentClassification
{
    Device = 0,
    Diagnosis = 1,
    Oem = 2,
    None = 3,
};

enum class DocumentType
{
    Help = 0,
    TechnicalDocumentation = 1,
    OrderingInformation = 2,
    Miscellaneous = 3,
};

enum class CommunicationType
{
    Supported = 0,
    Required = 1,
    Both = 2, // has no text: a document lists the two
};

enum class LevelOfSupport
{
    Full = 0,
    Partial = 1,
};

enum class FunctionGroup
{
    None = 0,
    AdjustSetValue = 1,
    AssetManagement = 2,
    AuditTrail = 3,
    Configuration = 4,
    Diagnosis = 5,
    Force = 6,
    Management = 7,
    Observe = 8,
    OfflineCompare = 9,
    OfflineParameterize = 10,
    OnlineCompare = 11,
    OnlineParameterize = 12,
    Identify = 13,
    Calibration = 14,
    MainOperation = 15,
    NetworkManagement = 16,
};

enum class AddressOption
{
    None = 0,
    AllAddresses = 1,
    OpenGui = 2,
};
