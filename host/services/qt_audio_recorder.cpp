/*
 * Moves sound from the default input into a compressed file. start() opens the writer, then the
 * device; each readyRead runs drain(), which passes the bytes to the writer to be cut into frames,
 * encoded and written. stop() goes through finish(), which drains once more and completes the
 * file, while a failed start or the destructor goes through abandon(), which removes it. A set
 * source_ marks a recording in progress; both endings clear it, and start() tests it after its
 * wait to learn whether it was stopped meanwhile.
 */
#include "services/qt_audio_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include <stdexcept>

#include "services/signal_latch.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

namespace kelvoran::host {

namespace {

// The first sound of a working device arrives within a fraction of a second; a machine busy
// decoding video can take several times that to open the device, which is no reason to refuse
// the recording.
constexpr int startLimitMs = 15000;

std::string libavText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// Encodes interleaved 16-bit sound into AAC-LC in an MPEG-4 audio (".m4a") file.
class AacFileWriter {
public:
    AacFileWriter() = default;

    // Creates the file and writes its header; throws with the reason when it cannot.
    void open(const QString& path, int sampleRate, int channels, int bitRate)
    {
        // The encoder's closing statistics are not the user's business.
        av_log_set_level(AV_LOG_ERROR);
        const QByteArray file = QFile::encodeName(path);
        // "ipod" is libavformat's name for the muxer that writes .m4a files.
        check(avformat_alloc_output_context2(&format_, nullptr, "ipod", file.constData()), "the MPEG-4 audio container");
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec)
            throw std::runtime_error("no AAC encoder");
        codec_ = avcodec_alloc_context3(codec);
        // The encoder takes planar floats, one plane per channel; encodeSamples() converts to
        // that.
        codec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec_->sample_rate = sampleRate;
        av_channel_layout_default(&codec_->ch_layout, channels);
        codec_->bit_rate = bitRate;
        codec_->profile = FF_PROFILE_AAC_LOW;
        codec_->time_base = AVRational{1, sampleRate};
        // Such containers keep the codec's setup data in the file header, and the encoder must
        // know this before it opens.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER)
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(codec_, codec, nullptr), "the AAC encoder");
        stream_ = avformat_new_stream(format_, nullptr);
        if (!stream_)
            throw std::runtime_error("no audio stream");
        check(avcodec_parameters_from_context(stream_->codecpar, codec_), "the audio stream");
        stream_->time_base = codec_->time_base;
        check(avio_open(&format_->pb, file.constData(), AVIO_FLAG_WRITE), "the file");
        check(avformat_write_header(format_, nullptr), "the file header");
        headerWritten_ = true;
        frame_ = av_frame_alloc();
        frame_->format = codec_->sample_fmt;
        frame_->sample_rate = sampleRate;
        av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout);
        // The frame size is known only once the encoder has opened. The buffer is sized for it,
        // and neither append() nor finish() passes more samples at once.
        frame_->nb_samples = codec_->frame_size;
        check(av_frame_get_buffer(frame_, 0), "the sound buffer");
        packet_ = av_packet_alloc();
        channels_ = channels;
    }

    // Also cleans up after open() threw halfway. The file handle is not freed with the format
    // context, so it is closed first; after a completed finish() it is already null.
    ~AacFileWriter()
    {
        if (format_ && format_->pb)
            avio_closep(&format_->pb);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        avcodec_free_context(&codec_);
        avformat_free_context(format_);
    }

    AacFileWriter(const AacFileWriter&) = delete;
    AacFileWriter& operator=(const AacFileWriter&) = delete;

    // Only whole frames are encoded and the rest waits in pending_. At 1024 samples in stereo a
    // frame is 4096 bytes, so 10000 pending bytes give two frames and leave 1808.
    void append(const QByteArray& interleaved)
    {
        pending_.append(interleaved);
        const qsizetype frameBytes = qsizetype(codec_->frame_size) * channels_ * qsizetype(sizeof(qint16));
        qsizetype used = 0;
        while (pending_.size() - used >= frameBytes) {
            encodeSamples(pending_.constData() + used, codec_->frame_size);
            used += frameBytes;
        }
        pending_.remove(0, used);
    }

    // Encodes what is left, ends the stream and closes the file.
    void finish()
    {
        if (!headerWritten_)
            return;
        // The last frame may be shorter than the others: 1808 bytes of stereo are 452 samples per
        // channel.
        const int left = int(pending_.size() / (channels_ * qsizetype(sizeof(qint16))));
        if (left > 0)
            encodeSamples(pending_.constData(), left);
        pending_.clear();
        // A null frame makes the encoder give out the packets it still holds, which must be in the
        // file before the trailer.
        encode(nullptr);
        check(av_write_trailer(format_), "the end of the file");
        avio_closep(&format_->pb);
    }

    // Samples per channel handed to the encoder so far.
    [[nodiscard]] qint64 samplesWritten() const { return nextPts_; }

private:
    static void check(int code, const char* what)
    {
        if (code < 0)
            throw std::runtime_error(std::string("cannot write ") + what + ": " + libavText(code));
    }

    // Splits interleaved samples into one plane per channel and scales them to floats from -1 to
    // just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
    void encodeSamples(const char* bytes, int samples)
    {
        // The encoder may still hold a reference to the previous sound; the frame then gets a
        // buffer of its own before it is overwritten.
        check(av_frame_make_writable(frame_), "the sound buffer");
        frame_->nb_samples = samples;
        const auto* source = reinterpret_cast<const qint16*>(bytes);
        for (int c = 0; c < channels_; ++c) {
            auto* plane = reinterpret_cast<float*>(frame_->data[c]);
            for (int i = 0; i < samples; ++i)
                plane[i] = float(source[i * channels_ + c]) / 32768.0f;
        }
        // The codec's time base is one sample, so times are sample counts: the third frame of 1024
        // samples starts at 2048.
        frame_->pts = nextPts_;
        nextPts_ += samples;
        encode(frame_);
    }

    void encode(AVFrame* frame)
    {
        check(avcodec_send_frame(codec_, frame), "the sound");
        // One frame may yield no packet or several, so packets are taken until the encoder wants
        // more input or, after the null frame, reports its end.
        for (;;) {
            const int got = avcodec_receive_packet(codec_, packet_);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            check(got, "the sound");
            // Writing the header may have given the stream another time base than the one asked
            // for in open().
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            check(av_interleaved_write_frame(format_, packet_), "the sound");
        }
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    QByteArray pending_;
    qint64 nextPts_ = 0;
    int channels_ = 2;
    bool headerWritten_ = false;
};

QtAudioRecorder::QtAudioRecorder() = default;

QtAudioRecorder::~QtAudioRecorder()
{
    abandon();
}

QCoro::Task<bool> QtAudioRecorder::hasPermission()
{
    co_return !QMediaDevices::audioInputs().isEmpty();
}

QCoro::Task<> QtAudioRecorder::start(QString path, AudioRecordingSettings settings)
{
    // A recording still running is ended first; its file stays on disk if it holds sound.
    if (source_)
        (void)finish();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw std::runtime_error("no audio input");
    QAudioFormat format;
    format.setSampleRate(settings.sampleRate);
    format.setChannelCount(settings.channelCount);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        throw std::runtime_error("the audio input does not record 16-bit sound at this rate");
    writer_ = std::make_unique<AacFileWriter>();
    // Set before the file is created, so that abandon() can remove a file left by a failed open().
    path_ = path;
    try {
        writer_->open(path, settings.sampleRate, settings.channelCount, settings.bitRate);
    } catch (const std::exception&) {
        abandon();
        throw;
    }
    bytesRead_ = 0;
    lastError_.clear();
    source_ = std::make_unique<QAudioSource>(device, format);
    // A tenth of a second per read keeps the file close to what was said when it stops.
    source_->setBufferSize(format.bytesForDuration(100000));
    input_ = source_->start();
    if (!input_ || source_->error() != QAudio::NoError) {
        abandon();
        throw std::runtime_error("the audio input cannot be opened");
    }
    // Connected ahead of the latch, so that drain() has updated bytesRead_ when the latch hears
    // the same signal.
    connect(input_, &QIODevice::readyRead, this, &QtAudioRecorder::drain);

    SignalLatch latch(startLimitMs);
    latch.watch(input_.data(), &QIODevice::readyRead);
    latch.watch(source_.get(), &QAudioSource::stateChanged);
    // Only sound actually arriving (or the device's refusal) tells that the recording runs.
    const bool started = co_await latch.wait([this] {
        // source_ is tested first because stop() may have reset it during the wait, and the last
        // test dereferences it.
        return !source_ || bytesRead_ > 0 || !lastError_.isEmpty() || source_->error() != QAudio::NoError;
    });
    // The call that ended the recording has already dealt with the file, so nothing is removed
    // here.
    if (!source_)
        throw std::runtime_error("the recording was stopped");
    if (!started || bytesRead_ == 0) {
        const std::string reason = !lastError_.isEmpty() ? lastError_.toStdString() : "recording did not start";
        abandon();
        throw std::runtime_error(reason);
    }
}

void QtAudioRecorder::drain()
{
    if (!input_ || !writer_)
        return;
    const QByteArray sound = input_->readAll();
    if (sound.isEmpty())
        return;
    try {
        writer_->append(sound);
        bytesRead_ += sound.size();
    } catch (const std::exception& error) {
        // Kept instead of thrown, since this runs as a slot called by Qt. It ends the wait in
        // start(), and finish() discards the file because of it.
        lastError_ = QString::fromStdString(error.what());
    }
}

std::optional<QString> QtAudioRecorder::finish()
{
    if (!source_)
        return std::nullopt;
    // Sound that arrived since the last readyRead must be read while the source still runs.
    drain();
    source_->stop();
    source_.reset();
    // Emptying path_ hands the file over; otherwise abandon(), run by the destructor, would delete
    // a finished recording.
    const QString path = std::exchange(path_, QString());
    bool written = false;
    try {
        writer_->finish();
        written = writer_->samplesWritten() > 0 && lastError_.isEmpty();
    } catch (const std::exception&) {
    }
    // Destroying the writer closes the file if finish() threw, before the file is removed.
    writer_.reset();
    if (!written) {
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}

// The writer goes before the file so that the file is closed when removed. With no recording in
// progress path_ is empty and nothing is deleted.
void QtAudioRecorder::abandon()
{
    if (source_)
        source_->stop();
    source_.reset();
    writer_.reset();
    if (!path_.isEmpty())
        QFile::remove(std::exchange(path_, QString()));
}

QCoro::Task<std::optional<QString>> QtAudioRecorder::stop()
{
    const std::optional<QString> file = finish();
    if (!file || !QFileInfo::exists(*file))
        co_return std::nullopt;
    co_return file;
}

QCoro::Task<> QtAudioRecorder::release()
{
    co_await stop();
}

std::unique_ptr<AudioRecorder> QtAudioRecorderFactory::createAudioRecorder()
{
    return std::make_unique<QtAudioRecorder>();
}

} // namespace kelvoran::host
