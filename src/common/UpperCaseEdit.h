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
    // The released key, for the screens' key-up handlers.
    void keyUp(int key);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};
