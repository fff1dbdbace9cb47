#include "platform/com/Guid.h"
#include "platform/com/Ptr.h"
#include "tools/frame/Registration.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>

// The system's reader of compiled help files, for which there is no header. Only its first methods are declared.
struct IITStorage : IUnknown
{
    virtual HRESULT WINAPI StgCreateDocfile(const wchar_t*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT WINAPI StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT WINAPI StgIsStorageFile(const wchar_t*) = 0;
    virtual HRESULT WINAPI StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT WINAPI StgOpenStorage(const wchar_t* path, IStorage*, DWORD mode, SNB, DWORD, IStorage** out) = 0;
};
__CRT_UUID_DECL(IITStorage, 0x88CC31DE, 0x27AB, 0x11D0, 0x9D, 0xF9, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC)

namespace {

constexpr CLSID kITStorage = com::Guid("{5D02926A-212E-11D0-9DF9-00A0C922E6EC}");

std::string ReadEntry(const com::Ptr<IStorage>& help, const std::filesystem::path& name)
{
    com::Ptr<IStream> stream;
    com::Check(help->OpenStream(name.c_str(), nullptr, STGM_READ, 0, stream.Put()));
    std::string bytes(0x10000, '\0');
    ULONG size = 0;
    com::Check(stream->Read(bytes.data(), bytes.size(), &size));
    return bytes.substr(0, size);
}

// The help compiler does not notice a context that leads nowhere.
TEST(HelpFile, EachContextLeadsToItsPage)
{
    com::Ptr<IStorage> help;
    com::Check(com::CreateInstance<IITStorage>(kITStorage)
                   ->StgOpenStorage(frame::ServerPath(L"Help_en.chm").c_str(), nullptr,
                                    STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, help.Put()));

    // The context map: its size, then for each context the place of its page's name among the strings.
    const std::string map = ReadEntry(help, "#IVB");
    const std::string strings = ReadEntry(help, "#STRINGS");
    std::map<DWORD, std::string> pages;
    DWORD entry[2];
    for (std::size_t offset = sizeof(DWORD); offset + sizeof entry <= map.size(); offset += sizeof entry) {
        std::memcpy(entry, &map[offset], sizeof entry);
        pages[entry[0]] = ReadEntry(help, &strings.at(entry[1]));
    }

    const auto page = [](DWORD context, const std::string& title) {
        return testing::Pair(context, testing::HasSubstr("<title>" + title + "</title>"));
    };
    EXPECT_THAT(pages, testing::ElementsAre(page(10, "Configuration"), page(20, "Live list"),
                                            page(30, "Edit DTM Addresses"), page(60, "Communication log")));
}

} // namespace
