/*
 * Checks that a list box refuses each kind of bad file. Every case sets the answer of the open
 * dialog, runs `open` and expects exactly one notice. The box's text, its count label and its
 * textChanged signal must stay untouched. All files live in a QTemporaryDir removed when the call
 * returns.
 */
#include "support/ui/RefusedListFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/text/TextFile.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi::test {
namespace {

// A size of -1 means no resize. With a size, resize extends the file with a hole, so an oversized
// file costs little disk and still starts with `bytes`.
QString Written(const QTemporaryDir& dir, const char* name, const QByteArray& bytes, qint64 size = -1)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    if (size >= 0) {
        EXPECT_TRUE(file.resize(size));  // sparse: nothing of it is written
    }
    return path;
}

}  // namespace

void ExpectListFilesRefused(ScriptedDialogs& dialogs, int width, QPlainTextEdit* box, QLabel* count,
                            const std::function<void()>& open)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One byte over kTextFileMaxBytes, with a valid line at the start, so the size is the only
    // reason for refusal.
    const QString oversized = Written(dir, "big.txt", "123 456 12 34 \r\n", static_cast<qint64>(kTextFileMaxBytes) + 1);
    // The start of a PNG picture.
    const QString binary = Written(dir, "picture.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x90", 20));
    const QString empty = Written(dir, "empty.txt", {});
    // One digit narrower than `width`: two-digit numbers for width 3, one-digit numbers otherwise.
    const QString shorter = Written(dir, "shorter.txt", width == 3 ? "12 34 56\r\n78\r\n" : "1 2 3\r\n4\r\n");

    const auto unreadable = [](const QString& path, const char* why) {
        return QStringLiteral("错误|无法读取文件：%1\n%2").arg(path, QString::fromUtf8(why));
    };
    // Any width other than 3 gets the two-digit wording.
    const auto noNumbers = [width](const QString& path) {
        return QStringLiteral("错误|文件中没有%1位数的号码：%2\n列表保持原样。")
            .arg(width == 3 ? QStringLiteral("三") : QStringLiteral("两"), path);
    };
    const struct {
        const char* name;
        QString path;
        QString notice;
    } cases[] = {
        {"an endless device", QStringLiteral("/dev/zero"), unreadable(QStringLiteral("/dev/zero"), "这不是一个普通文件。")},
        {"a pipe nobody writes", fifo, unreadable(fifo, "这不是一个普通文件。")},
        {"over the size limit", oversized, unreadable(oversized, "文件大于 16 MB，不是号码列表。")},
        {"a binary file", binary, noNumbers(binary)},
        {"an empty file", empty, noNumbers(empty)},
        {"numbers one digit shorter", shorter, noNumbers(shorter)},
    };

    // The snapshots are taken once, so every case is compared with the box as the caller left it.
    // The spy counts text changes across all cases.
    const QString list = box->toPlainText();
    const QString counted = count->text();
    QSignalSpy rewritten(box, &QPlainTextEdit::textChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `shown` is cleared for each case, so the comparison sees only that case's notice.
        dialogs.shown.clear();
        dialogs.fileToOpen = c.path;
        open();
        EXPECT_EQ(dialogs.shown, QStringList{c.notice});
        EXPECT_EQ(box->toPlainText(), list);
        EXPECT_EQ(rewritten.count(), 0);
        EXPECT_EQ(count->text(), counted);
    }
}

}  // namespace karovi::test
