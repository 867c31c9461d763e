#pragma once

#include <QString>

// Reading a password typed on the terminal, without showing it.
namespace TerminalPrompt {

// Writes the prompt to standard error and reads one line of standard input with echo off.
// Throws UserError when standard input is not a terminal.
QString readPassword(const QString &prompt);

} // namespace TerminalPrompt
