/*
 * A screen that asks for a period of days and shows the billing-per-vehicle report for it. Each
 * time the screen is activated, the period is reset to run from the first of the current month to
 * today. The button checks that both dates are set, then reads the billing rows through the
 * background search with a worker connection. When the rows arrive, it lays out the report and
 * hands it to the Ui for showing. Closing the screen cancels a search that is still running, and a
 * left click on the "X" label closes the screen through the event filter.
 */
#include "Tf_Relatorio.h"

#include "BillingReport.h"
#include "common/ActivationWatcher.h"
#include "common/BackgroundSearch.h"
#include "common/DateEdit.h"
#include "common/SearchProgress.h"
#include "common/TabChain.h"
#include "common/Ui.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

Tf_Relatorio::Tf_Relatorio(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Relatorio"), QStringLiteral("Relatório")),
      m_search(new BackgroundSearch(ui, this, conexao()))
{
    buildLayout();
    connectHandlers();
}

void Tf_Relatorio::buildLayout()
{
    Label1 = new QLabel(QStringLiteral("Relaório de Faturamento Por Veiculo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    // The heading is 1.3 times the default size, so 9 pt becomes 11.7 pt; the "X" uses the same
    // font.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    Label1->setFont(heading);
    Label2 = new QLabel(QStringLiteral("X"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(heading);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setToolTip(QStringLiteral("Fechar"));

    DateTimePicker1 = new DateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DateEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    SpeedButton1 = new QPushButton(QStringLiteral("Gerar Relatório"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setMinimumHeight(34);

    auto *title = new QHBoxLayout;
    title->addWidget(Label1, 1);
    title->addWidget(Label2);

    auto *period = new QFormLayout;
    auto *start = new QLabel(QStringLiteral("Data Inicial:"), this);
    start->setBuddy(DateTimePicker1);
    auto *end = new QLabel(QStringLiteral("Data Final:"), this);
    end->setBuddy(DateTimePicker2);
    period->addRow(start, DateTimePicker1);
    period->addRow(end, DateTimePicker2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addSpacing(8);
    layout->addLayout(period);
    layout->addSpacing(8);
    layout->addWidget(SpeedButton1);
    // This progress widget follows m_search and shows its caption while the report's rows are
    // being read.
    layout->addWidget(new SearchProgress(m_search, this, QStringLiteral("Gerando relatório...")));
    setTabChain({DateTimePicker1, DateTimePicker2, SpeedButton1});
    resize(420, 200);
}

void Tf_Relatorio::connectHandlers()
{
    // FormActivate runs under the Ui's guard each time the watcher reports an activation, so the
    // dates are reset whenever the screen is activated.
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    Label2->installEventFilter(this);
    // Without this, a search started before closing could still deliver its rows and show a report
    // afterwards.
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(SpeedButton1, &QPushButton::clicked, this, ui().guard([this] { SpeedButton1Click(); }));
}

bool Tf_Relatorio::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of the left button on Label2 counts as a click and is consumed; every other
    // event goes on to Screen's own filter.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ui().guarded([this] { Label2Click(); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void Tf_Relatorio::FormActivate()
{
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
}

void Tf_Relatorio::Label2Click()
{
    close();
}

QDate Tf_Relatorio::requiredDate(DateEdit *edit, const QString &message) const
{
    const QDate date = edit->date();
    // On a null date the user is warned and that edit gets the focus; the null date is still
    // returned so that the caller stops.
    if (date.isNull()) {
        ui().message(QStringLiteral("Atenção !"), message, QMessageBox::Warning, QMessageBox::Ok);
        edit->setFocus();
    }
    return date;
}

void Tf_Relatorio::SpeedButton1Click()
{
    const QDate start = requiredDate(DateTimePicker1, QStringLiteral("Informe a Data Inicial."));
    if (start.isNull())
        return;
    const QDate end = requiredDate(DateTimePicker2, QStringLiteral("Informe a Data Final."));
    if (end.isNull())
        return;
    // One moment for the whole report: a trip still out counts as back on the day it is printed.
    const QDateTime printedAt = QDateTime::currentDateTime();
    const QDate today = printedAt.date();
    // Both callbacks capture by value because they run later. The first opens the store on the
    // worker's connection, and the second receives its rows.
    m_search->start([=](const TConexao &worker) { return BillingStore(worker).open(start, end, today); },
                    [=, this](const RecordSet &rows) {
                        // The report is laid out in one go, without a progress dialog, and shown
                        // over this screen.
                        ui().showReport(report::layOut(report::billingReport(rows, start, end, printedAt)),
                                        this);
                    });
}
