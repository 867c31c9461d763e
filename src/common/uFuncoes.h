#pragma once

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
    // UserError naming campo when the result is not a plain number ("1.500,50" is not).
    static double lerDecimal(const QString &campo, const QString &texto);
    // A code or count typed where the database keeps a whole number; throws UserError naming
    // campo otherwise.
    static qint64 lerInteiro(const QString &campo, const QString &texto);
    // The same for an optional filter: no value when the text is blank.
    static std::optional<qint64> lerInteiroOpcional(const QString &campo, const QString &texto);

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
