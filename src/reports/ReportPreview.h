#pragma once

#include "ReportDocument.h"

#include <QPrintPreviewDialog>

class Ui;
class QAction;

namespace report {

// The print preview of a laid-out report: the toolkit's preview (zoom, pages, print) with a
// "Salvar PDF" action that writes the same pages to a file.
class ReportPreview : public QPrintPreviewDialog {
public:
    ReportPreview(ReportDocument document, Ui &ui, QWidget *parent = nullptr);
    ~ReportPreview() override;

    QAction *savePdfAction() const { return m_savePdf; }
    // Writes the PDF; a failure is told through the Ui and the preview stays open.
    void savePdf(const QString &path);

private:
    void askAndSavePdf();

    ReportDocument m_document;
    Ui &m_ui;
    QAction *m_savePdf = nullptr;
};

} // namespace report
