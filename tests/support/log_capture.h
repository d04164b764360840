/*
 * Swaps in a message handler that appends Qt log messages to a list, without passing them on,
 * until the capture is destroyed.
 */
#pragma once

// Collects the debug log while it lives, so tests can check what a background failure wrote.

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kelvoran::testing {

class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); current() = this; }
    ~LogCapture()
    {
        // Detaches handle first, so later messages go to the earlier handler again.
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] QStringList lines() const { return lines_; }
    [[nodiscard]] bool contains(const QString& prefix) const
    {
        for (const QString& line : lines_) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    }

private:
    // Qt's handler is a plain function with no room for an object, so this pointer leads it to the
    // capture. It holds one, so captures must not overlap.
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (current())
            current()->lines_.append(message);
    }

    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

} // namespace kelvoran::testing
