#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"
#include "platform/window/Dialog.h"

#include <span>

// A visible text: its key among the DTM's language texts, and what is shown when the DTM has none.
struct DialogText
{
    std::wstring_view key;
    std::wstring_view english;
};

// The source is IDTMBaseServices or IHARTGuiCallback, and may be null.
template <class Source>
std::wstring LookUpText(const com::Ptr<Source>& source, const DialogText& text)
{
    com::Bstr answer;
    const bool answered = source && SUCCEEDED(source->GetNLSString(com::Bstr(text.key), answer.Put()));
    const bool found = answered && !answer.View().empty() && answer.View() != L"##" + std::wstring(text.key);
    return std::wstring(found ? answer.View() : text.english);
}

struct Caption
{
    int controlId;
    DialogText text;
};

template <class Source>
void SetCaptions(const win::Dialog& dialog, std::span<const Caption> captions, const com::Ptr<Source>& source)
{
    for (const Caption& caption : captions)
        win::SetText(dialog.Item(caption.controlId), LookUpText(source, caption.text));
}
