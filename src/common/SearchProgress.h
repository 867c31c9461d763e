#pragma once

#include <QFrame>
#include <QTimer>

class BackgroundSearch;
class QPushButton;

// The strip a window shows inside itself while its search takes more than a moment: a busy bar,
// "Pesquisando..." (or the text given) and "Cancelar", which cancels the search. Hidden again when
// the search ends.
class SearchProgress : public QFrame {
    Q_OBJECT
public:
    // A quick search never flashes the strip.
    static constexpr int delayMs = 300;

    SearchProgress(BackgroundSearch *search, QWidget *parent,
                   const QString &text = QStringLiteral("Pesquisando..."));

    QPushButton *cancelButton() const { return m_cancel; }

private:
    QPushButton *m_cancel;
    QTimer m_delay;
};
