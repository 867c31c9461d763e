#include "AdminCommand.h"

#include "DemoData.h"
#include "FleetGenerator.h"
#include "app/UserStore.h"
#include "common/UserError.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TConexao.h"
#include "finance/LedgerReport.h"
#include "reports/BillingReport.h"
#include "reports/ReportPainter.h"
#include "trips/TripStatement.h"
#include "trips/TripStore.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>

#include <algorithm>
#include <iterator>
#include <limits>

struct AdminCommand::Invocation {
    enum class Command {
        Help,
        Init,
        UserAdd,
        UserPasswd,
        UserList,
        Demo,
        DraftList,
        DraftPurge,
        BillingReport,
        TripReport,
        LedgerReport
    };

    Command command = Command::Help;
    QString login;
    QString name;
    bool passwordFromStdin = false;
    qint64 olderThanDays = 0;
    // demo --fleet-years: the history's length; none for the small demo.
    std::optional<FleetGenerator::Options> fleet;
    // report: the period or the trip (and for the ledger, maybe a bank), and the PDF to write.
    QString start;
    QString end;
    qint64 trip = 0;
    std::optional<qint64> bank;
    QString pdf;
};

namespace {

constexpr int minimumPasswordLength = 6;

// A command line that does not fit the usage; answered with exit code 2.
class BadUsage : public std::runtime_error {
public:
    explicit BadUsage(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

class ArgumentParser {
public:
    using Invocation = AdminCommand::Invocation;
    using Command = Invocation::Command;

    explicit ArgumentParser(const QStringList &arguments)
    {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString &argument = arguments.at(i);
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                m_help = true;
            } else if (argument == QLatin1String("--password-stdin")) {
                m_passwordFromStdin = true;
            } else if (argument == QLatin1String("--name")) {
                if (i + 1 == arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                    throw BadUsage(QStringLiteral("A opção --name exige um valor."));
                m_name = arguments.at(++i);
            } else if (argument.startsWith(QLatin1String("--name="))) {
                m_name = argument.mid(7);
            } else if (argument == QLatin1String("--older-than")) {
                if (i + 1 == arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                    throw BadUsage(QStringLiteral("A opção --older-than exige um valor."));
                m_olderThan = arguments.at(++i);
            } else if (argument.startsWith(QLatin1String("--older-than="))) {
                m_olderThan = argument.mid(13);
            } else if (std::optional<QString> *valued = valuedOptionNamed(argument)) {
                const qsizetype equals = argument.indexOf(QLatin1Char('='));
                if (equals >= 0) {
                    *valued = argument.mid(equals + 1);
                } else {
                    if (i + 1 == arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                        throw BadUsage(QStringLiteral("A opção %1 exige um valor.").arg(argument));
                    *valued = arguments.at(++i);
                }
            } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
                throw BadUsage(QStringLiteral("Opção desconhecida: %1").arg(argument));
            } else {
                m_words << argument;
            }
        }
    }

    Invocation parse()
    {
        if (m_help)
            return {};
        const QString command = nextWord(QStringLiteral("Informe um comando."));
        if (command == QLatin1String("init"))
            return finish(Command::Init);
        if (command == QLatin1String("demo"))
            return parseDemo();
        if (command == QLatin1String("drafts"))
            return parseDrafts();
        if (command == QLatin1String("report"))
            return parseReport();
        if (command != QLatin1String("user"))
            throw BadUsage(QStringLiteral("Comando desconhecido: %1").arg(command));

        const QString action =
            nextWord(QStringLiteral("Informe o que fazer com usuários: add, passwd ou list."));
        if (action == QLatin1String("list"))
            return finish(Command::UserList);
        if (action != QLatin1String("add") && action != QLatin1String("passwd"))
            throw BadUsage(QStringLiteral("Comando desconhecido: user %1").arg(action));
        const QString missingLogin = QStringLiteral("Informe o login do usuário.");
        m_login = nextWord(missingLogin);
        if (m_login.trimmed().isEmpty())
            throw BadUsage(missingLogin);
        // Nobody could type such a login in the log-in window.
        if (std::any_of(m_login.cbegin(), m_login.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            throw BadUsage(QStringLiteral("O login não pode conter caracteres de controle."));
        if (action == QLatin1String("passwd"))
            return finish(Command::UserPasswd);
        if (!m_name || m_name->trimmed().isEmpty())
            throw BadUsage(QStringLiteral("Informe o nome do usuário com --name."));
        return finish(Command::UserAdd);
    }

private:
    // The options that take a value, with or without "=VALUE"; null for any other argument.
    std::optional<QString> *valuedOptionNamed(const QString &argument)
    {
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (name == QLatin1String("--fleet-years"))
            return &m_fleetYears;
        if (name == QLatin1String("--seed"))
            return &m_seed;
        if (name == QLatin1String("--vehicles"))
            return &m_vehicles;
        if (name == QLatin1String("--de"))
            return &m_start;
        if (name == QLatin1String("--ate"))
            return &m_end;
        if (name == QLatin1String("--pdf"))
            return &m_pdf;
        if (name == QLatin1String("--banco"))
            return &m_bank;
        return nullptr;
    }

    // A whole number from lo to hi typed as the value of an option; refused with `what` otherwise.
    static qint64 wholeNumber(const QString &text, qint64 lo, qint64 hi, const QString &what)
    {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
        const qint64 value = digits.match(text).hasMatch() ? text.toLongLong() : -1;
        if (value < lo || value > hi)
            throw BadUsage(what.arg(text));
        return value;
    }

    Invocation parseDemo()
    {
        if (!m_fleetYears && (m_seed || m_vehicles))
            throw BadUsage(QStringLiteral("As opções --seed e --vehicles só valem com demo --fleet-years."));
        Invocation invocation = finish(Command::Demo);
        if (!m_fleetYears)
            return invocation;
        FleetGenerator::Options fleet;
        fleet.years = int(wholeNumber(
            *m_fleetYears, 1, 50,
            QStringLiteral("O valor de --fleet-years deve ser um número inteiro de anos, de 1 a 50: %1")));
        if (m_seed)
            fleet.seed = quint64(wholeNumber(
                *m_seed, 0, std::numeric_limits<qint64>::max(),
                QStringLiteral("O valor de --seed deve ser um número inteiro, maior ou igual a zero: %1")));
        if (m_vehicles)
            fleet.vehicles = int(wholeNumber(
                *m_vehicles, 1, 10000,
                QStringLiteral(
                    "O valor de --vehicles deve ser um número inteiro de veículos, de 1 a 10000: %1")));
        invocation.fleet = fleet;
        return invocation;
    }

    Invocation parseDrafts()
    {
        if (m_words.isEmpty())
            return finish(Command::DraftList);
        const QString action = m_words.takeFirst();
        if (action != QLatin1String("purge"))
            throw BadUsage(QStringLiteral("Comando desconhecido: drafts %1").arg(action));
        if (!m_olderThan)
            throw BadUsage(QStringLiteral("Informe com --older-than DIAS a idade dos rascunhos a remover."));
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(*m_olderThan).hasMatch())
            throw BadUsage(
                QStringLiteral(
                    "O valor de --older-than deve ser um número inteiro de dias, maior ou igual a zero: %1")
                    .arg(*m_olderThan));
        Invocation invocation = finish(Command::DraftPurge);
        // A century back is before any draft; the limit also keeps the date within range.
        constexpr qint64 century = 36525;
        bool fits = false;
        const qint64 days = m_olderThan->toLongLong(&fits);
        invocation.olderThanDays = fits ? std::min(days, century) : century;
        return invocation;
    }

    Invocation parseReport()
    {
        const QString which = nextWord(QStringLiteral("Informe o relatório: faturamento, viagem ou razao."));
        Invocation invocation;
        if (which == QLatin1String("faturamento") || which == QLatin1String("razao")) {
            if (!m_start || !m_end)
                throw BadUsage(QStringLiteral("Informe o período com --de DD/MM/AAAA e --ate DD/MM/AAAA."));
            const bool ledger = which == QLatin1String("razao");
            invocation = finish(ledger ? Command::LedgerReport : Command::BillingReport);
            // The dates are read by the command, which answers an impossible one as a failure.
            invocation.start = *m_start;
            invocation.end = *m_end;
            if (ledger && m_bank)
                invocation.bank = wholeNumber(*m_bank, 1, std::numeric_limits<qint64>::max(),
                                              QStringLiteral("O valor de --banco deve ser o código do banco, "
                                                             "um número inteiro maior que zero: %1"));
        } else if (which == QLatin1String("viagem")) {
            const QString trip = nextWord(QStringLiteral("Informe o número da viagem."));
            invocation = finish(Command::TripReport);
            invocation.trip = wholeNumber(
                trip, 1, std::numeric_limits<qint64>::max(),
                QStringLiteral("O número da viagem deve ser um número inteiro maior que zero: %1"));
        } else {
            throw BadUsage(QStringLiteral("Relatório desconhecido: %1").arg(which));
        }
        if (!m_pdf || m_pdf->isEmpty())
            throw BadUsage(QStringLiteral("Informe com --pdf ARQUIVO onde gravar o relatório."));
        invocation.pdf = *m_pdf;
        return invocation;
    }

    QString nextWord(const QString &missing)
    {
        if (m_words.isEmpty())
            throw BadUsage(missing);
        return m_words.takeFirst();
    }

    Invocation finish(Command command)
    {
        if (!m_words.isEmpty())
            throw BadUsage(QStringLiteral("Argumento inesperado: %1").arg(m_words.first()));
        if (m_name && command != Command::UserAdd)
            throw BadUsage(QStringLiteral("A opção --name só vale para user add."));
        if (m_passwordFromStdin && command != Command::UserAdd && command != Command::UserPasswd)
            throw BadUsage(QStringLiteral("A opção --password-stdin só vale para user add e user passwd."));
        if (m_olderThan && command != Command::DraftPurge)
            throw BadUsage(QStringLiteral("A opção --older-than só vale para drafts purge."));
        if ((m_fleetYears || m_seed || m_vehicles) && command != Command::Demo)
            throw BadUsage(
                QStringLiteral("As opções --fleet-years, --seed e --vehicles só valem para demo."));
        const bool report = command == Command::BillingReport || command == Command::TripReport ||
                            command == Command::LedgerReport;
        if ((m_start || m_end) && command != Command::BillingReport && command != Command::LedgerReport)
            throw BadUsage(
                QStringLiteral("As opções --de e --ate só valem para report faturamento e report razao."));
        if (m_bank && command != Command::LedgerReport)
            throw BadUsage(QStringLiteral("A opção --banco só vale para report razao."));
        if (m_pdf && !report)
            throw BadUsage(QStringLiteral("A opção --pdf só vale para report."));
        Invocation invocation;
        invocation.command = command;
        invocation.login = m_login.toUpper();
        invocation.name = m_name.value_or(QString());
        invocation.passwordFromStdin = m_passwordFromStdin;
        return invocation;
    }

    QStringList m_words;
    std::optional<QString> m_name;
    std::optional<QString> m_olderThan;
    std::optional<QString> m_fleetYears;
    std::optional<QString> m_seed;
    std::optional<QString> m_vehicles;
    std::optional<QString> m_start;
    std::optional<QString> m_end;
    std::optional<QString> m_pdf;
    std::optional<QString> m_bank;
    QString m_login;
    bool m_passwordFromStdin = false;
    bool m_help = false;
};

// The program's connection for the length of one command: an open one is used as it is,
// otherwise it is opened (creating or upgrading the schema) and closed again afterwards.
class CommandConnection {
public:
    explicit CommandConnection(const ConnectionSettings &settings)
    {
        if (TConexao().GetCon().isOpen())
            return;
        Database::open(settings);
        m_opened = true;
    }
    ~CommandConnection()
    {
        if (m_opened)
            Database::close();
    }
    CommandConnection(const CommandConnection &) = delete;
    CommandConnection &operator=(const CommandConnection &) = delete;

private:
    bool m_opened = false;
};

// Rows as columns padded to their widest cell, two spaces apart; a last column aligned left
// is not padded.
void printTable(QTextStream &out, const QList<QStringList> &rows, const QList<bool> &rightAligned)
{
    QList<qsizetype> widths(rightAligned.size(), 0);
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row.at(c).size());
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out << "  ";
            if (rightAligned.at(c))
                out << row.at(c).rightJustified(widths.at(c));
            else
                out << (c + 1 == row.size() ? row.at(c) : row.at(c).leftJustified(widths.at(c)));
        }
        out << '\n';
    }
}

// A day typed as DD/MM/AAAA; a day that does not exist is refused naming the option.
QDate typedDay(const QString &text, const QString &option)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    const QDate day =
        shape.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("dd/MM/yyyy")) : QDate();
    if (!day.isValid())
        throw UserError(QStringLiteral("Data inválida em %1: %2 (use DD/MM/AAAA).").arg(option, text));
    return day;
}

// --de and --ate. The screens list a period that starts after it ends as an empty or idle one;
// asked for by name on the command line, it is a typing slip.
std::pair<QDate, QDate> typedPeriod(const AdminCommand::Invocation &invocation)
{
    const QDate start = typedDay(invocation.start, QStringLiteral("--de"));
    const QDate end = typedDay(invocation.end, QStringLiteral("--ate"));
    if (start > end)
        throw UserError(QStringLiteral("O período começa depois de terminar: %1 a %2.")
                            .arg(invocation.start, invocation.end));
    return {start, end};
}

// Whole cents as Brazilian money, without going through a binary fraction.
QString money(qint64 cents)
{
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("R$ %1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString(),
             QLocale(QLocale::Portuguese, QLocale::Brazil).toString(magnitude / 100),
             QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0')));
}

} // namespace

AdminCommand::AdminCommand(QTextStream &in, QTextStream &out, QTextStream &err, PasswordPrompt prompt)
    : m_in(in), m_out(out), m_err(err), m_prompt(std::move(prompt))
{
}

void AdminCommand::setSettings(const ConnectionSettings &settings)
{
    m_settings = settings;
}

QString AdminCommand::usage()
{
    return QStringLiteral(
        "Uso: vantrel-admin COMANDO [OPÇÕES]\n"
        "\n"
        "Administra o banco de dados do Vantrel: o das configurações do programa ou, quando\n"
        "definida, o da variável VANTREL_DATABASE (caminho de um arquivo SQLite ou endereço\n"
        "postgresql://usuario:senha@servidor:porta/banco).\n"
        "\n"
        "Comandos:\n"
        "  init                                  cria o banco de dados ou atualiza o seu esquema\n"
        "  user add LOGIN --name NOME [--password-stdin]\n"
        "                                        cadastra um usuário\n"
        "  user passwd LOGIN [--password-stdin]  troca a senha de um usuário\n"
        "  user list                             lista os usuários\n"
        "  demo                                  grava uma empresa de demonstração num banco vazio\n"
        "  demo --fleet-years N [--seed S] [--vehicles V]\n"
        "                                        grava num banco vazio uma frota de V veículos (200 se\n"
        "                                        omitido) com N anos de viagens, abastecimentos, despesas\n"
        "                                        e transações bancárias até hoje; a mesma semente S dá os\n"
        "                                        mesmos dados\n"
        "  drafts                                lista os rascunhos de viagem deixados para trás\n"
        "  drafts purge --older-than DIAS        remove os rascunhos reservados há mais de DIAS dias,\n"
        "                                        com os seus abastecimentos e despesas\n"
        "  report faturamento --de DD/MM/AAAA --ate DD/MM/AAAA --pdf ARQUIVO\n"
        "                                        grava em PDF o faturamento por veículo do período\n"
        "  report viagem N --pdf ARQUIVO         grava em PDF o extrato da viagem N\n"
        "  report razao --de DD/MM/AAAA --ate DD/MM/AAAA [--banco N] --pdf ARQUIVO\n"
        "                                        grava em PDF as transações bancárias do período, por\n"
        "                                        banco e conta com os seus totais (só do banco N, se dado)\n"
        "  --help                                mostra esta ajuda\n"
        "\n"
        "A senha é digitada duas vezes, sem aparecer na tela; com --password-stdin, é lida da\n"
        "primeira linha da entrada padrão. Login e senha são gravados em MAIÚSCULAS, porque a\n"
        "tela de login do Vantrel transforma em maiúsculas tudo o que se digita: uma senha\n"
        "gravada com minúsculas nunca poderia ser digitada.\n"
        "\n"
        "Os abastecimentos e despesas de uma viagem nova ficam num rascunho até a viagem ser\n"
        "salva. Se o programa fecha sem salvar nem descartar a viagem, o rascunho fica para trás:\n"
        "os vazios somem sozinhos depois de um dia; os outros, drafts lista e drafts purge remove.\n"
        "\n"
        "Os relatórios saem com as mesmas páginas que o programa mostra na visualização e não\n"
        "precisam de tela; o arquivo é gravado inteiro ou não é gravado.\n"
        "\n"
        "Códigos de saída: 0 sucesso, 1 falha, 2 uso incorreto.\n");
}

bool AdminCommand::paints(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("report"));
}

bool AdminCommand::isDriverChatter(QtMsgType type, const char *category, const QString &message)
{
    if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg)
        return false;
    if (category != nullptr && qstrncmp(category, "qt.sql", 6) == 0)
        return true;
    static const char *const chatter[] = {"Unable to free statement", "QSqlDatabasePrivate::removeDatabase",
                                          "QSqlQuery::", "QPSQLDriver::", "QSQLiteDriver::"};
    return std::any_of(std::begin(chatter), std::end(chatter),
                       [&](const char *start) { return message.startsWith(QLatin1String(start)); });
}

int AdminCommand::run(const QStringList &arguments)
{
    int code = Ok;
    try {
        execute(ArgumentParser(arguments).parse());
    } catch (const BadUsage &e) {
        m_err << e.text() << "\n\n" << usage();
        code = UsageError;
    } catch (const UserError &e) {
        m_err << e.text() << '\n';
        code = Failure;
    } catch (const DbError &e) {
        m_err << e.text() << '\n';
        code = Failure;
    } catch (const std::exception &e) {
        m_err << QStringLiteral("Erro: %1").arg(QString::fromUtf8(e.what())) << '\n';
        code = Failure;
    }
    m_out.flush();
    m_err.flush();
    return code;
}

void AdminCommand::execute(const Invocation &invocation)
{
    using Command = Invocation::Command;
    if (invocation.command == Command::Help) {
        m_out << usage();
        return;
    }
    if (!m_settings)
        m_settings = ConnectionSettings::load();
    const CommandConnection connection(*m_settings);
    switch (invocation.command) {
    case Command::Init:
        init();
        break;
    case Command::UserAdd:
        addUser(invocation.login, invocation.name, invocation.passwordFromStdin);
        break;
    case Command::UserPasswd:
        changePassword(invocation.login, invocation.passwordFromStdin);
        break;
    case Command::UserList:
        listUsers();
        break;
    case Command::Demo:
        fillDemo(invocation);
        break;
    case Command::DraftList:
        listDrafts();
        break;
    case Command::DraftPurge:
        purgeDrafts(invocation.olderThanDays);
        break;
    case Command::BillingReport:
        writeBillingReport(invocation);
        break;
    case Command::TripReport:
        writeTripReport(invocation);
        break;
    case Command::LedgerReport:
        writeLedgerReport(invocation);
        break;
    case Command::Help: // answered above, without a database
        break;
    }
}

void AdminCommand::init()
{
    // Opening already created or upgraded the schema; this brings an open connection up to date too.
    const TConexao conexao;
    Schema::upgrade(conexao);
    m_out << QStringLiteral("Banco de dados pronto: %1 (versão do esquema %2).")
                 .arg(m_settings->describe())
                 .arg(Schema::currentVersion(conexao))
          << '\n';
}

void AdminCommand::addUser(const QString &login, const QString &name, bool passwordFromStdin)
{
    // Checked before asking for the password; UserStore checks again inside its transaction.
    if (loginExists(login))
        throw UserError(QStringLiteral("Já existe um usuário com o login %1.").arg(login));
    const QString password = readNewPassword(passwordFromStdin);
    UserStore().addUser(name, login, password.toUpper());
    m_out << QStringLiteral("Usuário %1 cadastrado.").arg(login) << '\n';
    noteUpperCase(password);
}

void AdminCommand::changePassword(const QString &login, bool passwordFromStdin)
{
    if (!loginExists(login))
        throw UserError(QStringLiteral("Nenhum usuário com o login %1.").arg(login));
    const QString password = readNewPassword(passwordFromStdin);
    UserStore().changePassword(login, password.toUpper());
    m_out << QStringLiteral("Senha do usuário %1 alterada.").arg(login) << '\n';
    noteUpperCase(password);
}

void AdminCommand::listUsers()
{
    const QList<UserRow> users = UserStore().list();
    if (users.isEmpty()) {
        m_out << QStringLiteral("Nenhum usuário cadastrado.") << '\n';
        return;
    }
    QList<QStringList> rows{{QStringLiteral("Código"), QStringLiteral("Login"), QStringLiteral("Nome")}};
    for (const UserRow &user : users)
        rows << QStringList{QString::number(user.codigo), user.usuario, user.nome};
    printTable(m_out, rows, {false, false, false});
}

void AdminCommand::listDrafts()
{
    const QList<DraftSummary> drafts = TripStore().drafts();
    if (drafts.isEmpty()) {
        m_out << QStringLiteral("Nenhum rascunho de viagem.") << '\n';
        return;
    }
    QList<QStringList> rows{{QStringLiteral("Reserva"), QStringLiteral("Reservado em"),
                             QStringLiteral("Abastecimentos"), QStringLiteral("Valor"),
                             QStringLiteral("Despesas"), QStringLiteral("Valor")}};
    for (const DraftSummary &draft : drafts) {
        const QString reservedAt =
            !draft.reserved ? QStringLiteral("sem reserva")
            : draft.reservedAt.isNull()
                ? QStringLiteral("sem data")
                : draft.reservedAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        rows << QStringList{QString::number(draft.reservation), reservedAt,
                            QString::number(draft.fuelings),    money(draft.fuelingCents),
                            QString::number(draft.expenses),    money(draft.expenseCents)};
    }
    printTable(m_out, rows, {true, false, true, true, true, true});
}

void AdminCommand::purgeDrafts(qint64 olderThanDays)
{
    const DraftPurge removed = TripStore().purgeDrafts(QDateTime::currentDateTime().addDays(-olderThanDays));
    m_out << QStringLiteral("Rascunhos de viagem removidos: %1").arg(removed.drafts) << '\n'
          << QStringLiteral("Abastecimentos removidos: %1").arg(removed.fuelings) << '\n'
          << QStringLiteral("Despesas removidas: %1").arg(removed.expenses) << '\n';
}

void AdminCommand::fillDemo(const Invocation &invocation)
{
    DemoData::Summary written;
    if (invocation.fleet) {
        const FleetGenerator::Options &fleet = *invocation.fleet;
        FleetGenerator generator(fleet);
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        generator.setProgress([&](const QString &table, qint64 rows, double seconds) {
            m_err << "  " << table.leftJustified(18) << ' '
                  << (rows > 0 ? QStringLiteral("%1 linhas em ").arg(brazil.toString(rows)) : QString())
                  << brazil.toString(seconds, 'f', 1) << " s" << Qt::endl;
        });
        written = generator.fill();
        m_out << QStringLiteral(
                     "Frota de demonstração (%1 veículos, %2 anos até %3, semente %4) gravada em %5:")
                     .arg(fleet.vehicles)
                     .arg(fleet.years)
                     .arg(fleet.today.toString(QStringLiteral("dd/MM/yyyy")))
                     .arg(fleet.seed)
                     .arg(m_settings->describe())
              << '\n';
    } else {
        written = DemoData().fill();
        m_out << QStringLiteral("Dados de demonstração gravados em %1:").arg(m_settings->describe()) << '\n';
    }
    for (const auto &[table, rows] : written)
        m_out << "  " << table.leftJustified(invocation.fleet ? 18 : 12) << ' ' << rows << '\n';
}

void AdminCommand::writeBillingReport(const Invocation &invocation)
{
    const auto [start, end] = typedPeriod(invocation);
    writeReport(report::billingDocument(TConexao(), start, end), invocation.pdf);
}

void AdminCommand::writeLedgerReport(const Invocation &invocation)
{
    const auto [start, end] = typedPeriod(invocation);
    LedgerFilter filter = LedgerFilter::period(start, end);
    filter.banco = invocation.bank;
    writeReport(report::ledgerDocument(TConexao(), filter), invocation.pdf);
}

void AdminCommand::writeTripReport(const Invocation &invocation)
{
    const std::optional<report::ReportDocument> document =
        report::tripStatementDocument(TConexao(), invocation.trip);
    if (!document)
        throw UserError(QStringLiteral("Nenhuma viagem com o número %1.").arg(invocation.trip));
    writeReport(*document, invocation.pdf);
}

void AdminCommand::writeReport(const report::ReportDocument &document, const QString &path)
{
    report::writePdf(document, path);
    m_out << QStringLiteral("Relatório \"%1\" gravado em %2 (%3 %4).")
                 .arg(document.title, path)
                 .arg(document.pages.size())
                 .arg(document.pages.size() == 1 ? QStringLiteral("página") : QStringLiteral("páginas"))
          << '\n';
}

QString AdminCommand::readNewPassword(bool fromStdin)
{
    QString password;
    if (fromStdin) {
        password = m_in.readLine();
        if (password.isNull())
            throw UserError(QStringLiteral("Nenhuma senha recebida na entrada padrão."));
        if (password.endsWith(QLatin1Char('\r')))
            password.chop(1);
    } else {
        password = m_prompt(QStringLiteral("Senha: "));
    }
    if (password.isEmpty())
        throw UserError(QStringLiteral("A senha não pode ser vazia."));
    if (password.size() < minimumPasswordLength)
        throw UserError(
            QStringLiteral("A senha deve ter pelo menos %1 caracteres.").arg(minimumPasswordLength));
    if (!fromStdin && m_prompt(QStringLiteral("Repita a senha: ")) != password)
        throw UserError(QStringLiteral("As senhas digitadas não conferem."));
    return password;
}

void AdminCommand::noteUpperCase(const QString &password)
{
    if (password.toUpper() != password)
        m_out << QStringLiteral("A senha foi gravada em maiúsculas, como a tela de login a digita.") << '\n';
}

bool AdminCommand::loginExists(const QString &login) const
{
    const QList<UserRow> users = UserStore().list();
    return std::any_of(users.cbegin(), users.cend(),
                       [&](const UserRow &user) { return user.usuario == login; });
}
