/*
 * Handles the match setup: rosters, team names, the remembered home name, the video source and the
 * number of periods. Roster edits change the side's two lists through the shared roster rules,
 * then call rebuild to show the result. The dialog flows are coroutines: they check mounted before
 * building on view(), and those that use the state after the await go through a QPointer, since it
 * may be gone by then. The remembered name has a text file of its own, apart from what
 * persistState saves, so clearing the setup has to deal with both.
 */
#include "recording/main_screen_state.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app_theme.h"
#include "core/capabilities.h"
#include "core/file_io.h"
#include "recording/roster_rules.h"
#include "ui/app_dialog.h"

namespace kelvoran {

QString MainScreenState::homeNameFile() const
{
    return appDataDir() + QStringLiteral("/home_team_name.txt");
}

void MainScreenState::loadRememberedHomeName()
{
    const QString path = homeNameFile();
    if (!QFileInfo::exists(path))
        return;
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return;
    // A file holding only spaces or line breaks trims to nothing and leaves the field as it was.
    const QString name = QString::fromUtf8(*bytes).trimmed();
    if (!name.isEmpty())
        homeNameField.setText(name);
}

// Adds the number typed in the side's setup field and returns true only when it was taken. An
// invalid entry is refused without a message here, while commitNewPlayer shows one. This path does
// not call persistState itself.
bool MainScreenState::addPlayerToRoster(bool isHome, bool asGoalie)
{
    TextFieldController& field = isHome ? homeNumberField : awayNumberField;
    if (field.text().isEmpty())
        return false;
    QList<int>& roster = isHome ? homeRoster : awayRoster;
    QList<int>& goalies = isHome ? homeGoalies : awayGoalies;
    const RosterAddResult result = addShirtNumber(roster, goalies, field.text(), asGoalie, GoalieMark::AddOrRemove);
    switch (result.outcome) {
    case RosterAddOutcome::Invalid:
        return false;
    case RosterAddOutcome::Duplicate:
        // The dereference relies on a Duplicate result carrying the number that was parsed.
        showSnackbar(SnackbarMessage{.text = duplicateNumberMessage(*result.number)});
        return false;
    case RosterAddOutcome::Added:
        break;
    }
    // Reached only after Added, so a refused entry stays in the field and can be corrected.
    field.clear();
    rebuild();
    return true;
}

void MainScreenState::removeFromRoster(bool isHome, int number)
{
    removeShirtNumber(isHome ? homeRoster : awayRoster, isHome ? homeGoalies : awayGoalies, number);
    rebuild();
}

// Takes a number from the add-player dialog. Unlike addPlayerToRoster it explains an invalid entry
// and saves at once. Returning false tells the caller to keep the dialog open for another try.
bool MainScreenState::commitNewPlayer(const QString& text, QList<int>& roster, QList<int>& goalies, bool asGoalie)
{
    const RosterAddResult result = addShirtNumber(roster, goalies, text, asGoalie, GoalieMark::AddOnly);
    switch (result.outcome) {
    case RosterAddOutcome::Invalid:
        showSnackbar(SnackbarMessage{.text = QStringLiteral("Num\u00e9ro invalide.")});
        return false;
    case RosterAddOutcome::Duplicate:
        showSnackbar(SnackbarMessage{.text = duplicateNumberMessage(*result.number)});
        return false;
    case RosterAddOutcome::Added:
        break;
    }
    rebuild();
    persistState();
    return true;
}

// Asks for a new player and stores it while the dialog is still open. The answer of the dialog is
// not read: by the time it closes with true, commitNewPlayer has already changed the roster.
QCoro::Task<> MainScreenState::showAddPlayerDialog(bool isHome)
{
    // Lives in the coroutine frame, so the match stays reserved until the dialog is answered.
    // Meanwhile other flows get no operation, and an undo waits in the queue.
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation || !mounted())
        co_return;
    const quint32 sideColor = isHome ? colors::homeGreen : colors::awayRed;
    auto* dialog = new AppDialog(view(), QStringLiteral("Ajouter un joueur \u2014 ") + (isHome ? homeTeamName() : awayTeamName()));
    dialog->titleLabel()->setFont(AppTheme::uiFont(18, QFont::Bold));
    dialog->titleLabel()->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(sideColor)));

    const QString fieldLabel = QStringLiteral("Num\u00e9ro du joueur");
    auto* label = new QLabel(fieldLabel, dialog->card());
    label->setFont(AppTheme::uiFont(13, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    auto* field = new QLineEdit(dialog->card());
    field->setAccessibleName(fieldLabel);
    field->setObjectName(QStringLiteral("addPlayerNumberField"));
    label->setBuddy(field);
    auto* goalie = new QCheckBox(QStringLiteral("Gardien"), dialog->card());
    goalie->setAccessibleName(QStringLiteral("Gardien"));
    goalie->setStyleSheet(
        QStringLiteral("QCheckBox { color: %1; spacing: 10px; background: transparent; }"
                       "QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid %2; border-radius: 3px; }"
                       "QCheckBox::indicator:checked { background-color: %3; border-color: %3; }")
            .arg(AppTheme::cssColor(colors::text), AppTheme::cssColor(colors::secondaryText), AppTheme::cssColor(colors::amber)));
    dialog->contentLayout()->addWidget(label);
    dialog->contentLayout()->addWidget(field);
    dialog->contentLayout()->addWidget(goalie);

    dialog->addButton(QStringLiteral("Annuler"), false);
    // "Ajouter" closes the dialog only when the number was taken, so it is not a plain
    // answering button.
    auto* add = new QPushButton(QStringLiteral("Ajouter"), dialog->card());
    add->setCursor(Qt::PointingHandCursor);
    add->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    add->setStyleSheet(AppDialog::buttonStyleSheet(AppDialog::ButtonStyle::Filled, sideColor));
    // Return in the field already runs commit through returnPressed; in a QDialog an auto-default
    // button could be pressed by the same key.
    add->setAutoDefault(false);
    dialog->actionsLayout()->addWidget(add);

    QPointer<MainScreenState> guard(this);
    QPointer<AppDialog> dialogGuard(dialog);
    // The field and the checkbox are plain pointers to children of the dialog's card, so they are
    // read only after dialogGuard has been tested.
    auto commit = [guard, dialogGuard, field, goalie, isHome] {
        if (!guard || !dialogGuard)
            return;
        // The lists are looked up through the guard at each press rather than captured by
        // reference, so no reference to them can outlive the state.
        MainScreenState& self = *guard;
        if (self.commitNewPlayer(field->text(), isHome ? self.homeRoster : self.awayRoster,
                                 isHome ? self.homeGoalies : self.awayGoalies, goalie->isChecked()))
            dialogGuard->finish(true);
    };
    QObject::connect(add, &QPushButton::clicked, dialog, commit);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, commit);
    // Runs on the next turn of the event loop, after the dialog has been put up below. With the
    // field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    co_await AppDialog::ask(dialog);
}

// Offers to keep the home name for later matches. rememberNameOffer decides from the typed and the
// stored name whether there is anything to ask; a missing or unreadable file counts as an empty
// stored name.
QCoro::Task<> MainScreenState::maybeOfferRememberName()
{
    QString remembered;
    if (const auto bytes = readWholeFile(homeNameFile()))
        remembered = QString::fromUtf8(*bytes);
    const std::optional<QString> offer = rememberNameOffer(homeNameField.text(), remembered);
    if (!offer || !mounted())
        co_return;
    auto* dialog = new AppDialog(view(), QStringLiteral("M\u00e9moriser le nom ?"));
    dialog->addText(QStringLiteral("Veux-tu enregistrer \u00ab ") + offer->toUpper()
                    + QStringLiteral(" \u00bb comme nom de ton \u00e9quipe pour les prochains matchs ?"));
    dialog->addButton(QStringLiteral("Non, juste ce match"), false, AppDialog::ButtonStyle::Text, colors::secondaryText);
    dialog->addButton(QStringLiteral("Oui, m\u00e9moriser"), true);
    QPointer<MainScreenState> guard(this);
    const QVariant answer = co_await AppDialog::ask(dialog);
    // Only an explicit true goes on; a refusal or an invalid answer leaves the file untouched.
    if (!guard || answer != QVariant(true))
        co_return;
    // Writes the field's text as it stands now, trimmed but in its typed case; the upper case
    // served only the question.
    guard->saveRememberedHomeName();
}

void MainScreenState::saveRememberedHomeName()
{
    // The remembered name is a convenience: a failed write leaves the previous one.
    tryWriteFileAtomically(homeNameFile(), homeNameField.text().trimmed().toUtf8());
}

QCoro::Task<> MainScreenState::confirmClearTeamsAndRoster()
{
    if (!mounted())
        co_return;
    auto* dialog = new AppDialog(view(), QStringLiteral("Tout effacer ?"));
    dialog->addText(QStringLiteral("Les noms des deux \u00e9quipes et les num\u00e9ros de joueurs saisis sur cet \u00e9cran "
                                   "seront effac\u00e9s. Vos matchs d\u00e9j\u00e0 enregistr\u00e9s dans \"Mes matchs\" "
                                   "ne sont pas concern\u00e9s."));
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Tout effacer"), true, AppDialog::ButtonStyle::Text, 0xFFE67E22);
    QPointer<MainScreenState> guard(this);
    const QVariant answer = co_await AppDialog::ask(dialog);
    // The screen may have closed during the question even though the state still exists, so both
    // are tested before anything is erased.
    if (!guard || !guard->mounted() || answer != QVariant(true))
        co_return;
    guard->clearTeamsAndRoster();
}

void MainScreenState::clearTeamsAndRoster()
{
    homeNameField.clear();
    awayNameField.clear();
    homeNumberField.clear();
    awayNumberField.clear();
    homeRoster.clear();
    homeGoalies.clear();
    awayRoster.clear();
    awayGoalies.clear();
    rebuild();
    // Errors are ignored: at worst the old name comes back at the next start.
    QFile::remove(homeNameFile());
    // Comes after the clearing, so that the emptied lists are what gets saved.
    persistState();
}

// Maps 1 to live, 2 to YouTube and 3 to camera. All three flags are derived from the same value,
// so at most one is true; another value, such as 0, turns them all off.
void MainScreenState::setVideoSourceChoice(int value)
{
    // Without the camera capability there is no such choice to make.
    if (value == 3 && !capabilities::cameraRecordingEnabled())
        return;
    isLiveMode = value == 1;
    isYoutubeMode = value == 2;
    isCameraMode = value == 3;
    rebuild();
}

void MainScreenState::setPeriodsCount(int count)
{
    // A count of 4, for instance, keeps the previous value and causes no rebuild.
    if (count != 2 && count != 3)
        return;
    periodsCount = count;
    rebuild();
}

} // namespace kelvoran
