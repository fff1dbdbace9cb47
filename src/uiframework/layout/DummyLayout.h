#pragma once

#include "uiframework/layout/LayoutManagerBase.h"

// Leaves every control where it is. The extent that it reports never shrinks.
class CDummyLayout final : public CLayoutManagerBase
{
public:
    void Arrange() override;

private:
    SIZE m_extent{};
};
