#include "recording/main_screen_state.h"

#include <QDebug>
#include <QDir>
#include <QPointer>

#include <algorithm>

#include "app_theme.h"
#include "core/bounded_read.h"
#include "core/file_io.h"
#include "core/json.h"
#include "match/action_keys.h"
#include "match/custom_actions_file.h"
#include "match/event_rules.h"
#include "platform/services.h"
#include "recording/custom_action_dialog.h"
#include "ui/app_dialog.h"
#include "ui/dialog_card.h"


namespace kelvoran {

namespace {

const QString kUnexpectedImportError = QStringLiteral("Import impossible : une erreur inattendue est survenue.");

} // namespace

QString MainScreenState::customActionsFile() const
{
    return appDataDir() + QStringLiteral("/custom_actions.json");
}

void MainScreenState::loadCustomActions()
{
    const auto doc = readJsonFile(customActionsFile());
    if (!doc)
        return;
    try {
        QList<CustomActionMeta> loaded;
        int dropped = 0;
        for (const auto& item : json::asArray(*doc, "custom actions")) {
            // A list written before the limit and the id rules were in force: what a panel can
            // hold of it is kept, an id that would take the events of a built-in action, a
            // break or a time-out is not, and the next save writes what was kept.
            CustomActionMeta action = CustomActionMeta::fromJson(item);
            if (loaded.size() >= kMaxCustomActions || customIdRefusal(action.id)) {
                ++dropped;
                continue;
            }
            loaded.append(std::move(action));
        }
        if (dropped > 0)
            qWarning().noquote() << QStringLiteral("Actions personnalis\u00e9es ignor\u00e9es au d\u00e9marrage : %1").arg(dropped);
        customActions = loaded;
    } catch (const json::JsonError&) {
        // A broken side file leaves the list as it was.
    }
}

bool MainScreenState::saveCustomActions()
{
    try {
        writeFileAtomically(customActionsFile(), encodeCustomActions(customActions));
        return true;
    } catch (const std::exception& error) {
        // The list in memory stays as changed; the user learns that it will not outlive the
        // session, since a new action is worth little if it is gone at the next start.
        qWarning().noquote() << QStringLiteral("Enregistrement des actions personnalis\u00e9es \u00e9chou\u00e9 : ")
                                    + QString::fromStdString(error.what());
        if (mounted())
            showSnackbar({.text = QStringLiteral("Les actions personnalis\u00e9es n'ont pas pu \u00eatre enregistr\u00e9es.")});
        return false;
    }
}

QRect MainScreenState::sharePopoverOrigin() const
{
    if (!view_ || view_->width() <= 0 || view_->height() <= 0)
        return QRect(0, 0, 1, 1);
    return QRect(view_->width() / 2 - 1, view_->height() / 2 - 1, 2, 2);
}

QCoro::Task<> MainScreenState::showAddCustomActionDialog()
{
    if (!mounted())
        co_return;
    // The list belongs to the coach, not to one match: a reset meanwhile does not undo the
    // choice, but no other change may run while the dialog is open.
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    auto* dialog = new AddCustomActionDialog(view());
    QPointer<AddCustomActionDialog> guard(dialog);
    const QVariant answer = co_await AppDialog::ask(dialog);
    // The dialog is deleted only after this flow has resumed, so it can still be read.
    if (!guard || !mounted())
        co_return;
    const QString name = guard->typedName().trimmed();
    const quint32 color = guard->chosenColor();
    if (!answer.toBool() || name.isEmpty())
        co_return;
    if (customLabelTaken(customActions, name)) {
        showSnackbar({.text = QStringLiteral("\u00ab ") + name + QStringLiteral(" \u00bb existe d\u00e9j\u00e0.")});
        co_return;
    }
    const QString id = keys::customPrefix + name;
    if (const std::optional<QString> refusal = addRefusal(customActions, name, id)) {
        showSnackbar({.text = *refusal});
        co_return;
    }
    customActions.append(CustomActionMeta{id, name, color});
    rebuild();
    saveCustomActions();
}

QCoro::Task<> MainScreenState::confirmDeleteCustomAction(CustomActionMeta action)
{
    if (!mounted())
        co_return;
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    auto* dialog = new AppDialog(view(), QStringLiteral("Supprimer cette action ?"));
    dialog->setObjectName(QStringLiteral("DeleteCustomActionDialog"));
    setDialogCardColor(dialog, colors::field);
    addPlainParagraph(dialog,
                      QStringLiteral("\u00ab ") + action.label
                          + QStringLiteral(" \u00bb ne sera plus propos\u00e9e pour taguer, mais les actions d\u00e9j\u00e0 "
                                           "enregistr\u00e9es avec dans vos matchs restent inchang\u00e9es."),
                      colors::secondaryText, 15);
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Supprimer"), true, AppDialog::ButtonStyle::Filled, colors::awayRed);
    const QVariant answer = co_await AppDialog::ask(dialog);
    if (!answer.toBool() || !mounted())
        co_return;
    customActions.removeIf([&](const CustomActionMeta& a) { return a.id == action.id; });
    rebuild();
    saveCustomActions();
}

QCoro::Task<> MainScreenState::exportCustomActions()
{
    if (!mounted())
        co_return;
    try {
        const QString folder = requireService<StandardFolders>().temporaryDirectory();
        if (!QDir().mkpath(folder))
            throw std::runtime_error("dossier temporaire inaccessible : " + folder.toStdString());
        const QString path = folder + QStringLiteral("/kelvoran_actions_personnalisees.json");
        writeFileAtomically(path, encodeCustomActions(customActions));
        const QStringList files{path};
        co_await requireService<ShareSheet>().shareFiles(view(), files, QStringLiteral("Actions personnalis\u00e9es Kelvoran"),
                                                         QString(), sharePopoverOrigin());
    } catch (const std::exception& error) {
        if (mounted())
            showSnackbar({.text = QStringLiteral("Export impossible : ") + QString::fromStdString(error.what())});
    }
}

QCoro::Task<> MainScreenState::importCustomActions()
{
    if (!mounted())
        co_return;
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    std::optional<QString> picked;
    try {
        // Built before the await: GCC 12 can't keep a braced list alive across one.
        const QStringList extensions{QStringLiteral("json")};
        picked = co_await requireService<FilePicker>().pickFile(view(), extensions);
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Import des actions personnalis\u00e9es \u00e9chou\u00e9 : ")
                                    + QString::fromStdString(error.what());
        if (mounted())
            showSnackbar({.text = kUnexpectedImportError});
        co_return;
    }
    if (!picked || !mounted())
        co_return;
    if (!picked->toLower().endsWith(QStringLiteral(".json"))) {
        showSnackbar({.text = QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par \"Exporter mes actions\" "
                                             "(pas un autre document).")});
        co_return;
    }
    const CustomActionsImport read = CustomActionsImport::fromBytes(readFileAtMost(*picked, kMaxCustomActionsImportBytes));
    if (read.outcome != CustomActionsImport::Outcome::Read) {
        showSnackbar({.text = read.refusalMessage()});
        co_return;
    }
    const CustomActionsMerge merge = mergeCustomActions(customActions, read.actions);
    rebuild();
    saveCustomActions();
    showSnackbar({.text = importReport(merge, read.refused)});
}

} // namespace kelvoran
