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
#include <typeinfo>

namespace uFuncoes {

namespace {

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
    Query q = abre(pSQL, bindings);
    if (esvaziaAntes)
        pCombo->clear();
    for (; !q.eof(); q.next())
        pCombo->addItem(q.text(pCampo));
    // Qt selects the first item added to an empty list; these lists start with nothing chosen.
    pCombo->setCurrentIndex(-1);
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

QString TFuncoes::FormataNumeros(double vValor)
{
    // Rounds half away from zero on the value as typed: 15 significant digits first, so that
    // 1.005 (stored as 1.00499999...) shows as 1,01.
    const double centavos = std::round(QString::number(vValor * 100, 'g', 15).toDouble());
    // No "-0,00" for a tiny negative amount.
    const double arredondado = centavos == 0 ? 0.0 : centavos / 100;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(arredondado, 'f', 2);
}

QString TFuncoes::retornaBrancoSeZero(const QString &vValor)
{
    return vValor == QLatin1String("0") || vValor == QLatin1String("0,00") ? QString() : vValor;
}

QVariant TFuncoes::retornaDataOuNull(const QString &data)
{
    const QString texto = data.trimmed();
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
    return vValor.isEmpty() ? QStringLiteral("0") : vValor;
}

QString TFuncoes::trocavirgPPto(const QString &valor)
{
    return QString(valor).replace(QLatin1Char(','), QLatin1Char('.'));
}

double TFuncoes::lerDecimal(const QString &campo, const QString &texto)
{
    // Blanks around the digits were harmless in a statement's text, so they stay harmless here.
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString valor = trocavirgPPto(retornaZeroSeNullo(texto)).trimmed();
    if (!numero.match(valor).hasMatch())
        throw UserError(QStringLiteral("O campo %1 deve conter um número.").arg(campo));
    return valor.toDouble();
}

qint64 TFuncoes::lerInteiro(const QString &campo, const QString &texto)
{
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    const QString valor = texto.trimmed();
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
    return reworded != erro.text() ? reworded : erro.cause();
}

void TFuncoes::ZebrarGrid(QObject *Sender)
{
    auto *grid = qobject_cast<QAbstractItemView *>(Sender);
    if (!grid)
        throw std::bad_cast();
    grid->setItemDelegate(new ZebraDelegate(grid));
}

} // namespace uFuncoes
