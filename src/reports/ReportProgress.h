#pragma once

#include "ReportDefinition.h"

#include <optional>

class QWidget;

namespace report {

// Lays a report out while a progress dialog over `owner` shows how far it is and offers
// "Cancelar", so that a long report never freezes the window; the dialog only appears when the
// layout takes more than a moment. Nullopt when the user cancelled.
std::optional<ReportDocument> layOutShowingProgress(const ReportDefinition &definition, QWidget *owner);

} // namespace report
