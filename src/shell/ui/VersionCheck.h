#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <string>

#include "platform/ui/BackgroundTask.h"

class QWidget;

namespace karovi {

// The start-up check for a newer version: the maker's site's version text is fetched on a
// worker thread after the main window shows; when it reads exactly the offered version the user
// is asked "有新版本确定更新吗？" and, on Yes, the update downloader opens. A failed request, any
// other text or no configured site asks nothing.
class VersionCheck final : public QObject {
    Q_OBJECT
public:
    // siteAddress: scheme and host of the maker's site (karovi.ini); empty: no check.
    VersionCheck(const QString& siteAddress, QWidget* window, QObject* parent = nullptr);

    // How the version text is fetched (tests); the program's HTTP client by default.
    void setFetcher(std::function<std::string(const std::string& url)> fetch);
    // What Yes opens: the update downloader window.
    void setOpenDownloader(std::function<void()> open) { m_openDownloader = std::move(open); }

    // Starts the check and returns at once; false when no site is configured.
    bool start();

signals:
    // The check is over: whether the update was offered and whether the user took it.
    void finished(bool offered, bool accepted);

private:
    void answer(const std::string& versionText);

    std::string m_url;
    QPointer<QWidget> m_window;
    std::function<std::string(const std::string& url, const std::atomic<bool>& cancel)> m_fetch;
    std::function<void()> m_openDownloader;
    BackgroundTask m_request;
};

}  // namespace karovi
