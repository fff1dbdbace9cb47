#include "guicontrols/shared/LayoutManager.h"

namespace {

bool Has(Anchor anchors, Anchor edge)
{
    return (static_cast<int>(anchors) & static_cast<int>(edge)) != 0;
}

// One axis. An end without an anchor follows the other end.
void FollowEdges(LONG& start, LONG& end, bool startAnchored, bool endAnchored, LONG growth)
{
    if (endAnchored) {
        end += growth;
        start += startAnchored ? 0 : growth;
    }
}

} // namespace

void CLayoutManager::AddControl(int controlId, Anchor anchors)
{
    m_records.try_emplace(controlId, Record{anchors});
}

void CLayoutManager::RecordPositions()
{
    for (auto& [id, record] : m_records) {
        record.client = win::ClientRect(m_dialog.Handle());
        record.control = win::RectInParent(GetDlgItem(m_dialog.Handle(), id));
    }
}

void CLayoutManager::Resize() const
{
    const RECT client = win::ClientRect(m_dialog.Handle());
    for (const auto& [id, record] : m_records) {
        RECT rect = record.control;
        FollowEdges(rect.left, rect.right, Has(record.anchors, Anchor::Left), Has(record.anchors, Anchor::Right),
                    client.right - record.client.right);
        FollowEdges(rect.top, rect.bottom, Has(record.anchors, Anchor::Top), Has(record.anchors, Anchor::Bottom),
                    client.bottom - record.client.bottom);

        // A combo box would take its closed height for that of its list, so what keeps its size is only moved.
        const HWND control = GetDlgItem(m_dialog.Handle(), id);
        const RECT present = win::RectInParent(control);
        if (win::Width(rect) == win::Width(present) && win::Height(rect) == win::Height(present)) {
            win::MoveTo(control, rect.left, rect.top);
        } else {
            win::Move(control, rect);
        }
    }
    if (!m_records.empty())
        win::RepaintAll(m_dialog.Handle());
}
