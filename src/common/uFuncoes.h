#pragma once

#include "db/ColumnLimits.h"
#include "db/Decimal.h"
#include "db/TConexao.h"

#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <optional>

class DbError;
class QAbstractItemView;
class QComboBox;
class QObject;

namespace uFuncoes {

enum eValores {
    tpJaneiro,
    tpFevereiro,
    tpMarco,
    tpAbril,
    tpMaio,
    tpJunho,
    tpJulho,
    tpAgosto,
    tpSetembro,
    tpOutubro,
    tpNovembro,
    tpDezembro
};

enum eAno { tp2019, tp2020, tp2021, tp2022 };

// Whether a typed number may be below zero.
enum class Sinal { Qualquer, NaoNegativo };

// The helper every screen owns: list filling and look-ups on its own connection, typed text
// turned into values to bind, Brazilian number formats, striped grids and database error texts.
// Look-ups take a statement with named parameters plus their values; errors reach the caller.
class TFuncoes {
public:
    TFuncoes();
    explicit TFuncoes(TConexao conexao);

    // Empties the list and its text, then adds column pCampo of every row; nothing selected.
    void CarregaCombo(QComboBox *pCombo, const QString &pSQL, const QString &pCampo,
                      const QVariantHash &bindings = {}) const;
    // Clears only the text and appends column pCampo of every row to the list as it is.
    void CarregaComboDev(QComboBox *pCombo, const QString &pSQL, const QString &pCampo,
                         const QVariantHash &bindings = {}) const;
    // Column vCampo of the first row; the empty text when there is no row or it is null.
    QString retornaCampos(const QString &vSQL, const QString &vCampo,
                          const QVariantHash &bindings = {}) const;
    // Column pCampo of the first row as a key; 0 when there is no row or it is null.
    qint64 retornaIdCombobox(const QString &vSQL, const QString &pCampo,
                             const QVariantHash &bindings = {}) const;

    // "2019" to "2022" with their eAno values as item data.
    static void ComboAno(QComboBox *pCombo);
    // The months in Portuguese with their eValores values as item data.
    static void ComboMeses(QComboBox *pCombo);

    // Shows the numbers of a grid column grouped with two decimals; returns the empty text.
    // Keeps a striped grid striped, so call it after ZebrarGrid.
    static QString FormataFieldGrid(QAbstractItemView *grid, int column);
    static QString FormataMoeda(double vValor);
    static QString FormataNumeros(double vValor);

    static QString retornaBrancoSeZero(const QString &vValor);
    // The value to bind for an optional date typed as dd/MM/yyyy: a null date for an empty
    // or blank text. Throws UserError for a text that is not a date.
    static QVariant retornaDataOuNull(const QString &data);
    static QString retornaZeroSeNullo(const QString &vValor);
    static QString trocavirgPPto(const QString &valor);
    // A decimal typed with a comma, as retornaZeroSeNullo and trocavirgPPto make it; throws
    // UserError naming campo when the result is not a plain number ("1.500,50" is not), and
    // for a point that may be a thousands separator ("1.500").
    static double lerDecimal(const QString &campo, const QString &texto);
    // The same, checked against the NUMERIC column it is written to (digits before and after the
    // comma) and its sign; the value keeps every digit typed. Throws UserError naming campo.
    static Decimal lerNumero(const QString &campo, const QString &texto, const Column &coluna,
                             Sinal sinal = Sinal::NaoNegativo);
    // No value for an empty text.
    static std::optional<Decimal> lerNumeroOpcional(const QString &campo, const QString &texto,
                                                    const Column &coluna, Sinal sinal = Sinal::NaoNegativo);
    // A code or count typed where the database keeps a whole number; throws UserError naming
    // campo otherwise.
    static qint64 lerInteiro(const QString &campo, const QString &texto);
    // The same for an optional filter: no value when the text is blank.
    static std::optional<qint64> lerInteiroOpcional(const QString &campo, const QString &texto);
    // A whole number checked against its column's digits and its sign.
    static qint64 lerInteiro(const QString &campo, const QString &texto, const Column &coluna,
                             Sinal sinal = Sinal::NaoNegativo);
    // Text written to (or looked up in) a VARCHAR column: refused, never cut, when longer than
    // the column, and refused when it holds control characters (line breaks and tabs are allowed
    // in a multi-line field). Returns the text unchanged.
    static QString lerTexto(const QString &campo, const QString &texto, const Column &coluna,
                            bool multilinha = false);

    // The message for a broken vehicle unique constraint; any other text unchanged.
    static QString retornaMessagemBanco(const QString &mensagem);
    static QString retornaMessagemBanco(const DbError &erro);

    // Paints the rows of a grid striped. Throws std::bad_cast when Sender is not a grid.
    static void ZebrarGrid(QObject *Sender);

private:
    Query abre(const QString &sql, const QVariantHash &bindings) const;
    void acrescentaLinhas(QComboBox *pCombo, const QString &pSQL, const QString &pCampo,
                          const QVariantHash &bindings, bool esvaziaAntes) const;

    TConexao FConexao;
};

} // namespace uFuncoes
