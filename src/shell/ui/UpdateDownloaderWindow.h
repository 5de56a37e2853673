#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

#include "platform/http/Downloader.h"
#include "platform/ui/BackgroundTask.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace karovi {

// "Karovi软件更新下载器": downloads the new program into the data directory with a progress
// display refreshed once a second, checks it against its announced size and its published
// SHA-256, replaces the program file with it and starts it. Closing the window cancels the
// download. Every refusal is explained in a message box and leaves the program file alone:
// among them a redirect to an address that is not trusted (IsTrustedUpdateAddress) and a
// download slower than its minimum rate.
class UpdateDownloaderWindow : public QDialog {
    Q_OBJECT

public:
    // address: the new program's address (blanks around it are ignored); dataDir: where the
    // download is written; programPath: the program file to replace and start; minimumRate: the
    // slowest the file and its checksum may come.
    UpdateDownloaderWindow(const QString& address, const QString& dataDir, const QString& programPath,
                           const MinimumRate& minimumRate = kDownloadMinimumRate, QWidget* parent = nullptr);
    ~UpdateDownloaderWindow() override;

    // The file the download is written to.
    QString downloadPath() const { return m_downloadPath; }

    // The handler of the one-second timer 时钟: shows the progress and the seconds elapsed.
    void showProgress();

    void reject() override;

signals:
    // The new program has been installed and started; this program should now end.
    void newVersionStarted();

private:
    void startDownload();
    void onProgramDownloaded(const DownloadResult& result);
    void onChecksumDownloaded(const DownloadResult& result);
    void install();
    void refuse(const QString& why);
    void stopAll();

    QString m_address;
    QString m_downloadPath;
    QString m_programPath;
    MinimumRate m_minimumRate;

    QProgressBar* m_progressBar = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_elapsedLabel = nullptr;
    QTimer* m_timer = nullptr;

    std::uint32_t m_elapsedTicks = 0;
    bool m_done = false;

    // The downloads' requests, for the words of their failures.
    DownloadRequest m_programRequest;
    DownloadRequest m_checksumRequest;
    // Used by the work of m_downloads, which ends before they go.
    Downloader m_programDownload;
    Downloader m_checksumDownload;
    BackgroundTask m_downloads;
};

// The update the start-up question's Yes asks for: the downloader window, modal and without an
// owner. Returns whether the new version has started, after which this program is to end.
bool RunUpdateDownloader(const QString& address, const QString& dataDir, const QString& programPath);

}  // namespace karovi
