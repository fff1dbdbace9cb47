#pragma once

#include <string_view>

// A four-part version of an FDT schema.
struct SchemaVersion
{
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;

    void Set(int newMajor, int newMinor, int newRelease, int newBuild);
    void Assign(const SchemaVersion& other) { *this = other; }

    // The difference of the first parts that differ: positive when this version is newer.
    int Compare(int otherMajor, int otherMinor, int otherRelease, int otherBuild) const;
    int CompareTo(const SchemaVersion& other) const;

    // After the last dot, each digit is a part: "1.21" is 1.2.1.0. A text that cannot be read is logged.
    void Parse(std::wstring_view text) noexcept;
};
