// One thread beside the caller that runs the steps handed to it one after another, for work that
// needs nothing of what the caller does meanwhile. Each step's result (or exception) comes back
// through its future. When no thread can be started, each step runs on the calling thread as it
// is handed over. The destructor lets the steps already handed over finish, then joins.
//
// Memory that a step allocates and the caller keeps stays with the thread's heap when freed; a
// single thread per use keeps that heap the same from one use to the next.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace tanviro::corpus {

class SideThread
{
public:
    SideThread()
    {
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error &) {
            // No thread: the steps run on the calling thread.
        }
    }
    SideThread(const SideThread &) = delete;
    SideThread &operator=(const SideThread &) = delete;
    ~SideThread()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // Hands over a step; its future gives what it returns.
    template <typename Step> std::future<std::invoke_result_t<Step>> hand(Step step)
    {
        std::packaged_task<std::invoke_result_t<Step>()> task(std::move(step));
        auto result = task.get_future();
        if (!m_thread.joinable()) {
            task();
            return result;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_steps.emplace_back([task = std::move(task)]() mutable { task(); });
        }
        m_wake.notify_one();
        return result;
    }

private:
    void run()
    {
        while (true) {
            std::packaged_task<void()> step;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_closing || !m_steps.empty(); });
                if (m_steps.empty())
                    return;
                step = std::move(m_steps.front());
                m_steps.pop_front();
            }
            step();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_steps;
    bool m_closing = false;
    std::thread m_thread;
};

} // namespace tanviro::corpus
