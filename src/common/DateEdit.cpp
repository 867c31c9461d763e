/*
 * A line edit for dates typed as dd/MM/yyyy or as eight digits, with a calendar popup opened from
 * a trailing button. The validator limits the text to digits and slashes in a date's shape.
 * parse() turns the text into a QDate, and date() throws UserError naming the field when the text
 * is not a real date. While typing, the edit is outlined red only once the text looks complete,
 * and when editing ends a valid date is rewritten in the standard form.
 */
#include "DateEdit.h"

#include "UserError.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Used both to display a date and to normalise what was typed.
const QString Format = QStringLiteral("dd/MM/yyyy");

QIcon calendarIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x57, 0x57, 0x57));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(1, 2, 14, 4, QColor(0x57, 0x57, 0x57));
    // Three rows of four marks; row / 2 adds one pixel before the third row, so the marks sit at y
    // 7, 9 and 12.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + column * 3, 7 + row * 2 + row / 2, 2, 1, QColor(0x57, 0x57, 0x57));
    }
    return QIcon(pixmap);
}

// A text the user has finished typing, right or wrong.
bool looksComplete(const QString &text)
{
    // Ten characters fill "dd/MM/yyyy"; eight with no slash fill "ddMMyyyy". "1/2/2024" has eight
    // characters with slashes and still counts as unfinished.
    return text.size() == 10 || (text.size() == 8 && !text.contains(QLatin1Char('/')));
}

} // namespace

// The Qt::Popup flag makes the frame close when the user clicks outside it.
DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent), m_popup(new QFrame(this, Qt::Popup))
{
    // Only digits and slashes in the shape of a date; an impossible date still gets through,
    // to be shown as wrong rather than swallowed.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d{0,2}(/\d{0,2}(/\d{0,4})?)?|\d{0,8})")), this));
    // Ten characters is the length of "dd/MM/yyyy".
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));

    m_popup->setFrameShape(QFrame::StyledPanel);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);

    QAction *button = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    button->setToolTip(QStringLiteral("Calendário"));
    connect(button, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate picked) {
        setDate(picked);
        m_popup->hide();
        setFocus();
    });
    // Enter or a double click in the calendar picks the date the same way a click does.
    connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QCalendarWidget::clicked);
    connect(this, &QLineEdit::textChanged, this, &DateEdit::checkWhileTyping);
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::finishEditing);
}

QDate DateEdit::parse(const QString &text)
{
    // "5/3/2024" and "05032024" both give 5 March 2024. An impossible date such as 31/02/2024
    // gives an invalid QDate.
    static const QRegularExpression withSlashes(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    static const QRegularExpression digitsOnly(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
    QRegularExpressionMatch match = withSlashes.match(text.trimmed());
    if (!match.hasMatch())
        match = digitsOnly.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

bool DateEdit::isEmpty() const
{
    return text().trimmed().isEmpty();
}

bool DateEdit::isValid() const
{
    return isEmpty() || parse(text()).isValid();
}

QDate DateEdit::date() const
{
    // An empty field gives an invalid QDate instead of throwing.
    if (isEmpty())
        return {};
    const QDate date = parse(text());
    if (!date.isValid()) {
        const QString field = caption();
        throw UserError(field.isEmpty() ? QStringLiteral("Data inválida: %1").arg(text())
                                        : QStringLiteral("Data inválida no campo %1: %2").arg(field, text()));
    }
    return date;
}

QString DateEdit::caption() const
{
    // A "caption" property set on the edit wins. Otherwise the text of the label whose buddy is
    // this edit is used, without its '&' and trailing colons: "&Data de início:" gives "Data de
    // início".
    const QString own = property("caption").toString();
    if (!own.isEmpty())
        return own;
    for (const QLabel *label : window()->findChildren<QLabel *>()) {
        if (label->buddy() == this) {
            QString text = label->text().remove(QLatin1Char('&')).trimmed();
            while (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            return text.trimmed();
        }
    }
    return {};
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(Format) : QString());
}

void DateEdit::showCalendar()
{
    const QDate current = parse(text());
    // The calendar opens on the typed date, or on today when the text is not a date.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_popup->adjustSize();
    // Placed under the edit's bottom-left corner, in screen coordinates.
    m_popup->move(mapToGlobal(rect().bottomLeft()));
    m_popup->show();
    m_calendar->setFocus();
}

void DateEdit::markInvalid(bool invalid)
{
    // Returning early avoids setting the style sheet again on every keystroke.
    if (property("invalid").toBool() == invalid)
        return;
    setProperty("invalid", invalid);
    setStyleSheet(invalid ? QStringLiteral("DateEdit { border: 1px solid #C62828; background: #FFEBEE; }")
                          : QString());
    setToolTip(invalid ? QStringLiteral("Data inválida") : QString());
}

// Half-typed dates are not flagged while the user is still typing them.
void DateEdit::checkWhileTyping()
{
    // A red mark is cleared at once. It is set only after the focus has left or the text looks
    // complete, so a half-typed date is left alone.
    if (isValid() || !hasFocus() || looksComplete(text()))
        markInvalid(!isValid());
}

void DateEdit::finishEditing()
{
    const QDate date = parse(text());
    // Rewrites "5/3/2024" or "05032024" as "05/03/2024"; setText() also runs checkWhileTyping()
    // through textChanged.
    if (date.isValid() && text() != date.toString(Format))
        setDate(date);
    markInvalid(!isValid());
}
