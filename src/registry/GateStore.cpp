#include "GateStore.h"

#include "db/Keys.h"

const QString GateStore::branchLabels =
    QStringLiteral("SELECT CODIGO, CODIGO || ' - ' || FANTASIA AS FANTASIA FROM FILIAL ORDER BY CODIGO");
const QString GateStore::branchLabelColumn = QStringLiteral("FANTASIA");

GateStore::GateStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

qint64 GateStore::branchCode(const QString &label) const
{
    // The list shows trade names as stored, but its edit turns what it shows into upper case: the
    // label is matched whatever its case. The code in front keeps labels of different branches apart.
    for (Query q = m_conexao.open(branchLabels); !q.eof(); q.next())
        if (QString::compare(q.text(branchLabelColumn), label, Qt::CaseInsensitive) == 0)
            return q.value(QStringLiteral("CODIGO")).toLongLong();
    return 0;
}

qint64 GateStore::nextCode() const
{
    return nextKey(m_conexao, QStringLiteral("PORTARIA"), QStringLiteral("CODIGOPORTARIA"));
}

void GateStore::insert(qint64 codigoPortaria, qint64 codFilial, const QString &portaria) const
{
    m_conexao.execute(QStringLiteral("INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) "
                                     "VALUES (:codigo, :filial, :portaria)"),
                      {{QStringLiteral("codigo"), codigoPortaria},
                       {QStringLiteral("filial"), codFilial},
                       {QStringLiteral("portaria"), portaria}});
}
