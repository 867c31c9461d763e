#pragma once

#include "db/TConexao.h"

#include <QList>
#include <QPair>
#include <QString>

// A small road-transport company for a newcomer to try every screen with: two branches,
// vehicles and their models, drivers and other employees with their licences, gates,
// expense items, suppliers, banks and accounts. No trips and no bank transactions.
class DemoData {
public:
    // Rows written per table, in the order written.
    using Summary = QList<QPair<QString, int>>;

    explicit DemoData(TConexao conexao = {});

    // Writes everything in one transaction. Throws UserError when the database already
    // holds branches, vehicles or trips.
    Summary fill() const;

    // Throws UserError when the database already holds branches, vehicles or trips: demonstration
    // rows go only into an empty database.
    static void refuseFilledDatabase(const TConexao &conexao);

private:
    TConexao m_conexao;
};
