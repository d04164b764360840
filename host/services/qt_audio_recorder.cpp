#include "services/qt_audio_recorder.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QUrl>

#include <stdexcept>

#include "services/signal_latch.h"

namespace kelvoran::host {

namespace {

// The first audio of a working device arrives within a second; a machine busy decoding video
// can take several times that to open the device, which is no reason to refuse the recording.
constexpr int startLimitMs = 15000;
constexpr int stopLimitMs = 5000;

} // namespace

QtAudioRecorder::QtAudioRecorder()
{
    session_.setAudioInput(&input_);
    session_.setRecorder(&recorder_);
    connect(&recorder_, &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString& text) { lastError_ = text.isEmpty() ? QStringLiteral("recording failed") : text; });
}

QtAudioRecorder::~QtAudioRecorder()
{
    if (recorder_.recorderState() != QMediaRecorder::StoppedState)
        recorder_.stop();
}

QCoro::Task<bool> QtAudioRecorder::hasPermission()
{
    co_return !QMediaDevices::audioInputs().isEmpty();
}

QCoro::Task<> QtAudioRecorder::start(QString path, AudioRecordingSettings settings)
{
    // The MPEG-4 audio container keeps the ".m4a" name as given (the general MPEG-4 one
    // would add ".mp4" to it).
    QMediaFormat format(QMediaFormat::Mpeg4Audio);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_.setMediaFormat(format);
    recorder_.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    recorder_.setAudioBitRate(settings.bitRate);
    recorder_.setAudioSampleRate(settings.sampleRate);
    recorder_.setAudioChannelCount(settings.channelCount);
    recorder_.setOutputLocation(QUrl::fromLocalFile(path));
    input_.setDevice(QMediaDevices::defaultAudioInput());
    lastError_.clear();

    SignalLatch latch(startLimitMs);
    latch.watch(&recorder_, &QMediaRecorder::recorderStateChanged);
    latch.watch(&recorder_, &QMediaRecorder::errorOccurred);
    latch.watch(&recorder_, &QMediaRecorder::durationChanged);
    recorder_.record();
    // The recorder reports its recording state before the device has opened; only audio
    // actually arriving (or the device's refusal) tells.
    const bool started = co_await latch.wait([this] {
        return !lastError_.isEmpty() ||
               (recorder_.recorderState() == QMediaRecorder::RecordingState && recorder_.duration() > 0);
    });
    if (!lastError_.isEmpty() || !started) {
        const QString reason = lastError_.isEmpty() ? QStringLiteral("recording did not start") : lastError_;
        recorder_.stop();
        QFile::remove(path);
        throw std::runtime_error(reason.toStdString());
    }
}

QCoro::Task<std::optional<QString>> QtAudioRecorder::stop()
{
    if (recorder_.recorderState() == QMediaRecorder::StoppedState)
        co_return std::nullopt;
    SignalLatch latch(stopLimitMs);
    latch.watch(&recorder_, &QMediaRecorder::recorderStateChanged);
    latch.watch(&recorder_, &QMediaRecorder::errorOccurred);
    recorder_.stop();
    co_await latch.wait([this] { return recorder_.recorderState() == QMediaRecorder::StoppedState; });
    const QString file = recorder_.actualLocation().toLocalFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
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
