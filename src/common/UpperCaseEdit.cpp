#include "UpperCaseEdit.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QValidator>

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
    if (!event->isAutoRepeat())
        ++m_keysDown;
    QLineEdit::keyPressEvent(event);
}

void UpperCaseEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // The Enter that closed a message box is released here once the focus comes back: it was
    // pressed elsewhere and must not act on this field.
    if (event->isAutoRepeat() || m_keysDown == 0)
        return;
    --m_keysDown;
    emit keyUp(event->key());
}

void UpperCaseEdit::focusInEvent(QFocusEvent *event)
{
    // Keys pressed before the focus came here are released here without having been pressed here.
    m_keysDown = 0;
    QLineEdit::focusInEvent(event);
}
