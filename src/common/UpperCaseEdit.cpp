#include "UpperCaseEdit.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QValidator>

#include <utility>

namespace {

// QLineEdit runs its validator over typed, pasted and dropped text alike, and lets it
// rewrite the text; upper-casing letter by letter keeps the cursor where it was.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        for (QChar &c : input)
            c = c.toUpper();
        return Acceptable;
    }
};

// The echo character is a style hint; the desktop styles default to a dot.
class StarEchoStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

UpperCaseEdit::UpperCaseEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new UpperCaseValidator(this));
}

void UpperCaseEdit::setPasswordEcho(bool on)
{
    setEchoMode(on ? Password : Normal);
    if (on && !findChild<StarEchoStyle *>()) {
        auto *style = new StarEchoStyle;
        style->setParent(this);
        setStyle(style);
    }
}

void UpperCaseEdit::keyPressEvent(QKeyEvent *event)
{
    m_pressedKey = event->key();
    QLineEdit::keyPressEvent(event);
}

void UpperCaseEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // The Enter that closed a message box is released here once the focus comes back: it was
    // pressed elsewhere and must not act on this field.
    if (event->isAutoRepeat() || std::exchange(m_pressedKey, 0) != event->key())
        return;
    emit keyUp(event->key());
}
