#include "dtmbaselibrary/communication/SchemaVersion.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"

void SchemaVersion::Set(int newMajor, int newMinor, int newRelease, int newBuild)
{
    *this = {newMajor, newMinor, newRelease, newBuild};
}

int SchemaVersion::Compare(int otherMajor, int otherMinor, int otherRelease, int otherBuild) const
{
    for (const int difference : {major - otherMajor, minor - otherMinor, release - otherRelease}) {
        if (difference != 0)
            return difference;
    }
    return build - otherBuild;
}

int SchemaVersion::CompareTo(const SchemaVersion& other) const
{
    return Compare(other.major, other.minor, other.release, other.build);
}

void SchemaVersion::Parse(std::wstring_view text) noexcept
{
    const Location location(L"SchemaVersion::Parse");
    LogFailures(location, [&] {
        const std::size_t firstDot = text.find(L'.');
        if (firstDot == text.npos)
            throw CBaseException(location, ErrorCode::SchemaVersionError);
        major = CConversions::StringToLong(text.substr(0, firstDot));

        std::wstring_view digits = text.substr(text.rfind(L'.') + 1);
        for (int* part : {&minor, &release, &build}) {
            if (digits.empty())
                break;
            *part = digits.front() >= L'0' && digits.front() <= L'9' ? digits.front() - L'0' : 0;
            digits.remove_prefix(1);
        }
    });
}
