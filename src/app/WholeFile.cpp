#include "app/WholeFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace karovi {

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray part = target + ".part";
    int error = 0;
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
    } else {
        // write() may store less than asked (a disk that fills up): the rest is tried again,
        // and the error that ends it is the one reported.
        const char* data = bytes.constData();
        std::size_t left = static_cast<std::size_t>(bytes.size());
        while (left > 0 && error == 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno != EINTR) {
                error = errno;
            } else if (n > 0) {
                data += n;
                left -= static_cast<std::size_t>(n);
            }
        }
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error == 0 && ::rename(part.constData(), target.constData()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(part.constData());
    }
    if (error != 0 && why)
        *why = QString::fromLocal8Bit(std::strerror(error));
    return error == 0;
}

}  // namespace karovi
