#pragma once

#include "db/Decimal.h"
#include "db/TConexao.h"

#include <QDate>
#include <QString>

// One vehicle as the vehicle form writes it; codes already looked up, texts checked.
struct Vehicle {
    QString veiculo;
    qint64 codmodelo = 0;
    qint64 codgrupo = 0;
    qint64 codfilial = 0;
    qint64 codcentrodecusto = 0;
    QString situacao;
    qint64 codmedida = 0;
    qint64 codcombustivel1 = 0;
    Decimal capacidade1;
    qint64 codcombustivel2 = 0;
    Decimal capacidade2;
    qint64 codtipoproprietario = 0;
    QString nomeproprietario;
    QString placa;
    QString cidade;
    QString uf;
    QString rntrcantt;
    QDate anofabricado;
    QDate anomodelo;
    QString renavam;
    QString chassi;
    qint64 codtipo = 0;
    QString cor;
    int motorizado = 1;
};

// The statements of the vehicle form: its lists, the code look-ups by name, and the writes.
class VehicleStore {
public:
    explicit VehicleStore(TConexao conexao = {});

    // The list statements and their result columns, in the order the form fills them.
    struct List {
        QString sql;
        QString column;
    };
    static const List filiais;
    static const List centrosDeCusto;
    static const List grupos;
    static const List medidas;
    static const List combustiveis;
    static const List tiposProprietario;
    static const List tiposVeiculo;

    // Codes found back by the name a list shows; 0 when no row has that name.
    qint64 codModelo(const QString &modelo) const;
    qint64 codGrupo(const QString &grupo) const;
    qint64 codFilial(const QString &rotulo) const;
    qint64 codCentroDeCusto(const QString &centro) const;
    // Unit names are matched whatever their case.
    qint64 codMedida(const QString &medida) const;
    qint64 codCombustivel(const QString &combustivel) const;
    qint64 codTipoProprietario(const QString &proprietario) const;
    qint64 codTipoVeiculo(const QString &tipo) const;

    // The code a new vehicle would get now; the insert takes its own.
    qint64 nextCode() const;
    // Writes a new vehicle under a new code, which it returns.
    qint64 insert(const Vehicle &vehicle) const;
    // Rewrites every column but the code; false when no vehicle has that code.
    bool update(qint64 codveiculo, const Vehicle &vehicle) const;

private:
    TConexao m_conexao;
};
