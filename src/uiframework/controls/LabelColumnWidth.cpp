#include "uiframework/controls/LabelColumnWidth.h"

#include <utility>

namespace {

constexpr int kStandardWidth = 160;

int g_width = kStandardWidth;

} // namespace

int GetLabelColumnWidth()
{
    return g_width;
}

CScopedLabelColumnWidth::CScopedLabelColumnWidth(int width) : m_previous(std::exchange(g_width, width)) {}

CScopedLabelColumnWidth::~CScopedLabelColumnWidth()
{
    g_width = m_previous;
}
