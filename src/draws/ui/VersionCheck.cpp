#include "draws/ui/VersionCheck.h"

#include <thread>

#include "draws/HttpRequest.h"
#include "draws/VersionCheck.h"
#include "draws/ui/WorkerInbox.h"
#include "platform/ui/Dialogs.h"

namespace karovi {

VersionCheck::VersionCheck(const QString& siteAddress, QWidget* window, QObject* parent)
    : QObject(parent),
      url_(VersionTextUrl(siteAddress.toStdString())),
      window_(window),
      fetch_([](const std::string& url) { return HttpRequest(url); }),
      inbox_(std::make_shared<WorkerInbox<VersionCheck>>(this))
{
}

VersionCheck::~VersionCheck()
{
    inbox_->detach();
}

bool VersionCheck::start()
{
    if (url_.empty())
        return false;
    std::thread([inbox = inbox_, fetch = fetch_, url = url_] {
        std::string text = fetch(url);
        inbox->post([text = std::move(text)](VersionCheck& self) { self.answer(text); });
    }).detach();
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
