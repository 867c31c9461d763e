#pragma once

#include <QWidget>

class ScreenRegistry;
class TConexao;
class Ui;

// The common base of the program's screens: a top-level window named after its instance,
// which reaches the other screens through the registry and talks to the user through Ui.
class Screen : public QWidget {
    Q_OBJECT
public:
    enum class Frame { Normal, Borderless };

    Screen(ScreenRegistry &registry, Ui &ui, const QString &instanceName, const QString &caption,
           Frame frame = Frame::Normal);
    ~Screen() override;

    ScreenRegistry &registry() const { return m_registry; }
    Ui &ui() const { return m_ui; }
    const TConexao &conexao() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ScreenRegistry &m_registry;
    Ui &m_ui;
};
