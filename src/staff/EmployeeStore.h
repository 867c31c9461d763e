#pragma once

#include "db/Decimal.h"
#include "db/TConexao.h"

#include <QDate>
#include <QString>

#include <optional>

// An employee as the record form writes it, every value already read and checked.
struct Employee {
    qint64 codFilial = 0;
    QString nome;
    QString funcao;
    QString cpf;
    QString rg;
    QString oe;
    QDate dtNascimento; // null: no date
    QString endereco;
    std::optional<qint64> numero;
    QString bairro;
    QString municipio;
    QString uf;
    QString fone;
    QString email;
    Decimal comisao;
};

// A driving licence as the record form writes it.
struct Licence {
    QString habilitacao;
    QString categoria;
    QDate dataVencimento; // null: no date
    QString oe;
};

// The statements of the employee search and the employee record form.
class EmployeeStore {
public:
    explicit EmployeeStore(TConexao conexao = {});

    Query employee(qint64 matricula) const;
    // Employees whose name (or tax number) begins with the text, taken literally: quotes, "%" and
    // "_" typed by the user are plain characters. Ordered by that column, then number.
    Query employeesByName(const QString &prefixo) const;
    Query employeesByCpf(const QString &prefixo) const;
    // The employee's licences, the one expiring first on top; those without a date last.
    Query licences(qint64 matricula) const;

    QString branchName(qint64 codFilial) const;

    // A new employee with the first licence, written whole or not at all; returns the new number.
    qint64 insertEmployee(const Employee &employee, const Licence &licence) const;
    void updateEmployee(qint64 matricula, const Employee &employee) const;
    void updateLicence(qint64 codHabilitacao, const Licence &licence) const;
    // Returns the new licence's code.
    qint64 insertLicence(qint64 matricula, const Licence &licence) const;

private:
    Query byPrefix(const QString &column, const QString &prefixo) const;
    qint64 writeLicence(qint64 matricula, const Licence &licence) const;

    TConexao m_conexao;
};
