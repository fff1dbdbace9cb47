#include "uiframework/layout/LayoutManagerFactory.h"

#include "uiframework/layout/DummyLayout.h"
#include "uiframework/layout/SingleColumnLayout.h"

const CLayoutManagerFactory& CLayoutManagerFactory::GetInstance()
{
    static const CLayoutManagerFactory instance;
    return instance;
}

std::unique_ptr<ILayoutManager> CLayoutManagerFactory::CreateLayoutManager(std::wstring_view name,
                                                                           IApplicationViewLayout* view,
                                                                           bool verticalDivider) const
{
    std::unique_ptr<ILayoutManager> manager = Construct(name, verticalDivider);
    if (manager)
        manager->SetView(view);
    return manager;
}

std::unique_ptr<ILayoutManager> CLayoutManagerFactory::Construct(std::wstring_view name, bool) const
{
    if (name == L"SingleColumnLayout")
        return std::make_unique<CSingleColumnLayout>();
    if (name == kDefaultName)
        return std::make_unique<CDummyLayout>();
    return nullptr;
}
