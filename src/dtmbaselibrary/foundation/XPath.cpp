/*
 * Translates patterns into plain XPath 1.0 in a single pass from left to right. PatternRewriter
 * takes one token after another off the front and appends its translation. A flag remembers
 * whether an operand has just ended, which decides if a name or a star is an operator. NameTest
 * turns a name into a predicate, with FindUri looking up its prefix and XPathLiteral quoting the
 * texts.
 */
#include "dtmbaselibrary/foundation/XPath.h"

#include <algorithm>
#include <optional>

namespace {
constexpr std::wstring_view kBlanks = L" \t\r\n";
constexpr auto kNowhere = std::wstring_view::npos;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsNameStart(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c >= 0x80;
}

bool IsNamePart(wchar_t c)
{
    return IsNameStart(c) || IsDigit(c) || c == L'-' || c == L'.';
}

std::wstring_view SkipBlanks(std::wstring_view text)
{
    // With nothing but blanks the search gives npos, for which substr would throw. The minimum
    // makes it the end of the text.
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

size_t LeadingCount(std::wstring_view text, bool (*belongs)(wchar_t))
{
    return static_cast<size_t>(std::find_if_not(text.begin(), text.end(), belongs) - text.begin());
}

// The length of the "name", "prefix:name" or "prefix:*" that the text begins with.
size_t NameLength(std::wstring_view text)
{
    const size_t length = LeadingCount(text, IsNamePart);
    const auto rest = text.substr(length);
    if (rest.starts_with(L":*"))
        return length + 2;
    // "fdt:tag[1]" gives 3 + 1 + 3 = 7. In "child::Item" no name starts behind the first colon, so
    // the length stays 5 and RewriteName sees the axis.
    if (rest.size() > 1 && rest[0] == L':' && IsNameStart(rest[1]))
        return length + 1 + LeadingCount(rest.substr(1), IsNamePart);
    return length;
}

std::optional<std::wstring_view> FindUri(std::wstring_view declarations, std::wstring_view prefix)
{
    // The equals sign keeps prefix "a" from matching the declaration of "ab".
    const std::wstring head = L"xmlns:" + std::wstring(prefix) + L"=";
    const size_t start = declarations.find(head);
    if (start == kNowhere || start + head.size() == declarations.size())
        return std::nullopt;
    const auto quoted = declarations.substr(start + head.size());
    // For 'uri' the closing quote is at 4, so 3 characters are taken from position 1. Searching
    // for the opening character accepts either kind of quote.
    return quoted.substr(1, quoted.find(quoted[0], 1) - 1);
}

// Starts with a star so that it also fits behind "@": "@id" becomes @*[name()='id'].
std::wstring NameTest(std::wstring_view name, std::wstring_view declarations)
{
    const size_t colon = name.find(L':');
    const bool anyName = name.ends_with(L'*');
    const std::wstring asWritten = anyName ? L"starts-with(name()," + XPathLiteral(name.substr(0, colon + 1)) + L")"
                                           : L"name()=" + XPathLiteral(name);

    const auto uri = colon == kNowhere ? std::nullopt : FindUri(declarations, name.substr(0, colon));
    if (!uri)
        return L"*[" + asWritten + L"]";

    std::wstring byNamespace = L"namespace-uri()=" + XPathLiteral(*uri);
    if (!anyName)
        byNamespace = L"local-name()=" + XPathLiteral(name.substr(colon + 1)) + L" and " + byNamespace;
    // The second half takes in nodes that carry the prefixed name but no namespace.
    return L"*[(" + byNamespace + L") or (" + asWritten + L" and namespace-uri()='')]";
}

// Copies a pattern token by token, and rewrites its name tests and bare positions on the way.
// What is malformed is copied too, for the DOM to refuse.
class PatternRewriter
{
public:
    PatternRewriter(std::wstring_view pattern, std::wstring_view declarations)
        : m_rest(pattern), m_declarations(declarations)
    {}

    std::wstring Run()
    {
        // Each branch takes at least one character, so the loop ends.
        while (!m_rest.empty())
            RewriteToken();
        return m_xpath;
    }

private:
    void RewriteToken()
    {
        const wchar_t first = m_rest.front();
        if (first == L'\'' || first == L'"')
            CopyLiteral();
        else if (IsNameStart(first))
            RewriteName();
        else if (first == L'[')
            RewritePredicateStart();
        else
            CopySymbol();
    }

    void CopyLiteral()
    {
        // A literal is copied whole, so names in it are not rewritten. Without a closing quote it
        // runs to the end.
        const size_t end = m_rest.find(m_rest.front(), 1);
        m_xpath += Take(end == kNowhere ? m_rest.size() : end + 1);
        m_afterOperand = true;
    }

    void RewriteName()
    {
        const auto name = Take(NameLength(m_rest));
        const auto next = SkipBlanks(m_rest);

        // After an operand a name can only be an operator: and, or, div, mod.
        const bool isNameTest = !m_afterOperand && !next.starts_with(L'(') && !next.starts_with(L"::");
        m_xpath += isNameTest ? NameTest(name, m_declarations) : std::wstring(name);
        // An operator, a function or an axis leaves its operand still to come.
        m_afterOperand = isNameTest;
    }

    void RewritePredicateStart()
    {
        m_xpath += Take(1);
        m_afterOperand = false;

        // Only looks ahead; the digits are copied later. "Item[2]" ends in [1+2], the third, while
        // "[2 + 1]" stays as it is.
        const auto content = SkipBlanks(m_rest);
        const size_t digits = LeadingCount(content, IsDigit);
        if (digits > 0 && SkipBlanks(content.substr(digits)).starts_with(L']'))
            m_xpath += L"1+";
    }

    void CopySymbol()
    {
        // Blanks leave the flag alone, so in "a and b" the operator is still seen behind an
        // operand. After "/", "@" or "=" a name is a name test again.
        const wchar_t symbol = Take(1).front();
        m_xpath += symbol;
        if (symbol == L'*')
            m_afterOperand = !m_afterOperand; // a product after an operand, else the wildcard
        else if (kBlanks.find(symbol) == kNowhere)
            m_afterOperand = symbol == L')' || symbol == L']' || symbol == L'.' || IsDigit(symbol);
    }

    // The length must not exceed the rest: substr would cut it, but remove_prefix does not.
    std::wstring_view Take(size_t length)
    {
        const auto token = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return token;
    }

    // Both views refer to the caller's strings, which have to outlive Run.
    std::wstring_view m_rest;
    std::wstring_view m_declarations;
    std::wstring m_xpath;
    bool m_afterOperand = false;
};
} // namespace

std::wstring XPathLiteral(std::wstring_view text)
{
    if (text.find(L'\'') == kNowhere)
        return L"'" + std::wstring(text) + L"'";

    // XPath has no escapes: the apostrophes become literals of their own, in the other quotes.
    std::wstring expression = L"concat('";
    // The text it's becomes concat('it',"'",'s').
    for (const wchar_t c : text)
        expression += c == L'\'' ? std::wstring(L"',\"'\",'") : std::wstring(1, c);
    return expression + L"')";
}

std::wstring PatternToXPath(std::wstring_view pattern, std::wstring_view selectionNamespaces)
{
    return PatternRewriter(pattern, selectionNamespaces).Run();
}
