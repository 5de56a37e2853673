/*
 * Downloads a new program version on a background task, verifies it and installs it. startDownload
 * checks the address and queues the program download. Its completion handler checks the status and
 * size, then queues the checksum download. That handler parses the expected SHA-256, checks the
 * file against it and calls install, which replaces the program file and starts it. Every failure
 * goes through refuse, which stops the timer and downloads, deletes the download file and rejects.
 * m_done makes any completion after a refusal, a close or install do nothing.
 */
#include "shell/ui/UpdateDownloaderWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"
#include "shell/SelfUpdate.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace karovi {
namespace {

// The file and its checksum are asked only of trusted addresses, redirects included.
DownloadRequest UpdateRequest(std::string url, const MinimumRate& minimumRate)
{
    DownloadRequest request;
    request.url = std::move(url);
    request.minimumRate = minimumRate;
    request.allowAddress = [](std::string_view address) { return IsTrustedUpdateAddress(address); };
    return request;
}

}  // namespace

UpdateDownloaderWindow::UpdateDownloaderWindow(const QString& address, const QString& dataDir,
                                               const QString& programPath, const MinimumRate& minimumRate,
                                               QWidget* parent)
    : QDialog(parent)
    , m_address(address.trimmed())
    , m_downloadPath(QDir(dataDir).filePath(ToQString(kUpdateDownloadFileName)))
    , m_programPath(programPath)
    , m_minimumRate(minimumRate)
{
    setObjectName(QStringLiteral("更新下载器"));
    setWindowTitle(QStringLiteral("Karovi软件更新下载器"));
    setFixedSize(333, 103);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("进度条1"));
    m_progressBar->setGeometry(0, 0, 328, 32);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);

    m_sizeLabel = new QLabel(QStringLiteral("软件大小:未知 MB/ 已下载：未知 MB"), this);
    m_sizeLabel->setObjectName(QStringLiteral("标签1"));
    m_sizeLabel->setGeometry(2, 32, 328, 20);

    m_elapsedLabel = new QLabel(QStringLiteral("已耗时：未知 / 秒"), this);
    m_elapsedLabel->setObjectName(QStringLiteral("标签2"));
    m_elapsedLabel->setGeometry(2, 56, 328, 20);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("时钟"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &UpdateDownloaderWindow::showProgress);

    // The download begins as soon as the window is built, before exec shows it.
    startDownload();

    // Centred on the primary screen's available area; with no primary screen the window stays
    // where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

UpdateDownloaderWindow::~UpdateDownloaderWindow()
{
    // The downloads end first: one cut short removes its own file.
    m_timer->stop();
    m_downloads.stop();
    // A download that completed after the window was closed is of no use; an installed one
    // has already been moved away.
    QFile::remove(m_downloadPath);
}

void UpdateDownloaderWindow::startDownload()
{
    if (!IsTrustedUpdateAddress(m_address.toStdString())) {
        const QString why = m_address.isEmpty()
            ? QStringLiteral("没有设置新版本的下载地址，未进行更新。")
            : QStringLiteral("新版本的下载地址不是 HTTPS 地址（%1），未进行更新。").arg(m_address);
        // The refusal is shown once the window is up.
        QMetaObject::invokeMethod(this, [this, why] { refuse(why); }, Qt::QueuedConnection);
        // The timer is never started on this path, so the labels keep their 未知 texts until the
        // refusal closes the window.
        return;
    }

    // The timer runs only while a download is possible; each tick polls the program downloader's
    // byte counters, which the worker advances.
    m_timer->start();
    m_programRequest = UpdateRequest(m_address.toStdString(), m_minimumRate);
    m_programRequest.targetPath = QFile::encodeName(m_downloadPath).toStdString();
    m_programRequest.maxBytes = kUpdateDownloadLimit;
    m_downloads.run(
        [download = &m_programDownload, request = m_programRequest](const std::atomic<bool>& cancel) {
            return download->download(request, cancel);
        },
        [this](const DownloadResult& result) { onProgramDownloaded(result); });
}

void UpdateDownloaderWindow::showProgress()
{
    // Progress is polled once a second rather than pushed; m_elapsedTicks counts timer ticks, so
    // each increment stands for one second.
    const DownloadProgressText progress =
        DescribeDownloadProgress(m_programDownload.receivedBytes(), m_programDownload.totalBytes());
    m_progressBar->setValue(progress.percent);
    m_sizeLabel->setText(QString::fromStdString(progress.sizes));
    ++m_elapsedTicks;
    m_elapsedLabel->setText(QString::fromStdString(DescribeElapsedTicks(m_elapsedTicks)));
}

void UpdateDownloaderWindow::onProgramDownloaded(const DownloadResult& result)
{
    // A completion arriving after refuse, a close or install returns at once, and a cancelled
    // download is not reported at all.
    if (m_done || result.status == DownloadStatus::Cancelled)
        return;

    if (result.status == DownloadStatus::Failed) {
        refuse(QString::fromStdString(DescribeDownloadFailure(UpdateFile::Program, m_programRequest, result)));
        return;
    }
    // The received count is judged against the announced total before the checksum is fetched, so
    // a short file is refused without a second request.
    if (const UpdateStep size = CheckDownloadSize(result.received, result.total); !size.ok) {
        refuse(QString::fromStdString(size.message));
        return;
    }
    // Forced to 100 because the last poll may predate the final bytes; the timer keeps running
    // through the checksum download.
    m_progressBar->setValue(100);

    // The checksum address is derived from the program's address and keeps the same trust rule and
    // minimum rate. It has its own size limit and no target path, so its text arrives in
    // result.body.
    m_checksumRequest = UpdateRequest(ChecksumAddress(m_address.toStdString()), m_minimumRate);
    m_checksumRequest.maxBytes = kChecksumTextLimit;
    m_downloads.run(
        [download = &m_checksumDownload, request = m_checksumRequest](const std::atomic<bool>& cancel) {
            return download->download(request, cancel);
        },
        [this](const DownloadResult& checksum) { onChecksumDownloaded(checksum); });
}

void UpdateDownloaderWindow::onChecksumDownloaded(const DownloadResult& result)
{
    if (m_done || result.status == DownloadStatus::Cancelled)
        return;
    // A redirect refused and a slow download are told as for the program; the checksum's other
    // failures name its address.
    if (result.failure == DownloadFailure::UntrustedAddress || result.failure == DownloadFailure::TooSlow) {
        refuse(QString::fromStdString(DescribeDownloadFailure(UpdateFile::Checksum, m_checksumRequest, result)));
        return;
    }
    // Any other checksum failure, or a text that does not parse, gives no expected value and ends
    // in the one message naming the checksum address.
    const std::optional<std::string> expected =
        result.status == DownloadStatus::Completed ? ParseChecksumText(result.body) : std::nullopt;
    if (!expected) {
        refuse(QStringLiteral("无法取得新版本的 SHA-256 校验值（%1），未进行更新。")
                   .arg(QString::fromStdString(ChecksumAddress(m_address.toStdString()))));
        return;
    }
    // The file as written to the download path is checked, the same file that ReplaceProgramFile
    // then takes.
    const UpdateStep checksum = CheckDownloadChecksum(QFile::encodeName(m_downloadPath).toStdString(), *expected);
    if (!checksum.ok) {
        refuse(QString::fromStdString(checksum.message));
        return;
    }
    install();
}

void UpdateDownloaderWindow::install()
{
    // Marked done before anything that waits for the user, so a late completion handler returns at
    // once.
    m_done = true;
    m_timer->stop();
    Dialogs::instance().notice(this, QStringLiteral("提示"), QStringLiteral("下载完成"), Dialogs::Icon::Information);

    const std::string program = QFile::encodeName(m_programPath).toStdString();
    const UpdateStep replaced = ReplaceProgramFile(QFile::encodeName(m_downloadPath).toStdString(), program);
    // A failed replacement goes through refuse, which also removes whatever remains at the
    // download path.
    if (!replaced.ok) {
        refuse(QString::fromStdString(replaced.message));
        return;
    }
    const StartedProgram started = StartProgram(program);
    // A negative pid means the start failed after the file was already replaced. The window
    // accepts instead of refusing, and newVersionStarted is not emitted. The user is told to start
    // the new version by hand.
    if (started.pid < 0) {
        Dialogs::instance().notice(this, QStringLiteral("更新失败"),
                                   QString::fromStdString(started.error) + QStringLiteral("。新版本已安装，请手动启动。"),
                                   Dialogs::Icon::Warning);
        QDialog::accept();
        return;
    }
    // Emitted before accept, so RunUpdateDownloader's handler has set its flag before exec
    // returns.
    emit newVersionStarted();
    QDialog::accept();
}

void UpdateDownloaderWindow::refuse(const QString& why)
{
    m_done = true;
    stopAll();
    // Also removes a completed file that failed its size or checksum check, which no cancellation
    // would delete.
    QFile::remove(m_downloadPath);
    Dialogs::instance().notice(this, QStringLiteral("更新失败"), why, Dialogs::Icon::Warning);
    // Calls the base reject directly, skipping the override, which would repeat stopAll.
    QDialog::reject();
}

void UpdateDownloaderWindow::reject()
{
    // Closing the window gives up the update; a download cut short removes its own file.
    m_done = true;
    stopAll();
    QDialog::reject();
}

void UpdateDownloaderWindow::stopAll()
{
    m_timer->stop();
    m_downloads.cancel();
}

bool RunUpdateDownloader(const QString& address, const QString& dataDir, const QString& programPath)
{
    // Uses the default minimum rate and no parent. started is set only by newVersionStarted, so a
    // refusal, a close or a start failure after installing all return false.
    UpdateDownloaderWindow downloader(address, dataDir, programPath);
    bool started = false;
    QObject::connect(&downloader, &UpdateDownloaderWindow::newVersionStarted, &downloader,
                     [&started] { started = true; });
    downloader.exec();
    return started;
}

}  // namespace karovi
