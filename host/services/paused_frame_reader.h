#pragma once

#include <QObject>
#include <QString>
#include <QVideoFrame>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kelvoran::host {

// Reads the picture at a position of a local video file while the player stands paused, on a
// thread of its own. A step forward inside one key-frame interval decodes on from the picture
// shown, instead of going back to the key frame as every seek of the player's pipeline does;
// any other position is read from the key frame before it, frame-exact. Only the newest
// request counts: one that arrives while an older one decodes cuts it short.
class PausedFrameReader : public QObject {
    Q_OBJECT
public:
    explicit PausedFrameReader(QString path, QObject* parent = nullptr);
    ~PausedFrameReader() override;

    // Asks for the picture at this position; answered by frameRead or failed with the serial
    // returned here.
    quint64 request(qint64 positionMs);

    // How a position of the file is decoded (shared with the benchmarks' floor).
    class Decoder;

Q_SIGNALS:
    void frameRead(quint64 serial, const QVideoFrame& frame);
    // The file cannot be read this way (no video stream, a picture format this reader does not
    // copy): the caller seeks its player instead, from now on.
    void failed(quint64 serial);

private:
    void run();

    QString path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<qint64> pendingMs_;
    quint64 serial_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// A libav decoder of one file's video stream that keeps its place between reads.
class PausedFrameReader::Decoder {
public:
    explicit Decoder(const QString& path);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    [[nodiscard]] bool isOpen() const;
    // The picture shown at this position: the frame whose time span holds it (the last frame
    // for a position past the end). Null when the file cannot be read or `cancelled` answered
    // true between two packets.
    QVideoFrame frameAt(qint64 positionMs, const std::function<bool()>& cancelled = {});
    // Whether the last frameAt decoded on from where the decoder stood.
    [[nodiscard]] bool decodedOn() const { return decodedOn_; }

private:
    struct State;
    std::unique_ptr<State> d_;
    bool decodedOn_ = false;
};

} // namespace kelvoran::host
