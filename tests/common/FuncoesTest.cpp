/*
 * Tests the shared helpers of uFuncoes, TFormatacao and FuncoesComComponente in three classes.
 * FuncoesTextTest needs no database; it checks text and number conversions, fixed combo lists and
 * grid delegates through tables of exact inputs and outputs. FuncoesDatabaseTest fills MODELO with
 * four rows, one holding quotes and one a NULL name, then checks look-ups, combo loading and the
 * rewording of vehicle constraint errors on a real back end. NumberReaderTest checks the
 * column-aware readers lerNumero and lerTexto by writing what they accept into the named column
 * and comparing what comes back.
 */
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/Formata.h"
#include "common/FuncoesComComponente.h"
#include "common/UserError.h"
#include "common/ZebraDelegate.h"
#include "common/uFuncoes.h"
#include "db/DbError.h"
#include "db/TConexao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <typeinfo>

using testsupport::TestDatabase;
using uFuncoes::TFuncoes;

namespace {

// Texts of every combo item in index order; an empty combo gives an empty list.
QStringList items(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// The name is a bound parameter, so a QVariant() stores NULL and quoted text goes in as it is.
void insertModel(qint64 code, const QVariant &name)
{
    TConexao().execute(QStringLiteral("INSERT INTO MODELO (CODMODELO, MODELO) VALUES (:cod, :nome)"),
                       {{QStringLiteral("cod"), code}, {QStringLiteral("nome"), name}});
}

// The constraint test calls this twice, and the second call repeats one of the first vehicle's
// values and is expected to throw DbError.
void insertVehicle(qint64 code, const QString &plate, const QString &chassis, const QString &renavam)
{
    TConexao().execute(QStringLiteral("INSERT INTO VEICULO (CODVEICULO, PLACA, CHASSI, RENAVAM) "
                                      "VALUES (:cod, :placa, :chassi, :renavam)"),
                       {{QStringLiteral("cod"), code},
                        {QStringLiteral("placa"), plate},
                        {QStringLiteral("chassi"), chassis},
                        {QStringLiteral("renavam"), renavam}});
}

// Contains both quote kinds; a look-up must find it by exact match and a combo must list it
// unchanged.
const QString quotedName = QStringLiteral("D'ANGELO 'X' \"Y\"");
// Returns codes 1 to 4 in order: SCANIA, quotedName, VOLVO and the NULL name, as inserted in
// FuncoesDatabaseTest::init.
const QString modelsInOrder = QStringLiteral("SELECT a.modelo FROM modelo a ORDER BY a.codmodelo");
// The name comes from the nome parameter; a name with no model returns no row.
const QString modelByName =
    QStringLiteral("SELECT a.codmodelo, a.modelo FROM modelo a WHERE a.modelo = :nome");

} // namespace

class FuncoesTextTest : public QObject {
    Q_OBJECT

private slots:
    void textHelpers_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Only an empty string becomes 0; a single blank is returned as it is.
        QTest::newRow("zero: empty") << "retornaZeroSeNullo"
                                     << ""
                                     << "0";
        QTest::newRow("zero: blank kept") << "retornaZeroSeNullo"
                                          << " "
                                          << " ";
        QTest::newRow("zero: number kept") << "retornaZeroSeNullo"
                                           << "12,5"
                                           << "12,5";
        QTest::newRow("comma: decimal") << "trocavirgPPto"
                                        << "12,5"
                                        << "12.5";
        // Every comma becomes a point and existing points stay, so 1.234,5 turns into 1.234.5.
        QTest::newRow("comma: thousands points stay") << "trocavirgPPto"
                                                      << "1.234,5"
                                                      << "1.234.5";
        QTest::newRow("comma: every one") << "trocavirgPPto"
                                          << "1,2,3"
                                          << "1.2.3";
        // Only the exact texts 0 and 0,00 become blank; the rows below keep 0,0 and 0.00.
        QTest::newRow("blank: 0") << "retornaBrancoSeZero"
                                  << "0"
                                  << "";
        QTest::newRow("blank: 0,00") << "retornaBrancoSeZero"
                                     << "0,00"
                                     << "";
        QTest::newRow("blank: 0,0 kept") << "retornaBrancoSeZero"
                                         << "0,0"
                                         << "0,0";
        QTest::newRow("blank: 0.00 kept") << "retornaBrancoSeZero"
                                          << "0.00"
                                          << "0.00";
        QTest::newRow("blank: 10 kept") << "retornaBrancoSeZero"
                                        << "10"
                                        << "10";
        // Only the first point is swapped: 1.234.5 gives 1,234.5.
        QTest::newRow("point: first only") << "trocaPontoPorVirgula"
                                           << "1.234.5"
                                           << "1,234.5";
        QTest::newRow("point: none") << "trocaPontoPorVirgula"
                                     << "12"
                                     << "12";
        // Likewise only the first comma is swapped: 1,234,5 gives 1.234,5.
        QTest::newRow("comma: first only") << "trocaVirgulaPorPonto"
                                           << "1,234,5"
                                           << "1.234,5";
        // The reworded texts are compared exactly as the helper writes them, including the leading
        // 0.
        QTest::newRow("message: chassis") << "retornaMessagemBanco"
                                          << "ORA-00001: unique constraint (SYSTEM.PK_VEICULOCHASSI) violated"
                                          << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
        // The match ignores letter case and blanks inside the brackets: system. pk_veiculoplaca
        // still gives the plate text.
        QTest::newRow("message: lower case, blanks")
            << "retornaMessagemBanco"
            << "unique constraint (system. pk_veiculoplaca ) violated"
            << "A PLACA INFORMADO JA ESTA CADASTRADA !";
        QTest::newRow("message: renavam") << "retornaMessagemBanco"
                                          << "(SYSTEM.PK_VEICULORENAVAM)"
                                          << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
        // PK_VEICULO alone is none of the three names, so the input comes back unchanged.
        QTest::newRow("message: other constraint") << "retornaMessagemBanco"
                                                   << "unique constraint (SYSTEM.PK_VEICULO) violated"
                                                   << "unique constraint (SYSTEM.PK_VEICULO) violated";
        QTest::newRow("message: fixed text") << "retornaMessagemBanco"
                                             << "Erro ao Grava Despesa"
                                             << "Erro ao Grava Despesa";
        // Although the brackets hold PK_VEICULOPLACA, this input comes back unchanged.
        QTest::newRow("message: point after bracket") << "retornaMessagemBanco"
                                                      << "falha (PK_VEICULOPLACA). Fim"
                                                      << "falha (PK_VEICULOPLACA). Fim";
    }

    void textHelpers()
    {
        // at() throws std::out_of_range for a name missing from the map. qOverload selects the
        // QString overload because a DbError overload also exists and is used later.
        static const std::map<QString, std::function<QString(const QString &)>> helpers{
            {"retornaZeroSeNullo", &TFuncoes::retornaZeroSeNullo},
            {"trocavirgPPto", &TFuncoes::trocavirgPPto},
            {"retornaBrancoSeZero", &TFuncoes::retornaBrancoSeZero},
            {"trocaPontoPorVirgula", &TFormatacao::trocaPontoPorVirgula},
            {"trocaVirgulaPorPonto", &TFormatacao::trocaVirgulaPorPonto},
            {"retornaMessagemBanco", qOverload<const QString &>(&TFuncoes::retornaMessagemBanco)},
        };
        QFETCH(QString, helper);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(helpers.at(helper)(input), expected);
    }

    void numberFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("money");
        QTest::newRow("grouped") << 1234.5 << "1.234,50"
                                 << "R$ 1.234,50";
        QTest::newRow("zero") << 0.0 << "0,00"
                              << "R$ 0,00";
        QTest::newRow("negative") << -1234.5 << "-1.234,50"
                                  << "R$ -1.234,50";
        QTest::newRow("half cent up") << 0.005 << "0,01"
                                      << "R$ 0,01";
        // 1.005 is stored as a double just below 1.005, yet the expected text is 1,01, so the
        // rounding does not follow the binary value.
        QTest::newRow("half cent stored below") << 1.005 << "1,01"
                                                << "R$ 1,01";
        // Halves round away from zero on the negative side too: -2.675 gives -2,68.
        QTest::newRow("negative half cent") << -2.675 << "-2,68"
                                            << "R$ -2,68";
        // -0.001 rounds to zero and is shown with no minus sign.
        QTest::newRow("tiny negative") << -0.001 << "0,00"
                                       << "R$ 0,00";
        // 999.999 rounds up to 1.000,00 and so gains a thousands point.
        QTest::newRow("carry into thousands") << 999.999 << "1.000,00"
                                              << "R$ 1.000,00";
        QTest::newRow("large") << 1234567890.12 << "1.234.567.890,12"
                               << "R$ 1.234.567.890,12";
    }

    void numberFormats()
    {
        QFETCH(double, value);
        QFETCH(QString, number);
        QFETCH(QString, money);
        // Both use point thousands and comma decimals; the money form puts R$ and a blank in
        // front, with any minus after them.
        QCOMPARE(TFuncoes::FormataNumeros(value), number);
        QCOMPARE(TFuncoes::FormataMoeda(value), money);
    }

    void optionalDateIsNullOrTheDateTyped()
    {
        // Both the empty text and a blank one give a null QVariant that still carries the QDate
        // type.
        for (const QString &empty : {QString(), QStringLiteral("   ")}) {
            const QVariant value = TFuncoes::retornaDataOuNull(empty);
            QVERIFY(value.isNull());
            QCOMPARE(value.metaType(), QMetaType::fromType<QDate>());
        }
        // Read as day/month/year: 05/03/2020 is 5 March 2020.
        QCOMPARE(TFuncoes::retornaDataOuNull(QStringLiteral("05/03/2020")), QVariant(QDate(2020, 3, 5)));
        try {
            // February 31 is refused with a UserError whose text repeats the input and names the
            // expected format.
            TFuncoes::retornaDataOuNull(QStringLiteral("31/02/2020"));
            QFAIL("an impossible date was accepted");
        } catch (const UserError &e) {
            QCOMPARE(e.text(),
                     QStringLiteral("Data inválida: 31/02/2020. Informe a data no formato dd/mm/aaaa."));
        }
    }

    void typedDecimalIsRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");
        // A decimal comma and a plain point are both read; the empty text reads as 0.
        QTest::newRow("decimal comma") << "1500,50" << 1500.5;
        QTest::newRow("empty is zero") << "" << 0.0;
        QTest::newRow("short") << "7,5" << 7.5;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plain point") << "12.25" << 12.25;
    }

    void typedDecimalIsRead()
    {
        QFETCH(QString, typed);
        QFETCH(double, expected);
        QCOMPARE(TFuncoes::lerDecimal(QStringLiteral("Valor do Frete"), typed), expected);
    }

    void typedNonNumberIsRefusedNamingTheField_data()
    {
        QTest::addColumn<QString>("typed");
        // A point followed by a comma is refused rather than read as grouped thousands.
        QTest::newRow("thousands points") << "1.500,50";
        QTest::newRow("letters") << "abc";
        QTest::newRow("two commas") << "1,2,3";
        // A blank, unlike the empty text, is refused.
        QTest::newRow("blank") << " ";
        // Exponent notation is refused even though it is numeric text.
        QTest::newRow("exponent") << "1e5";
    }

    void typedNonNumberIsRefusedNamingTheField()
    {
        QFETCH(QString, typed);
        try {
            TFuncoes::lerDecimal(QStringLiteral("Valor do Frete"), typed);
            QFAIL("a text that is not a number was accepted");
        } catch (const UserError &e) {
            // The message names the field passed as the first argument.
            QCOMPARE(e.text(), QStringLiteral("O campo Valor do Frete deve conter um número."));
        }
    }

    void fixedListsCarryTheirEnumValues()
    {
        QComboBox combo;
        // A leftover item that ComboMeses must remove: exactly 12 items remain afterwards.
        combo.addItem(QStringLiteral("antigo"));
        TFuncoes::ComboMeses(&combo);
        QCOMPARE(combo.count(), 12);
        // Item index equals the enum value: tpMarco indexes Março, and the data of tpDezembro is
        // 11.
        QCOMPARE(combo.itemText(uFuncoes::tpMarco), QStringLiteral("Março"));
        QCOMPARE(combo.itemText(11), QStringLiteral("Dezembro"));
        QCOMPARE(combo.itemData(uFuncoes::tpDezembro).toInt(), 11);
        // No month is selected after filling.
        QCOMPARE(combo.currentIndex(), -1);
        // Filling the same combo replaces the months with 2019 to 2022, each carrying tp2019 plus
        // its index as data.
        TFuncoes::ComboAno(&combo);
        QCOMPARE(items(combo), QStringList({"2019", "2020", "2021", "2022"}));
        for (int i = 0; i < combo.count(); ++i)
            QCOMPARE(combo.itemData(i).toInt(), uFuncoes::tp2019 + i);
        QCOMPARE(combo.itemData(3).toInt(), uFuncoes::tp2022);
    }

    void zebraNeedsAGrid()
    {
        QLineEdit notAGrid;
        // Any widget other than a table view makes ZebrarGrid throw std::bad_cast.
        QVERIFY_THROWS_EXCEPTION(std::bad_cast, TFuncoes::ZebrarGrid(&notAGrid));
        QTableView grid;
        TFuncoes::ZebrarGrid(&grid);
        // A table view gets a ZebraDelegate as its delegate.
        QVERIFY(dynamic_cast<ZebraDelegate *>(grid.itemDelegate()));
    }

    void gridNumberColumnIsGroupedAndStaysStriped()
    {
        QStandardItemModel model(1, 2);
        QTableView grid;
        grid.setModel(&model);
        TFuncoes::ZebrarGrid(&grid);
        // Returns an empty string and gives only column 1 a delegate of its own, as checked below.
        QCOMPARE(TFuncoes::FormataFieldGrid(&grid, 1), QString());
        auto *delegate = qobject_cast<QStyledItemDelegate *>(grid.itemDelegateForColumn(1));
        // That column delegate is still a ZebraDelegate, so grouping the numbers keeps the
        // stripes.
        QVERIFY(dynamic_cast<ZebraDelegate *>(delegate));
        // -1234.5 is shown as -1.234,50.
        QCOMPARE(delegate->displayText(-1234.5, QLocale()), QStringLiteral("-1.234,50"));
        // PostgreSQL hands NUMERIC over as text.
        QCOMPARE(delegate->displayText(QStringLiteral("1500.5"), QLocale()), QStringLiteral("1.500,50"));
        // Text that is not a number passes through unchanged.
        QCOMPARE(delegate->displayText(QStringLiteral("ABERTO"), QLocale()), QStringLiteral("ABERTO"));
        // Column 0 gets no delegate of its own.
        QCOMPARE(grid.itemDelegateForColumn(0), nullptr);
    }
};

// Tagged Nothing and holds no TestDatabase, unlike the two classes below it.
VANTREL_TEST(FuncoesTextTest, Nothing)

class FuncoesDatabaseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        // Codes 1 to 4, with code 4 holding a NULL name; codmarca is left out of every insert.
        insertModel(1, QStringLiteral("SCANIA"));
        insertModel(2, quotedName);
        insertModel(3, QStringLiteral("VOLVO"));
        insertModel(4, QVariant());
    }
    void cleanup() { m_db.reset(); }

    void lookUpsReadTheFirstRow()
    {
        const TFuncoes funcoes;
        const QString byCodeDesc =
            QStringLiteral("SELECT codmodelo, modelo FROM modelo ORDER BY codmodelo DESC");
        // Descending order puts code 4 first, and the look-ups read only that first row: the id is
        // 4 and its NULL name reads as empty text.
        QCOMPARE(funcoes.retornaIdCombobox(byCodeDesc, QStringLiteral("CODMODELO")), 4);
        QCOMPARE(funcoes.retornaCampos(byCodeDesc, QStringLiteral("MODELO")), QString());
        QCOMPARE(funcoes.retornaCampos(modelsInOrder, QStringLiteral("MODELO")), QStringLiteral("SCANIA"));
        // Given the field name in lower case, it still reads MODELO and returns SCANIA from the
        // first row.
        QCOMPARE(FuncoesComComponente::TFuncoes::RetornaCompoSql(modelsInOrder, QStringLiteral("modelo")),
                 QStringLiteral("SCANIA"));
        const QString nullCode = QStringLiteral("SELECT codmarca FROM modelo WHERE codmodelo = :cod");
        // A NULL numeric field reads as 0.
        QCOMPARE(funcoes.retornaIdCombobox(nullCode, QStringLiteral("codmarca"), {{"cod", 1}}), 0);
    }

    void noRowGivesZeroOrEmptyText()
    {
        const TFuncoes funcoes;
        const QVariantHash missing{{QStringLiteral("nome"), QStringLiteral("NAO EXISTE")}};
        // With no row at all, each look-up gives 0 or an empty QString.
        QCOMPARE(funcoes.retornaIdCombobox(modelByName, QStringLiteral("codmodelo"), missing), 0);
        QCOMPARE(funcoes.retornaCampos(modelByName, QStringLiteral("modelo"), missing), QString());
        QCOMPARE(
            FuncoesComComponente::TFuncoes::RetornaCompoSql(modelByName, QStringLiteral("modelo"), missing),
            QString());
    }

    void nameWithQuotesIsFoundAndChangesNothing()
    {
        const TFuncoes funcoes;
        const QVariantHash name{{QStringLiteral("nome"), quotedName}};
        // The quoted name is found by equality, giving code 2, and reads back unchanged.
        QCOMPARE(funcoes.retornaIdCombobox(modelByName, QStringLiteral("CODMODELO"), name), 2);
        QCOMPARE(funcoes.retornaCampos(modelByName, QStringLiteral("MODELO"), name), quotedName);
        QComboBox combo;
        funcoes.CarregaCombo(&combo, modelsInOrder, QStringLiteral("MODELO"));
        // The NULL name becomes an empty item, so the combo still holds four entries.
        QCOMPARE(items(combo), QStringList({"SCANIA", quotedName, "VOLVO", ""}));
    }

    void unknownColumnReachesTheCaller()
    {
        // A column the query doesn't return reaches the caller as a DbError, not as empty text.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 TFuncoes().retornaCampos(modelsInOrder, QStringLiteral("NAOEXISTE")));
    }

    void carregaComboEmptiesFirst()
    {
        QComboBox combo;
        // Editable, with old items and typed text, to show that CarregaCombo drops both.
        combo.setEditable(true);
        combo.addItems({QStringLiteral("ANTIGO"), QStringLiteral("VELHO")});
        combo.setEditText(QStringLiteral("DIGITADO"));
        const QString names =
            QStringLiteral("SELECT modelo FROM modelo WHERE codmodelo < 4 ORDER BY codmodelo");
        TFuncoes().CarregaCombo(&combo, names, QStringLiteral("modelo"));
        QCOMPARE(items(combo), QStringList({"SCANIA", quotedName, "VOLVO"}));
        // After loading, nothing is selected and the edit text is empty.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
    }

    void carregaComboDevAppendsAndClearsOnlyTheText()
    {
        QComboBox combo;
        combo.setEditable(true);
        const TFuncoes funcoes;
        const QString names =
            QStringLiteral("SELECT modelo FROM modelo WHERE codmodelo IN (:a, :b) ORDER BY codmodelo");
        // The IN list gives 3 before 1, but ORDER BY returns SCANIA before VOLVO.
        const QVariantHash codes{{QStringLiteral("a"), 3}, {QStringLiteral("b"), 1}};
        funcoes.CarregaComboDev(&combo, names, QStringLiteral("MODELO"), codes);
        combo.setEditText(QStringLiteral("DIGITADO"));
        // The second load appends instead of clearing, giving four items, and only the typed text
        // is removed.
        funcoes.CarregaComboDev(&combo, names, QStringLiteral("MODELO"), codes);
        QCOMPARE(items(combo), QStringList({"SCANIA", "VOLVO", "SCANIA", "VOLVO"}));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QString());
    }

    void preencheComboboxSelectsTheFirstItem()
    {
        QComboBox combo;
        // An old item that the first fill must replace.
        combo.addItem(QStringLiteral("ANTIGO"));
        const auto fill = [&combo](const QString &name) {
            FuncoesComComponente::TFuncoes::PreencheCombobox(modelByName, QStringLiteral("modelo"), &combo,
                                                             {{QStringLiteral("nome"), name}});
        };
        fill(QStringLiteral("VOLVO"));
        // With one match, the combo holds only that item, selected at index 0.
        QCOMPARE(items(combo), QStringList({"VOLVO"}));
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.currentText(), QStringLiteral("VOLVO"));
        // With no match, the combo and its text are emptied.
        fill(QStringLiteral("NENHUM"));
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentText(), QString());
    }

    void brokenVehicleConstraintIsReworded_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("chassis");
        QTest::addColumn<QString>("renavam");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("expected"); // empty: the error's own text comes back
        // Each row repeats one value of the first vehicle. The primary key row repeats only code 1
        // and expects the error's own text.
        QTest::newRow("plate") << "ABC1D23"
                               << "CH-2"
                               << "RN-2" << qint64(2) << "A PLACA INFORMADO JA ESTA CADASTRADA !";
        QTest::newRow("chassis") << "XYZ9K88"
                                 << "CH-1"
                                 << "RN-2" << qint64(2) << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
        QTest::newRow("renavam") << "XYZ9K88"
                                 << "CH-2"
                                 << "RN-1" << qint64(2) << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
        QTest::newRow("primary key") << "XYZ9K88"
                                     << "CH-2"
                                     << "RN-2" << qint64(1) << "";
    }

    void brokenVehicleConstraintIsReworded()
    {
        QFETCH(QString, plate);
        QFETCH(QString, chassis);
        QFETCH(QString, renavam);
        QFETCH(qint64, code);
        QFETCH(QString, expected);
        // Written anew in every row, because QtTest runs init, and so builds a new TestDatabase,
        // before each data row.
        insertVehicle(1, QStringLiteral("ABC1D23"), QStringLiteral("CH-1"), QStringLiteral("RN-1"));
        try {
            insertVehicle(code, plate, chassis, renavam);
            QFAIL("the second vehicle was written");
        } catch (const DbError &e) {
            // An empty expected means the text is passed through; both overloads, given the
            // DbError or given its text, must agree.
            const QString shown = expected.isEmpty() ? e.text() : expected;
            QCOMPARE(TFuncoes::retornaMessagemBanco(e), shown);
            QCOMPARE(TFuncoes::retornaMessagemBanco(e.text()), shown);
        }
    }
};

VANTREL_TEST(FuncoesDatabaseTest, Database)

// The number reader against real columns: what it accepts is stored and read back the same on
// both back ends; what it refuses is refused with the same text.
class NumberReaderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void typedNumbersFitTheirColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // "= stored value" or the message
        // Prefix shared by the messages. The field is always named Valor do Frete, even for
        // ABASTECIMENTO columns.
        const QString frete = QStringLiteral("O campo Valor do Frete ");
        const auto row = [](const char *name, const char *table, const char *column, const QString &typed,
                            const QString &expected) {
            QTest::newRow(name) << table << column << typed << expected;
        };
        // A leading = marks an accepted value; the number after it is what the column must give
        // back.
        row("decimal comma", "VIAGEM", "VLFRETE", "1500,50", "=1500.5");
        row("plain point", "VIAGEM", "VLFRETE", "150.75", "=150.75");
        // A point before four digits is a decimal point. 1.500 below, a point before exactly three
        // digits, is refused with its own message, while 1,500 reads as 1.5.
        row("point and four digits", "VIAGEM", "VLFRETE", "1.5000", "=1.5");
        row("empty is zero", "VIAGEM", "VLFRETE", "", "=0");
        // -0,00 is accepted as 0, while -5 below is refused as negative.
        row("negative zero", "VIAGEM", "VLFRETE", "-0,00", "=0");
        row("blanks around", "VIAGEM", "VLFRETE", " 12,5 ", "=12.5");
        row("trailing zeros are no decimals", "VIAGEM", "VLFRETE", "7,500", "=7.5");
        // 13 digits before the comma and 2 after are the most that VLFRETE accepts; 14 digits, or
        // 400, get the 13-digit message.
        row("largest freight", "VIAGEM", "VLFRETE", "9999999999999,99", "=9999999999999.99");
        row("one digit too many", "VIAGEM", "VLFRETE", "99999999999999",
            frete + "aceita no máximo 13 dígitos antes da vírgula.");
        row("400 nines", "VIAGEM", "VLFRETE", QString(400, QLatin1Char('9')),
            frete + "aceita no máximo 13 dígitos antes da vírgula.");
        // 0,001 needs a third decimal and is refused, while 7,500 is accepted because its extra
        // digits are zeros.
        row("tenth of a cent", "VIAGEM", "VLFRETE", "0,001", frete + "aceita no máximo 2 casas decimais.");
        row("negative", "VIAGEM", "VLFRETE", "-5", frete + "não aceita valor negativo.");
        row("point before three digits", "VIAGEM", "VLFRETE", "1.500",
            "Use vírgula para os decimais (ex.: 1500 ou 1,5).");
        row("comma and three digits", "VIAGEM", "VLFRETE", "1,500", "=1.5");
        row("grouped thousands", "VIAGEM", "VLFRETE", "1.500,50", frete + "deve conter um número.");
        row("exponent", "VIAGEM", "VLFRETE", "1e5", frete + "deve conter um número.");
        row("infinity", "VIAGEM", "VLFRETE", "inf", frete + "deve conter um número.");
        // QTDE accepts four decimals and NUMDOC none, so the limits follow the table and column
        // passed in.
        row("four decimals kept", "ABASTECIMENTO", "QTDE", "45,1234", "=45.1234");
        row("fifth decimal", "ABASTECIMENTO", "QTDE", "45,12345",
            "O campo Valor do Frete aceita no máximo 4 casas decimais.");
        row("whole column", "ABASTECIMENTO", "NUMDOC", "12,5",
            "O campo Valor do Frete não aceita casas decimais.");
        row("whole column, whole number", "ABASTECIMENTO", "NUMDOC", "1234567", "=1234567");
    }

    void centsBecomeExactDecimalText_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0.00");
        QTest::newRow("one cent") << qint64(1) << QStringLiteral("0.01");
        // The sign is kept when the whole part is zero: -1 cent gives -0.01.
        QTest::newRow("minus one cent") << qint64(-1) << QStringLiteral("-0.01");
        QTest::newRow("reais and cents") << qint64(-123405) << QStringLiteral("-1234.05");
        // Beyond what a double holds to the cent.
        QTest::newRow("huge") << qint64(9007199254740993) << QStringLiteral("90071992547409.93");
        // The minimum qint64 cannot be negated within qint64, yet it must still print as
        // -92233720368547758.08.
        QTest::newRow("most negative")
            << std::numeric_limits<qint64>::min() << QStringLiteral("-92233720368547758.08");
    }

    void centsBecomeExactDecimalText()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(Decimal::fromCents(cents).text(), text);
    }

    void typedNumbersFitTheirColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Overwritten only on success; a refused row compares its message and returns at once.
        Decimal value;
        try {
            value = TFuncoes::lerNumero(QStringLiteral("Valor do Frete"), typed, {table, column});
        } catch (const UserError &e) {
            QCOMPARE(e.text(), expected);
            return;
        }
        // A row that expects a message must not be accepted; the failure shows the value that was
        // read.
        QVERIFY2(expected.startsWith('='), qPrintable("accepted as " + value.text()));
        // IDVIAGEM or IDABS is filled with 1 next to the tested column.
        const QString key =
            table == QLatin1String("VIAGEM") ? QStringLiteral("IDVIAGEM") : QStringLiteral("IDABS");
        // Table and column are pasted in with arg, while the read value is bound as the v
        // parameter.
        TConexao().execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, :v)").arg(table, key, column),
                           {{QStringLiteral("v"), value}});
        // PostgreSQL hands NUMERIC back as text with the column's scale, SQLite as a double.
        const QString stored =
            testsupport::scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toString();
        // Both sides pass through a double printed with 17 significant digits, so 1500.50 as text
        // and 1500.5 as a double compare equal.
        QCOMPARE(QString::number(stored.toDouble(), 'g', 17),
                 QString::number(expected.mid(1).toDouble(), 'g', 17));
    }

    void textIsCheckedAgainstItsColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: accepted unchanged
        QTest::newRow("fits") << "CURITIBA - SANTOS"
                              << "";
        // 100 letters is exactly the ROTA limit. The next row's 99 letters plus one emoji make 101
        // UTF-16 units but 100 characters, so it is accepted too, while 101 letters are refused.
        QTest::newRow("exactly the column") << QString(100, QLatin1Char('A')) << "";
        // Characters, not UTF-16 units: an emoji is one character on both back ends.
        QTest::newRow("characters outside the BMP")
            << QString(99, QLatin1Char('A')) + QString::fromUcs4(U"\U0001F69A") << "";
        QTest::newRow("one character too many")
            << QString(101, QLatin1Char('A')) << "O campo Rota aceita no máximo 100 caracteres.";
        // NUL, tab and DEL are each refused in a single-line field.
        QTest::newRow("NUL") << QStringLiteral("A") + QChar(0) << "O campo Rota contém caracteres inválidos.";
        QTest::newRow("tab") << "A\tB"
                             << "O campo Rota contém caracteres inválidos.";
        QTest::newRow("DEL") << "A\x7f"
                             << "O campo Rota contém caracteres inválidos.";
    }

    void textIsCheckedAgainstItsColumn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        try {
            // Accepted text is returned unchanged.
            QCOMPARE(TFuncoes::lerTexto(QStringLiteral("Rota"), typed, {"VIAGEM", "ROTA"}), typed);
            QVERIFY2(expected.isEmpty(), "accepted");
        } catch (const UserError &e) {
            QCOMPARE(e.text(), expected);
            return;
        }
        // What was accepted fits the column on this back end.
        TConexao().execute(QStringLiteral("INSERT INTO VIAGEM (IDVIAGEM, ROTA) VALUES (1, :v)"),
                           {{QStringLiteral("v"), typed}});
    }

    void lineBreaksAreAcceptedInAMultiLineField()
    {
        // With the last argument true, CR, LF and tab pass, yet a NUL still throws UserError.
        QCOMPARE(TFuncoes::lerTexto(QStringLiteral("Obs"), "A\r\nB\tC", {"VIAGEM", "OBS"}, true),
                 "A\r\nB\tC");
        QVERIFY_THROWS_EXCEPTION(
            UserError, TFuncoes::lerTexto("Obs", QStringLiteral("A") + QChar(0), {"VIAGEM", "OBS"}, true));
    }
};
VANTREL_TEST(NumberReaderTest, Database)

#include "FuncoesTest.moc"
