#include "ReportPreview.h"

#include "ReportPainter.h"
#include "common/Ui.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QToolBar>

namespace report {

ReportPreview::ReportPreview(ReportDocument document, Ui &ui, QWidget *parent)
    : QPrintPreviewDialog(parent), m_document(std::move(document)), m_ui(ui)
{
    setWindowTitle(m_document.title);
    // The dialog's own printer, set to the document's page before the first page is drawn.
    QPrinter *device = printer();
    device->setFullPage(true);
    device->setPageLayout(m_document.pageLayout());
    device->setDocName(m_document.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { m_ui.guarded([&] { printDocument(m_document, *target); }); });

    m_savePdf = new QAction(QStringLiteral("Salvar PDF"), this);
    m_savePdf->setObjectName(QStringLiteral("actSalvarPdf"));
    if (auto *toolbar = findChild<QToolBar *>())
        toolbar->addAction(m_savePdf);
    else
        addAction(m_savePdf);
    connect(m_savePdf, &QAction::triggered, this, [this] { askAndSavePdf(); });
    // The toolkit's default size hides the last tools ("Salvar PDF" among them) behind the toolbar's
    // overflow button, and a fixed size may not fit the screen: a page preview takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::savePdf(const QString &path)
{
    m_ui.guarded([&] { writePdf(m_document, path); });
}

void ReportPreview::askAndSavePdf()
{
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar PDF"), QDir::home().filePath(m_document.title + QStringLiteral(".pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    savePdf(path);
}

} // namespace report
