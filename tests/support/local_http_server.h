/*
 * Answers HTTP requests on the loopback address from within the test's event loop, which must keep
 * running for replies to go out. An accepted socket feeds onRead, which gathers bytes until a
 * request head is complete, counts it, and then either leaves it hanging or looks its path up with
 * find and writes one response. The port in url() comes from listening, so start has to succeed
 * first.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for tests that stream media: serves files of one folder
// and in-memory routes, answers byte ranges, and can go silent (accept and never answer) or
// stop at once, dropping every open connection.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <optional>

namespace kelvoran::testing {

class LocalHttpServer : public QObject {
public:
    explicit LocalHttpServer(QString root = {}) : root_(std::move(root))
    {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                sockets_.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
                // Deletion waits for the event loop, so the socket is not destroyed inside its own
                // signal; its entry in sockets_ then turns null.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    ~LocalHttpServer() override { stop(); }

    // No port is given, so the system picks a free one and servers of parallel tests don't
    // collide. False when listening fails.
    bool start() { return server_.listen(QHostAddress::LocalHost); }
    // Drops the listening socket and every open connection.
    void stop()
    {
        server_.close();
        for (const QPointer<QTcpSocket>& socket : std::as_const(sockets_)) {
            if (socket)
                socket->abort();
        }
        sockets_.clear();
    }
    [[nodiscard]] QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    // Accepts connections but never answers.
    void setSilent(bool silent) { silent_ = silent; }
    // Accepts requests for this one path but never answers them.
    void setSilentPath(const QString& path) { silentPaths_.append(path); }
    void setRoute(const QString& path, QByteArray body, QByteArray type)
    {
        routes_.insert(path, {std::move(body), std::move(type)});
    }
    [[nodiscard]] int requestCount() const { return requests_; }

private:
    struct Body {
        QByteArray bytes;
        QByteArray type;
    };

    static QByteArray typeOf(const QString& path)
    {
        if (path.endsWith(QStringLiteral(".m3u8")))
            return "application/vnd.apple.mpegurl";
        if (path.endsWith(QStringLiteral(".ts")))
            return "video/mp2t";
        if (path.endsWith(QStringLiteral(".mp4")))
            return "video/mp4";
        if (path.endsWith(QStringLiteral(".webm")))
            return "video/webm";
        if (path.endsWith(QStringLiteral(".html")))
            return "text/html; charset=utf-8";
        if (path.endsWith(QStringLiteral(".js")))
            return "text/javascript; charset=utf-8";
        return "application/octet-stream";
    }

    std::optional<Body> find(const QString& path) const
    {
        if (routes_.contains(path))
            return routes_.value(path);
        if (root_.isEmpty() || path.contains(QStringLiteral("..")))
            return std::nullopt;
        // Without its leading slash the path is relative; QDir::filePath would return an absolute
        // one unchanged, ignoring the root.
        QFile file(QDir(root_).filePath(path.mid(1)));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return Body{file.readAll(), typeOf(path)};
    }

    void onRead(QTcpSocket* socket)
    {
        QByteArray& pending = buffers_[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Copied out before the remove below, which ends the life of the entry that pending refers
        // to.
        const QByteArray head = pending.left(end);
        buffers_.remove(socket);
        // Counted before the silent checks, so a test can see that a request arrived although it
        // gets no answer.
        ++requests_;
        if (silent_)
            return;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        const QString path = QUrl(QString::fromLatin1(request.value(1))).path();
        std::optional<QByteArray> range;
        for (const QByteArray& line : lines) {
            // Header names ignore case. The name and colon take 6 characters, and trimming also
            // removes the carriage return left by the split.
            if (line.toLower().startsWith("range:"))
                range = line.mid(6).trimmed();
        }
        if (silentPaths_.contains(path))
            return;
        const std::optional<Body> body = find(path);
        QByteArray response;
        if (!body) {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else if (range && range->startsWith("bytes=")) {
            const QList<QByteArray> bounds = range->mid(6).split('-');
            const qsizetype size = body->bytes.size();
            const qsizetype first = bounds.value(0).toLongLong();
            // Both ends are inclusive, and an open end means the last byte. Of 1000 bytes,
            // bytes=0-99 gives 100 bytes and bytes=900- gives 900 to 999, also 100; an end of 5000
            // is cut to 999.
            qsizetype last = bounds.value(1).isEmpty() ? size - 1 : bounds.value(1).toLongLong();
            last = std::min(last, size - 1);
            // A reversed range such as 5-3 would give a length of -1, which mid takes as
            // everything up to the end; the clamp makes it empty.
            const QByteArray part = body->bytes.mid(first, std::max<qsizetype>(0, last - first + 1));
            response = "HTTP/1.1 206 Partial Content\r\nContent-Type: " + body->type + "\r\nContent-Range: bytes "
                + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' + QByteArray::number(size)
                + "\r\nAccept-Ranges: bytes\r\nContent-Length: " + QByteArray::number(part.size())
                + "\r\nConnection: close\r\n\r\n" + part;
        } else {
            response = "HTTP/1.1 200 OK\r\nContent-Type: " + body->type + "\r\nAccept-Ranges: bytes\r\nContent-Length: "
                + QByteArray::number(body->bytes.size()) + "\r\nConnection: close\r\n\r\n" + body->bytes;
        }
        socket->write(response);
        // Closes after the written bytes have gone out, unlike the abort in stop, so a large body
        // is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QString root_;
    QList<QPointer<QTcpSocket>> sockets_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QHash<QString, Body> routes_;
    QStringList silentPaths_;
    bool silent_ = false;
    int requests_ = 0;
};

} // namespace kelvoran::testing
