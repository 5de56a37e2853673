/*
 * Fetches the site's version text on a worker thread and, back on the UI thread, asks the user
 * whether to update when the text offers one. The result returns through a shared inbox, which the
 * destructor detaches before stopping the worker, so a late result posts nowhere.
 */
#include "draws/ui/VersionCheck.h"

#include "draws/HttpRequest.h"
#include "draws/VersionCheck.h"
#include "draws/ui/WorkerInbox.h"
#include "platform/ui/Dialogs.h"

namespace karovi {

VersionCheck::VersionCheck(const QString& siteAddress, QWidget* window, QObject* parent)
    : QObject(parent),
      url_(VersionTextUrl(siteAddress.toStdString())),
      window_(window),
      fetch_([](const std::string& url, const std::atomic<bool>& cancel) {
          return HttpRequest(url, {.cancel = &cancel});
      }),
      inbox_(std::make_shared<WorkerInbox<VersionCheck>>(this))
{
}

VersionCheck::~VersionCheck()
{
    inbox_->detach();
    worker_.stop();
}

void VersionCheck::setFetcher(std::function<std::string(const std::string& url)> fetch)
{
    fetch_ = [fetch = std::move(fetch)](const std::string& url, const std::atomic<bool>&) { return fetch(url); };
}

bool VersionCheck::start()
{
    // With no address, no worker starts and finished is never emitted.
    if (url_.empty())
        return false;
    // The worker captures its own copies of the inbox, the fetcher and the address, so it reads
    // nothing of this object.
    worker_.start([inbox = inbox_, fetch = fetch_, url = url_](const std::atomic<bool>& cancel) {
        std::string text = fetch(url, cancel);
        inbox->post([text = std::move(text)](VersionCheck& self) { self.answer(text); });
    });
    return true;
}

void VersionCheck::answer(const std::string& versionText)
{
    if (!OffersUpdate(versionText)) {
        emit finished(false, false);
        return;
    }
    const bool yes = Dialogs::instance().question(window_, QStringLiteral("发现新版本"), QStringLiteral("有新版本确定更新吗？"));
    if (yes && openDownloader_)
        openDownloader_();
    emit finished(true, yes);
}

}  // namespace karovi
