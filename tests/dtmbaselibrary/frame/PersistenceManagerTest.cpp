/*
 * Checks how a persistence manager keeps a data set as a finished byte image and holds the frame's
 * lock around changes. Publish rewrites the image from the device type, the state, the repository
 * and the registered parts; Save writes the image last published, and Load restores the parts from
 * one. The DataSetImage tests compare it with bytes built by hand. The DataSetLock tests read the
 * calls recorded by a mocked frame, where the rule is that a changed data set stays locked until
 * the frame has saved it.
 */
#include "dtmbaselibrary/frame/PersistenceManager.h"

#include "dtmbaselibrary/frame/InternalPersistenceAdapter.h"
#include "dtmbaselibrary/frame/StringObject.h"
#include "platform/com/Object.h"
#include "platform/ModulePath.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tools/frame/ProjectStream.h"

#include <shlwapi.h>

namespace {

using frame::Bytes;
using frame::ProjectStream;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::NiceMock;
using testing::Return;

constexpr wchar_t kDeviceType[] = L"<fdt:DtmDeviceType xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
                                  L"<fdt:VersionInformation name='Modem'/></fdt:DtmDeviceType>";

Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Four bytes, lowest first, as the image stores its numbers: 258 becomes 2, 1, 0, 0.
Bytes Number(std::size_t value)
{
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
}

// The length in front counts bytes, not characters, and no terminator follows. "Tag" becomes 6, 0,
// 0, 0, 'T', 0, 'a', 0, 'g', 0, and an empty text is just four zero bytes.
Bytes Text(std::wstring_view text)
{
    Bytes bytes = Number(2 * text.size());
    for (const wchar_t unit : text)
        bytes = std::move(bytes) + Bytes{std::uint8_t(unit), std::uint8_t(unit >> 8)};
    return bytes;
}

// Images from version 1 on begin with this; a version 0 image starts directly with its device
// type.
Bytes Header(std::size_t version, std::size_t partCount)
{
    return Text(L"786733B6-1A38-4008-8279-35199C31106C") + Number(version) + Number(partCount);
}

// One item, "key", with the text "ab".
const Bytes kRepository = Number(1) + Text(L"key") + Bytes{8, 0, 6, 0, 0, 0, 'a', 0, 'b', 0, 0, 0};

// An invalidModified data set that is modified in the device, with as much of that as the version can hold.
Bytes ImageOfVersion(std::size_t version)
{
    // Leaves a field out of images older than the version that brought it. Version 0 is the three
    // texts alone, version 2 adds the state to the header of version 1, and version 4 has
    // everything.
    const auto from = [&](std::size_t first, const Bytes& field) { return version >= first ? field : Bytes(); };
    return from(1, Header(version, 2)) + Text(kDeviceType) + from(2, Number(2)) + from(3, Number(1)) +
           from(4, kRepository) + Text(L"Tag \u20AC") + Text(L"Port=COM3");
}

// A text part whose writing can be made to fail, to interrupt Publish midway.
class FlakyPart : public CStringObject
{
public:
    std::wstring WriteToXML() const override { return broken ? throw std::runtime_error("broken") : GetValue(); }

    bool broken = false;
};

// A frame's stream in another apartment: while a write is under way, other calls reach the DTM.
class RemoteStream : public com::ObjectRoot, public IStream
{
public:
    using Interfaces = com::InterfaceMap<IStream>;

    explicit RemoteStream(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) {}

    STDMETHODIMP Write(const void* data, ULONG size, ULONG* written) override
    {
        // Exchanged for an empty function before it is called, so it runs once, on the first
        // write. No byte has reached the project at that moment, so a change made here would leak
        // into the image if Save read live data.
        std::exchange(m_meanwhile, [] {})();
        return project.Get()->Write(data, size, written);
    }

    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

    ProjectStream project;

private:
    std::function<void()> m_meanwhile;
};

// A persistence manager with the least of a DTM and a frame around it. `calls` is what the two were asked.
struct Dtm
{
    Dtm()
    {
        using testing::ReturnPointee;
        using testing::SaveArg;
        // The status mock keeps its values in two fields of this struct. ReturnPointee reads the
        // field at each call, where Return would repeat the value from set-up.
        ON_CALL(status, GetDataSetState).WillByDefault(ReturnPointee(&dataSetState));
        ON_CALL(status, SetDataSetState).WillByDefault(SaveArg<0>(&dataSetState));
        ON_CALL(status, GetIsModifiedInDevice).WillByDefault(ReturnPointee(&modifiedInDevice));
        ON_CALL(status, SetIsModifiedInDevice).WillByDefault(SaveArg<0>(&modifiedInDevice));

        ON_CALL(callback, Callback_IsDeviceTypeSupported).WillByDefault(Return(true));
        // On a load the parts are registered only here, once the device type is known, and Load
        // needs them before it can hand out their texts.
        ON_CALL(callback, Callback_SetDeviceType).WillByDefault([this] {
            calls.push_back("SetDeviceType");
            RegisterParts();
        });
        ON_CALL(callback, Callback_LibraryNotification).WillByDefault([this](LibraryNotification kind) {
            constexpr const char* kNames[] = {"", "", "BeginImport", "EndImport", "BeginExport", "EndExport"};
            calls.push_back(kNames[static_cast<int>(kind)]);
        });

        ON_CALL(container, LockDataSet).WillByDefault([this] { return Frame("Lock"); });
        ON_CALL(container, UnlockDataSet).WillByDefault([this] { return Frame("Unlock"); });
        ON_CALL(events, SignalSaveRequest).WillByDefault([this] { return Frame("SaveRequest"); });
        ON_CALL(events, SignalParameterChanged).WillByDefault([this] { Frame("ParameterChanged"); });

        adapter.Init(&status, &deviceType);
        manager.Initialize(&status, &events, &container, &callback, &adapter);
    }

    bool Frame(const std::string& call)
    {
        // Recorded before anything else, so that the calls of a nested Save come after the call
        // that contains it. The name in savesInside makes the frame save from within that call,
        // and the name in refuses makes it answer false.
        calls.push_back(call);
        // If the manager repeated the same call from within this Save, the recursion would not
        // end.
        if (call == savesInside)
            Save();
        return call != refuses;
    }

    void RegisterParts()
    {
        // The order of registration is the order of the texts in the image: tag, then settings.
        manager.RegisterPersistence(&tag);
        manager.RegisterPersistence(&settings);
    }

    // A new DTM whose first image the frame has stored.
    void StartNew()
    {
        deviceType.ReadFromXML(kDeviceType);
        RegisterParts();
        manager.Publish(false, true);
        Save();
        calls.clear();
    }

    void Change(const std::wstring& text)
    {
        ASSERT_TRUE(manager.Lock());
        settings.SetValue(text);
        manager.Publish(true, false);
        manager.Unlock();
    }

    Bytes Save(bool clearDirty = true)
    {
        const ProjectStream project;
        manager.Save(project.Get(), clearDirty);
        return project.Contents();
    }

    void Load(const Bytes& image) { manager.Load(ProjectStream(image).Get()); }
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    NiceMock<test::MockDTMStatus> status;
    NiceMock<test::MockDTMNotification> events;
    NiceMock<test::MockContainerServices> container;
    NiceMock<test::MockDTMBaseCallback> callback;
    DataSetState dataSetState = DataSetState::Default;
    bool modifiedInDevice = false;
    CDeviceType deviceType;
    CInternalPersistenceAdapter adapter;
    CStringObject tag;
    FlakyPart settings;
    CPersistenceManager manager;

    std::vector<std::string> calls;
    std::string savesInside;
    std::string refuses;
};

TEST(DataSetImage, HoldsWhatWasLastPublishedByteForByte)
{
    Dtm dtm;
    EXPECT_THAT(dtm.Save(), IsEmpty());

    dtm.StartNew();
    dtm.RegisterParts(); // a second set-up adds none
    dtm.dataSetState = DataSetState::ValidModified;
    dtm.modifiedInDevice = true;
    dtm.manager.GetRepository().SetItem(L"key", com::Variant(L"ab"));
    dtm.tag.SetValue(L"Tag \u20AC");
    dtm.settings.SetValue(L"a text that is longer than the next");
    dtm.manager.Publish(false, false);
    // An empty text replaces a long one, so a rewrite that left bytes of the former image behind
    // would show.
    dtm.settings.SetValue(L"");
    dtm.manager.Publish(false, false);
    // Set after the last Publish, so it must not turn up in the saved bytes.
    dtm.settings.SetValue(L"not published");

    // A new data set is written as version 4. The two numbers after the device type are the state,
    // 1 for ValidModified, and the flag for a modification in the device.
    const Bytes expected = Header(4, 2) + Text(dtm.deviceType.WriteToXML()) + Number(1) + Number(1) + kRepository +
                           Text(L"Tag \u20AC") + Text(L"");
    EXPECT_EQ(dtm.Save(), expected);
    EXPECT_EQ(dtm.manager.GetImageSize(), expected.size());

    Dtm reopened;
    reopened.settings.SetValue(L"default");
    reopened.Load(expected);
    EXPECT_EQ(reopened.settings.GetValue(), L"") << "an empty last text is no cut image";
}

TEST(DataSetImage, EveryVersionLoadsItsOwnFieldsAndIsSavedAsItCame)
{
    // Version 5 brings no field of its own here: it is read by the layout of version 4 and keeps
    // its 5 when saved.
    for (std::size_t version = 0; version <= 5; ++version) {
        SCOPED_TRACE(version);
        Dtm dtm;
        dtm.Load(ImageOfVersion(version));

        EXPECT_THAT(dtm.calls, ElementsAre("SetDeviceType", "BeginImport", "EndImport"));
        EXPECT_EQ(dtm.deviceType.GetVerInfo_Name(), L"Modem");
        EXPECT_EQ(dtm.dataSetState, version >= 2 ? DataSetState::InvalidModified : DataSetState::Default);
        EXPECT_EQ(dtm.modifiedInDevice, version >= 3);
        if (version >= 4) {
            EXPECT_EQ(com::ToString(dtm.manager.GetRepository().GetItem(L"key")), L"ab");
        }
        EXPECT_EQ(dtm.tag.GetValue(), L"Tag \u20AC");
        EXPECT_EQ(dtm.settings.GetValue(), L"Port=COM3");
        EXPECT_FALSE(dtm.manager.IsDirty());
        // Nothing was published since the load, so Save returns the loaded image and does not
        // raise it to version 4.
        EXPECT_EQ(dtm.Save(), ImageOfVersion(version));
    }
}

TEST(DataSetImage, PartsBeyondTheStoredCountKeepTheirValues)
{
    Dtm dtm;
    dtm.settings.SetValue(L"default");
    // The header announces one part, so only the tag is read and the text behind it is left alone.
    // The settings keep their default, which still counts as modified because no image holds it.
    dtm.Load(Header(1, 1) + Text(kDeviceType) + Text(L"Tag") + Text(L"somebody else's bytes"));

    EXPECT_EQ(dtm.tag.GetValue(), L"Tag");
    EXPECT_EQ(dtm.settings.GetValue(), L"default");
    EXPECT_TRUE(dtm.settings.IsModified());
}

TEST(DataSetImage, IsReadFromWhereTheFrameLeftTheStreamOrFromTheStartWhenThatIsTheEnd)
{
    const Bytes before = {1, 2, 3};
    for (const std::size_t version : {0, 4}) {
        const Bytes image = ImageOfVersion(version);
        const ProjectStream shared(before + image + Bytes{9, 9});
        shared.Get()->Seek({{DWORD(before.size()), 0}}, STREAM_SEEK_SET, nullptr);
        Dtm inTheMiddle;
        inTheMiddle.manager.Load(shared.Get());
        ULARGE_INTEGER position{};
        shared.Get()->Seek({}, STREAM_SEEK_CUR, &position);
        // Load stops right behind the image: with 3 bytes in front, the position is 3 plus the
        // image size, and the two bytes 9, 9 remain unread.
        EXPECT_EQ(position.QuadPart, before.size() + image.size());
        EXPECT_EQ(inTheMiddle.Save(), image);

        const ProjectStream justWritten(image);
        justWritten.Get()->Seek({}, STREAM_SEEK_END, nullptr);
        Dtm atTheEnd;
        atTheEnd.manager.Load(justWritten.Get());
        EXPECT_EQ(atTheEnd.Save(), image);
    }
}

TEST(DataSetImage, OneThatIsCutAnywhereIsRefusedAndWipesNoSetting)
{
    for (const std::size_t version : {0, 2, 4}) {
        Dtm dtm;
        dtm.StartNew();
        dtm.Change(L"kept");
        const Bytes held = dtm.Save();

        const Bytes image = ImageOfVersion(version);
        // Each length from 0 to one byte short of the whole is tried on the same DTM. A field that
        // was applied before the cut was noticed would show in the comparisons after the loop.
        for (std::size_t size = 0; size < image.size(); ++size) {
            EXPECT_THROW(dtm.Load(Bytes(image.begin(), image.begin() + size)), CBaseException)
                << "version " << version << ", " << size << " bytes";
        }
        EXPECT_EQ(dtm.settings.GetValue(), L"kept");
        EXPECT_EQ(dtm.Save(), held);
    }
}

TEST(DataSetImage, ADamagedOneIsRefused)
{
    const Bytes body = Text(kDeviceType) + Number(0) + Number(0);
    const std::pair<const char*, Bytes> cases[] = {
        {"wrong identification", Text(L"786733B6-1A38-4008-8279-35199C31106D") + Number(4) + Number(0) + body},
        {"device type is no XML", Header(1, 0) + Text(L"<fdt:DtmDeviceType")},
        {"huge first text", Number(0xFFFFFFFE) + body},
        {"huge item count", Header(4, 2) + body + Number(0xFFFFFFFF)},
        {"huge part", Header(3, 2) + body + Number(0x7FFFFFFE) + Text(L"Tag")},
    };
    for (const auto& [name, image] : cases) {
        Dtm dtm;
        // The huge lengths have to end in the library's own exception as well; an escaping
        // std::bad_alloc would fail this check.
        EXPECT_THROW(dtm.Load(image), CBaseException) << name;
        EXPECT_EQ(dtm.calls.back(), "EndImport") << name;
        EXPECT_EQ(dtm.manager.GetImageSize(), 0u) << name;
    }
}

TEST(DataSetImage, IsNotAppliedForAForeignDeviceTypeOrToAZombie)
{
    Dtm foreign;
    ON_CALL(foreign.callback, Callback_IsDeviceTypeSupported).WillByDefault(Return(false));
    EXPECT_EQ(test::ErrorOf([&] { foreign.Load(ImageOfVersion(4)); }), ErrorCode::DeviceTypeNotSupported);
    // EndImport comes although the refusal happened before BeginImport, so a hook cannot count on
    // getting the two as a pair.
    EXPECT_THAT(foreign.calls, ElementsAre("EndImport"));
    EXPECT_FALSE(foreign.deviceType.HasElement());

    Dtm zombie;
    ON_CALL(zombie.status, GetState).WillByDefault(Return(DtmState::Zombie));
    EXPECT_EQ(test::ErrorOf([&] { zombie.Load(ImageOfVersion(4)); }), ErrorCode::RejectedByStateMachine);
    EXPECT_THAT(zombie.calls, ElementsAre("EndImport"));
}

TEST(DataSetImage, LoadedOverAnExistingOneLeavesTheDtmSetUpAndDirty)
{
    Dtm dtm;
    dtm.StartNew();
    dtm.deviceType.SetSubDeviceType(L"former");
    dtm.Load(ImageOfVersion(4));

    // There is no SetDeviceType, since the DTM had its device type and parts already. Unlike the
    // first load of a new DTM, this one replaces a data set that was already there and so leaves
    // it dirty.
    EXPECT_THAT(dtm.calls, ElementsAre("BeginImport", "EndImport"));
    EXPECT_EQ(dtm.deviceType.GetSubDeviceType(), L"");
    EXPECT_TRUE(dtm.manager.IsDirty());
}

TEST(DataSetImage, IsRewrittenAfterAnyKindOfChangeAndOnlyThen)
{
    // Each entry is the dirty flag expected after Publish and the change made before it. The
    // entries run in turn on one DTM, and the last changes nothing, to show that the Save before
    // it cleared the flag.
    const std::pair<bool, void (*)(Dtm&)> changes[] = {
        {false, [](Dtm&) {}},
        {false, [](Dtm& dtm) { dtm.tag.SetValue(dtm.tag.GetValue()); }},
        {true, [](Dtm& dtm) { dtm.settings.SetValue(L"new"); }},
        {true, [](Dtm& dtm) { dtm.adapter.SetModified(); }},
        {true, [](Dtm& dtm) { dtm.deviceType.SetSubDeviceType(L"new"); }},
        {true, [](Dtm& dtm) { dtm.manager.GetRepository().SetItem(L"key", com::Variant(L"new")); }},
        {false, [](Dtm&) {}},
    };
    Dtm dtm;
    dtm.StartNew();
    for (const auto& change : changes) {
        change.second(dtm);
        dtm.manager.Publish(false, false);
        EXPECT_EQ(dtm.manager.IsDirty(), change.first) << &change - changes;
        dtm.Save();
    }
}

TEST(DataSetImage, SurvivesAFailedRewriteWhoseChangesTheNextOneStores)
{
    Dtm dtm;
    dtm.StartNew();
    const Bytes before = dtm.Save();
    // The tag is registered before the failing part, so it may already have been written when
    // Publish breaks off. It still has to count as changed, or the next Publish would leave it
    // out.
    dtm.tag.SetValue(L"changed");
    dtm.settings.broken = true;
    EXPECT_THROW(dtm.manager.Publish(false, false), std::runtime_error);
    EXPECT_EQ(dtm.Save(), before);

    dtm.settings.broken = false;
    dtm.manager.Publish(false, false);
    Dtm reopened;
    reopened.Load(dtm.Save());
    EXPECT_EQ(reopened.tag.GetValue(), L"changed");
}

TEST(DataSetImage, AFailingHookStopsNeitherSaveNorLoad)
{
    const LogCapture log;
    Dtm dtm;
    ON_CALL(dtm.callback, Callback_LibraryNotification).WillByDefault(testing::Throw(std::runtime_error("hook")));
    dtm.Load(ImageOfVersion(4));

    EXPECT_EQ(dtm.Save(), ImageOfVersion(4));
    ASSERT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(log.Errors().back().source.starts_with(L"CPersistenceManager::FireOnEndExportingDataSet ("));
}

// Starts each test with a data set that is saved and unlocked and with an empty list of calls.
class DataSetLock : public testing::Test
{
protected:
    DataSetLock() { m_dtm.StartNew(); }

    Dtm m_dtm;
    CPersistenceManager& m_manager = m_dtm.manager;
};

TEST_F(DataSetLock, OnlyTheFirstAndTheLastHolderReachTheFrame)
{
    // Nobody holds the lock yet, so this has no effect; the Lock after it still reaches the frame.
    m_manager.Unlock();
    EXPECT_TRUE(m_manager.Lock());
    EXPECT_TRUE(m_manager.Lock());
    // Nothing has changed, so this asks for no save, and the lock can go back without one.
    m_manager.Publish(true, false);
    m_manager.Unlock();
    EXPECT_THAT(m_dtm.TakeCalls(), ElementsAre("Lock"));
    m_manager.Unlock();
    m_manager.Unlock();
    EXPECT_THAT(m_dtm.TakeCalls(), ElementsAre("Unlock"));
}

TEST_F(DataSetLock, IsKeptUntilTheFrameHasSaved)
{
    m_dtm.Change(L"first");
    EXPECT_THAT(m_dtm.TakeCalls(), ElementsAre("Lock", "SaveRequest", "SaveRequest"));

    ASSERT_TRUE(m_manager.Lock());
    // Saving without clearing the dirty flag is a mere copy: it neither announces the parameters
    // nor gives the lock back.
    m_dtm.Save(false);
    EXPECT_THAT(m_dtm.TakeCalls(), ElementsAre("BeginExport", "EndExport")) << "the kept lock has a holder again";
    m_manager.Unlock();
    m_dtm.Save();
    EXPECT_THAT(m_dtm.TakeCalls(),
                ElementsAre("SaveRequest", "BeginExport", "ParameterChanged", "Unlock", "EndExport"));
    EXPECT_FALSE(m_manager.IsDirty());
}

TEST_F(DataSetLock, IsGivenBackOnceWhereverTheFrameNestsItsSave)
{
    for (const char* call : {"SaveRequest", "ParameterChanged", "Unlock"}) {
        for (const bool publishAsks : {true, false}) {
            SCOPED_TRACE(std::string(call) + (publishAsks ? ", asked by Publish" : ", asked by Unlock"));
            // The frame now saves from within this call, while the manager is still in the middle
            // of Publish, Unlock or Save.
            m_dtm.savesInside = call;
            ASSERT_TRUE(m_manager.Lock());
            m_manager.Publish(publishAsks, true);
            m_manager.Unlock();
            // A save nested in SaveRequest has already finished the round. The other two calls
            // come only once the changed data is being saved, so a Save has to be started here.
            if (m_dtm.savesInside != "SaveRequest")
                m_dtm.Save();

            const auto calls = m_dtm.TakeCalls();
            EXPECT_EQ(std::ranges::count(calls, "Lock"), 1);
            EXPECT_EQ(std::ranges::count(calls, "Unlock"), 1);
            EXPECT_FALSE(m_manager.IsDirty());
        }
    }
}

TEST_F(DataSetLock, AChangeMadeDuringASaveStaysDirtyAndLockedUntilTheNext)
{
    m_dtm.Change(L"first");
    const auto stream = com::Make<RemoteStream>([&] { m_dtm.Change(L"second"); });
    m_manager.Save(stream.Get(), true);

    Dtm reopened;
    reopened.Load(stream->project.Contents());
    // Save has to write the image as it was when it began. The second text is neither mixed in nor
    // taken for saved, so the flag and the lock remain.
    EXPECT_EQ(reopened.settings.GetValue(), L"first");
    EXPECT_TRUE(m_manager.IsDirty());
    EXPECT_THAT(m_dtm.TakeCalls(), testing::Not(testing::Contains("Unlock")));

    reopened.Load(m_dtm.Save());
    EXPECT_EQ(reopened.settings.GetValue(), L"second");
    EXPECT_THAT(m_dtm.TakeCalls(), testing::Contains("Unlock"));
}

TEST_F(DataSetLock, AFailedSaveLeavesTheDataDirtyAndLocked)
{
    com::Ptr<IStream> readOnly;
    com::Check(SHCreateStreamOnFileW(ModuleFileName().c_str(), STGM_READ | STGM_SHARE_DENY_NONE, readOnly.Put()));
    m_dtm.Change(L"precious");
    m_dtm.TakeCalls();

    // The stream was opened for reading only, so its Write fails and the error has to reach the
    // caller instead of passing for a finished save.
    EXPECT_EQ(test::ErrorOf([&] { m_manager.Save(readOnly.Get(), true); }), ErrorCode::StreamError);
    EXPECT_THAT(m_dtm.TakeCalls(), ElementsAre("BeginExport", "EndExport"));
    EXPECT_TRUE(m_manager.IsDirty());

    m_dtm.Save();
    EXPECT_THAT(m_dtm.TakeCalls(), testing::Contains("Unlock"));
}

TEST_F(DataSetLock, NothingIsPublishedWithoutIt)
{
    const LogCapture log;
    m_dtm.refuses = "Lock";
    EXPECT_FALSE(m_manager.Lock());
    EXPECT_FALSE(m_manager.Publish(true, true));

    m_dtm.refuses.clear();
    EXPECT_TRUE(m_manager.Lock());
    // Holding the lock is not enough while the data set counts as locked elsewhere: Publish fails
    // although Lock succeeded.
    m_manager.SetLockedElsewhere(true);
    EXPECT_FALSE(m_manager.Publish(true, true));
    m_manager.Unlock();

    // The first Lock was refused and so gets no Unlock, and neither Publish got as far as a
    // SaveRequest.
    EXPECT_THAT(m_dtm.calls, ElementsAre("Lock", "Lock", "Unlock"));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0].message, L"Publish was called without having a lock!");
}

TEST_F(DataSetLock, ARefusedUnlockIsReportedAndCountsAsDone)
{
    m_dtm.refuses = "Unlock";
    // Without a count, EXPECT_CALL demands exactly one report, so the second Unlock below must not
    // repeat it.
    EXPECT_CALL(m_dtm.events,
                SignalError(std::wstring(
                    L"DataSet cannot be unlocked. Please ask the administrator to clean up the database.")));
    ASSERT_TRUE(m_manager.Lock());
    m_manager.Unlock();
    m_manager.Unlock();
    EXPECT_THAT(m_dtm.calls, ElementsAre("Lock", "Unlock"));
}

TEST_F(DataSetLock, OneThatIsNeverGivenBackIsLogged)
{
    const LogCapture log;
    // The temporary is destroyed at the end of this statement with its lock still held, and that
    // is when the manager logs it.
    Dtm().manager.Lock();
    EXPECT_TRUE(log.Contains(L"Missing UnlockDataSet!"));
}

} // namespace
