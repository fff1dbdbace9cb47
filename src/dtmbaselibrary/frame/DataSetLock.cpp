#include "dtmbaselibrary/frame/DataSetLock.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"

CDataSetLock::CDataSetLock(const CDTMBase& dtm)
    : m_manager(dtm.GetPersistenceManager()), m_held(m_manager->Lock()), m_mayChange(m_held && m_manager->CheckLock())
{}

CDataSetLock::~CDataSetLock()
{
    if (m_held)
        LogFailures(L"CDataSetLock::~CDataSetLock", [&] { m_manager->Unlock(); });
}

void CDataSetLock::Publish(bool force) const
{
    if (!m_manager->Publish(true, force))
        throw CBaseException(L"CDataSetLock::Publish", ErrorCode::CannotLockDataSet);
}
