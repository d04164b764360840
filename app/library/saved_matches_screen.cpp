#include "library/saved_matches_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/app_dialog.h"
#include "ui/bottom_sheet.h"
#include "ui/material_icons.h"
#include "ui/navigator.h"

namespace kelvoran {

namespace {

// The application's style sheet names a font family for every widget, so a label's own font
// has to go through its style sheet too.
void styleLabel(QLabel* label, const QFont& font, quint32 color)
{
    label->setFont(font);
    label->setStyleSheet(TextStyle{font, argb(color)}.styleSheet() + QStringLiteral(" background: transparent;"));
}

QLabel* textLabel(const QString& text, const QFont& font, quint32 color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    styleLabel(label, font, color);
    return label;
}

QLabel* iconLabel(const QString& name, quint32 color, int size, QWidget* parent)
{
    auto* label = new QLabel(icons::glyph(name), parent);
    styleLabel(label, icons::font(size), color);
    label->setAccessibleName(QString());
    return label;
}

// A label that shows its text on one line, cut with an ellipsis when there is no room.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, Qt::Alignment alignment, QWidget* parent) : QLabel(parent), full_(text)
    {
        setAlignment(alignment | Qt::AlignVCenter);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(text);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
    }

private:
    QString full_;
};

// The card of one record: the whole card is one button that opens the action sheet.
class MatchCard : public QFrame {
public:
    std::function<void()> activated;

    explicit MatchCard(QWidget* parent) : QFrame(parent)
    {
        setObjectName(QStringLiteral("SavedMatchCard"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setStyleSheet(QStringLiteral("#SavedMatchCard { background-color: %1; border-radius: 16px; }"
                                     "#SavedMatchCard:focus { border: 1px solid %2; }")
                          .arg(AppTheme::cssColor(colors::card), AppTheme::cssColor(colors::primary)));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && activated)
            activated();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && activated) {
            activated();
            return;
        }
        QFrame::keyPressEvent(event);
    }
};

QToolButton* appBarButton(const QString& iconName, const QString& tooltip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icons::icon(iconName, argb(colors::text), 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

enum class SheetAction { Analysis = 1, Continue, AssociateVideo, Export, Rename, Delete };

} // namespace

SavedMatchesScreen::SavedMatchesScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SavedMatchesScreen"));
    setAccessibleName(QStringLiteral("Mes matchs"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, argb(colors::background));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setFixedHeight(56);
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(8, 0, 8, 0);
    auto* back = appBarButton(QStringLiteral("arrow_back"), QStringLiteral("Retour"), appBar);
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->remove(this);
    });
    bar->addWidget(back);
    bar->addSpacing(8);
    bar->addWidget(textLabel(QStringLiteral("Mes matchs"), AppTheme::uiFont(20, QFont::Bold), colors::text, appBar), 1);
    auto* stats = appBarButton(QStringLiteral("bar_chart"), QStringLiteral("Stats de la saison (par joueur)"), appBar);
    connect(stats, &QToolButton::clicked, this, [this] {
        if (onSeasonStats)
            onSeasonStats();
    });
    bar->addWidget(stats);
    auto* import = appBarButton(QStringLiteral("download"), QStringLiteral("Importer un match re\u00e7u"), appBar);
    connect(import, &QToolButton::clicked, this, [this] { runImport(); });
    bar->addWidget(import);
    layout->addWidget(appBar);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layout->addWidget(scroll_, 1);
}

QString SavedMatchesScreen::actionCountText(int count)
{
    return QString::number(count) + (count >= 2 ? QStringLiteral(" actions") : QStringLiteral(" action"));
}

void SavedMatchesScreen::refresh()
{
    matches_ = loadMatches ? loadMatches() : QList<SavedMatchRecord>();
    rebuildList();
}

void SavedMatchesScreen::rebuildList()
{
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("SavedMatchesList"));
    content->setStyleSheet(QStringLiteral("#SavedMatchesList { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    if (matches_.isEmpty()) {
        column->addStretch(1);
        column->addWidget(buildEmptyState(), 0, Qt::AlignCenter);
        column->addStretch(1);
    } else {
        for (int i = 0; i < matches_.size(); ++i)
            column->addWidget(buildCard(matches_[i], i));
        column->addStretch(1);
    }
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
}

QWidget* SavedMatchesScreen::buildEmptyState()
{
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setSpacing(12);
    auto* icon = iconLabel(QStringLiteral("folder_open"), colors::secondaryText, 64, box);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = textLabel(QStringLiteral("Aucun match sauvegard\u00e9"), AppTheme::uiFont(18, QFont::Bold), colors::text, box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = textLabel(QStringLiteral("Les matchs que vous sauvegardez en fin de rencontre appara\u00eetront ici."),
                           AppTheme::uiFont(14), colors::secondaryText, box);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    return box;
}

QWidget* SavedMatchesScreen::buildCard(const SavedMatchRecord& record, int index)
{
    auto* card = new MatchCard(nullptr);
    card->setProperty("recordIndex", index);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    const QString label = record.label().value_or(QString()).trimmed();
    if (!label.isEmpty())
        column->addWidget(textLabel(label, AppTheme::uiFont(16, QFont::Bold), colors::amber, card));

    auto* teams = new QHBoxLayout();
    teams->setSpacing(12);
    auto* home = new ElidedLabel(record.homeTeamName(), Qt::AlignLeft, card);
    styleLabel(home, AppTheme::uiFont(16, QFont::Bold), colors::homeGreen);
    teams->addWidget(home, 1);
    const TextStyle figures = AppTheme::numberStyle(argb(colors::text), 18);
    auto* score = new QLabel(QString::number(record.integer("homeScore")) + QStringLiteral(" - ")
                                 + QString::number(record.integer("awayScore")),
                             card);
    styleLabel(score, figures.font, colors::text);
    teams->addWidget(score, 0);
    auto* away = new ElidedLabel(record.awayTeamName(), Qt::AlignRight, card);
    styleLabel(away, AppTheme::uiFont(16, QFont::Bold), colors::awayRed);
    teams->addWidget(away, 1);
    column->addLayout(teams);

    auto* details = new QHBoxLayout();
    details->setSpacing(6);
    const QString date = formatDate ? formatDate(record.savedOrCreatedAt()) : QString();
    details->addWidget(iconLabel(QStringLiteral("schedule"), colors::secondaryText, 16, card));
    details->addWidget(textLabel(date, AppTheme::uiFont(13), colors::secondaryText, card));
    details->addSpacing(10);
    details->addWidget(iconLabel(QStringLiteral("list"), colors::secondaryText, 16, card));
    const QString count = actionCountText(record.eventCount());
    details->addWidget(textLabel(count, AppTheme::uiFont(13), colors::secondaryText, card));
    if (record.hasVideo()) {
        details->addSpacing(10);
        auto* video = iconLabel(QStringLiteral("videocam"), colors::primary, 16, card);
        video->setObjectName(QStringLiteral("videoMark"));
        video->setAccessibleName(QStringLiteral("Vid\u00e9o"));
        details->addWidget(video);
    }
    details->addStretch(1);
    details->addWidget(iconLabel(QStringLiteral("more_vert"), colors::secondaryText, 20, card));
    column->addLayout(details);

    card->setAccessibleName(record.title());
    card->setAccessibleDescription(date + QStringLiteral(", ") + count);
    QPointer<SavedMatchesScreen> self(this);
    card->activated = [self, record] {
        if (self)
            self->openActions(record);
    };
    return card;
}

QCoro::Task<> SavedMatchesScreen::openActions(SavedMatchRecord record)
{
    QPointer<SavedMatchesScreen> self(this);
    auto* sheet = new BottomSheet(this, record.title());
    sheet->addTile(QStringLiteral("insights"), QStringLiteral("Ouvrir l'analyse"), QStringLiteral("Revoir, filtrer, temps forts"),
                   static_cast<int>(SheetAction::Analysis));
    sheet->addTile(QStringLiteral("edit_note"), QStringLiteral("Continuer \u00e0 noter"), QStringLiteral("Rouvrir en mode match"),
                   static_cast<int>(SheetAction::Continue));
    sheet->addTile(QStringLiteral("video_library"), QStringLiteral("Associer une vid\u00e9o"),
                   QStringLiteral("Relier un fichier, un live ou YouTube"), static_cast<int>(SheetAction::AssociateVideo));
    sheet->addTile(QStringLiteral("ios_share"), QStringLiteral("Exporter le match"),
                   QStringLiteral("Partager les stats (+ vid\u00e9o si locale) \u00e0 un autre utilisateur"),
                   static_cast<int>(SheetAction::Export));
    sheet->addDivider();
    sheet->addTile(QStringLiteral("edit"), QStringLiteral("Renommer"), QString(), static_cast<int>(SheetAction::Rename));
    sheet->addTile(QStringLiteral("delete"), QStringLiteral("Supprimer"), QString(), static_cast<int>(SheetAction::Delete),
                   colors::awayRed);
    const QVariant answer = co_await AppDialog::ask(sheet);
    if (!self || !answer.isValid())
        co_return;
    switch (static_cast<SheetAction>(answer.toInt())) {
    case SheetAction::Analysis:
        if (onOpenAnalysis)
            onOpenAnalysis(record);
        break;
    case SheetAction::Continue:
        if (onContinue)
            onContinue(record);
        break;
    case SheetAction::AssociateVideo:
        if (onAssociateVideo)
            onAssociateVideo(record);
        break;
    case SheetAction::Export:
        if (onExport)
            onExport(record);
        break;
    case SheetAction::Rename:
        co_await rename(record);
        break;
    case SheetAction::Delete:
        co_await confirmDelete(record);
        break;
    }
}

QCoro::Task<> SavedMatchesScreen::rename(SavedMatchRecord record)
{
    const auto id = record.libraryId();
    if (!id)
        co_return;
    QPointer<SavedMatchesScreen> self(this);
    auto* dialog = new AppDialog(this, QStringLiteral("Nommer ce match"));
    const QString hint = QStringLiteral("Ex : Mervaux \u2013 Orvanne, J5");
    auto* field = new QLineEdit(record.label().value_or(QString()), dialog->card());
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setFont(AppTheme::uiFont(15));
    field->setObjectName(QStringLiteral("matchNameField"));
    dialog->contentLayout()->addWidget(field);
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Enregistrer"), true, AppDialog::ButtonStyle::Filled);
    QPointer<AppDialog> guard(dialog);
    connect(field, &QLineEdit::returnPressed, dialog, [guard] {
        if (guard)
            guard->finish(true);
    });
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    // The dialog is deleted only after this flow has resumed, so the field can still be read.
    QPointer<QLineEdit> fieldGuard(field);
    const QVariant answer = co_await AppDialog::ask(dialog);
    if (!self || !answer.toBool() || !fieldGuard)
        co_return;
    const QString label = fieldGuard->text().trimmed();
    if (onRename)
        onRename(*id, label);
    refresh();
}

QCoro::Task<> SavedMatchesScreen::confirmDelete(SavedMatchRecord record)
{
    const auto id = record.libraryId();
    if (!id)
        co_return;
    QPointer<SavedMatchesScreen> self(this);
    auto* dialog = new AppDialog(this, QStringLiteral("Supprimer ce match ?"));
    dialog->addText(QStringLiteral("\u00ab ") + record.title()
                    + QStringLiteral(" \u00bb sera d\u00e9finitivement supprim\u00e9 de vos matchs."));
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Supprimer"), true, AppDialog::ButtonStyle::Text, colors::awayRed);
    const QVariant answer = co_await AppDialog::ask(dialog);
    if (!self || !answer.toBool())
        co_return;
    if (onDelete)
        onDelete(*id);
    refresh();
}

QCoro::Task<> SavedMatchesScreen::runImport()
{
    if (!onImport)
        co_return;
    QPointer<SavedMatchesScreen> self(this);
    const bool imported = co_await onImport();
    if (self && imported)
        self->refresh();
}

} // namespace kelvoran
