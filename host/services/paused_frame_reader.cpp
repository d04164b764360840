/*
 * Decodes single pictures of a video file on a worker thread. request() leaves a position in a
 * one-place mailbox under the mutex and wakes run(), whose decoder lives on the worker's own stack
 * and so needs no lock. frameAt() answers from the picture it already holds, decodes on from where
 * it stands, or seeks back to a key frame and decodes up to the position. Results leave as signals
 * that carry the serial of the request they answer.
 */
#include "services/paused_frame_reader.h"

#include <QFile>
#include <QSize>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace kelvoran::host {

struct PausedFrameReader::Decoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* received = nullptr;
    // The last frame taken from the decoder, and the one last answered (with its copy).
    AVFrame* last = nullptr;
    AVFrame* shown = nullptr;
    QVideoFrame shownFrame;
    // Where the decoder stands: the time of the last frame it gave, none right after a seek.
    int64_t decodedPts = AV_NOPTS_VALUE;
    // Length of one frame in stream time units, at least 1.
    int64_t frameSpan = 1;
    int64_t startPts = 0;

    // The libav free functions accept null pointers, so a State left half filled by an early
    // return of the constructor is released the same way.
    ~State()
    {
        av_frame_free(&shown);
        av_frame_free(&last);
        av_frame_free(&received);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Positions count from the stream's own start: with a time base of 1/90000 and startPts 1000,
    // 500 ms becomes 45000 + 1000 = 46000.
    int64_t toStreamTime(qint64 ms) const { return av_rescale_q(ms, AVRational{1, 1000}, stream->time_base) + startPts; }

    // The time of the key frame a seek to `pts` starts decoding from (none when not indexed).
    int64_t keyFrameBefore(int64_t pts) const
    {
        const int index = av_index_search_timestamp(stream, pts, AVSEEK_FLAG_BACKWARD);
        if (index < 0)
            return AV_NOPTS_VALUE;
        return avformat_index_get_entry(stream, index)->timestamp;
    }

    static int64_t timeOf(const AVFrame* frame)
    {
        return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    }
};

namespace {

QVideoFrameFormat::ColorSpace colorSpaceOf(AVColorSpace space)
{
    switch (space) {
    case AVCOL_SPC_BT709:
        return QVideoFrameFormat::ColorSpace_BT709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return QVideoFrameFormat::ColorSpace_BT601;
    default:
        return QVideoFrameFormat::ColorSpace_Undefined;
    }
}

// A copy of a planar 4:2:0 frame the surfaces can paint; null for other picture formats.
QVideoFrame copyOf(const AVFrame* source)
{
    const auto format = AVPixelFormat(source->format);
    if (format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P)
        return {};
    QVideoFrameFormat surface(QSize(source->width, source->height), QVideoFrameFormat::Format_YUV420P);
    surface.setColorSpace(colorSpaceOf(source->colorspace));
    // YUVJ420P is the full-range twin of YUV420P, so it counts as full range whatever color_range
    // says.
    surface.setColorRange(format == AV_PIX_FMT_YUVJ420P || source->color_range == AVCOL_RANGE_JPEG
                              ? QVideoFrameFormat::ColorRange_Full
                              : QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(surface);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // Chroma planes have half the width and height, rounded up: a 1919 x 1079 picture has chroma
    // planes of 960 x 540. Rows are copied one by one because the two strides may differ.
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? source->height : (source->height + 1) / 2;
        const int bytes = plane == 0 ? source->width : (source->width + 1) / 2;
        const uchar* from = source->data[plane];
        uchar* to = frame.bits(plane);
        const int toStride = frame.bytesPerLine(plane);
        for (int row = 0; row < rows; ++row)
            std::memcpy(to + qsizetype(row) * toStride, from + qsizetype(row) * source->linesize[plane], size_t(bytes));
    }
    frame.unmap();
    return frame;
}

} // namespace

// Every early return leaves codec null, which is what isOpen() tests; codec and stream are stored
// only after the decoder has opened.
PausedFrameReader::Decoder::Decoder(const QString& path) : d_(std::make_unique<State>())
{
    State& s = *d_;
    if (avformat_open_input(&s.format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return;
    if (avformat_find_stream_info(s.format, nullptr) < 0)
        return;
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec)
        return;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context || avcodec_parameters_to_context(context, s.format->streams[index]->codecpar) < 0) {
        avcodec_free_context(&context);
        return;
    }
    // As many decoding threads as the machine offers, as the player's own decoder uses.
    context->thread_count = 0;
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return;
    }
    // Only the video stream is read.
    for (unsigned i = 0; i < s.format->nb_streams; ++i)
        s.format->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    s.codec = context;
    s.stream = s.format->streams[index];
    s.startPts = s.stream->start_time != AV_NOPTS_VALUE ? s.stream->start_time : 0;
    const AVRational rate = s.stream->avg_frame_rate.num > 0 ? s.stream->avg_frame_rate : s.stream->r_frame_rate;
    // The span is the inverse of the rate: 25 frames a second in a 1/90000 time base give 3600
    // units. The floor of 1 matters to frameAt(): with a span of 0, a frame lying exactly on the
    // target would not hold it.
    s.frameSpan = rate.num > 0 ? std::max<int64_t>(1, av_rescale_q(1, AVRational{rate.den, rate.num}, s.stream->time_base)) : 1;
    s.packet = av_packet_alloc();
    s.received = av_frame_alloc();
    s.last = av_frame_alloc();
    s.shown = av_frame_alloc();
}

PausedFrameReader::Decoder::~Decoder() = default;

bool PausedFrameReader::Decoder::isOpen() const
{
    return d_->codec != nullptr;
}

QVideoFrame PausedFrameReader::Decoder::frameAt(qint64 positionMs, const std::function<bool()>& cancelled)
{
    decodedOn_ = false;
    if (!isOpen())
        return {};
    State& s = *d_;
    const int64_t target = s.toStreamTime(std::max<qint64>(0, positionMs));
    // A frame holds the target when it ends after it. With a span of 3600 and a target of 5000,
    // the frame at 0 ends at 3600 and is passed over, the one at 3600 ends at 7200 and is taken.
    const auto holds = [&](const AVFrame* frame) { return State::timeOf(frame) + s.frameSpan > target; };

    // The picture already shown holds the position: nothing to decode.
    if (s.shown->buf[0] && State::timeOf(s.shown) <= target && holds(s.shown))
        return s.shownFrame;

    const int64_t keyFrame = s.keyFrameBefore(target);
    // Decoding on needs a decoder that stands before the target with no later key frame between
    // them. Standing at 3600 with a target of 20000, a key frame at 0 means decoding on; one at
    // 18000 means a seek, which skips the frames between.
    decodedOn_ = s.decodedPts != AV_NOPTS_VALUE && target > s.decodedPts &&
                 (keyFrame == AV_NOPTS_VALUE || keyFrame <= s.decodedPts);
    if (!decodedOn_) {
        if (av_seek_frame(s.format, s.stream->index, target, AVSEEK_FLAG_BACKWARD) < 0)
            return {};
        // After a seek the decoder must forget frames from the old place, and last is emptied so
        // that an end of stream cannot answer with a picture from before the seek.
        avcodec_flush_buffers(s.codec);
        av_frame_unref(s.last);
        s.decodedPts = AV_NOPTS_VALUE;
    }

    bool draining = false;
    for (;;) {
        // Frames that are ready are taken before another packet is fed; EAGAIN means the decoder
        // needs input first.
        const int got = avcodec_receive_frame(s.codec, s.received);
        if (got == 0) {
            s.decodedPts = State::timeOf(s.received);
            av_frame_unref(s.last);
            av_frame_move_ref(s.last, s.received);
            if (!holds(s.last))
                continue;
            av_frame_unref(s.shown);
            av_frame_ref(s.shown, s.last);
            s.shownFrame = copyOf(s.shown);
            return s.shownFrame;
        }
        if (got == AVERROR_EOF) {
            // Past the last frame: the last one stays on screen. The drained decoder starts
            // again from a seek.
            s.decodedPts = AV_NOPTS_VALUE;
            if (!s.last->buf[0])
                return {};
            av_frame_unref(s.shown);
            av_frame_ref(s.shown, s.last);
            s.shownFrame = copyOf(s.shown);
            return s.shownFrame;
        }
        // Once draining there is no input left to give, so EAGAIN then ends the read like any
        // other error.
        if (got != AVERROR(EAGAIN) || draining)
            return {};
        // Asked only between packets, so a read cut short leaves decodedPts true to the decoder
        // and the next request may decode on from there.
        if (cancelled && cancelled())
            return {};
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // End of file and a read error are treated alike: the null packet makes the decoder
            // give out the frames it still holds back, then AVERROR_EOF.
            draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream->index)
            avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
    }
}

PausedFrameReader::PausedFrameReader(QString path, QObject* parent) : QObject(parent), path_(std::move(path))
{
    // Started in the body, when the mutex, condition and flags used by run() have been built.
    thread_ = std::thread([this] { run(); });
}

// The flag is set under the lock so that the wake-up cannot fall between the worker's test and its
// wait. cancelled() sees it too and ends a running decode; the join must finish before the members
// go.
PausedFrameReader::~PausedFrameReader()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

quint64 PausedFrameReader::request(qint64 positionMs)
{
    quint64 serial = 0;
    {
        const std::lock_guard lock(mutex_);
        // Overwrites a position not yet taken: if requests 1 and 2 both arrive before the worker
        // looks, only serial 2 is answered.
        pendingMs_ = positionMs;
        serial = ++serial_;
    }
    wake_.notify_all();
    return serial;
}

void PausedFrameReader::run()
{
    // The file is opened at once, so that the first step does not pay for it.
    Decoder decoder(path_);
    // Takes the lock itself, so frameAt() must be called with the mutex released.
    const auto cancelled = [this] {
        const std::lock_guard lock(mutex_);
        return stopping_ || pendingMs_.has_value();
    };
    for (;;) {
        qint64 positionMs = 0;
        quint64 serial = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pendingMs_.has_value(); });
            if (stopping_)
                return;
            // Emptying the mailbox matters: a value left there would make cancelled() cut short
            // the very request being served.
            positionMs = *std::exchange(pendingMs_, std::nullopt);
            serial = serial_;
        }
        const QVideoFrame frame = decoder.frameAt(positionMs, cancelled);
        if (frame.isValid()) {
            // Emitted on the worker thread; with the default connection type, a receiver living in
            // another thread gets it through its event loop.
            Q_EMIT frameRead(serial, frame);
            continue;
        }
        // No picture after a cancel is not a failure: the loop turns to the newer request or to
        // the stop.
        if (cancelled())
            continue;
        Q_EMIT failed(serial);
    }
}

} // namespace kelvoran::host
