#pragma once

#include <QList>

#include <memory>

#include "platform/audio_services.h"
#include "video/annotation_painter.h"
#include "video/playlist_screen.h"
#include "video/video_records.h"

namespace kelvoran {

// The strokes of a sequence over its picture, each shown at the moment of the clip it was
// drawn for; taps go through.
class KELVORAN_APP_EXPORT SequenceStrokeLayer : public QWidget {
    Q_OBJECT
public:
    explicit SequenceStrokeLayer(QWidget* parent);
    void showStrokes(const QList<DrawStroke>& strokes, qint64 elapsedInClipMs);
    [[nodiscard]] const AnnotationPainter& painter() const { return painter_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnnotationPainter painter_;
};

// Each sequence from its exact start to its exact end, with its strokes over the picture and
// its voice note on demand (played by the page's own audio player).
class KELVORAN_APP_EXPORT SequencesScreen : public PlaylistScreen {
    Q_OBJECT
public:
    ~SequencesScreen() override;

    [[nodiscard]] int clipCount() const override { return int(sequences_.size()); }
    [[nodiscard]] const VideoSequence& current() const { return sequences_.at(currentIndex()); }
    [[nodiscard]] qint64 elapsedInClipMs() const { return elapsedInClipMs_; }
    [[nodiscard]] bool isVoicePlaying() const { return isVoicePlaying_; }
    QCoro::Task<> toggleVoiceNote();

    [[nodiscard]] IconButton* voiceButton() const { return voice_; }
    // The page's own audio player; none without the audio service.
    [[nodiscard]] AudioPlayer* voicePlayer() const { return voicePlayer_.get(); }
    [[nodiscard]] SequenceStrokeLayer* strokeLayer() const { return strokes_; }

protected:
    SequencesScreen(std::unique_ptr<PlaylistVideo> video, QList<VideoSequence> sequences, QWidget* parent);

    [[nodiscard]] ClipRange clipAt(int index) const override;
    void showCurrent() override;
    QCoro::Task<> beforeClip() override;
    void clipStarted() override;
    void positionRead(int index, double positionMs) override;

private:
    void setVoicePlaying(bool playing);

    QList<VideoSequence> sequences_;
    std::unique_ptr<AudioPlayer> voicePlayer_;
    bool isVoicePlaying_ = false;
    // Counts the stops of the voice note: a start that resumes after a stop does not count.
    quint64 voiceStops_ = 0;
    bool voiceBusy_ = false;
    qint64 elapsedInClipMs_ = 0;
    IconButton* voice_;
    SequenceStrokeLayer* strokes_;
};

// Drives the main screen's file or stream player, which it borrows.
class KELVORAN_APP_EXPORT NativeSequencesScreen : public SequencesScreen {
    Q_OBJECT
public:
    NativeSequencesScreen(VideoPlayer* videoController, QList<VideoSequence> sequences, QWidget* parent = nullptr);
};

// Plays the match's YouTube video in an embedded player of its own.
class KELVORAN_APP_EXPORT YoutubeSequencesScreen : public SequencesScreen {
    Q_OBJECT
public:
    YoutubeSequencesScreen(const QString& youtubeVideoId, QList<VideoSequence> sequences, QWidget* parent = nullptr);
    [[nodiscard]] YoutubePlayer* youtubePlayer() const { return ytc_->player(); }

private:
    OwnYoutubeVideo* ytc_;
};

} // namespace kelvoran
