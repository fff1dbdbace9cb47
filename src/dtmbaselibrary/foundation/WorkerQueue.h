#pragma once

#include "dtmbaselibrary/foundation/WorkerQueueBase.h"

#include <list>
#include <memory>
#include <type_traits>

namespace Threading {

// Chooses the items that CWorkerQueue::RemoveIf takes out. It is called under the queue's lock.
template <class Item>
class CPredicateBase
{
public:
    virtual ~CPredicateBase() = default;

    virtual bool operator()(Item*) { return false; }
};

// A first-in first-out queue whose own thread hands each item to a member function of the owner.
// Any thread may call it. An owning queue deletes the items that it has run or removed.
template <class Owner, class Item>
class CWorkerQueue : public CWorkerQueueBase
{
public:
    using Handler = void (Owner::*)(Item*);

    CWorkerQueue(bool ownsItems, ApartmentMode mode) : CWorkerQueueBase(mode), m_ownsItems(ownsItems) {}

    // The owner stops the queue first. If it has not, it is half destroyed by now, so the items are not run.
    ~CWorkerQueue() override
    {
        SetAccepting(false);
        while (Item* item = CWorkerQueue::PopFront())
            Dispose(item);
        Stop(true);
    }

    // Does nothing while the thread runs. Throws std::runtime_error when it cannot be started.
    void Start(Owner* owner, Handler handler)
    {
        CAutoLock lock(m_lock);
        if (!IsRunning()) {
            m_owner = owner;
            m_handler = handler;
            StartWorker();
        }
    }

    // False when the queue is stopped or not accepting; the item then stays the caller's.
    // The first item of an empty queue also ends a pause.
    [[nodiscard]] bool Push(Item* item)
    {
        CAutoLock lock(m_lock);
        if (!IsAccepting())
            return false;
        m_items.push_back(item);
        if (m_items.size() == 1)
            Resume();
        return true;
    }

    // For an owning queue: a refused item is destroyed.
    bool Push(std::unique_ptr<Item> item)
    {
        const bool queued = Push(item.get());
        if (queued)
            item.release();
        return queued;
    }

    // Takes out the oldest item; null when there is none.
    virtual Item* PopFront()
    {
        CAutoLock lock(m_lock);
        if (m_items.empty())
            return nullptr;
        Item* item = m_items.front();
        m_items.pop_front();
        return item;
    }

    // Takes out the waiting items that a CPredicateBase, or any function of an item, matches, and counts them.
    template <class Predicate>
    unsigned RemoveIf(Predicate&& matches)
    {
        std::list<Item*> removed;
        {
            CAutoLock lock(m_lock);
            for (auto next = m_items.begin(); next != m_items.end();) {
                const auto current = next++;
                if (matches(*current))
                    removed.splice(removed.end(), m_items, current);
            }
        }
        for (Item* item : removed)
            Dispose(item);
        return static_cast<unsigned>(removed.size());
    }

private:
    bool HasItems() const override { return !m_items.empty(); }

    void RunNextItem() override
    {
        const auto dispose = [this](Item* item) { Dispose(item); };
        if (const std::unique_ptr<Item, decltype(dispose)> item{PopFront(), dispose})
            (m_owner->*m_handler)(item.get());
    }

    void Dispose([[maybe_unused]] Item* item) const
    {
        // Reference-counted items hide their destructor, and no queue owns them.
        if constexpr (std::is_destructible_v<Item>) {
            if (m_ownsItems)
                delete item;
        }
    }

    const bool m_ownsItems;
    std::list<Item*> m_items;
    Owner* m_owner = nullptr;
    Handler m_handler = nullptr;
};

} // namespace Threading
