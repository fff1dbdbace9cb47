#include "scanlist/StartTags.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kNameEnds = " \t\r\n=/<>";
constexpr std::pair<std::string_view, char> kEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

struct Malformed
{};

// The text that is still to be read.
class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_rest(text) {}

    std::string_view Rest() const { return m_rest; }
    bool Contains(char character) const { return m_rest.find(character) != m_rest.npos; }
    void SkipBlanks() { Take(m_rest.find_first_not_of(kBlanks)); }

    bool Accept(std::string_view text)
    {
        if (!m_rest.starts_with(text))
            return false;
        Take(text.size());
        return true;
    }

    void Expect(std::string_view text)
    {
        SkipBlanks();
        if (!Accept(text))
            throw Malformed();
    }

    // What comes before the end mark, which is skipped too.
    std::string_view TakeUntil(std::string_view end)
    {
        const std::string_view text = Take(m_rest.find(end));
        Expect(end);
        return text;
    }

    std::string TakeLocalName()
    {
        const std::string_view name = Take(m_rest.find_first_of(kNameEnds));
        if (name.empty())
            throw Malformed();
        const std::size_t colon = name.find(':');
        return std::string(colon == name.npos ? name : name.substr(colon + 1));
    }

private:
    std::string_view Take(std::size_t count)
    {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view m_rest;
};

char ResolveReference(std::string_view name)
{
    for (const auto& [entity, character] : kEntities) {
        if (name == entity)
            return character;
    }
    Cursor cursor(name);
    cursor.Expect("#");
    const int base = cursor.Accept("x") ? 16 : 10;
    const char* end = name.data() + name.size();
    unsigned code = 0;
    if (std::from_chars(cursor.Rest().data(), end, code, base).ptr != end || code == 0)
        throw Malformed();
    return code <= UCHAR_MAX ? static_cast<char>(code) : '?';
}

std::string ReadValue(Cursor& cursor)
{
    cursor.Expect("=");
    cursor.SkipBlanks();
    const std::string_view quote = cursor.Rest().starts_with('\'') ? "'" : "\"";
    cursor.Expect(quote);

    Cursor escaped(cursor.TakeUntil(quote));
    std::string value;
    while (escaped.Contains('&')) {
        value += escaped.TakeUntil("&");
        value += ResolveReference(escaped.TakeUntil(";"));
    }
    return value.append(escaped.Rest());
}

StartTag ReadStartTag(Cursor& cursor)
{
    StartTag tag{cursor.TakeLocalName(), {}};
    for (cursor.SkipBlanks(); cursor.Rest().find_first_of("/>") != 0; cursor.SkipBlanks()) {
        const std::string name = cursor.TakeLocalName();
        tag.attributes[name] = ReadValue(cursor);
    }
    return tag;
}

} // namespace

std::optional<std::vector<StartTag>> ReadStartTags(std::string_view xml)
try {
    std::vector<StartTag> tags;
    std::vector<std::string> open;
    for (Cursor cursor(xml); cursor.Contains('<');) {
        cursor.TakeUntil("<");
        if (cursor.Accept("!--")) {
            cursor.TakeUntil("-->");
        } else if (cursor.Accept("?")) {
            cursor.TakeUntil("?>");
        } else if (cursor.Accept("/")) {
            if (open.empty() || open.back() != cursor.TakeLocalName())
                throw Malformed();
            open.pop_back();
            cursor.Expect(">");
        } else {
            tags.push_back(ReadStartTag(cursor));
            if (!cursor.Accept("/"))
                open.push_back(tags.back().name);
            cursor.Expect(">");
        }
    }
    if (!open.empty())
        return std::nullopt;
    return tags;
} catch (const Malformed&) {
    return std::nullopt;
}
