/*
 * Backs TFuncoes. Combo fillers and look-ups run a statement with named values through abre on the
 * helper's own connection, then read columns from the Query it returns. The readers of typed
 * values trim and check the text: lerPartes splits a comma decimal into sign, integer digits and
 * decimal digits, which lerNumero and the column-taking lerInteiro then check against the limits
 * ColumnLimits reads from the schema. FormataFieldGrid picks its delegate kind from the view's
 * current general delegate, so ZebrarGrid's delegate has to be in place first.
 */
#include "uFuncoes.h"

#include "UserError.h"
#include "ZebraDelegate.h"
#include "db/DbError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QStyledItemDelegate>

#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace uFuncoes {

namespace {

// Each item's data is its position counted from 0, which is the matching eAno or eValores
// enumerator because both enums start at zero without gaps.
void preencheFixa(QComboBox *pCombo, const QStringList &textos)
{
    pCombo->clear();
    for (int i = 0; i < textos.size(); ++i)
        pCombo->addItem(textos.at(i), i);
    pCombo->setCurrentIndex(-1);
}

// Shows plain numbers (a database may hand NUMERIC over as text) in the grid format; other
// texts are left as they are. Built on the view's own delegate kind so stripes survive.
template <typename Base>
class NumberColumnDelegate : public Base {
public:
    using Base::Base;

    // A text that parses as a double, such as "1234.5", shows as "1.234,50". An empty or
    // non-numeric text such as "ABC" falls to the base delegate's own display.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        bool isNumber = false;
        const double number = value.toString().toDouble(&isNumber);
        return isNumber ? TFuncoes::FormataNumeros(number) : Base::displayText(value, locale);
    }
};

} // namespace

TFuncoes::TFuncoes() = default;

TFuncoes::TFuncoes(TConexao conexao) : FConexao(std::move(conexao)) {}

Query TFuncoes::abre(const QString &sql, const QVariantHash &bindings) const
{
    return FConexao.open(sql, bindings);
}

void TFuncoes::acrescentaLinhas(QComboBox *pCombo, const QString &pSQL, const QString &pCampo,
                                const QVariantHash &bindings, bool esvaziaAntes) const
{
    // The statement runs before the list is touched, so if abre throws, the existing items stay.
    Query q = abre(pSQL, bindings);
    if (esvaziaAntes)
        pCombo->clear();
    for (; !q.eof(); q.next())
        pCombo->addItem(q.text(pCampo));
    // Qt selects the first item added to an empty list; these lists start with nothing chosen.
    pCombo->setCurrentIndex(-1);
    // Without this, an editable combo would keep the last text shown even though no item is
    // selected.
    pCombo->clearEditText();
}

void TFuncoes::CarregaCombo(QComboBox *pCombo, const QString &pSQL, const QString &pCampo,
                            const QVariantHash &bindings) const
{
    acrescentaLinhas(pCombo, pSQL, pCampo, bindings, true);
}

void TFuncoes::CarregaComboDev(QComboBox *pCombo, const QString &pSQL, const QString &pCampo,
                               const QVariantHash &bindings) const
{
    acrescentaLinhas(pCombo, pSQL, pCampo, bindings, false);
}

QString TFuncoes::retornaCampos(const QString &vSQL, const QString &vCampo,
                                const QVariantHash &bindings) const
{
    return abre(vSQL, bindings).text(vCampo);
}

qint64 TFuncoes::retornaIdCombobox(const QString &vSQL, const QString &pCampo,
                                   const QVariantHash &bindings) const
{
    const QVariant value = abre(vSQL, bindings).value(pCampo);
    return value.isNull() ? 0 : value.toLongLong();
}

void TFuncoes::ComboAno(QComboBox *pCombo)
{
    preencheFixa(pCombo, {QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2021"),
                          QStringLiteral("2022")});
}

void TFuncoes::ComboMeses(QComboBox *pCombo)
{
    preencheFixa(pCombo, {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                          QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                          QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                          QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
}

QString TFuncoes::FormataFieldGrid(QAbstractItemView *grid, int column)
{
    // Either delegate is parented to the grid, which deletes it along with itself.
    if (dynamic_cast<ZebraDelegate *>(grid->itemDelegate()))
        grid->setItemDelegateForColumn(column, new NumberColumnDelegate<ZebraDelegate>(grid));
    else
        grid->setItemDelegateForColumn(column, new NumberColumnDelegate<QStyledItemDelegate>(grid));
    return {};
}

QString TFuncoes::FormataMoeda(double vValor)
{
    return QStringLiteral("R$ ") + FormataNumeros(vValor);
}

// Worked example: 1.005 times 100 is 100.49999999999999 in binary. Printed with 15 significant
// digits it becomes "100.5", rounds to 101 and shows as "1,01". Likewise -0.001 gives -0.1 cents,
// which rounds to -0; that compares equal to 0 and shows as "0,00".
QString TFuncoes::FormataNumeros(double vValor)
{
    // Rounds half away from zero on the value as typed: 15 significant digits first, so that
    // 1.005 (stored as 1.00499999...) shows as 1,01.
    const double centavos = std::round(QString::number(vValor * 100, 'g', 15).toDouble());
    // No "-0,00" for a tiny negative amount.
    const double arredondado = centavos == 0 ? 0.0 : centavos / 100;
    // The Brazilian locale groups thousands with a point and puts a comma before the decimals, so
    // 1234567.8 becomes "1.234.567,80".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(arredondado, 'f', 2);
}

QString TFuncoes::retornaBrancoSeZero(const QString &vValor)
{
    // Only the exact texts "0" and "0,00" become empty; "0,0" or "00" come back unchanged.
    return vValor == QLatin1String("0") || vValor == QLatin1String("0,00") ? QString() : vValor;
}

QVariant TFuncoes::retornaDataOuNull(const QString &data)
{
    const QString texto = data.trimmed();
    // An empty or blank text yields a null QVariant typed as QDate, so the parameter is bound as a
    // null date.
    if (texto.isEmpty())
        return QVariant(QMetaType::fromType<QDate>());
    const QDate date = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw UserError(
            QStringLiteral("Data inválida: %1. Informe a data no formato dd/mm/aaaa.").arg(texto));
    return date;
}

QString TFuncoes::retornaZeroSeNullo(const QString &vValor)
{
    // Only the truly empty text becomes "0"; a blank one such as " " is returned as it is.
    return vValor.isEmpty() ? QStringLiteral("0") : vValor;
}

QString TFuncoes::trocavirgPPto(const QString &valor)
{
    // Every comma is replaced, so "1.500,50" becomes "1.500.50", which the number pattern in
    // lerPartes refuses.
    return QString(valor).replace(QLatin1Char(','), QLatin1Char('.'));
}

namespace {

// A number as lerDecimal reads it, split into its parts; leading and trailing zeros dropped.
struct Partes {
    bool negativo = false;
    QString inteiros;
    QString decimais;
};

// Trace for "-007,50": it skips the thousands check because it has a comma, becomes "-007.50",
// matches the pattern and loses its sign. Then inteiros goes from "007" to "7" and decimais from
// "50" to "5".
Partes lerPartes(const QString &campo, const QString &texto)
{
    // Blanks around the digits were harmless in a statement's text, so they stay harmless here.
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    // A clerk typing "1.500" means one thousand five hundred, the documented reading 1,5.
    static const QRegularExpression milhar(QStringLiteral("^[+-]?[0-9]*\\.[0-9]{3}$"));
    const QString digitado = texto.trimmed();
    // The check runs on the text as typed and fires on any point followed by exactly three digits,
    // so "2.125" and ".500" are refused while "2,125" passes.
    if (!digitado.contains(QLatin1Char(',')) && milhar.match(digitado).hasMatch())
        throw UserError(QStringLiteral("Use vírgula para os decimais (ex.: 1500 ou 1,5)."));
    // The empty text becomes "0" and reads as zero. A blank text stays blank until trimmed, then
    // fails the pattern, so " " is refused.
    const QString valor = TFuncoes::trocavirgPPto(TFuncoes::retornaZeroSeNullo(texto)).trimmed();
    if (!numero.match(valor).hasMatch())
        throw UserError(QStringLiteral("O campo %1 deve conter um número.").arg(campo));
    Partes partes;
    QStringView resto(valor);
    if (resto.startsWith(QLatin1Char('+')) || resto.startsWith(QLatin1Char('-'))) {
        partes.negativo = resto.front() == QLatin1Char('-');
        resto = resto.mid(1);
    }
    const qsizetype ponto = resto.indexOf(QLatin1Char('.'));
    partes.inteiros = (ponto < 0 ? resto : resto.left(ponto)).toString();
    partes.decimais = ponto < 0 ? QString() : resto.mid(ponto + 1).toString();
    while (partes.inteiros.startsWith(QLatin1Char('0')))
        partes.inteiros.remove(0, 1);
    while (partes.decimais.endsWith(QLatin1Char('0')))
        partes.decimais.chop(1);
    // Zero in any spelling, such as "-0" or "0,000", ends with both parts empty and is never
    // negative.
    if (partes.inteiros.isEmpty() && partes.decimais.isEmpty())
        partes.negativo = false;
    return partes;
}

ColumnLimit numerica(const Column &coluna)
{
    const ColumnLimit limite = ColumnLimits::of(coluna);
    if (limite.kind != ColumnLimit::Numeric)
        throw std::logic_error("not a NUMERIC column: " + coluna.column.toStdString());
    return limite;
}

void confereSinal(const QString &campo, bool negativo, Sinal sinal)
{
    if (negativo && sinal == Sinal::NaoNegativo)
        throw UserError(QStringLiteral("O campo %1 não aceita valor negativo.").arg(campo));
}

// Only the integer digits left after leading zeros are dropped are counted. NUMERIC(10,2) allows
// 8, so "00012345678,9" passes and "123456789" is refused.
void confereInteiros(const QString &campo, qsizetype digitos, const ColumnLimit &limite)
{
    // A NUMERIC without precision is kept as a double by SQLite: 15 digits are exact there.
    const int maximo = limite.precision == 0 ? 15 : limite.precision - limite.scale;
    if (digitos > maximo)
        throw UserError(QStringLiteral("O campo %1 aceita no máximo %2 dígitos antes da vírgula.")
                            .arg(campo)
                            .arg(maximo));
}

} // namespace

// lerPartes is called only for its checks. The value is then read again from the same text, so
// "1,5" gives 1.5 and the empty text gives 0.
double TFuncoes::lerDecimal(const QString &campo, const QString &texto)
{
    lerPartes(campo, texto);
    return trocavirgPPto(retornaZeroSeNullo(texto)).trimmed().toDouble();
}

// Trace for NUMERIC(5,2): "123,450" passes, with decimais "45" once the trailing zero goes.
// "123,456" is refused for three decimals and "1234" for four integer digits. With precision 0,
// decimals are unlimited.
Decimal TFuncoes::lerNumero(const QString &campo, const QString &texto, const Column &coluna, Sinal sinal)
{
    const ColumnLimit limite = numerica(coluna);
    const Partes partes = lerPartes(campo, texto);
    confereSinal(campo, partes.negativo, sinal);
    confereInteiros(campo, partes.inteiros.size(), limite);
    if (limite.precision != 0 && partes.decimais.size() > limite.scale) {
        if (limite.scale == 0)
            throw UserError(QStringLiteral("O campo %1 não aceita casas decimais.").arg(campo));
        throw UserError(
            QStringLiteral("O campo %1 aceita no máximo %2 casas decimais.").arg(campo).arg(limite.scale));
    }
    // The text handed to Decimal is rebuilt from the parts, so "-,50" becomes "-0.5".
    QString texto10 = partes.inteiros.isEmpty() ? QStringLiteral("0") : partes.inteiros;
    if (!partes.decimais.isEmpty())
        texto10 += QLatin1Char('.') + partes.decimais;
    if (partes.negativo)
        texto10.prepend(QLatin1Char('-'));
    return Decimal::fromPlainText(texto10);
}

std::optional<Decimal> TFuncoes::lerNumeroOpcional(const QString &campo, const QString &texto,
                                                   const Column &coluna, Sinal sinal)
{
    // Only the exact empty text means no value. A blank text goes on to lerNumero and is refused,
    // unlike in lerInteiroOpcional, which trims first.
    if (texto.isEmpty())
        return std::nullopt;
    return lerNumero(campo, texto, coluna, sinal);
}

qint64 TFuncoes::lerInteiro(const QString &campo, const QString &texto)
{
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    const QString valor = texto.trimmed();
    // Both checks are needed: twenty nines match the pattern but overflow qint64, so toLongLong
    // clears ok and the text is refused.
    bool ok = inteiro.match(valor).hasMatch();
    const qint64 numero = ok ? valor.toLongLong(&ok) : 0;
    if (!ok)
        throw UserError(QStringLiteral("O campo %1 deve conter um número inteiro.").arg(campo));
    return numero;
}

std::optional<qint64> TFuncoes::lerInteiroOpcional(const QString &campo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return lerInteiro(campo, texto);
}

qint64 TFuncoes::lerInteiro(const QString &campo, const QString &texto, const Column &coluna, Sinal sinal)
{
    const ColumnLimit limite = numerica(coluna);
    const qint64 numero = lerInteiro(campo, texto);
    confereSinal(campo, numero < 0, sinal);
    // The digits come from the absolute value, with 0 counting none. For example, -120 has 3
    // digits, which a NUMERIC(5,2) column allows, while 1000 is refused.
    confereInteiros(campo, numero == 0 ? 0 : QString::number(qAbs(numero)).size(), limite);
    return numero;
}

QString TFuncoes::lerTexto(const QString &campo, const QString &texto, const Column &coluna, bool multilinha)
{
    const ColumnLimit limite = ColumnLimits::of(coluna);
    if (limite.kind != ColumnLimit::Text)
        throw std::logic_error("not a VARCHAR column: " + coluna.column.toStdString());
    // Line feed, carriage return and tab are control characters themselves, so they pass only in a
    // multi-line field.
    for (const QChar c : texto) {
        const bool quebra = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
        if (c.category() == QChar::Other_Control && !(multilinha && quebra))
            throw UserError(QStringLiteral("O campo %1 contém caracteres inválidos.").arg(campo));
    }
    // Both back ends count characters, not UTF-16 units.
    if (texto.toUcs4().size() > limite.length)
        throw UserError(
            QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(campo).arg(limite.length));
    return texto;
}

// Worked example: in "violates (SYSTEM.PK_VEICULOPLACA)", p1 is one past the ")" and p2 one past
// the ".", so p1 - p2 - 1 is the length of the name between them. Without a ")", or with the first
// "." after it, the length is not positive and the message comes back unchanged.
QString TFuncoes::retornaMessagemBanco(const QString &mensagem)
{
    // The constraint is named as "(OWNER.NAME)": take what lies between the first "." and the
    // first ")".
    const qsizetype p1 = mensagem.indexOf(QLatin1Char(')')) + 1;
    const qsizetype p2 = mensagem.indexOf(QLatin1Char('.')) + 1;
    const qsizetype tamanho = p1 - p2 - 1;
    const QString nome = tamanho > 0 ? mensagem.mid(p2, tamanho).trimmed().toUpper() : QString();
    if (nome == QLatin1String("PK_VEICULOPLACA"))
        return QStringLiteral("A PLACA INFORMADO JA ESTA CADASTRADA !");
    if (nome == QLatin1String("PK_VEICULOCHASSI"))
        return QStringLiteral("0 CHASSI INFORMADO JA ESTA CADASTRADA !");
    if (nome == QLatin1String("PK_VEICULORENAVAM"))
        return QStringLiteral("0 RENAVAM INFORMADO JA ESTA CADASTRADA !");
    return mensagem;
}

QString TFuncoes::retornaMessagemBanco(const DbError &erro)
{
    // A vehicle's own message where it applies; otherwise the cause in words, never only the driver's.
    const QString reworded = retornaMessagemBanco(erro.text());
    // When no vehicle constraint matched, the text is unchanged, and the error's cause is returned
    // instead.
    return reworded != erro.text() ? reworded : erro.cause();
}

void TFuncoes::ZebrarGrid(QObject *Sender)
{
    auto *grid = qobject_cast<QAbstractItemView *>(Sender);
    if (!grid)
        throw std::bad_cast();
    // In Qt, column delegates take precedence over the general one, so columns given a delegate
    // earlier keep it and are not striped.
    grid->setItemDelegate(new ZebraDelegate(grid));
}

} // namespace uFuncoes
