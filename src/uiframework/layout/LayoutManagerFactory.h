#pragma once

#include "uiframework/layout/ILayoutManager.h"

#include <memory>
#include <string_view>

// The layout managers by the names that a layout description gives them.
class CLayoutManagerFactory
{
public:
    static constexpr wchar_t kDefaultName[] = L"DummyLayout";

    static const CLayoutManagerFactory& GetInstance();
    virtual ~CLayoutManagerFactory() = default;

    // Null for an unknown name.
    std::unique_ptr<ILayoutManager> CreateLayoutManager(std::wstring_view name, IApplicationViewLayout* view,
                                                        bool verticalDivider) const;

protected:
    virtual std::unique_ptr<ILayoutManager> Construct(std::wstring_view name, bool verticalDivider) const;
};
