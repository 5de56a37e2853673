/*
 * Fetches the version text through a background task and answers on its completion: no offer, or a
 * Yes/No question whose Yes calls the injected downloader opener. Either way, finished is emitted
 * once per answer.
 */
#include "shell/ui/VersionCheck.h"

#include "platform/http/HttpRequest.h"
#include "platform/ui/Dialogs.h"
#include "shell/VersionText.h"

namespace karovi {

VersionCheck::VersionCheck(const QString& siteAddress, QWidget* window, QObject* parent)
    : QObject(parent),
      m_url(VersionTextUrl(siteAddress.toStdString())),
      m_window(window),
      m_fetch([](const std::string& url, const std::atomic<bool>& cancel) {
          // The background task's cancel flag is passed on, so the request can be cut short.
          return HttpRequest(url, {.cancel = &cancel});
      })
{
}

void VersionCheck::setFetcher(std::function<std::string(const std::string& url)> fetch)
{
    // A replacement fetcher ignores cancellation.
    m_fetch = [fetch = std::move(fetch)](const std::string& url, const std::atomic<bool>&) { return fetch(url); };
}

bool VersionCheck::start()
{
    // With an empty URL nothing starts and finished is never emitted.
    if (m_url.empty())
        return false;
    // fetch and url are copied into the work, so a later setFetcher does not change a check
    // already running.
    m_request.run([fetch = m_fetch, url = m_url](const std::atomic<bool>& cancel) { return fetch(url, cancel); },
                  [this](const std::string& text) { answer(text); });
    return true;
}

void VersionCheck::answer(const std::string& versionText)
{
    if (!OffersUpdate(versionText)) {
        emit finished(false, false);
        return;
    }
    const bool yes = Dialogs::instance().question(m_window, QStringLiteral("发现新版本"), QStringLiteral("有新版本确定更新吗？"));
    // With no opener set, Yes is still reported as accepted.
    if (yes && m_openDownloader)
        m_openDownloader();
    emit finished(true, yes);
}

}  // namespace karovi
