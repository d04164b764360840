#include "recording/main_screen_state.h"

#include "core/file_io.h"
#include "core/json.h"

#include <QFileInfo>

namespace kelvoran {

QString MainScreenState::sequenceLabelsFile() const
{
    return appDataDir() + QStringLiteral("/sequence_labels.json");
}

void MainScreenState::loadSequenceLabels()
{
    const QString path = sequenceLabelsFile();
    if (!QFileInfo::exists(path))
        return;
    try {
        const auto bytes = readWholeFile(path);
        if (!bytes)
            return;
        QStringList labels;
        const json::bj::value doc = json::parse(*bytes);
        for (const auto& item : json::asArray(doc, "sequence labels")) {
            if (!item.is_string())
                return; // one element that is not a text: the whole file is ignored
            labels.append(json::toQString(item.get_string()));
        }
        savedSequenceLabels = labels;
    } catch (const std::exception&) {
    }
}

} // namespace kelvoran
