#include "ReportProgress.h"

#include <QProgressDialog>

namespace report {

std::optional<ReportDocument> layOutShowingProgress(const ReportDefinition &definition, QWidget *owner)
{
    constexpr int steps = 1000;
    QProgressDialog dialog(QStringLiteral("Preparando o relatório..."), QStringLiteral("Cancelar"), 0, steps,
                           owner);
    dialog.setObjectName(QStringLiteral("ReportProgress"));
    dialog.setWindowTitle(definition.title);
    // Window-modal, so that setValue() keeps the program painting and answering "Cancelar".
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    dialog.setMinimumWidth(360); // room for the report's title in the caption
    dialog.setValue(0);
    return layOut(definition, [&dialog](double done) {
        dialog.setValue(int(done * steps));
        return !dialog.wasCanceled();
    });
}

} // namespace report
