/*
 * Renders the shared input widgets, a banded data grid and a record panel list filled with sample
 * data, saving each as a PNG to be looked at. The single test slot reads the folder, creates it
 * and then runs textFields, grid and recordPanels in turn. Each helper builds its widgets on the
 * stack and passes them to save, which names the file.
 */
#include "TestRunner.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/RecordPanelList.h"
#include "common/RecordSet.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// Pictures of the shared widgets for a person to look at: VANTREL_GALLERY=<folder> writes one
// PNG per widget there. Without it the test is skipped and writes nothing.
class WidgetsGalleryTest : public QObject {
    Q_OBJECT

private:
    // The test slot sets this before any helper runs, and save writes into it.
    QDir m_folder;

    // Waits on the widget's top-level window, which also covers the calendar popup. A failed check
    // returns from this helper alone: the caller goes on to the next picture, and QTest still
    // records the failure.
    void save(QWidget *widget, const QString &name)
    {
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
        const QString path = m_folder.filePath(name + QStringLiteral(".png"));
        QVERIFY2(widget->grab().save(path), qPrintable(path));
    }

    void textFields()
    {
        QWidget form;
        auto *layout = new QFormLayout(&form);
        auto *name = new UpperCaseEdit(&form);
        // Lower-case and accented input is given so that the picture shows how each field presents
        // it.
        name->setText(QStringLiteral("joão da conceição"));
        auto *password = new UpperCaseEdit(&form);
        password->setPasswordEcho(true);
        password->setText(QStringLiteral("segredo"));
        auto *supplier = new UpperCaseComboBox(&form);
        supplier->addItems({QStringLiteral("POSTO SUL"), QStringLiteral("AUTO PEÇAS SÃO JOSÉ")});
        supplier->setCurrentText(QStringLiteral("oficina ação"));
        auto *departure = new DateEdit(&form);
        departure->setDate(QDate(2026, 3, 5));
        auto *arrival = new DateEdit(&form);
        // arrival stays empty and wrong holds an impossible date, so the picture shows both the
        // empty look and the flagged look.
        auto *wrong = new DateEdit(&form);
        wrong->setText(QStringLiteral("31/02/2026"));
        layout->addRow(QStringLiteral("Nome:"), name);
        layout->addRow(QStringLiteral("Senha:"), password);
        layout->addRow(QStringLiteral("Fornecedor:"), supplier);
        layout->addRow(QStringLiteral("Data Saida:"), departure);
        layout->addRow(QStringLiteral("Data Entrada:"), arrival);
        layout->addRow(QStringLiteral("Data errada:"), wrong);
        // The width is fixed at 360 pixels and the height comes from the layout's own hint.
        form.resize(360, form.sizeHint().height());
        save(&form, QStringLiteral("text-fields"));

        // The calendar opens as its own window; save waits for that window to be exposed before
        // grabbing it.
        departure->showCalendar();
        save(departure->calendar(), QStringLiteral("date-calendar"));
    }

    void grid()
    {
        DataGrid grid;
        grid.setColumns(
            {{QStringLiteral("CODVEICULO"), QStringLiteral("Codigo"), 55, ColumnKind::Integer},
             {QStringLiteral("PLACA"), QStringLiteral("Placa"), 75},
             {QStringLiteral("CODMODELO"), {}, 50, ColumnKind::Integer, true},
             {QStringLiteral("FANTASIA"), QStringLiteral("Filial"), 150},
             {QStringLiteral("ANOFABRICADO"), QStringLiteral("Ano Fabricado"), 95, ColumnKind::Date},
             {QStringLiteral("UF"), {}, 35},
             {QStringLiteral("VALORGASTO"), QStringLiteral("Valor Gasto"), 110, ColumnKind::Money, false,
              true},
             {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 70, ColumnKind::Number, false, true}});
        grid.setBands({{QStringLiteral("Veiculo"), 3}, {QStringLiteral("Documentação"), 4}});
        QList<QVariantList> rows;
        const QStringList plates{"ABC1D23", "BRA2E19", "QTX4A07", "MNO8C55", "PLK0B31", "RST6F44", "XYZ3H12"};
        // Row i = 2, for example, gives code 3, plate QTX4A07, date 12/03/2017 and amount 1234.56
        // * 3 - 0.02 = 3703.66. FANTASIA and UF alternate with i.
        for (int i = 0; i < plates.size(); ++i)
            rows << QVariantList{i + 1,
                                 plates.at(i),
                                 3,
                                 i % 2 ? "MATRIZ SÃO PAULO" : "FILIAL CURITIBA",
                                 QDate(2015 + i, i + 1, 10 + i),
                                 i % 2 ? "SP" : "PR",
                                 1234.56 * (i + 1) - 0.01 * i,
                                 i * 2.5};
        // The field names follow the column order given to setColumns, one name per column.
        grid.setRecords(RecordSet(
            {"CODVEICULO", "PLACA", "CODMODELO", "FANTASIA", "ANOFABRICADO", "UF", "VALORGASTO", "QTDE"},
            rows));
        grid.setCurrentRow(2);
        grid.resize(680, 260);
        save(&grid, QStringLiteral("grid"));

        // Narrow and scrolled: bands and sums move with their columns.
        grid.resize(420, 200);
        // Pending events are processed so the scroll bar's range follows the narrower width before
        // the value is set. Against the old, wider range, 140 could be clamped.
        QCoreApplication::processEvents();
        grid.view()->horizontalScrollBar()->setValue(140);
        save(&grid, QStringLiteral("grid-scrolled"));
    }

    void recordPanels()
    {
        RecordPanelList list;
        list.setFields({{QStringLiteral("IDTRANSACOES"), QStringLiteral("ID"), 45},
                        {QStringLiteral("FILIAL"), QStringLiteral("Filial"), 40},
                        {QStringLiteral("DATA"), QStringLiteral("Movimentação"), 135, ColumnKind::DateTime},
                        {QStringLiteral("TIPOOPERACAO"), QStringLiteral("Op"), 90},
                        {QStringLiteral("CONTA"), QStringLiteral("Conta"), 130},
                        {QStringLiteral("DESTINATARIO"), QStringLiteral("Destino"), 120},
                        {QStringLiteral("VALOR"), QStringLiteral("R$ Valor"), 80, ColumnKind::Number}});
        QList<QVariantList> rows;
        // Ids run from 20 down to 1. Multiples of 3 are RECEBIMENTO with 2300, and the rest are
        // PAGAMENTO with -150.75 times the id, so id 20 shows -3015.
        for (int id = 20; id >= 1; --id)
            rows << QVariantList{QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')),
                                 "01",
                                 QDateTime(QDate(2026, 12, id % 28 + 1), QTime(9, id)),
                                 id % 3 ? "PAGAMENTO" : "RECEBIMENTO",
                                 "CONTA MOVIMENTO",
                                 id % 2 ? "AUTO PEÇAS SÃO JOSÉ" : "Não Existe",
                                 id % 3 ? -150.75 * id : 2300.0};
        list.setRecords(RecordSet(
            {"IDTRANSACOES", "FILIAL", "DATA", "TIPOOPERACAO", "CONTA", "DESTINATARIO", "VALOR"}, rows));
        // Row 3 holds id 17, so that panel is drawn as current.
        list.setCurrentRow(3);
        // The window is 100 pixels wider than the size hint, at the hint's height.
        list.resize(list.sizeHint().width() + 100, list.sizeHint().height());
        save(&list, QStringLiteral("record-panels"));
    }

private slots:
    // Skipped inside the test function: a skip in initTestCase would also silence the test
    // classes that run after this one in the same executable.
    void writesAPictureOfEachWidget()
    {
        const QString folder = qEnvironmentVariable("VANTREL_GALLERY");
        if (folder.isEmpty())
            QSKIP("VANTREL_GALLERY names no folder");
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        QVERIFY(QDir().mkpath(folder));
        m_folder = QDir(folder);
        textFields();
        grid();
        recordPanels();
    }
};
VANTREL_TEST(WidgetsGalleryTest, Nothing)

#include "WidgetsGalleryTest.moc"
