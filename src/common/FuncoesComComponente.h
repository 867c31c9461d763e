#pragma once

#include <QString>
#include <QVariantHash>

class QComboBox;

namespace FuncoesComComponente {

// List helpers of the bank-transaction screens, on the program's connection; no state.
class TFuncoes {
public:
    // Empties the list and its text, adds column pFilde of every row and selects the first item.
    static void PreencheCombobox(const QString &pSQL, const QString &pFilde, QComboBox *pCombobox,
                                 const QVariantHash &bindings = {});
    // Column pFilde of the first row; the empty text when there is no row.
    static QString RetornaCompoSql(const QString &pSql, const QString &pFilde,
                                   const QVariantHash &bindings = {});
};

} // namespace FuncoesComComponente
