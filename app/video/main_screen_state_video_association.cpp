/*
 * Lets the user attach a video source and a time offset to the match on screen. The dialog runs
 * under a match operation, and its answer, a map of path, source, offset and link, goes to
 * applyAssociatedVideo. That sets the mode and source fields, recalibrates the event positions,
 * starts the load and saves the match. A last method shows a plain hint about where to find this
 * feature.
 */
#include "recording/main_screen_state.h"

#include <QPointer>

#include "ui/app_dialog.h"
#include "video/associate_video_dialog.h"
#include "video/video_file_check.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::showAssociateVideoDialog()
{
    if (!mounted())
        co_return;
    // The choice recalibrates every action: no other change of the match meanwhile.
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    // The codes are 2 for YouTube, 1 for a live stream and 0 for a file; the dialog answers with
    // the same ones. YouTube wins if both flags are set.
    const int source = isYoutubeMode ? 2 : (isLiveMode ? 1 : 0);
    const QString link = source == 2 ? youtubeUrlField.text() : (source == 1 ? streamUrlField.text() : QString());
    QPointer<MainScreenState> self(this);
    auto* dialog = new AssociateVideoDialog(view(), source, link, QString::number(videoOffsetSeconds),
                                            [self](const QString& text) {
                                                if (self)
                                                    self->showSnackbar({.text = text});
                                            });
    const QVariant answer = co_await AppDialog::ask(dialog);
    // An invalid answer carries no choice, and a choice made for a match that is no longer current
    // is dropped.
    if (!self || !operation->stillCurrent() || !answer.isValid())
        co_return;
    const QVariantMap choice = answer.toMap();
    const QString path = choice.value(QStringLiteral("path")).toString();
    // An empty path becomes no path, so choosing a file source without a file still applies the
    // offset but loads nothing.
    applyAssociatedVideo(path.isEmpty() ? std::nullopt : std::optional<QString>(path),
                         choice.value(QStringLiteral("source")).toInt(), choice.value(QStringLiteral("offset")).toInt(),
                         choice.value(QStringLiteral("link")).toString());
}

void MainScreenState::applyAssociatedVideo(std::optional<QString> localPath, int source, int offsetSeconds, const QString& link)
{
    // Refused before any field changes, so the match keeps its earlier source and offset.
    if (source == 0 && localPath && refuseSpecialVideoFile(*this, *localPath))
        return;
    videoNotice.reset();
    // The modes and fields must be set before the load below: initVideo reads isLiveMode and the
    // stream address, and initYoutube reads the link from its field.
    isYoutubeMode = source == 2;
    isLiveMode = source == 1;
    if (source == 2)
        youtubeUrlField.setText(link);
    else if (source == 1)
        streamUrlField.setText(link);
    else
        lastLocalVideoPath = localPath;
    videoOffsetSeconds = offsetSeconds;
    recalibrateVideoPositions();
    rebuild();

    // Started, not awaited: the match is saved with its new source while the video loads.
    if (source == 2)
        initYoutube();
    else if (source == 1)
        initVideo();
    else if (localPath)
        initVideo(*localPath);

    saveCurrentMatchToLibrary(true);
    persistState();
    if (mounted())
        showSnackbar({.text = QStringLiteral("Vid\u00e9o associ\u00e9e et actions recal\u00e9es."),
                      .duration = std::chrono::milliseconds(3000)});
}

QCoro::Task<> MainScreenState::showVideoAttachHint()
{
    if (!mounted())
        co_return;
    auto* dialog = new AppDialog(view(), QStringLiteral("Astuce : associer une vid\u00e9o"));
    dialog->addText(QStringLiteral(
        "Le t\u00e9l\u00e9chargement/l'association d'une vid\u00e9o (fichier, YouTube ou direct) se fait une fois le "
        "match d\u00e9marr\u00e9, via l'ic\u00f4ne \U0001F3A5 en haut de l'\u00e9cran de match \u2014 elle "
        "n'appara\u00eet pas encore sur cet \u00e9cran de configuration."));
    dialog->addButton(QStringLiteral("Compris"), true);
    co_await AppDialog::ask(dialog);
}

} // namespace kelvoran
