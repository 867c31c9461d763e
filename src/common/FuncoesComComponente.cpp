/*
 * Static wrappers that build a temporary uFuncoes::TFuncoes for each call and forward the query,
 * column name and bindings to it.
 */
#include "FuncoesComComponente.h"

#include "uFuncoes.h"

#include <QComboBox>

namespace FuncoesComComponente {

void TFuncoes::PreencheCombobox(const QString &pSQL, const QString &pFilde, QComboBox *pCombobox,
                                const QVariantHash &bindings)
{
    uFuncoes::TFuncoes().CarregaCombo(pCombobox, pSQL, pFilde, bindings);
    // Runs after the load, so the combo's current item is its first row.
    pCombobox->setCurrentIndex(0);
}

QString TFuncoes::RetornaCompoSql(const QString &pSql, const QString &pFilde, const QVariantHash &bindings)
{
    return uFuncoes::TFuncoes().retornaCampos(pSql, pFilde, bindings);
}

} // namespace FuncoesComComponente
