#pragma once

#include <QByteArray>
#include <QList>

#include "kelvoran_app_export.h"
#include "reports/pdf_layout.h"
#include "reports/report_tables.h"

namespace kelvoran {

// The blocks of the match sheet, top to bottom.
KELVORAN_APP_EXPORT QList<pdf::BlockPtr> matchReportBlocks(const MatchReportInput& input);
// The match sheet as PDF bytes (A4, 28 pt margins). Throws std::runtime_error on failure.
KELVORAN_APP_EXPORT QByteArray matchReportPdf(const MatchReportInput& input);

} // namespace kelvoran
