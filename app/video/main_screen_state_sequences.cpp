#include "recording/main_screen_state.h"

#include "core/file_io.h"
#include "core/json.h"


namespace kelvoran {

QString MainScreenState::sequenceLabelsFile() const
{
    return appDataDir() + QStringLiteral("/sequence_labels.json");
}

void MainScreenState::loadSequenceLabels()
{
    const auto doc = readJsonFile(sequenceLabelsFile());
    if (!doc || !doc->is_array())
        return;
    QStringList labels;
    for (const auto& item : doc->get_array()) {
        if (!item.is_string())
            return; // one element that is not a text: the whole file is ignored
        labels.append(json::toQString(item.get_string()));
    }
    savedSequenceLabels = labels;
}

} // namespace kelvoran
