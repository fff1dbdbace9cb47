#pragma once

#include "tools/frame/Container.h"
#include "tools/frame/ProjectStream.h"

namespace frame {

enum class Saving
{
    AtOnce, // inside the DTM's save request
    Later,  // when Frame::Save is called
};

struct FrameOptions
{
    Version version = Version::Fdt121;
    std::wstring systemTag = L"DTM-1";
    std::wstring userLevel = L"planningEngineer";
    Saving saving = Saving::AtOnce;
    std::wstring deviceType = {}; // the document for InitNew; when empty, the DTM's own information document
};

// Takes one DTM through its life as a frame application does, seeing it through COM alone. It lives on one thread, in
// a single-threaded apartment. A method that gives a bool gives the DTM's answer; a failure code throws _com_error.
//
//     frame::Frame frame(com::CreateInstance<IDtm>(L"QS_Quelcore.DTMCore"));
//     frame.StartNew();
//     frame.SetCommunication();
class Frame
{
public:
    explicit Frame(com::Ptr<IDtm> dtm, FrameOptions options = {});
    ~Frame(); // releases the DTM, if that is still to do
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    Container& GetContainer() const { return *m_container.Get(); }
    EventLog& Events() const { return m_container->Events(); }
    const FrameOptions& Options() const { return m_options; }

    // Null after Release.
    const com::Ptr<IDtm>& Dtm() const { return m_dtm; }
    template <class Interface>
    com::Ptr<Interface> DtmAs() const
    {
        return m_dtm.As<Interface>();
    }

    // The DTM's first channel.
    com::Ptr<IFdtChannel> Channel() const;
    template <class Interface>
    com::Ptr<Interface> ChannelAs() const
    {
        return Channel().As<Interface>();
    }

    // The whole start-up, which leaves the DTM Configured. A refused step throws std::runtime_error.
    void StartNew();
    void StartStored(const Bytes& dataSet);

    // The same step by step: CreateDataSet, Environment, InitNew, Config; or Load, Environment, Config.
    HRESULT CreateDataSet();
    HRESULT Load(const Bytes& dataSet);
    bool Environment();
    bool InitNew();
    bool Config();

    // A Communication DTM has no parent channel.
    bool SetCommunication(IFdtCommunication* parent = nullptr);

    // PrepareToReleaseCommunication, the wait for its event, ReleaseCommunication.
    bool ReleaseCommunication();

    // Releases the communication if it is set; then PrepareToRelease, the wait for its event, and the frame's
    // reference.
    bool Release();

    // Saves the data set into the project and gives it.
    Bytes Save();
    const Bytes& Project() const { return m_project; }
    bool IsSavePending() const { return m_savePending; }
    void SetSaving(Saving saving) { m_options.saving = saving; }

    std::wstring GetInformation() const;
    std::wstring GetFunctions() const;
    std::wstring GetParameters() const;
    bool SetParameters(std::wstring_view document) const;

    // Puts a Device DTM below the channel, or takes it away, if the channel agrees, and tells the channel.
    bool AttachChild(const com::Ptr<DeviceDtm>& child);
    bool DetachChild(const std::wstring& systemTag);

private:
    void OnSaveRequest();
    HRESULT TrySave();
    void ReleaseInAnyState();

    FrameOptions m_options;
    com::Ptr<Container> m_container;
    com::Ptr<IDtm> m_dtm;
    Bytes m_project;
    bool m_savePending = false;
    bool m_communicationSet = false;
    bool m_preparedToReleaseCommunication = false;
    bool m_preparedToRelease = false;
};

} // namespace frame
