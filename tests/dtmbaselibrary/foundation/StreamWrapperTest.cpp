/*
 * Checks the binary form of numbers, texts, variants and whole repositories by writing them to a
 * memory stream, comparing the bytes with hex text and reading them back. StreamOf makes a stream
 * that is ready to read, and WrittenTo collects what a test wrote and leaves the pointer at the
 * end, so the test has to rewind before it reads. Cut input and a stream that runs full show that
 * failures are reported and that a failed load leaves a repository as it was.
 */
#include "dtmbaselibrary/foundation/StreamWrapper.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Repository.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "platform/com/Object.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Blanks only group the digits and are removed before the conversion, which is why the text is
// taken by value.
Bytes Hex(std::wstring text)
{
    std::erase(text, L' ');
    return CConversions::to_byte_array(text);
}

CStreamWrapper StreamOf(const Bytes& bytes = {})
{
    CStreamWrapper stream(CStreamWrapper::CreateMemoryStream().Get());
    if (!bytes.empty())
        stream.GetStream()->Write(bytes.data(), bytes.size(), nullptr);
    // Writing leaves the pointer behind the data, where nothing is left to read.
    stream.ResetSeekPointer();
    return stream;
}

Bytes WrittenTo(CStreamWrapper& stream)
{
    // The size is the position of the seek pointer, so it has to be taken before the rewind and
    // while the pointer stands behind the last byte written.
    Bytes bytes(stream.GetDataSizeInBytes());
    stream.ResetSeekPointer();
    stream.GetStream()->Read(bytes.data(), bytes.size(), nullptr);
    return bytes;
}

// Takes so many bytes, and answers a write beyond them with the given result and a short count.
class FullDisk : public com::ObjectRoot, public IStream
{
public:
    using Interfaces = com::InterfaceMap<IStream>;

    FullDisk(ULONG room, HRESULT whenFull) : m_room(room), m_whenFull(whenFull) {}

    STDMETHODIMP Write(const void*, ULONG size, ULONG* written) override
    {
        *written = std::min(size, m_room);
        m_room -= *written;
        // With S_OK as the result, a short write looks like a success, and the writer can notice
        // it only by the count.
        return *written == size ? S_OK : m_whenFull;
    }

    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    // The failure that StoreSeekPointer meets in the test of the error codes.
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    // Shrinks over all writes together, so the disk can run full in the middle of any field.
    ULONG m_room;
    HRESULT m_whenFull;
};

// The count of items, then for each its name, type and value. Lengths are in bytes: the name a
// takes 2 without a terminator, while the text ab takes 6 with one. Type 0800 is VT_BSTR and 0300
// is VT_I4, whose four bytes hold the 7.
const Bytes kStoredRepository = Hex(L"02000000"
                                    L"02000000 6100 0800 06000000 6100 6200 0000"
                                    L"02000000 6200 0300 07000000");

CRepository SampleRepository()
{
    CRepository repository;
    // Set in reverse, so that the stored order must come from the names.
    repository.SetItem(L"b", com::Variant(7));
    repository.SetItem(L"a", com::Variant(L"ab"));
    return repository;
}

TEST(StreamText, IsALengthAndTheCodeUnits)
{
    CStreamWrapper stream = StreamOf();
    stream.WriteString(L"AB");
    stream.WriteString(L"");
    stream.WriteDWORD(0x01020304);
    // AB has length 4 because bytes are counted, and an empty text is just a zero length.
    EXPECT_EQ(WrittenTo(stream), Hex(L"04000000 4100 4200 00000000 04030201"));

    stream.ResetSeekPointer();
    EXPECT_EQ(stream.ReadString(), L"AB");
    EXPECT_EQ(stream.ReadString(), L"");
    EXPECT_EQ(stream.ReadDWORD(), 0x01020304u);
    EXPECT_EQ(stream.ReadString(), L"") << "nothing at all is left";
}

TEST(StreamText, ALongOneSurvivesACopy)
{
    // Running numbers make a block that is lost, repeated or swapped during the copy show up.
    std::wstring text;
    while (text.size() < 100'000)
        text += std::to_wstring(text.size());
    CStreamWrapper source = StreamOf();
    CStreamWrapper target = StreamOf();
    source.WriteString(text);
    // Taken before the extra number is written, so the copy has to stop there and not at the end
    // of the source.
    const std::uint32_t size = source.GetDataSizeInBytes();
    source.WriteDWORD(0);
    source.ResetSeekPointer();

    EXPECT_EQ(CopyStreamData(source.GetStream(), target.GetStream(), size), size);
    EXPECT_EQ(target.GetDataSizeInBytes(), size);
    target.ResetSeekPointer();
    // Compared inside EXPECT_TRUE so that a failure does not print the whole text.
    EXPECT_TRUE(target.ReadString() == text);
}

TEST(StreamText, OneThatIsCutOrClaimsTooMuchIsRefused)
{
    // In turn: half a length, a length without text, three bytes of four, an odd length that
    // cannot be whole code units, and 0xFFFFFFFE, which is even but far more than the stream
    // holds.
    for (const wchar_t* bytes : {L"0400", L"04000000", L"04000000 4100 42", L"03000000 410042", L"FEFFFFFF 4100"}) {
        EXPECT_THAT([&] { StreamOf(Hex(bytes)).ReadString(); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Failed reading")))
            << bytes;
    }
}

TEST(StreamVariant, EachTypeHasItsForm)
{
    com::Variant nullText;
    nullText.vt = VT_BSTR;
    // The type comes first, in two bytes. Numbers follow as raw bytes, while text, the empty
    // variant and the decimal are written as terminated text with its length in bytes: 1.5 takes
    // 8. A null text has length 0 and so differs from an empty one, which has 2 for its
    // terminator.
    const std::pair<com::Variant, const wchar_t*> cases[] = {
        {com::Variant(L""), L"0800 02000000 0000"},
        {std::move(nullText), L"0800 00000000"},
        {com::Variant(true), L"0B00 FFFF"},
        {com::ChangeType(com::Variant(200), VT_UI1), L"1100 C8"},
        {com::Variant(1.5), L"0500 000000000000F83F"},
        {com::Variant(), L"0000 02000000 0000"},
        {com::ChangeType(com::Variant(1.5), VT_DECIMAL), L"0E00 08000000 3100 2E00 3500 0000"},
    };
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value.vt);
        CStreamWrapper stream = StreamOf();
        stream.WriteVariant(value);
        EXPECT_EQ(WrittenTo(stream), Hex(bytes));

        stream.ResetSeekPointer();
        const com::Variant read = stream.ReadVariant();
        EXPECT_EQ(read.vt, value.vt);
        EXPECT_EQ(com::ToString(read), com::ToString(value));
    }
}

TEST(StreamVariant, ObjectsReferencesAndArraysAreRefused)
{
    // VT_DISPATCH, VT_UNKNOWN, a VT_I4 by reference, an array of VT_BSTR and VT_RECORD. The 20
    // zero bytes behind the type make sure that the refusal is due to the type and not to missing
    // data.
    for (const std::wstring type : {L"0900", L"0D00", L"0340", L"0820", L"2400"}) {
        CStreamWrapper stream = StreamOf(Hex(type + std::wstring(40, L'0')));
        EXPECT_EQ(test::ErrorOf([&] { stream.ReadVariant(); }), ErrorCode::StreamError);
    }

    CStreamWrapper stream = StreamOf();
    const com::Variant object(static_cast<IUnknown*>(stream.GetStream()));
    EXPECT_EQ(test::ErrorOf([&] { stream.WriteVariant(object); }), ErrorCode::StreamError);
}

TEST(StreamWrapper, ReadingBeginsWhereTheStreamStandsUnlessThatIsItsEnd)
{
    // A pointer at the start is kept silently, one in the middle is kept with a warning, and one
    // at the end goes back to the start with two.
    const struct
    {
        int standsAt;
        std::uint32_t readsFrom;
        std::size_t warnings;
    } cases[] = {{0, 0, 0}, {40, 40, 1}, {100, 0, 2}};
    for (const auto& expected : cases) {
        CStreamWrapper stream = StreamOf(Bytes(100));
        for (int at = 0; at < expected.standsAt; at += 4)
            stream.ReadDWORD();

        // Opened after the reads above, so that only the warnings of the search are counted.
        const LogCapture log;
        stream.FindInitialReadPosition();
        EXPECT_EQ(log.Warnings().size(), expected.warnings);
        EXPECT_EQ(stream.GetDataSizeInBytes(), expected.readsFrom);

        // Moves the pointer by four bytes, so that restoring it has something to undo.
        stream.ReadDWORD();
        stream.RestoreSeekPointer();
        EXPECT_EQ(stream.StoreSeekPointer(), expected.readsFrom);
    }
}

TEST(StreamWrapper, FailuresHaveTheirCodes)
{
    CStreamWrapper none(nullptr);
    // A missing stream is reported differently by each kind of access: ReadVariant turns it into a
    // stream error, and the failed rewind gets its code from CatchFailure.
    EXPECT_EQ(test::ErrorOf([&] { none.ReadDWORD(); }), ErrorCode::NotInitialized);
    EXPECT_EQ(test::ErrorOf([&] { none.WriteString(L""); }), ErrorCode::NotInitialized);
    EXPECT_EQ(test::ErrorOf([&] { none.ReadVariant(); }), ErrorCode::StreamError);
    EXPECT_EQ(CatchFailure({}, [&] { none.ResetSeekPointer(); }).GetErrorCode(), ErrorCode::ComException);
    EXPECT_THROW(CStringUtilities::ReadFromStream(nullptr), std::invalid_argument);

    CStreamWrapper broken(com::Make<FullDisk>(0, E_FAIL).Get());
    // The message is the HRESULT as a signed number: E_FAIL is 0x80004005.
    EXPECT_EQ(test::FailureOf([&] { broken.WriteDWORD(1); }).GetMessageText(), L"-2147467259");
    EXPECT_EQ(test::ErrorOf([&] { broken.StoreSeekPointer(); }), ErrorCode::StreamError);
    // A source that ends before the requested size is an error, not a short copy.
    EXPECT_EQ(test::ErrorOf([&] { CopyStreamData(StreamOf(Bytes(8)).GetStream(), StreamOf().GetStream(), ~0u); }),
              ErrorCode::StreamError);
}

TEST(Repository, IsStoredInNameOrderAndLoadsOverWhatItHolds)
{
    CStreamWrapper stream = StreamOf();
    SampleRepository().Save(stream);
    EXPECT_EQ(WrittenTo(stream), kStoredRepository);

    CRepository repository;
    repository.SetItem(L"a", com::Variant(L"replaced"));
    repository.SetItem(L"c", com::Variant(L"kept"));
    stream.ResetSeekPointer();
    repository.Load(stream);
    EXPECT_EQ(com::ToString(repository.GetItem(L"a")), L"ab");
    EXPECT_EQ(com::ToString(repository.GetItem(L"b")), L"7");
    EXPECT_EQ(com::ToString(repository.GetItem(L"c")), L"kept");
    EXPECT_THROW(repository.GetItem(L"A"), std::runtime_error);

    EXPECT_FALSE(repository.IsDirty());
    // Setting an equal value still marks the repository as changed.
    repository.SetItem(L"c", com::Variant(L"kept"));
    EXPECT_TRUE(repository.IsDirty());
}

TEST(Repository, OneThatIsCutAnywhereFailsAndChangesNothing)
{
    // The sizes run from 0 to 33. At 22 bytes the item a is complete and b is missing, so Load
    // must not apply items before it has read them all.
    for (std::size_t size = 0; size < kStoredRepository.size(); ++size) {
        CRepository repository;
        repository.SetItem(L"a", com::Variant(L"before"));
        CStreamWrapper stream = StreamOf({kStoredRepository.begin(), kStoredRepository.begin() + size});
        EXPECT_ANY_THROW(repository.Load(stream)) << size;
        EXPECT_EQ(com::ToString(repository.GetItem(L"a")), L"before");
    }
}

TEST(Repository, ADiskThatFillsAnywhereFailsTheSaveAndTheCopy)
{
    const ULONG size = kStoredRepository.size();
    // The disk either reports that it is full or claims success with a short count; both have to
    // fail.
    for (const HRESULT whenFull : {S_OK, STG_E_MEDIUMFULL}) {
        for (ULONG room = 0; room < size; ++room) {
            CStreamWrapper disk(com::Make<FullDisk>(room, whenFull).Get());
            EXPECT_ANY_THROW(SampleRepository().Save(disk)) << room;

            const auto target = com::Make<FullDisk>(room, whenFull);
            EXPECT_THROW(CopyStreamData(StreamOf(kStoredRepository).GetStream(), target.Get(), size), CBaseException);
        }
    }
}

} // namespace
