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
    // The released key, for the screens' key-up handlers; only while a key pressed in this field is
    // down. A release may name another key than its press (dead keys, keyboard layouts), so presses
    // are counted rather than matched.
    void keyUp(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_keysDown = 0;
};
