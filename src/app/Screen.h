#pragma once

#include <QWidget>

class ScreenRegistry;
class TConexao;
class Ui;

// The common base of the program's screens: a top-level window named after its instance,
// which reaches the other screens through the registry and talks to the user through Ui.
//
// The keyboard works alike on every screen: Enter presses the focused button, and Esc closes
// the screen, asking first when it holds typed input that closing would lose.
//
// A screen opens where the user left it (size, position, maximised), brought onto a screen that
// exists, and its grids keep the widths and order the user gave their columns, all under its name.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(ScreenRegistry &registry, Ui &ui, const QString &instanceName, const QString &caption);
    ~Screen() override;

    ScreenRegistry &registry() const { return m_registry; }
    Ui &ui() const { return m_ui; }
    const TConexao &conexao() const;

    void setVisible(bool visible) override;

    // Whether closing the screen now would lose what the user typed. Screens that called
    // watchTypedInput() answer whether anything was typed since they were last shown.
    virtual bool holdsUnsavedInput() const { return m_typed; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Declares that typing into this screen's fields makes input that Esc must not throw away
    // unasked. Call once the controls exist.
    void watchTypedInput();
    // What is typed now no longer needs asking about (it was saved or deliberately cleared).
    void forgetTypedInput() { m_typed = false; }
    // The main window is not closed by Esc: that would end the program.
    void setClosesOnEscape(bool on) { m_closesOnEscape = on; }

private:
    void closeOnEscape();
    void handOverToGrids();

    ScreenRegistry &m_registry;
    Ui &m_ui;
    bool m_closesOnEscape = true;
    bool m_typed = false;
};
