#include "match/custom_actions_file.h"

#include <algorithm>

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
    try {
        for (const bj::value& item : value.get_array())
            result.actions.append(CustomActionMeta::fromJson(item));
    } catch (const json::JsonError&) {
        result.actions.clear();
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
    }
    return {};
}

int mergeCustomActions(QList<CustomActionMeta>& into, const QList<CustomActionMeta>& received)
{
    int added = 0;
    for (const CustomActionMeta& action : received) {
        const bool known = std::any_of(into.cbegin(), into.cend(), [&](const CustomActionMeta& a) { return a.id == action.id; });
        if (!known) {
            into.append(action);
            ++added;
        }
    }
    return added;
}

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
