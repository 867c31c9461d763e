#pragma once

#include "db/TConexao.h"

#include <QString>
#include <QVariant>

namespace testsupport {

// Small fixture and check helpers over the program's connection, so that tests state their rows plainly.
void insertRow(const QString &table, const QVariantHash &columns, const TConexao &conexao = {});
QVariant scalar(const QString &sql, const QVariantHash &bindings = {}, const TConexao &conexao = {});
qint64 countRows(const QString &table, const TConexao &conexao = {});

} // namespace testsupport
