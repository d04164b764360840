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
    // One element that is not a text: the whole file is ignored.
    if (auto labels = doc ? json::textList(*doc) : std::nullopt)
        savedSequenceLabels = *labels;
}

} // namespace kelvoran
