#pragma once

#include <QLineEdit>

// A line edit that turns every letter the user types, pastes or drops into upper case,
// accented ones included. Optionally echoes each character as "*".
class UpperCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseEdit(QWidget *parent = nullptr);

    void setPasswordEcho(bool on);

signals:
    // The released key, for the screens' key-up handlers; only for a key pressed in this field.
    void keyUp(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int m_pressedKey = 0;
};
