/*
 * Implements an in-memory desktop for tests, holding windows, per-window paste faults, an
 * unavailable reason and a log in one Shared block guarded by a single mutex and reached through a
 * shared pointer. Test setters change that state, and pasteText() and pressEnter() read it and
 * append "name: text" lines to the log. holdNextPaste(), waitUntilHeld() and resume() let a test
 * pause a paste running on another thread. The test arms the hold first, the paste switches it to
 * Holding and blocks, waitUntilHeld() returns, and resume() releases the paste. If resume() comes
 * before the paste, the hold is simply cleared.
 */
#include "support/InMemoryChatDesktop.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

namespace karovi::test {

struct InMemoryChatDesktop::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DesktopWindow> windows;
    // Keyed by the numeric window only, so a fault applies to any id sharing that number whatever
    // its class or process.
    std::map<std::uint64_t, PasteOutcome> faults;  // by window id
    std::string unavailable;
    std::vector<std::string> log;
    // Armed means the next paste will block; Holding means a paste is blocked until resume() sets
    // None.
    enum class Hold { None, Armed, Holding } hold = Hold::None;

    // Searches only the top-level list with full id equality; children are never matched.
    const DesktopWindow* find(const DesktopWindowId& id) const
    {
        auto it = std::find_if(windows.begin(), windows.end(), [&id](const DesktopWindow& w) { return w.id == id; });
        return it == windows.end() ? nullptr : &*it;
    }
    // A window that is gone is named by its number. For example, pasting "hi" to a closed window 7
    // logs "#7: hi (window gone)".
    std::string name(const DesktopWindowId& id) const
    {
        const DesktopWindow* window = find(id);
        return window ? window->title : "#" + std::to_string(id.window);
    }
};

namespace {

const char* OutcomeText(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::Pasted: return "pasted";
    case PasteOutcome::WindowGone: return "window gone";
    case PasteOutcome::NoFocus: return "no focus";
    case PasteOutcome::NotFetched: return "not fetched";
    case PasteOutcome::ClipboardFailed: return "clipboard failed";
    }
    // Reached only for a value outside the listed outcomes.
    return "?";
}

}  // namespace

InMemoryChatDesktop::InMemoryChatDesktop() : m_shared(std::make_shared<Shared>()) {}

void InMemoryChatDesktop::setWindows(std::vector<DesktopWindow> windows)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->windows = std::move(windows);
}

void InMemoryChatDesktop::addWindow(DesktopWindow window)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->windows.push_back(std::move(window));
}

void InMemoryChatDesktop::closeWindow(const DesktopWindowId& id)
{
    std::lock_guard lock(m_shared->mutex);
    // Removes every top-level entry with this id; later pastes to it report WindowGone.
    std::erase_if(m_shared->windows, [&id](const DesktopWindow& w) { return w.id == id; });
}

void InMemoryChatDesktop::failPastes(const DesktopWindowId& id, PasteOutcome outcome)
{
    std::lock_guard lock(m_shared->mutex);
    // Pasted clears any fault for the window, so a test can turn faults off again.
    if (outcome == PasteOutcome::Pasted)
        m_shared->faults.erase(id.window);
    else
        m_shared->faults[id.window] = outcome;
}

void InMemoryChatDesktop::setUnavailable(std::string reason)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->unavailable = std::move(reason);
}

void InMemoryChatDesktop::holdNextPaste()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->hold = Shared::Hold::Armed;
}

void InMemoryChatDesktop::waitUntilHeld()
{
    std::unique_lock lock(m_shared->mutex);
    // Returns only once a paste thread has reached the hold; calling it without holdNextPaste()
    // and a paste would block forever.
    m_shared->changed.wait(lock, [this] { return m_shared->hold == Shared::Hold::Holding; });
}

void InMemoryChatDesktop::resume()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->hold = Shared::Hold::None;
    }
    // Notifies after unlocking, waking the paste blocked in pasteText() so it goes on with the
    // current windows and faults.
    m_shared->changed.notify_all();
}

std::vector<std::string> InMemoryChatDesktop::log() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->log;
}

void InMemoryChatDesktop::clearLog()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->log.clear();
}

std::string InMemoryChatDesktop::unavailableReason() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->unavailable;
}

std::vector<DesktopWindow> InMemoryChatDesktop::topLevelWindows()
{
    std::lock_guard lock(m_shared->mutex);
    // Returns a copy, so callers can iterate it while tests change the windows.
    return m_shared->windows;
}

bool InMemoryChatDesktop::isOpen(const DesktopWindowId& window)
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->find(window) != nullptr;
}

PasteOutcome InMemoryChatDesktop::pasteText(const DesktopWindowId& window, const std::string& text)
{
    std::unique_lock lock(m_shared->mutex);
    // The hold is taken under the mutex and the wait releases it, so waitUntilHeld() and resume()
    // can run meanwhile. Only one paste consumes an armed hold.
    if (m_shared->hold == Shared::Hold::Armed) {
        m_shared->hold = Shared::Hold::Holding;
        m_shared->changed.notify_all();
        m_shared->changed.wait(lock, [this] { return m_shared->hold == Shared::Hold::None; });
    }
    PasteOutcome outcome = PasteOutcome::Pasted;
    // A missing window wins over a scripted fault: a closed window with a fault still reports
    // WindowGone.
    if (!m_shared->find(window))
        outcome = PasteOutcome::WindowGone;
    else if (auto fault = m_shared->faults.find(window.window); fault != m_shared->faults.end())
        outcome = fault->second;
    std::string entry = m_shared->name(window) + ": " + text;
    // Failed pastes are logged too, with the outcome in brackets, so tests see every attempt.
    if (outcome != PasteOutcome::Pasted)
        entry += std::string(" (") + OutcomeText(outcome) + ")";
    m_shared->log.push_back(std::move(entry));
    return outcome;
}

bool InMemoryChatDesktop::pressEnter(const DesktopWindowId& window)
{
    std::lock_guard lock(m_shared->mutex);
    // Enter to a missing window logs nothing and returns false; it ignores holds and faults.
    if (!m_shared->find(window))
        return false;
    m_shared->log.push_back(m_shared->name(window) + ": Enter");
    return true;
}

DesktopWindowId WindowId(std::uint64_t window, std::string windowClass, std::int64_t process)
{
    return DesktopWindowId{window, std::move(windowClass), process};
}

DesktopWindow Window(std::uint64_t window, std::string title, std::vector<DesktopWindow> children, std::string windowClass)
{
    // A top-level window has no document title; Child below sets the document title and leaves the
    // title empty.
    return DesktopWindow{WindowId(window, std::move(windowClass)), std::move(title), {}, std::move(children)};
}

DesktopWindow Child(std::string windowClass, std::vector<DesktopWindow> children, std::string documentTitle)
{
    // Children carry window number 0, so they are found only by class and never by a distinct
    // number.
    return DesktopWindow{WindowId(0, std::move(windowClass)), {}, std::move(documentTitle), std::move(children)};
}

}  // namespace karovi::test
