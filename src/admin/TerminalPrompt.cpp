/*
 * Reads a password from an interactive terminal with echo switched off. readPassword refuses input
 * that is not a terminal, writes the prompt to standard error, then holds an EchoOff only around
 * the getline call. EchoOff stores the terminal settings in savedTerminal and restores them when
 * destroyed, and its SIGINT and SIGTERM handler restores them from that same copy before letting
 * the signal end the process.
 */
#include "TerminalPrompt.h"

#include "common/UserError.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Kept at file level because the signal handler receives only the signal number and has no other
// way to reach the settings EchoOff saved.
termios savedTerminal;

// Ctrl-C while the password is typed must not leave the terminal without echo.
void restoreTerminalAndStop(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    // The default action is restored and the signal raised again, so the process ends as it would
    // have without the handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class EchoOff {
public:
    EchoOff()
    {
        tcgetattr(STDIN_FILENO, &savedTerminal);
        m_previousInterrupt = std::signal(SIGINT, restoreTerminalAndStop);
        m_previousTerminate = std::signal(SIGTERM, restoreTerminalAndStop);
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // ECHONL still echoes the newline, so the cursor moves to the next line on Enter while the
        // typed characters stay hidden.
        quiet.c_lflag |= ECHONL;
        // TCSAFLUSH discards input not yet read, so keys pressed before echo went off are not
        // taken as the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        std::signal(SIGINT, m_previousInterrupt);
        std::signal(SIGTERM, m_previousTerminate);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    void (*m_previousInterrupt)(int);
    void (*m_previousTerminate)(int);
};

} // namespace

QString TerminalPrompt::readPassword(const QString &prompt)
{
    if (!isatty(STDIN_FILENO))
        throw UserError(QStringLiteral("A entrada padrão não é um terminal: use --password-stdin para ler a "
                                       "senha da primeira linha da entrada padrão."));
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // Built after the prompt is flushed. It is destroyed when the function returns or throws, so
    // echo is back on before the line is converted.
    const EchoOff echoOff;
    std::string line;
    std::getline(std::cin, line);
    return QString::fromUtf8(line);
}
