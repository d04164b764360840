/*
 * Turns custom actions into JSON bytes and back, and guards what may enter the list. An import
 * runs in steps: fromBytes parses and sorts the entries, mergeCustomActions adds the usable ones
 * to the caller's list, and importReport words the result. A refused file stops after the first
 * step with refusalMessage. The add dialog goes through customLabelTaken and addRefusal instead.
 * Both ways judge ids by customIdRefusal and length by kMaxCustomActions.
 */
#include "match/custom_actions_file.h"

#include <algorithm>

#include "match/event_rules.h"

namespace kelvoran {

namespace bj = json::bj;

QByteArray encodeCustomActions(const QList<CustomActionMeta>& actions)
{
    bj::array array;
    array.reserve(static_cast<std::size_t>(actions.size()));
    for (const CustomActionMeta& action : actions)
        array.emplace_back(action.toJson());
    return json::serialize(array);
}

// One malformed entry refuses the whole file, while a well-formed entry with an unusable id is
// only set aside in refused. Until the parse succeeds the outcome stays at its default NotJson,
// which thus also covers absent bytes.
CustomActionsImport CustomActionsImport::fromBytes(const std::optional<QByteArray>& bytes)
{
    CustomActionsImport result;
    if (!bytes)
        return result;
    bj::value value;
    try {
        value = json::parse(*bytes);
    } catch (const json::JsonError&) {
        return result;
    }
    if (!value.is_array()) {
        result.outcome = Outcome::NotAList;
        return result;
    }
    // Counted before anything is read: a file may hold far more entries than a list can.
    if (value.get_array().size() > std::size_t(kMaxCustomActions)) {
        result.outcome = Outcome::TooMany;
        return result;
    }
    try {
        for (const bj::value& item : value.get_array()) {
            CustomActionMeta action = CustomActionMeta::fromJson(item);
            (customIdRefusal(action.id) ? result.refused : result.actions).append(std::move(action));
        }
    } catch (const json::JsonError&) {
        // Entries read before the bad one are dropped, so a caller never gets half a file.
        result.actions.clear();
        result.refused.clear();
        result.outcome = Outcome::BadEntry;
        return result;
    }
    result.outcome = Outcome::Read;
    return result;
}

QString CustomActionsImport::refusalMessage() const
{
    switch (outcome) {
    case Outcome::Read:
        break;
    case Outcome::NotJson:
        return QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export d'actions personnalis\u00e9es valide.");
    case Outcome::NotAList:
        return QStringLiteral("Ce fichier n'est pas reconnu comme un export d'actions personnalis\u00e9es Kelvoran.");
    case Outcome::BadEntry:
        return QStringLiteral("Import impossible : une erreur inattendue est survenue.");
    case Outcome::TooMany:
        return QStringLiteral("Import impossible : ce fichier contient plus de %1 actions personnalis\u00e9es.")
            .arg(kMaxCustomActions);
    }
    return {};
}

// Ids are compared with the growing list itself, which is how a repeat within received is caught.
// With 99 actions in the list and three different new ids, one is added and two are left out.
CustomActionsMerge mergeCustomActions(QList<CustomActionMeta>& into, const QList<CustomActionMeta>& received)
{
    CustomActionsMerge merge;
    for (const CustomActionMeta& action : received) {
        const bool known = std::any_of(into.cbegin(), into.cend(), [&](const CustomActionMeta& a) { return a.id == action.id; });
        if (known)
            continue;
        // The loop goes on at the limit so that leftOut counts the rest; ids already known were
        // skipped above and don't count.
        if (into.size() >= kMaxCustomActions) {
            ++merge.leftOut;
            continue;
        }
        into.append(action);
        ++merge.added;
    }
    return merge;
}

// "Rien de nouveau" needs more than added being 0: nothing may have been refused or left out
// either.
QString importReport(const CustomActionsMerge& merge, const QList<CustomActionMeta>& refused)
{
    QString text;
    if (merge.added > 0)
        text = QString::number(merge.added) + QStringLiteral(" action(s) import\u00e9e(s).");
    else if (refused.isEmpty() && merge.leftOut == 0)
        text = QStringLiteral("Rien de nouveau \u00e0 importer (d\u00e9j\u00e0 pr\u00e9sentes).");
    else
        text = QStringLiteral("Aucune action import\u00e9e.");
    // A few are named; a file full of refused entries would not fit in a message.
    constexpr qsizetype named = 3;
    // With five refused entries, three are named with their reason and the sentence after the loop
    // counts the other two.
    for (qsizetype i = 0; i < std::min(named, refused.size()); ++i) {
        const CustomActionMeta& action = refused.at(i);
        text += QStringLiteral(" \u00ab ") + action.label + QStringLiteral(" \u00bb refus\u00e9e : identifiant ")
            + customIdRefusal(action.id).value_or(QString()) + u'.';
    }
    if (refused.size() > named)
        text += QStringLiteral(" Et %1 autre(s) refus\u00e9e(s).").arg(refused.size() - named);
    if (merge.leftOut > 0)
        text += QStringLiteral(" %1 non import\u00e9e(s) : la liste est limit\u00e9e \u00e0 %2 actions personnalis\u00e9es.")
                    .arg(merge.leftOut)
                    .arg(kMaxCustomActions);
    return text;
}

std::optional<QString> addRefusal(const QList<CustomActionMeta>& actions, const QString& name, const QString& id)
{
    if (const std::optional<QString> reason = customIdRefusal(id))
        return QStringLiteral("\u00ab ") + name + QStringLiteral(" \u00bb ne peut pas \u00eatre ajout\u00e9e : nom ") + *reason + u'.';
    // arg() binds to the last literal only, so a "%1" typed in the name stays as it is.
    if (actions.size() >= kMaxCustomActions)
        return QStringLiteral("\u00ab ") + name + QStringLiteral(" \u00bb ne peut pas \u00eatre ajout\u00e9e : la liste est limit\u00e9e \u00e0 %1 actions personnalis\u00e9es.")
            .arg(kMaxCustomActions);
    return std::nullopt;
}

// Compares labels, not ids, and does not trim: the add dialog's flow passes a trimmed name.
bool customLabelTaken(const QList<CustomActionMeta>& actions, const QString& label)
{
    const QString lower = label.toLower();
    return std::any_of(actions.cbegin(), actions.cend(), [&](const CustomActionMeta& a) { return a.label.toLower() == lower; });
}

const QList<quint32>& customActionColors()
{
    static const QList<quint32> colours{0xFF2E7DD7, 0xFFFFC107, 0xFF2ECC71, 0xFFE74C3C, 0xFF9B59B6, 0xFF607D8B};
    return colours;
}

} // namespace kelvoran
