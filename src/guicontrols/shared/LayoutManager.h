#pragma once

#include "platform/window/Window.h"

#include <map>

// The edges of its dialog from which a control keeps its distance. With two opposite ones it stretches.
enum class Anchor
{
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
    All = Left | Right | Top | Bottom,
};

constexpr Anchor operator|(Anchor left, Anchor right)
{
    return static_cast<Anchor>(static_cast<int>(left) | static_cast<int>(right));
}

// Keeps chosen controls of a dialog anchored to its edges. Used on the dialog's thread.
class CLayoutManager
{
public:
    explicit CLayoutManager(const win::Window& dialog) : m_dialog(dialog) {}

    // A control that was added before keeps its anchors.
    void AddControl(int controlId, Anchor anchors);

    // Takes the present places as the ones to keep; for the end of WM_INITDIALOG.
    void RecordPositions();

    // For WM_SIZE.
    void Resize() const;

private:
    struct Record
    {
        Anchor anchors;
        RECT control = {};
        RECT client = {};
    };

    const win::Window& m_dialog;
    std::map<int, Record> m_records;
};
