#pragma once

#include "uiframework/layout/LayoutManagerBase.h"

// Stacks the controls in rows. Neighbours of the same group share a row.
class CSingleColumnLayout final : public CLayoutManagerBase
{
public:
    void Arrange() override;
};
